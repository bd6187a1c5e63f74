// A registration antenna on the far end of a real pseudo-terminal pair: the program opens the
// slave side as its serial port; this end records the requests it receives and answers each
// with the reply queued for it (a frame, split into pieces, noise, or nothing at all).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <QtTest>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace avola::test {

// A reply of the antenna: 3 bytes of its own, the eight code characters, the checksum.
inline QByteArray AntennaFrame(const QByteArray& code, const QByteArray& head = QByteArray("\x02\x30\x31", 3))
{
    QByteArray frame = head + code;
    unsigned sum = 0;
    for (const char c : frame) sum += static_cast<unsigned char>(c);
    frame += char(sum & 0xFF);
    return frame;
}

class FakeAntenna : public QObject {
public:
    FakeAntenna()
    {
        char name[256] = {};
        if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) qFatal("openpty failed");
        termios t{};
        tcgetattr(m_slave, &t);
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        tcgetattr(m_master, &t);
        cfmakeraw(&t);
        tcsetattr(m_master, TCSANOW, &t);
        fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_path = QString::fromLocal8Bit(name);
        m_notifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { received(); });
    }
    ~FakeAntenna() override
    {
        hangUp();
        if (m_slave >= 0) ::close(m_slave);
    }

    // The device the program opens as its serial port.
    QString path() const { return m_path; }

    // The reply to the next request: pieces written one after another, pauseMs apart.
    void answerWith(const QList<QByteArray>& pieces, int pauseMs = 0)
    {
        m_pieces = pieces;
        m_pause = pauseMs;
    }
    void answerWith(const QByteArray& reply) { answerWith(QList<QByteArray>{reply}); }
    // Sends bytes now, whatever was asked.
    void send(const QByteArray& bytes)
    {
        if (m_master >= 0 && ::write(m_master, bytes.constData(), size_t(bytes.size())) != bytes.size())
            qWarning("the fake antenna could not write");
    }
    // Every byte the program sent.
    QByteArray requests() const { return m_requests; }
    bool waitForRequest(int ms = 2000)
    {
        QElapsedTimer t;
        t.start();
        while (m_requests.isEmpty() && t.elapsed() < ms) QTest::qWait(5);
        return !m_requests.isEmpty();
    }
    // The antenna's side goes away (the cable is pulled).
    void hangUp()
    {
        if (m_master < 0) return;
        m_notifier->setEnabled(false);
        ::close(m_master);
        m_master = -1;
    }

private:
    void received()
    {
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) return;
        m_requests += QByteArray(buffer, int(n));
        const QList<QByteArray> pieces = m_pieces;
        m_pieces.clear();
        for (int i = 0; i < pieces.size(); ++i) {
            if (m_pause > 0 && i > 0)
                QTimer::singleShot(m_pause * i, this, [this, piece = pieces[i]] { send(piece); });
            else
                send(pieces[i]);
        }
    }

    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    QSocketNotifier* m_notifier = nullptr;
    QByteArray m_requests;
    QList<QByteArray> m_pieces;
    int m_pause = 0;
};

}  // namespace avola::test
