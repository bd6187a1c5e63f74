// The two small value helpers that nearly every screen and store uses when it moves values
// between fields, records and statements.
#pragma once

#include <QString>
#include <QVariant>

namespace avola {

// A field's value as text. Null gives the fallback (the empty text when none is given); a value
// of blanks only gives the fallback as well; anything else is the value itself, untrimmed.
// The result is never a null QString, so binding it stores '' and never NULL.
QString NullToText(const QVariant& value, const QString& fallback = QString());

// The characters 0-9 of the text in the order they stand; everything else is dropped
// (client numbers, arrival times typed in the results grid, speed-table input).
QString DigitsOnly(const QString& text);

// The one stored spelling of a key the staff type: badge parts, transponder codes, client
// numbers, logins. Surrounding white space goes, letters are upper-cased (accented ones too),
// so "be " and "BE" are the same key wherever they are compared or stored. Never null.
QString KeyText(const QString& typed);
// Whether two typed keys are the same key (compared in their stored spelling).
bool SameKey(const QString& a, const QString& b);

}  // namespace avola
