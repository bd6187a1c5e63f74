// Typed dates: whatever is typed, a date that is accepted shows and stores as itself.
#include "app/core/Dates.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    const QString typed = in.rest();
    bool ok = false;
    const auto date = avola::ParseDisplayDate(typed, &ok);
    if (ok && date) {
        avola::fuzz::require(date->isValid(), "an accepted date is a real date");
        bool again = false;
        const auto back = avola::ParseDisplayDate(avola::DisplayDate(avola::StoredDate(date)), &again);
        avola::fuzz::require(again && back == date, "a date shown is read back as the same date");
    }
    avola::DisplayDate(QVariant(typed));  // a stored value that is no date at all
    return 0;
}
