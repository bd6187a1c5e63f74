/*
 * Drives the antenna's serial port through Qt's signals alone. open() sets up the line, and
 * request() empties the input, writes the command and starts a single-shot timer. Each readyRead
 * passes the bytes to the frame scanner, which either ends the request with codeRead or restarts
 * the timer with the between-bytes interval. The timer or a port error ends the request with
 * failed. m_waiting is the flag every handler checks, and finish() clears it and stops the timer,
 * so once a request has an outcome, later bytes or timeouts report nothing.
 */
#include "pigeons/core/AntennaReader.h"

#include "app/core/Texts.h"

#include <QSerialPort>

namespace avola {

namespace {

// Any letter other than E, O, M or S, N included, gives no parity.
QSerialPort::Parity parity(char p)
{
    switch (p) {
        case 'E':
            return QSerialPort::EvenParity;
        case 'O':
            return QSerialPort::OddParity;
        case 'M':
            return QSerialPort::MarkParity;
        case 'S':
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

// 2 gives two stop bits and 3 one and a half; every other number, 1 included, gives one.
QSerialPort::StopBits stopBits(int s)
{
    return s == 2 ? QSerialPort::TwoStop : s == 3 ? QSerialPort::OneAndHalfStop : QSerialPort::OneStop;
}

// Errors that end a read. Others are not failures of the line: a pseudo-terminal or an adapter
// without modem lines refuses DTR/RTS (UnsupportedOperation), and timeouts belong to blocking
// calls the reader never makes.
bool endsTheRead(QSerialPort::SerialPortError e)
{
    switch (e) {
        case QSerialPort::NoError:
        case QSerialPort::UnsupportedOperationError:
        case QSerialPort::TimeoutError:
            return false;
        default:
            return true;
    }
}

}  // namespace

// The port is a child of the reader, so Qt deletes it along with the reader; the lambda hands the
// error enum to portFailed's int parameter.
AntennaReader::AntennaReader(QObject* parent) : QObject(parent), m_port(new QSerialPort(this))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AntennaReader::timedOut);
    connect(m_port, &QSerialPort::readyRead, this, &AntennaReader::bytesArrived);
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { portFailed(e); });
}

AntennaReader::~AntennaReader()
{
    close();
}

bool AntennaReader::open(const QString& poortSetting, const QString& lineSettings)
{
    // Closing first also cancels a pending request, so reopening never leaves a wait running from
    // the old port.
    close();
    m_error.clear();
    const QString name = AntennaPortName(poortSetting);
    if (name.isEmpty()) {
        m_error = Text(4557, "No serial port is set for the antenna:") + QLatin1Char(' ') + poortSetting;
        return false;
    }
    const auto line = ParseLineSettings(lineSettings);
    if (!line) {
        m_error = Text(4558, "The line settings of the antenna cannot be read:") + QLatin1Char(' ') + lineSettings;
        return false;
    }
    m_port->setPortName(name);
    if (!m_port->open(QIODevice::ReadWrite)) {
        m_error = name + QStringLiteral(": ") + m_port->errorString();
        // Clearing sets the port back to NoError for the next attempt; portFailed ignores the
        // NoError this reports.
        m_port->clearError();
        return false;
    }
    const bool set = m_port->setBaudRate(line->baudRate) &&
                     m_port->setDataBits(static_cast<QSerialPort::DataBits>(line->dataBits)) &&
                     m_port->setParity(parity(line->parity)) && m_port->setStopBits(stopBits(line->stopBits)) &&
                     m_port->setFlowControl(QSerialPort::NoFlowControl);
    // If any setter fails, the chain stops and the port is closed again, so it is never left open
    // with only part of its line settings.
    if (!set) {
        m_error = name + QStringLiteral(": ") + m_port->errorString();
        close();
        return false;
    }
    // Errors left by the setters are cleared before the port is used.
    m_port->clearError();
    return true;
}

void AntennaReader::close()
{
    cancel();
    if (m_port->isOpen()) m_port->close();
    m_port->clearError();
}

bool AntennaReader::isOpen() const
{
    return m_port->isOpen();
}

QString AntennaReader::portName() const
{
    return m_port->portName();
}

void AntennaReader::setTimeouts(int firstByteMs, int betweenBytesMs)
{
    m_firstByteMs = firstByteMs;
    m_betweenBytesMs = betweenBytesMs;
}

void AntennaReader::request(const QByteArray& command)
{
    // A new request replaces the earlier one: that request's wait and timer are dropped first.
    cancel();
    if (!m_port->isOpen()) {
        emit failed(Failure::PortError, Text(4560, "The port of the antenna is not open."));
        return;
    }
    // What the antenna sent before the request (a ring held to it earlier) is not the answer.
    m_port->clear(QSerialPort::Input);
    // clear() drops what the driver holds; readAll() empties what the port object has already
    // buffered.
    m_port->readAll();
    m_scanner.clear();
    // Set before the write, so the reply is accepted whenever its readyRead comes.
    m_waiting = true;
    // A write that does not take the whole command ends the request at once with PortError.
    if (m_port->write(command) != command.size()) {
        const QString why = m_port->errorString();
        finish();
        emit failed(Failure::PortError, why);
        return;
    }
    // The first wait covers the antenna's reaction time (15000 ms by default); bytesArrived
    // replaces it with the shorter between-bytes wait.
    m_timer.start(m_firstByteMs);
}

void AntennaReader::cancel()
{
    finish();
}

void AntennaReader::finish()
{
    m_waiting = false;
    m_timer.stop();
}

void AntennaReader::bytesArrived()
{
    // Bytes are read even when no request is waiting, so stray bytes do not pile up in the buffer.
    const QByteArray bytes = m_port->readAll();
    if (!m_waiting) return;
    if (const auto code = m_scanner.add(bytes)) {
        finish();
        emit codeRead(*code);
        return;
    }
    // Each chunk that completes no frame restarts the timer; with the default 500 ms, a reply that
    // pauses for half a second ends in timedOut.
    m_timer.start(m_betweenBytesMs);
}

void AntennaReader::timedOut()
{
    if (!m_waiting) return;
    // received() counts the bytes the scanner has taken since request() cleared it; 0 means the
    // antenna stayed silent (NoAnswer), more means the bytes made no valid reply (InvalidReply).
    const bool silent = m_scanner.received() == 0;
    finish();
    emit failed(silent ? Failure::NoAnswer : Failure::InvalidReply, QString());
}

void AntennaReader::portFailed(int error)
{
    const auto e = static_cast<QSerialPort::SerialPortError>(error);
    if (e == QSerialPort::NoError) return;  // what clearError() itself reports
    // An error that does not end the read is cleared, and any wait goes on.
    if (!endsTheRead(e)) {
        m_port->clearError();
        return;
    }
    const QString why = m_port->errorString();
    const bool wasWaiting = m_waiting;
    finish();
    // A port that failed is closed, so the next request reports it instead of hanging.
    if (m_port->isOpen()) m_port->close();
    // Only a pending request hears of the failure; when the reader is idle, the port is just
    // closed, and the next request reports that it is not open.
    if (wasWaiting) emit failed(Failure::PortError, why);
}

}  // namespace avola
