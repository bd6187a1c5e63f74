/*
 * Implements the transponder code checks and the antenna's serial protocol. Codes are trimmed,
 * upper-cased and checked for eight hex digits, and they are read out of 12-byte replies whose
 * last byte must equal the low byte of the sum of the first eleven. AntennaFrameScanner buffers
 * arriving bytes and slides a 12-byte window over them one byte at a time until a reply parses, so
 * noise or a corrupt reply cannot hold up the next good one. The port and line-settings parsers
 * turn setting texts into a device name or a LineSettings, or into nothing when the text does not
 * fit.
 */
#include "pigeons/core/TransponderRules.h"

#include <QStringList>

namespace avola {

namespace {

bool isHexDigit(QChar c)
{
    // Both cases pass here, so IsTransponderCode also accepts lower-case letters; upper-casing is
    // left to NormalisedTransponderCode and ParseAntennaFrame.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

}  // namespace

QString NormalisedTransponderCode(const QString& code)
{
    return code.trimmed().toUpper();
}

bool IsTransponderCode(const QString& code)
{
    // The length must be exactly eight, and the prefix check then requires every character to be a
    // hex digit: "0A1B2C3D" passes, while "0A1B2C3" and "0A1B2C3G" fail.
    return code.size() == kTransponderLength && IsTransponderPrefix(code);
}

bool IsTransponderPrefix(const QString& text)
{
    if (text.size() > kTransponderLength) return false;
    for (const QChar c : text)
        if (!isHexDigit(c)) return false;
    return true;
}

QByteArray AssignRequest()
{
    return QByteArray("\x1b\x03", 2);
}

QByteArray ReuseRequest()
{
    return QByteArray(
        "\x1b"
        "AE\xa1",
        4);
}

quint8 AntennaChecksum(const QByteArray& firstEleven)
{
    // Each char is cast to unsigned char first, so bytes above 0x7F are not added as negatives.
    // Masking the sum keeps it modulo 256: 0xFF plus 0x02 gives 0x101, so the checksum is 0x01.
    unsigned sum = 0;
    for (const char c : firstEleven) sum += static_cast<unsigned char>(c);
    return static_cast<quint8>(sum & 0xFF);
}

std::optional<QString> ParseAntennaFrame(const QByteArray& frame)
{
    if (frame.size() != kAntennaFrameLength) return std::nullopt;
    if (AntennaChecksum(frame.left(kAntennaFrameLength - 1)) != static_cast<quint8>(frame.at(kAntennaFrameLength - 1)))
        return std::nullopt;
    // Offset 3 and length 8 are bytes 4-11, the code, which is upper-cased so lower-case hex from
    // the antenna also passes.
    const QString code = QString::fromLatin1(frame.mid(3, kTransponderLength)).toUpper();
    if (!IsTransponderCode(code)) return std::nullopt;
    return code;
}

std::optional<QString> AntennaFrameScanner::add(const QByteArray& bytes)
{
    // Every byte is counted, including ones dropped later, so received() tells a silent antenna
    // from a noisy one.
    m_received += bytes.size();
    m_buffer += bytes;
    while (m_buffer.size() >= kAntennaFrameLength) {
        if (auto code = ParseAntennaFrame(m_buffer.left(kAntennaFrameLength))) {
            // The method returns after the first good reply. Any bytes after it stay buffered, and
            // a later add, even with no new bytes, can yield the next reply.
            m_buffer.remove(0, kAntennaFrameLength);
            return code;
        }
        // A failed window gives up only its first byte, so a good reply that starts one byte later
        // is still found. For example, one stray byte before a reply costs one drop, and then the
        // next window parses.
        m_buffer.remove(0, 1);
        ++m_dropped;
    }
    return std::nullopt;
}

void AntennaFrameScanner::clear()
{
    m_buffer.clear();
    m_received = 0;
    m_dropped = 0;
}

QString AntennaPortName(const QString& poortSetting)
{
    const QString s = poortSetting.trimmed();
    // A leading slash marks a device path, which is returned as typed, for example "/dev/ttyUSB0".
    if (s.startsWith(QLatin1Char('/'))) return s;
    bool ok = false;
    const int n = s.toInt(&ok);
    // Only whole numbers from 0 to 255 are mapped, so "1" gives /dev/ttyS1, while "COM1", "-1" or
    // "" give an empty name.
    if (!ok || n < 0 || n > 255) return QString();
    return QStringLiteral("/dev/ttyS%1").arg(n);
}

std::optional<LineSettings> ParseLineSettings(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    LineSettings l;
    bool ok = false;
    l.baudRate = parts[0].trimmed().toInt(&ok);
    if (!ok || l.baudRate <= 0) return std::nullopt;
    const QString parity = parts[1].trimmed().toUpper();
    // The size check is needed because contains() would also accept a longer run such as "NE".
    if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity)) return std::nullopt;
    l.parity = parity.at(0).toLatin1();
    l.dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || l.dataBits < 5 || l.dataBits > 8) return std::nullopt;
    const QString stop = parts[3].trimmed();
    if (stop == QLatin1String("1"))
        l.stopBits = 1;
    else if (stop == QLatin1String("2"))
        l.stopBits = 2;
    else if (stop == QLatin1String("1.5"))
        l.stopBits = 3;
    else
        return std::nullopt;
    return l;
}

}  // namespace avola
