// The rules of transponder codes and of the registration antenna's serial protocol, as plain
// functions: what a code is, the request bytes, the 12-byte reply with its checksum, finding a
// reply in whatever the port delivered, and the port and line settings of the "Bricon" section.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace avola {

// A transponder code is exactly eight characters 0-9 / A-F. Letters are compared and stored
// upper-cased; an empty code means "no transponder".
inline constexpr int kTransponderLength = 8;

// The code as it is stored: trimmed and upper-cased.
QString NormalisedTransponderCode(const QString& code);
// Whether the (normalised) code is a complete transponder code.
bool IsTransponderCode(const QString& code);
// Whether every character could belong to a code (a code being typed: at most eight, 0-9/A-F,
// either case).
bool IsTransponderPrefix(const QString& text);

// The requests the dialogs send: assign ESC 3, reuse ESC "A" "E" 161.
QByteArray AssignRequest();
QByteArray ReuseRequest();

// The antenna's reply: 12 bytes; byte 12 is the sum of bytes 1-11 modulo 256 (bytes counted as
// unsigned); bytes 4-11 are the code. Bytes 1-3 carry nothing the centre uses.
inline constexpr int kAntennaFrameLength = 12;
quint8 AntennaChecksum(const QByteArray& firstEleven);
// The code of one 12-byte reply, upper-cased; nothing when the checksum does not match or the
// code is not a transponder code.
std::optional<QString> ParseAntennaFrame(const QByteArray& frame);

// Collects the bytes of the port as they arrive (in pieces of any size) and finds a reply in
// them. Bytes that cannot start a good reply (noise before it, a reply with a bad checksum) are
// dropped one at a time, so the reader falls back into step with the next reply instead of
// staying shifted.
class AntennaFrameScanner {
public:
    // Adds bytes; returns the code of the first good reply found (the bytes up to its end are
    // consumed), or nothing yet.
    std::optional<QString> add(const QByteArray& bytes);
    void clear();
    // Bytes received since the last clear (a silent antenna has sent none).
    qint64 received() const { return m_received; }
    // Whether bytes were received that made no good reply.
    bool sawInvalidBytes() const { return m_dropped > 0 || !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;
    qint64 m_received = 0;
    qint64 m_dropped = 0;
};

// The device of the "Poort" setting: a number n is the n-th serial port counted from 0
// (/dev/ttyS<n>: 0 is the first port, 1 the second); a device path ("/dev/ttyUSB0") is taken as
// it is. Empty for anything else.
QString AntennaPortName(const QString& poortSetting);

// The line settings text of the "Settings" setting, e.g. "9600,N,8,1": speed, parity
// (N, E, O, M or S), data bits (5-8), stop bits (1, 1.5 or 2).
struct LineSettings {
    int baudRate = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;  // 1, 2, or 3 for one and a half
};
std::optional<LineSettings> ParseLineSettings(const QString& text);

}  // namespace avola
