/*
 * Reads which operating system the machine runs from an os-release text. OperatingSystemName tries
 * each known file in turn and hands its text to OperatingSystemFromOsRelease. That function splits
 * the text into KEY=value fields and unquotes each value, then builds the name from those fields.
 */
#include "app/core/SystemInfo.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace avola {

namespace {

// A value as os-release writes it: bare, or in double or single quotes with backslash escapes.
QString unquote(QString value)
{
    // A value is unquoted only when it starts and ends with the same quote character and is at
    // least two characters long. A lone " or a mismatched pair like "a' comes back just trimmed.
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
        QString plain;
        for (int i = 0; i < value.size(); ++i) {
            // A backslash drops out and the next character is kept as it stands: 'A\'b' gives A'b.
            // A backslash at the very end has nothing after it and stays.
            if (value[i] == QLatin1Char('\\') && i + 1 < value.size()) ++i;
            plain += value[i];
        }
        return plain.trimmed();
    }
    return value;
}

}  // namespace

QString OperatingSystemFromOsRelease(const QString& osRelease)
{
    QHash<QString, QString> fields;
    for (const QString& rawLine : osRelease.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines with no '=' are skipped, and so are lines where '=' comes first and the key is
        // empty.
        if (eq <= 0) continue;
        // A key given twice keeps the later value, since insert replaces.
        fields.insert(line.left(eq).trimmed(), unquote(line.mid(eq + 1)));
    }
    const QString pretty = fields.value(QStringLiteral("PRETTY_NAME"));
    if (!pretty.isEmpty()) return pretty;
    const QString name = fields.value(QStringLiteral("NAME"));
    const QString version = fields.value(QStringLiteral("VERSION"));
    if (name.isEmpty()) return QString();
    // Example: NAME=Foo and VERSION="2 (x)" with no PRETTY_NAME give "Foo 2 (x)". NAME alone gives
    // "Foo". No NAME gives empty, even when VERSION is set.
    return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
}

QString OperatingSystemName()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file{QLatin1String(path)};
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString name = OperatingSystemFromOsRelease(QString::fromUtf8(file.readAll()));
        // A file that is missing or names nothing passes the turn to the next path.
        if (!name.isEmpty()) return name;
    }
    return QString();
}

}  // namespace avola
