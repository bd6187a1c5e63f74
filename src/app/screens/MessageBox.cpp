/*
 * Builds and runs the program's modal message box. ShowMessage parents a MessageBoxDialog on the
 * active modal widget or window, runs it, and returns the answer that press recorded. The
 * constructor lays the text out with LayoutMessageText within limits taken from the screen, picks
 * the icon from bits of the code, and adds the buttons the code calls for. The buttons never take
 * the focus. keyPressEvent and reject turn Enter, Escape, underlined letters and J, N, Z into
 * calls to press, which stores the answer and ends exec with it.
 */
#include "app/screens/MessageBox.h"

#include "app/core/Texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace avola {

namespace {
// The starting text area in pixels; LayoutMessageText only ever grows it.
constexpr int kTextWidth = 330;  // the text area before it grows
constexpr int kTextHeight = 40;
// Twips per pixel at 96 dpi, used to turn the constructor's twip margins into pixels.
constexpr int kTwipsPerPixel = 15;

QRect screenRect(const QWidget* w)
{
    // Uses the widget's screen, else the primary screen. With neither, a 1024 x 768 rectangle
    // still gives the layout limits.
    QScreen* s = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

QString ManagementTitle()
{
    return QStringLiteral("Avola Management");
}

QString TwoPartMessage(const QString& first, const QString& second)
{
    return first + QStringLiteral("\n\n") + second;
}

QString LayoutMessageText(const QString& text, const QFontMetrics& fm, int& areaWidth, int& areaHeight, int maxWidth,
                          int maxHeight)
{
    // 1. A text wider than the area widens it, up to the limit.
    QString flat = text;
    // CR LF, LF and CR all become a single CR so step 2 can split on one character: "a\r\nb\nc"
    // becomes "a\rb\rc".
    flat.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
    const int whole = fm.horizontalAdvance(QString(flat).replace(QLatin1Char('\r'), QLatin1Char(' ')));
    // The area grows to exactly the text's one-line width, up to maxWidth. Example: 500 px of text
    // in the 330 px area with a 700 px limit gives 500; with a 450 px limit it gives 450.
    if (whole > areaWidth) areaWidth = qMin(maxWidth, areaWidth + (whole - areaWidth));

    // 2. Carriage returns always break; a line too wide is refilled word by word.
    QStringList out;
    for (const QString& line : flat.split(QLatin1Char('\r'))) {
        if (fm.horizontalAdvance(line) <= areaWidth) {
            out << line;
            continue;
        }
        QString current;
        // Greedy fill: words join the current line until the next word would overflow it. A single
        // word wider than the area still gets a line to itself, because an empty line always takes
        // the word.
        for (const QString& word : line.split(QLatin1Char(' '))) {
            const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
            if (!current.isEmpty() && fm.horizontalAdvance(candidate) > areaWidth) {
                out << current;
                current = word;
            } else {
                current = candidate;
            }
        }
        out << current;
    }

    // 3. A text higher than the area grows it; higher than the screen counts as the screen.
    const int height = qMin(maxHeight, int(out.size()) * fm.lineSpacing());
    // Example: 4 lines at 18 px spacing make 72, more than the 40 px start, so the area becomes
    // 72. A shorter text never shrinks the area below its start.
    if (height > areaHeight) areaHeight = height;
    return out.join(QLatin1Char('\n'));
}

MessageBoxDialog::MessageBoxDialog(const QString& text, int code, const QString& title,
                                   std::function<void(QWidget*)> seeAlso, QWidget* parent)
    : QDialog(parent), m_text(text), m_code(code), m_seeAlso(std::move(seeAlso))
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(title);
    setModal(true);
    setFocusPolicy(Qt::StrongFocus);

    QFont textFont = font();
    textFont.setPointSizeF(11.25);
    QFont buttonFont = font();
    buttonFont.setPointSizeF(9.75);
    buttonFont.setBold(true);

    const QRect screen = screenRect(parent);
    int areaWidth = kTextWidth;
    int areaHeight = kTextHeight;
    // The text may widen up to the screen width less 400 px (6000 twips) and grow up to the screen
    // height less 66 px, but the limits never drop below the starting area. On a 1024 px wide
    // screen it may widen to 624 px.
    const QString laidOut = LayoutMessageText(text, QFontMetrics(textFont), areaWidth, areaHeight,
                                              qMax(kTextWidth, screen.width() - 6000 / kTwipsPerPixel),
                                              qMax(kTextHeight, screen.height() - 1000 / kTwipsPerPixel));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("imgIcon"));
    QStyle::StandardPixmap pix = QStyle::SP_CustomBase;
    // When both bits of 48 are set the warning icon wins over either bit alone. 32 alone gives the
    // question icon, 16 alone the critical one, and 64 the information icon only when neither of
    // the others is set. With none of these bits the label stays empty.
    if ((code & 48) == 48)
        pix = QStyle::SP_MessageBoxWarning;
    else if (code & 32)
        pix = QStyle::SP_MessageBoxQuestion;
    else if (code & 16)
        pix = QStyle::SP_MessageBoxCritical;
    else if (code & 64)
        pix = QStyle::SP_MessageBoxInformation;
    if (pix != QStyle::SP_CustomBase) icon->setPixmap(style()->standardIcon(pix).pixmap(32, 32));
    icon->setFixedWidth(40);
    icon->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    auto* label = new QLabel(laidOut, this);
    label->setObjectName(QStringLiteral("lblMessage"));
    label->setFont(textFont);
    label->setTextFormat(Qt::PlainText);
    // The minimum size keeps the grown area, so the fixed-size layout makes the dialog at least
    // that large.
    label->setMinimumSize(areaWidth, areaHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    auto makeButton = [&](const QString& caption, const char* name, auto slot) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(buttonFont);
        b->setFocusPolicy(Qt::NoFocus);  // keys belong to the box's own table
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // The captions speak the interface language; the names stay the established ones.
    auto* buttons = new QHBoxLayout;
    // The See button appears only when a callback was given. It calls the callback with the box
    // and leaves the box open.
    if (m_seeAlso) buttons->addWidget(m_zie = makeButton(Text(3204, "&See..."), "cmdZie", [this] { this->seeAlso(); }));
    buttons->addStretch(1);
    if (showsYesNo()) {
        buttons->addWidget(m_yes = makeButton(Text(3200, "&Yes"), "cmdJa", [this] { press(AnswerYes); }));
        buttons->addWidget(m_no = makeButton(Text(3201, "&No"), "cmdNee", [this] { press(AnswerNo); }));
        // Preview is offered only alongside Yes and No.
        if (showsPreview())
            buttons->addWidget(
                m_preview = makeButton(Text(4744, "&Preview"), "cmdVoorbeeld", [this] { press(AnswerPreview); }));
    } else if (showsOkCancel()) {
        buttons->addWidget(m_ok = makeButton(Text(3202, "&OK"), "cmdOK", [this] { press(AnswerOk); }));
        buttons->addWidget(m_cancel =
                               makeButton(Text(3203, "&Cancel"), "cmdAnnuleer", [this] { press(AnswerCancel); }));
    } else {
        // Any other code gets a lone OK button, so every box has at least one of No, Cancel or OK
        // for reject to press.
        buttons->addWidget(m_ok = makeButton(Text(3202, "&OK"), "cmdOK", [this] { press(AnswerOk); }));
    }

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignVCenter);
    top->addWidget(label, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(rule);
    layout->addLayout(buttons);
    // The dialog keeps its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MessageBoxDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Beeps each time the box is shown and centres it on its screen, not on its parent. The focus
    // goes to the dialog itself, since its buttons take none, so every key reaches keyPressEvent.
    QApplication::beep();
    const QRect screen = screenRect(this);
    move(screen.center() - rect().center());
    setFocus();
}

void MessageBoxDialog::press(int answer)
{
    // The answer is kept for pressed() and also becomes exec's result.
    m_pressed = answer;
    done(answer);
}

void MessageBoxDialog::seeAlso()
{
    if (m_seeAlso) m_seeAlso(this);
}

void MessageBoxDialog::reject()
{
    // Escape and the window's close button both come here. They answer No when shown, else Cancel,
    // else OK, so the box never closes without an answer.
    if (m_no)
        press(AnswerNo);
    else if (m_cancel)
        press(AnswerCancel);
    else if (m_ok)
        press(AnswerOk);
}

void MessageBoxDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter answers OK only where an OK button exists; in a Yes/No box it does nothing.
            if (m_ok) press(AnswerOk);
            return;
        case Qt::Key_Escape:
            reject();
            return;
        default:
            break;
    }
    // Only a single character counts, upper-cased so letters match either case. Buttons are tried
    // in the order Yes, No, Preview, OK, Cancel, See, and the first whose underlined letter
    // matches is clicked.
    const QString typed = event->text().toUpper();
    if (typed.size() != 1) return;
    // The underlined letter of each button shown, in the interface language.
    for (QPushButton* b : {m_yes, m_no, m_preview, m_ok, m_cancel, m_zie})
        if (b && MnemonicLetter(b->text()) == typed.at(0)) return b->click();
    // J, N and Z as the staff have always typed them, whatever the language.
    if (typed == QLatin1String("J")) {
        // Reached only when no button's letter matched. J answers Yes, or OK in a box without Yes.
        // N answers only where No is shown.
        if (m_yes)
            press(AnswerYes);
        else if (m_ok)
            press(AnswerOk);
    } else if (typed == QLatin1String("N")) {
        if (m_no) press(AnswerNo);
    } else if (typed == QLatin1String("Z")) {
        if (m_zie) seeAlso();
    }
}

QChar MnemonicLetter(const QString& caption)
{
    // Steps past "&&", which stands for a literal ampersand. In "Save && &Close" the pair at 5 is
    // skipped and the & at 8 gives 'C'. A caption with no &, or ending in one, gives a null QChar.
    for (qsizetype i = caption.indexOf(QLatin1Char('&')); i >= 0 && i + 1 < caption.size();
         i = caption.indexOf(QLatin1Char('&'), i + 2)) {
        if (caption.at(i + 1) != QLatin1Char('&')) return caption.at(i + 1).toUpper();
    }
    return QChar();
}

int ShowMessage(const QString& text, int code, const QString& title, std::function<void(QWidget*)> seeAlso)
{
    // The box belongs to the topmost open modal dialog if there is one, else to the active window;
    // it may have no parent at all.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    MessageBoxDialog box(text, code, title, std::move(seeAlso), parent);
    box.exec();
    // exec blocks until press ends the dialog, and the stored answer is returned.
    return box.pressed();
}

}  // namespace avola
