// The text catalogues: any file content reads without harm into numbered texts.
#include "app/core/Texts.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    const auto texts = avola::TextCatalog::parse(in.rest());
    for (auto it = texts.begin(); it != texts.end(); ++it) avola::fuzz::require(!it.value().isNull(), "no null text");
    return 0;
}
