/*
 * Polls every 10 ms for a visible MessageBoxDialog that is the active modal widget. It records the
 * box's text and code, then presses the next queued key or the fallback key.
 */
#include "MessageWatcher.h"

#include "app/screens/MessageBox.h"

#include <QApplication>
#include <QtTest>

namespace avola::test {

MessageWatcher::MessageWatcher(Qt::Key fallbackKey) : m_fallback(fallbackKey)
{
    connect(&m_timer, &QTimer::timeout, this, &MessageWatcher::poll);
    m_timer.start(10);
}

MessageWatcher::~MessageWatcher() { m_timer.stop(); }

void MessageWatcher::poll()
{
    auto* box = qobject_cast<MessageBoxDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box->property("avolaAnswered").toBool()) return;
    // Marking the box before pressing stops a box that stays open between ticks from being
    // recorded and answered twice.
    box->setProperty("avolaAnswered", true);
    m_texts << box->text();
    m_codes << box->code();
    const Qt::Key key = m_keys.isEmpty() ? m_fallback : m_keys.takeFirst();
    QTest::keyClick(box, key);
}

}  // namespace avola::test
