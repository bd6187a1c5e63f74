/*
 * Reads and writes the configuration record as one flat byte layout: counted texts and
 * little-endian numbers in a fixed order. fromBytes walks the fields with Reader and toBytes with
 * Writer in the same sequence, so a field added to one must be added to the other at the same
 * place. Reader's failure is sticky: after the first short read, every later field keeps its
 * default, and ReadComplete records this. WriteConfigRecord refuses such records, keeps a damaged
 * file as a copy, replaces the file as a whole, and reads it back into the caller's record.
 */
#include "app/core/ConfigRecord.h"

#include "app/core/AppPaths.h"
#include "app/core/Cp1252.h"
#include "app/core/Settings.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>

namespace avola {

namespace {

// Cursor over a byte array it does not own; the array must outlive the reader, as it does within
// fromBytes.
class Reader {
public:
    explicit Reader(const QByteArray& b) : m_bytes(b) {}
    bool ok() const { return m_ok; }

    // Copies n bytes and advances. Once a read runs short, m_ok stays false and every later call
    // copies nothing.
    bool take(void* out, int n)
    {
        if (!m_ok || m_pos + n > m_bytes.size()) {
            m_ok = false;
            return false;
        }
        std::memcpy(out, m_bytes.constData() + m_pos, size_t(n));
        m_pos += n;
        return true;
    }
    void text(QString& out)
    {
        quint16 n = 0;
        if (!take(&n, 2)) return;
        n = qFromLittleEndian(n);
        // Example: a count of 40 with 10 bytes left stops here; out keeps its previous value.
        if (m_pos + n > m_bytes.size()) {  // a count that overruns the file: the record ends here
            m_ok = false;
            return;
        }
        out = fromCp1252(m_bytes.mid(m_pos, n));
        m_pos += n;
    }
    template <typename T>
    void number(T& out)
    {
        T raw;
        // On a failed read, out is left untouched and keeps its default.
        if (take(&raw, sizeof(T))) out = qFromLittleEndian(raw);
    }
    void real(float& out)
    {
        quint32 raw;
        if (!take(&raw, 4)) return;
        raw = qFromLittleEndian(raw);
        // The four bytes are copied as the float's own bit pattern, not converted as a number.
        std::memcpy(&out, &raw, 4);
    }
    void bytes(QByteArray& out, int n)
    {
        QByteArray tmp(n, '\0');
        if (take(tmp.data(), n)) out = tmp;
    }

