// The Windows-1252 code page of the configuration record's counted texts. Qt 6 has no codec
// for it without ICU, and the record must round-trip byte for byte, so the table lives here.
// The five bytes Windows leaves undefined map to the C1 control of the same value and back.
#pragma once

#include <QByteArray>
#include <QString>

namespace avola {

QString fromCp1252(const QByteArray& bytes);
// Characters outside the code page become '?'.
QByteArray toCp1252(const QString& text);

}  // namespace avola
