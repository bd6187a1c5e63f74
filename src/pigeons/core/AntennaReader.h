// The registration antenna on its serial port. The reader is driven by the port's events: it
// sends a request, gathers the reply as its bytes arrive and reports a code or why there is
// none, so the dialog that uses it stays responsive and Escape always works. It never waits
// for ever: a silent antenna, or a reply that stops half-way, ends in a timeout.
#pragma once

#include "pigeons/core/TransponderRules.h"

#include <QObject>
#include <QTimer>

class QSerialPort;

namespace avola {

class AntennaReader : public QObject {
    Q_OBJECT
public:
    enum class Failure {
        NoAnswer,      // nothing arrived before the timeout
        InvalidReply,  // bytes arrived, but no reply with a good checksum and code among them
        PortError,     // the port failed while reading (unplugged, closed by the system)
    };
    Q_ENUM(Failure)

    explicit AntennaReader(QObject* parent = nullptr);
    ~AntennaReader() override;

    // Opens the port of the "Poort" setting with the "Settings" line settings, closing it first
    // when it is open. False with errorString() when the setting names no port, the line
    // settings cannot be read or the port cannot be opened.
    bool open(const QString& poortSetting, const QString& lineSettings);
    void close();
    bool isOpen() const;
    QString portName() const;
    QString errorString() const { return m_error; }

    // How long the antenna may take to begin its reply, and to send each next byte.
    void setTimeouts(int firstByteMs, int betweenBytesMs);

    // Discards the bytes waiting at the port, sends the request and waits for the reply.
    // Exactly one of codeRead or failed follows, unless cancel() comes first.
    void request(const QByteArray& command);
    // Stops waiting; nothing more is reported for the request.
    void cancel();
    bool isWaiting() const { return m_waiting; }

signals:
    void codeRead(const QString& code);
    void failed(avola::AntennaReader::Failure failure, const QString& detail);

private:
    void bytesArrived();
    void timedOut();
    void portFailed(int error);
    void finish();

    QSerialPort* m_port;
    QTimer m_timer;
    AntennaFrameScanner m_scanner;
    QString m_error;
    bool m_waiting = false;
    int m_firstByteMs = 15000;
    int m_betweenBytesMs = 500;
};

}  // namespace avola
