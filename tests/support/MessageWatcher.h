// Answers the program's message boxes during a test, the way a user would: by pressing a key
// in the real box, and records every text shown so the test can check it.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <Qt>

namespace avola::test {

class MessageWatcher : public QObject {
    Q_OBJECT
public:
    // Each box that opens is answered with the next key of the queue, then with fallbackKey.
    explicit MessageWatcher(Qt::Key fallbackKey = Qt::Key_Escape);
    ~MessageWatcher() override;

    void answer(Qt::Key key) { m_keys << key; }
    QStringList texts() const { return m_texts; }
    QList<int> codes() const { return m_codes; }
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.back(); }
    int count() const { return int(m_texts.size()); }
    void clear() { m_texts.clear(); m_codes.clear(); }

private:
    void poll();

    QTimer m_timer;
    QList<Qt::Key> m_keys;
    Qt::Key m_fallback;
    QStringList m_texts;
    QList<int> m_codes;
};

}  // namespace avola::test
