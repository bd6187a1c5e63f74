#include "app/screens/ScreenKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace avola {

namespace {

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F12;
}

// Browsing keys: previous and next record.
bool isPageKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}
bool isCharacterKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z);
}

constexpr Qt::KeyboardModifiers kShiftCtrlAlt = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

}  // namespace

QString KeyCaption(int key, Qt::KeyboardModifiers modifiers)
{
    QString name;
    if (isFunctionKey(key))
        name = QStringLiteral("F%1").arg(key - Qt::Key_F1 + 1);
    else if (key == Qt::Key_Escape)
        name = QStringLiteral("ESC");
    else if (isCharacterKey(key))
        name = QChar(key);
    if (name.isEmpty()) return QString();
    if (modifiers & Qt::ControlModifier) name.prepend(QStringLiteral("Ctrl+"));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

void SendTab(QWidget* from)
{
    QWidget* target = from ? from : QApplication::focusWidget();
    if (!target) return;
    // A real Tab key, so that every control moves on as it does for Tab (a grid to its next cell).
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QApplication::sendEvent(target, &press);
}

KeyDispatcher::KeyDispatcher(QWidget* host, std::function<void(QWidget*)> enter, std::function<void()> escapeFallback)
    : QObject(host), m_host(host), m_enter(std::move(enter)), m_escapeFallback(std::move(escapeFallback))
{
    qApp->installEventFilter(this);
}

void KeyDispatcher::setTable(KeyTable table)
{
    for (const KeyAction& row : table) {
        const QString shown = KeyCaption(row.key, row.modifiers);
        if (row.button && row.key != Qt::Key_Escape && !row.button->text().contains(shown, Qt::CaseInsensitive))
            qWarning("%s: button %s does not show its key %s", qPrintable(m_host->objectName()),
                     qPrintable(row.button->objectName()), qPrintable(shown));
    }
    m_table = std::move(table);
}

bool KeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    if (!watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // Only keys for the host's own window: a message box or dialog opened over it has its own.
    if (receiver != m_host && !m_host->isAncestorOf(receiver)) return false;
    return handle(static_cast<QKeyEvent*>(event), receiver);
}

const KeyAction* KeyDispatcher::find(int key, Qt::KeyboardModifiers modifiers) const
{
    for (const KeyAction& row : m_table)
        if (row.key == key && row.modifiers == modifiers) return &row;
    return nullptr;
}

const KeyAction* KeyDispatcher::findTyped(const QString& typed) const
{
    if (typed.size() != 1) return nullptr;
    const QChar c = typed.at(0).toUpper();
    for (const KeyAction& row : m_table)
        if (isCharacterKey(row.key) && row.modifiers == Qt::NoModifier && QChar(row.key) == c) return &row;
    return nullptr;
}

bool KeyDispatcher::handle(QKeyEvent* event, QWidget* receiver)
{
    const int key = event->key();
    const bool press = event->type() == QEvent::KeyPress;

    if (isFunctionKey(key)) {
        const KeyAction* row = find(key);
        if (!row || (event->modifiers() & kShiftCtrlAlt)) return false;
        if (!press && !event->isAutoRepeat()) run(*row);
        return true;
    }
    if (isPageKey(key)) {
        // On press, repeating while held, so a held Page Down browses on.
        const KeyAction* row = find(key);
        if (!row || (event->modifiers() & kShiftCtrlAlt)) return false;
        if (press) run(*row);
        return true;
    }
    if (key == Qt::Key_Escape) {
        if (!press) return false;
        const KeyAction* row = find(key);
        if (!row && !m_escapeFallback) return false;
        if (!event->isAutoRepeat()) {
            if (row)
                run(*row);
            else
                m_escapeFallback();
        }
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!press) return false;
        // A focused button is pressed, as the staff expect; it is no stop on the way to the next field.
        if (auto* button = qobject_cast<QPushButton*>(receiver)) {
            if (!event->isAutoRepeat() && button->isVisible() && button->isEnabled()) button->click();
            return true;
        }
        if (m_enter) m_enter(receiver);
        return true;
    }
    if (isCharacterKey(key) && (event->modifiers() & kShiftCtrlAlt) == Qt::ControlModifier) {
        // Acts on press; its release is swallowed too, so no control sees half of it.
        const KeyAction* row = find(key, Qt::ControlModifier);
        if (!row) return false;
        if (press && !event->isAutoRepeat()) run(*row);
        return true;
    }
    if (press && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QString typed = event->text();
        if (typed.isEmpty() && isCharacterKey(key)) typed = QChar(key);
        if (const KeyAction* row = findTyped(typed)) {
            if (!event->isAutoRepeat()) run(*row);
            return true;
        }
    }
    return false;
}

void KeyDispatcher::run(const KeyAction& row)
{
    // A copy: the action may replace the table (or close the host) while it runs.
    const KeyAction current = row;
    if (current.button && !(current.button->isVisible() && current.button->isEnabled())) return;
    if (current.action)
        current.action();
    else if (current.button)
        current.button->click();
}

}  // namespace avola
