// The configuration record: any bytes read without harm, and a whole record written back the
// same to the byte.
#include "FuzzInput.h"
#include "app/core/ConfigRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bool complete = false;
    const avola::ConfigRecord r = avola::ConfigRecord::fromBytes(bytes, &complete);
    const QByteArray written = r.toBytes();
    if (complete) avola::fuzz::require(written == bytes.left(written.size()), "a whole record round-trips");
    bool again = false;
    avola::fuzz::require(avola::ConfigRecord::fromBytes(written, &again).toBytes() == written && again,
                         "a written record reads back whole and the same");
    return 0;
}
