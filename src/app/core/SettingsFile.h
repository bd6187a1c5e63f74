// The settings file itself, read before QSettings is trusted with it. QSettings reads a
// damaged file without a word (a stray quote swallows the rest of its line, a truncated line
// is dropped) and would then rewrite the whole file from what it understood; it also splits
// an unquoted value at its commas ("9600,N,8,1"). So the program checks the file first, stops
// with a clear message rather than work from (or write over) a damaged one, and reads a value
// with commas exactly as it was written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace avola {

enum class SettingsFileState {
    Missing,     // no file: the program's first start on this machine
    Readable,    // present and well formed
    Unreadable,  // present but cannot be read (no permission, a folder, a device)
    Damaged      // read, but not a settings file the program wrote or a person could have written
};

struct SettingsFileStatus {
    SettingsFileState state = SettingsFileState::Missing;
    QString detail;  // what is wrong, in plain English (line number, kind of damage)
    bool usable() const { return state == SettingsFileState::Missing || state == SettingsFileState::Readable; }
};

// Looks at the file at path without changing it.
SettingsFileStatus CheckSettingsFile(const QString& path);
// The check of the file's bytes: UTF-8 text of [Section] headers, key=value lines, comments
// (";" or "#") and blank lines, with the quotes of every value closed.
SettingsFileStatus CheckSettingsText(const QByteArray& bytes);

// The value of section/key exactly as the file holds it (surrounding blanks and enclosing
// quotes removed); nothing when the file does not hold the key.
std::optional<QString> RawSettingsValue(const QByteArray& bytes, const QString& section, const QString& key);

}  // namespace avola
