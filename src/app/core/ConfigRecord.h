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
    qint32 SpeedUnit = 0;       // 0 km, 1 miles
    qint16 AutoSpeed = 0;       // -1 on, 0 off
    qint32 MetresPerMile = 0;
    QString HeaderFontName;
    float HeaderFontSize = 0;
    std::array<qint32, 4> PedigreeColours{};  // male line, female line, male fill, female fill
    QByteArray Reserved2 = QByteArray(8, '\0');

    // The nine header lines in print order: company, contact, address lines 1-7.
    QString headerLine(int index) const;

    // Reads what can be read; a damaged or short record keeps the rest empty.
    // complete is false when the bytes ended early or a text overran them.
    static ConfigRecord fromBytes(const QByteArray& bytes, bool* complete = nullptr);
    QByteArray toBytes() const;
};

// The folder named by "Root" (read afresh each time) and the record file in it.
QString configRecordPath();
// Reads the record; a missing file is created empty and reads as an empty record.
ConfigRecord ReadConfigRecord();
// Writes the record and reads it back, as every writer of the file has always done.
// False with a reason when the file cannot be written; the old file then stays as it was.
bool WriteConfigRecord(ConfigRecord& record, QString* error = nullptr);

}  // namespace avola
