// The settings file: any bytes are judged without harm, and a value is read back from any file.
#include "FuzzInput.h"
#include "app/core/SettingsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    avola::CheckSettingsText(bytes);
    avola::RawSettingsValue(bytes, QStringLiteral("Bricon"), QStringLiteral("Settings"));
    avola::RawSettingsValue(bytes, QStringLiteral("Database"), QStringLiteral("Database"));
    return 0;
}
