#include "races/screens/CoordinateEdit.h"

#include "races/core/Coordinates.h"

#include <QKeyEvent>
#include <QRegularExpression>

namespace avola {

CoordinateEdit::CoordinateEdit(const Session& session, const char* objectName, QWidget* parent)
    : MaskedEdit(session, QString(), parent)
{
    setObjectName(QLatin1String(objectName));
    setMaxLength(12);  // "-179,999999" and one more character for the check to refuse
}

bool CoordinateEdit::PartialCoordinate(const QString& text)
{
    static const QRegularExpression partial(QStringLiteral(R"(^-?\d{0,3}(?:[.,]\d{0,%1})?$)").arg(CoordinateDecimals));
    return partial.match(text).hasMatch();
}

void CoordinateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.size() != 1 || typed.at(0).unicode() < 32 ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        MaskedEdit::keyPressEvent(event);
        return;
    }
    QChar key = typed.at(0);
    if (key == QLatin1Char('.') || key == QLatin1Char(',')) key = decimalSeparator();
    // The text as the key would leave it: the selection replaced, or the key put at the cursor.
    QString after = text();
    int at = cursorPosition();
    if (hasSelectedText()) {
        at = selectionStart();
        after.remove(at, selectedText().size());
    }
    after.insert(at, key);
    if (PartialCoordinate(after)) insert(QString(key));
    event->accept();
}

}  // namespace avola
