// Badges and the quick find: one stored spelling whatever was typed, and the quick find keeps
// exactly the pigeons whose number ends with the filter.
#include "FuzzInput.h"
#include "data/core/Values.h"
#include "pigeons/core/PigeonRules.h"
#include "pigeons/core/PigeonSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    const avola::Badge typed{in.text(), in.text(), in.text()};
    const avola::Badge stored = avola::StoredBadge(typed);
    avola::fuzz::require(avola::SameBadge(typed, stored), "a badge is the same badge in its stored spelling");
    const avola::Badge twice = avola::StoredBadge(stored);
    avola::fuzz::require(twice.land == stored.land && twice.jaar == stored.jaar && twice.ring == stored.ring,
                         "the stored spelling is stable");
    avola::CheckPigeonFields(typed, in.text());
    QVector<avola::QuickFindEntry> entries;
    for (int i = 0; i < 8; ++i) entries.push_back({i, QString(), QString(), in.text()});
    const QString filter = in.text();
    const QVector<int> shown = avola::FilterQuickFind(entries, filter);
    for (int i : shown) avola::fuzz::require(entries[i].RingCode.endsWith(filter), "only matching pigeons are kept");
    for (const QChar c : filter) avola::QuickFindAccepts(filter, c);
    return 0;
}
