// Windows-1252: every byte has a character and comes back as itself.
#include "app/core/Cp1252.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = avola::fromCp1252(bytes);
    avola::fuzz::require(text.size() == bytes.size(), "one character per byte");
    avola::fuzz::require(avola::toCp1252(text) == bytes, "bytes round-trip");
    avola::toCp1252(QString::fromUtf8(bytes));  // any text, characters outside the page included
    return 0;
}
