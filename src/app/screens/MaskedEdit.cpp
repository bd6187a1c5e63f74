#include "app/screens/MaskedEdit.h"

#include "app/core/Masks.h"
#include "app/core/Session.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QValidator>

namespace avola {

namespace {
// The line edit hands every change of its text to its validator (typing, pasting, dropping,
// setText, undo): here the change passes the field's mask as a whole text. The key handler
// below still judges single typed keys first, since only it knows what is selected.
class MaskValidator : public QValidator {
public:
    explicit MaskValidator(const MaskedEdit* field) : QValidator(const_cast<MaskedEdit*>(field)), m_field(field) {}
    State validate(QString& input, int& pos) const override
    {
        input = FilterText(input, m_field->tag(), m_field->decimalSeparator(), &pos);
        return Acceptable;
    }

private:
    const MaskedEdit* m_field;
};
}  // namespace

MaskedEdit::MaskedEdit(const QString& tag, QChar decimalSeparator, QWidget* parent)
    : QLineEdit(parent), m_tag(tag), m_separator(decimalSeparator)
{
    setValidator(new MaskValidator(this));
}

void MaskedEdit::setTag(const QString& tag)
{
    m_tag = tag;
    const QString filtered = FilterText(text(), m_tag, m_separator);
    if (filtered != text()) setText(filtered);
}

MaskedEdit::MaskedEdit(const Session& session, const QString& tag, QWidget* parent)
    : MaskedEdit(tag, session.decimalSeparator(), parent)
{
}

void MaskedEdit::normalise()
{
    const QString left = LeaveField(text(), m_tag, m_separator);
    if (left != text()) setText(left);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shortcuts (Ctrl+C, Ctrl+V ...) and keys without a character are the line edit's own.
    if (typed.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString allowed;
    for (QChar c : typed) {
        const QChar k = TypedKey(text(), m_tag, c, int(selectedText().size()), m_separator);
        if (!k.isNull()) allowed += k;
    }
    if (allowed == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    if (allowed.isEmpty()) return;  // refused: the field stays as it was
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), allowed, event->isAutoRepeat(), event->count());
    QLineEdit::keyPressEvent(&changed);
}

void MaskedEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
}

void MaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // A message box or a drop-down opening over the field is no leaving of the field.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) normalise();
    QLineEdit::focusOutEvent(event);
}

}  // namespace avola
