/*
 * Checks the settings file's bytes before QSettings is allowed to read them, and reads single
 * values as the file writes them. CheckSettingsFile sorts the path into missing, unreadable or
 * damaged, then hands the bytes to CheckSettingsText, which decodes them as UTF-8 and checks each
 * line in turn. RawSettingsValue scans the same bytes for one key. Both use the same decoding and
 * line splitting, so they agree on what a line is.
 */
#include "app/core/SettingsFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

namespace avola {

namespace {

QString decoded(const QByteArray& bytes, bool* ok)
{
    // hasError below is true when the bytes held any sequence that is not valid UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8);  // an initial byte-order mark is skipped
    const QString text = utf8(bytes);
    *ok = !utf8.hasError();
    return text;
}

QStringList linesOf(const QString& text)
{
    // Lines are split at "\n" and a trailing "\r" is chopped, so a file with CRLF line ends reads
    // the same as one without.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

// Quotes that are not written as \" must come in pairs.
bool quotesClosed(const QString& value)
{
    // A backslash skips the character after it: the value a\"b leaves no quote open, while "abc
    // leaves one open and fails.
    bool open = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (value[i] == QLatin1Char('"')) open = !open;
    }
    return !open;
}

SettingsFileStatus damaged(const QString& why)
{
    return {SettingsFileState::Damaged, why};
}

}  // namespace

SettingsFileStatus CheckSettingsText(const QByteArray& bytes)
{
    // A NUL byte is refused before decoding, since it would decode as valid UTF-8.
    if (bytes.contains('\0')) return damaged(QStringLiteral("it holds binary data, not text"));
    bool ok = false;
    const QString text = decoded(bytes, &ok);
    if (!ok) return damaged(QStringLiteral("it is not UTF-8 text"));
    const QStringList lines = linesOf(text);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        // Line numbers count from 1, as a person opening the file would count them.
        const QString where = QStringLiteral("line %1: ").arg(n + 1);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'))) continue;
        for (const QChar c : line)
            if (c.unicode() < 32 && c != QLatin1Char('\t'))
                return damaged(where + QStringLiteral("a control character"));
        if (line.startsWith(QLatin1Char('['))) {
            // "[]" is refused for its size of 2; "[A]" is the shortest accepted header.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3)
                return damaged(where + QStringLiteral("a section name is not closed"));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq is -1 when there is no "=" and 0 when the key is empty; both are refused.
        if (eq <= 0) return damaged(where + QStringLiteral("a line without \"key=value\""));
        if (!quotesClosed(line.mid(eq + 1))) return damaged(where + QStringLiteral("a quote is not closed"));
    }
    return {SettingsFileState::Readable, QString()};
}

SettingsFileStatus CheckSettingsFile(const QString& path)
{
    struct stat st {};
    // stat is used to get errno, which names the reason in the Unreadable message.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // Only a file that is not there is a first start; a folder that cannot be entered, or a
        // link to nowhere, hides one that may well be.
        if (errno == ENOENT && !QFileInfo(path).isSymLink()) return {SettingsFileState::Missing, QString()};
        return {SettingsFileState::Unreadable,
                QStringLiteral("it cannot be reached (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)))};
    }
    if (S_ISDIR(st.st_mode)) return {SettingsFileState::Unreadable, QStringLiteral("it is a folder")};
    // Anything that is neither folder nor regular file (a device, a pipe) is refused before it is
    // opened.
    if (!S_ISREG(st.st_mode)) return {SettingsFileState::Unreadable, QStringLiteral("it is not a file")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {SettingsFileState::Unreadable, QStringLiteral("it cannot be read (%1)").arg(file.errorString())};
    // A settings file is a few kilobytes; anything huge is not one.
    constexpr qint64 kLargest = 1 << 20;
    // The size is checked before readAll, so a file over 1 MiB is never read in full.
    if (file.size() > kLargest) return damaged(QStringLiteral("it is far too large for a settings file"));
    return CheckSettingsText(file.readAll());
}

std::optional<QString> RawSettingsValue(const QByteArray& bytes, const QString& section, const QString& key)
{
    bool ok = false;
    const QString text = decoded(bytes, &ok);
    if (!ok) return std::nullopt;
    QString current;
    std::optional<QString> found;
    for (const QString& raw : linesOf(text)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Section names are compared exactly, with case, after trimming the blanks inside the
            // brackets.
            current = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines before the first header have an empty section and never match a named section.
        if (eq <= 0 || current != section || line.left(eq).trimmed() != key) continue;
        QString value = line.mid(eq + 1).trimmed();
        // Enclosing quotes are removed only when no other quote lies between them: "9600,N,8,1" in
        // quotes loses its quotes, while "a","b" is kept whole.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')) &&
            !value.mid(1, value.size() - 2).contains(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        found = value;  // the last one counts, as in QSettings
    }
    return found;
}

}  // namespace avola
