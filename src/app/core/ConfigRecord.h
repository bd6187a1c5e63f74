// The centre's configuration record "Avola.CNF": letterhead lines, loft coordinates, badge
// and speed options, header font and pedigree colours. Installations exchange this file, so
// its layout is fixed to the byte: counted Windows-1252 texts, little-endian numbers, and two
// reserved areas carried through unchanged.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace avola {

struct ConfigRecord {
    QString CompanyName;
    QString ContactName;
    std::array<QString, 7> AddressLine;  // AddressLine1 ... AddressLine7
    float LoftX = 0;
    float LoftY = 0;
    qint32 BadgeFilter = 0;  // 0 from the left, 1 from the right
    qint32 BadgeFormat = 0;  // 0 "CC-nnn", 1 "CC-YY-nnn", 2 "CC-nnn-YY"
    QByteArray Reserved1 = QByteArray(2, '\0');
    qint32 SpeedUnit = 0;  // 0 km, 1 miles
    qint16 AutoSpeed = 0;  // -1 on, 0 off
    qint32 MetresPerMile = 0;
    QString HeaderFontName;
    float HeaderFontSize = 0;
    std::array<qint32, 4> PedigreeColours{};  // male line, female line, male fill, female fill
    QByteArray Reserved2 = QByteArray(8, '\0');
    // Bytes after the last field (a later layout may add fields): written back as read.
    QByteArray Trailing;

    // Not part of the file: false when the file ended early or a text overran it, so that
    // some fields were never read. Such a record is never written back over the file (the
    // fields it could not read would be lost); the user starts from defaults instead.
    bool ReadComplete = true;

    // The nine header lines in print order: company, contact, address lines 1-7.
    QString headerLine(int index) const;

    // Reads what can be read; a damaged or short record keeps the rest empty.
    // complete is false when the bytes ended early or a text overran them.
    static ConfigRecord fromBytes(const QByteArray& bytes, bool* complete = nullptr);
    QByteArray toBytes() const;
};

// The folder named by "Root" (read afresh each time) and the record file in it.
QString configRecordPath();
// Reads the record; a missing file is created empty and reads as an empty record, as does an
// empty file. A file that ends early or holds a text running past its end reads what it can
// and has ReadComplete false.
ConfigRecord ReadConfigRecord();
// Writes the record and reads it back, as every writer of the file has always done. The file
// is replaced as a whole (a crash or a full disk leaves the old one). A record that was not
// read completely is refused. A damaged file that a new record replaces is kept beside it as
// "Avola.CNF.damaged". False with a reason when nothing was written.
bool WriteConfigRecord(ConfigRecord& record, QString* error = nullptr);
// The copy a damaged record is kept under when a new one replaces it.
QString damagedConfigRecordPath();

}  // namespace avola
