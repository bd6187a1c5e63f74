// The program's own message box: a wrapped text beside an icon, a rule, and buttons in the
// interface language (Yes/No, Ja/Nee, Oui/Non, Ja/Nein). The underlined letter of each button
// answers it, and J, N and Z keep working in every language for staff used to them. Every
// message goes through ShowMessage.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;
class QFontMetrics;
class QFrame;

namespace avola {

// Button-and-icon codes in the usual message-box numbering.
enum MessageCode {
    MsgOk = 0,
    MsgOkCancel = 1,
    MsgYesNo = 4,
    MsgCritical = 16,
    MsgQuestion = 32,
    MsgExclamation = 48,
    MsgInformation = 64,
    // With MsgYesNo: a third answer, "Preview", for the print question.
    MsgPreview = 4096,
};
// Answers.
enum MessageAnswer { AnswerOk = 1, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7, AnswerPreview = 4096 };

// The title nearly every message carries.
QString ManagementTitle();

// A two-part message: the first text, an empty line, the second text.
QString TwoPartMessage(const QString& first, const QString& second);

// Lays out a message for a text area of areaWidth x areaHeight pixels: breaks the text at
// carriage returns, refills lines that are too wide word by word, and grows the area (at
// most to maxWidth, and counting at most maxHeight). Returns the text with its line breaks.
QString LayoutMessageText(const QString& text, const QFontMetrics& fm, int& areaWidth, int& areaHeight, int maxWidth,
                          int maxHeight);

class MessageBoxDialog : public QDialog {
    Q_OBJECT
public:
    MessageBoxDialog(const QString& text, int code, const QString& title, std::function<void(QWidget*)> seeAlso,
                     QWidget* parent = nullptr);
    int pressed() const { return m_pressed; }
    QString text() const { return m_text; }
    int code() const { return m_code; }

    bool showsYesNo() const { return m_code & 4; }
    bool showsOkCancel() const { return !(m_code & 4) && (m_code & 1); }
    bool showsPreview() const { return showsYesNo() && (m_code & MsgPreview); }

    void reject() override;  // Escape and the window's close button

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void press(int answer);
    void seeAlso();

    QString m_text;
    int m_code = 0;
    int m_pressed = 0;
    std::function<void(QWidget*)> m_seeAlso;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_zie = nullptr;
    QPushButton* m_preview = nullptr;
};

// The underlined letter of a caption ("&Oui" -> 'O'), upper case; none when it has none.
QChar MnemonicLetter(const QString& caption);

// Shows the box modally and returns the answer: 1 OK, 2 Cancel, 6 Yes, 7 No, AnswerPreview.
int ShowMessage(const QString& text, int code = MsgOk, const QString& title = QString(),
                std::function<void(QWidget*)> seeAlso = {});

}  // namespace avola
