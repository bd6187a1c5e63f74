/*
 * Factory functions that create buttons, labels, value boxes and masked fields with the shared
 * object names and settings, plus a toggle between read-only and editable fields.
 */
#include "pigeons/screens/FormParts.h"

#include "app/screens/MaskedEdit.h"

#include <QLabel>
#include <QPushButton>

namespace avola {

QPushButton* MakeButton(const QString& caption, const char* objectName, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(objectName));
    // With auto-default turned off, a button does not become the dialog's default when it gets
    // focus, so Enter does not press it.
    b->setAutoDefault(false);
    b->setMinimumHeight(30);
    return b;
}

QLabel* MakeLabel(const QString& text, const char* objectName, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(objectName));
    // Plain text keeps translated captions containing '<' from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLabel* MakeValue(const char* objectName, QWidget* parent)
{
    QLabel* l = MakeLabel(QString(), objectName, parent);
    l->setFrameShape(QFrame::StyledPanel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(60);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

MaskedEdit* MakeField(Session& session, const QString& mask, int maxLength, const char* objectName, QWidget* parent)
{
    auto* f = new MaskedEdit(session, mask, parent);
    f->setObjectName(QLatin1String(objectName));
    f->setMaxLength(maxLength);
    return f;
}

void SetEditable(MaskedEdit* field, bool editable)
{
    field->setReadOnly(!editable);
    // Read-only fields take no focus, so Tab skips them; their background takes the window colour.
    field->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = field->palette();
    p.setColor(QPalette::Base, editable ? QColor(Qt::white) : field->palette().color(QPalette::Window));
    field->setPalette(p);
}

}  // namespace avola
