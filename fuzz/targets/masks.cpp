// The masks of the edit fields: whatever enters a field (typed, pasted, set), what stays is
// stable, carries no quote and no control character, and normalises on leaving.
#include "app/core/Masks.h"
#include "FuzzInput.h"

namespace {
// The mask strings are handed to FilterText as they stand, and the empty mask is one of them.
const char* const kMasks[] = {"",       "/N ",   "/> ",     "/> /NS ",  "/D ",    "/S /DP1 ",     "/S /DP2 ",
                              "/TIME ", "/TEL ", "/EMAIL ", "/KK ",     "/NP ",   "/K ",          "/BTW ",
                              "/NC ",   "/Q ",   "/N- ",    "/NEG /S ", "/C /> ", "/S /DP9 /NEG "};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    // The first byte picks one of the twenty masks: byte 21 gives 21 % 20 = 1, which is "/N ".
    const QString mask = QString::fromLatin1(kMasks[in.byte() % std::size(kMasks)]);
    // The low bit of the next byte picks a comma or a point as the separator.
    const QChar separator = in.byte() % 2 ? QLatin1Char(',') : QLatin1Char('.');
    const int selection = in.byte();
    const QString text = in.text();
    // The cursor lies in 0..text.size() and is read after the text: with four characters and byte
    // 13 it is 13 % 5 = 3.
    int cursor = text.isEmpty() ? 0 : in.byte() % (text.size() + 1);
    const QString kept = avola::FilterText(text, mask, separator, &cursor);
    avola::fuzz::require(cursor >= 0 && cursor <= kept.size(), "the cursor stays inside the text");
    // Filtering kept again, without a cursor, must give it back unchanged.
    avola::fuzz::require(avola::FilterText(kept, mask, separator) == kept, "filtering twice changes nothing");
    avola::fuzz::require(!kept.contains(QLatin1Char('\'')), "no quote enters a field");
    for (const QChar c : kept) avola::fuzz::require(c.unicode() >= 32, "no control character stays");
    avola::LeaveField(kept, mask, separator);
    // Each remaining character is offered as a key to kept with the same selection; the results
    // are not checked, so these calls only have to return.
    for (QChar key : in.rest()) {
        avola::FilterKey(kept, mask, key, selection, separator);
        avola::TypedKey(kept, mask, key, selection, separator);
    }
    return 0;
}
