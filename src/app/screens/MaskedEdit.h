// The edit field of every screen and dialog. Its tag text holds the mask codes of Masks.h
// (and may hold a caption number as well): "/N " whole numbers, "/> /NS " upper case without
// spaces, "/S /DP2 " a decimal number with two decimals, and so on; an empty tag accepts
// anything. In every field:
// - a typed "'" becomes "´", so no text ever carries a quote;
// - under "/> " letters are upper-cased, accented ones too (é -> É, ç -> Ç, ë -> Ë);
// - under "/S " a typed "." or "," becomes the machine's decimal separator;
// - the whole text is selected when the field gets the focus, so the first key replaces it;
// - the text is normalised by LeaveField when the focus leaves ("/N ": empty -> "0").
// The mask applies to everything that enters the field: typed keys, pasted or dropped text
// and text set by the program alike (a pasted "bp'12" in a "/> " field becomes "BP´12").
//
//     auto* txtPrijs = new MaskedEdit(session, QStringLiteral("/S /DP2 "), this);
//     txtPrijs->setObjectName(QStringLiteral("txtPrijs"));
//     txtPrijs->setMaxLength(10);
#pragma once

#include <QLineEdit>

namespace avola {

class Session;

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    MaskedEdit(const QString& tag, QChar decimalSeparator, QWidget* parent = nullptr);
    // The usual form: the decimal separator is the session's.
    MaskedEdit(const Session& session, const QString& tag, QWidget* parent = nullptr);

    QString tag() const { return m_tag; }
    // A new mask applies to the text already in the field as well.
    void setTag(const QString& tag);
    QChar decimalSeparator() const { return m_separator; }

    // Applies LeaveField to the text now (the focus leaving does it as well).
    void normalise();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_tag;
    QChar m_separator;
};

}  // namespace avola