    // Only a fully read record keeps trailing bytes; after a failure, Trailing stays empty.
    QByteArray rest() const { return m_ok ? m_bytes.mid(m_pos) : QByteArray(); }

private:
    const QByteArray& m_bytes;
    int m_pos = 0;
    bool m_ok = true;
};

class Writer {
public:
    void put(const void* p, int n) { m_bytes.append(static_cast<const char*>(p), n); }
    void text(const QString& s)
    {
        QByteArray b = toCp1252(s);
        // The count is 16 bits, so a longer encoded text is cut at 65535 bytes.
        if (b.size() > 0xFFFF) b.truncate(0xFFFF);
        const quint16 n = qToLittleEndian(quint16(b.size()));
        put(&n, 2);
        m_bytes.append(b);
    }
    template <typename T>
    void number(T v)
    {
        const T raw = qToLittleEndian(v);
        put(&raw, sizeof(T));
    }
    void real(float f)
    {
        quint32 raw;
        std::memcpy(&raw, &f, 4);
        number(raw);
    }
    void bytes(const QByteArray& b, int n)
    {
        QByteArray fixed = b.left(n);
        // Pads a short reserved area with zeros and cuts a long one, so exactly n bytes are always
        // written.
        fixed.append(QByteArray(n - fixed.size(), '\0'));
        m_bytes.append(fixed);
    }
    QByteArray result() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

}  // namespace

QString ConfigRecord::headerLine(int index) const
{
    if (index == 0) return CompanyName;
    if (index == 1) return ContactName;
    // Indices 2 to 8 map to AddressLine[0] to AddressLine[6]; any other index gives an empty text.
    if (index >= 2 && index <= 8) return AddressLine[size_t(index - 2)];
    return QString();
}

ConfigRecord ConfigRecord::fromBytes(const QByteArray& bytes, bool* complete)
{
    ConfigRecord r;
    // With every text empty the record is 76 bytes: ten 2-byte counts plus 56 bytes of numbers and
    // reserved areas.
    Reader in(bytes);
    in.text(r.CompanyName);
    in.text(r.ContactName);
    for (QString& line : r.AddressLine) in.text(line);
    in.real(r.LoftX);
    in.real(r.LoftY);
    in.number(r.BadgeFilter);
    in.number(r.BadgeFormat);
    in.bytes(r.Reserved1, 2);
    in.number(r.SpeedUnit);
    in.number(r.AutoSpeed);
    in.number(r.MetresPerMile);
    in.text(r.HeaderFontName);
    in.real(r.HeaderFontSize);
    for (qint32& c : r.PedigreeColours) in.number(c);
    in.bytes(r.Reserved2, 8);
    r.Trailing = in.rest();
    r.ReadComplete = in.ok();
    if (complete) *complete = in.ok();
    return r;
}

QByteArray ConfigRecord::toBytes() const
{
    Writer out;
    out.text(CompanyName);
    out.text(ContactName);
    for (const QString& line : AddressLine) out.text(line);
    out.real(LoftX);
    out.real(LoftY);
    out.number(BadgeFilter);
    out.number(BadgeFormat);
    out.bytes(Reserved1, 2);
    out.number(SpeedUnit);
    out.number(AutoSpeed);
    out.number(MetresPerMile);
    out.text(HeaderFontName);
    out.real(HeaderFontSize);
    for (qint32 c : PedigreeColours) out.number(c);
    out.bytes(Reserved2, 8);
    // Bytes beyond the known fields go back unchanged, after everything this layout knows.
    out.put(Trailing.constData(), int(Trailing.size()));
    return out.result();
}

QString configRecordPath()
{
    // Read on each call, so the path follows the current "Root" setting.
    const QString root = SettingsStore::text(QStringLiteral("Systeem"), QStringLiteral("Root"));
    QDir().mkpath(root);
    return QDir(root).filePath(QLatin1String(kConfigRecordName));
}

ConfigRecord ReadConfigRecord()
{
    QFile file(configRecordPath());
    if (!file.exists()) {
        // As the binary open always did: a missing record is created empty.
        if (file.open(QIODevice::WriteOnly)) file.close();
        return ConfigRecord{};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        // A record that is there but cannot be read must not be replaced by an empty one.
        ConfigRecord unread;
        unread.ReadComplete = false;
        return unread;
    }
    const QByteArray bytes = file.readAll();
    // An empty file is the record a first start created: nothing in it to lose.
    if (bytes.isEmpty()) return ConfigRecord{};
    return ConfigRecord::fromBytes(bytes);
}

QString damagedConfigRecordPath()
{
    return configRecordPath() + QStringLiteral(".damaged");
}

bool WriteConfigRecord(ConfigRecord& record, QString* error)
{
    // A record read only in part lacks fields the file held; writing it would lose them.
    if (!record.ReadComplete) {
        if (error) *error = QStringLiteral("the configuration record was not read completely");
        return false;
    }
    const QString path = configRecordPath();
    // A damaged file about to be replaced is kept, so that what it held can still be looked at.
    if (!ReadConfigRecord().ReadComplete) {
        // QFile::copy does not overwrite, so an older damaged copy is removed first. An unreadable
        // file also reads as incomplete and is copied here.
        QFile::remove(damagedConfigRecordPath());
        if (!QFile::copy(path, damagedConfigRecordPath())) {
            if (error)
                *error = QStringLiteral("the damaged record cannot be kept as %1").arg(damagedConfigRecordPath());
            return false;
        }
    }
    // Written to a temporary file and moved in place, so a full disk never leaves half a record.
    QSaveFile file(path);
    // write returns -1 on failure; commit moves the temporary file over the path only when opening
    // and writing succeeded.
    if (!file.open(QIODevice::WriteOnly) || file.write(record.toBytes()) < 0 || !file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    // Reading back lets the caller see the record as stored, with characters outside the code page
    // turned to '?' and overlong texts cut.
    record = ReadConfigRecord();
    return true;
}

}  // namespace avola
