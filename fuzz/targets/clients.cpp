// Client numbers and cards: any names give a prefix of one or two stored characters (A-Z,
// 0-9), and any card text formats without harm.
#include "FuzzInput.h"
#include "clients/core/ClientRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    avola::fuzz::Input in(data, size);
    const QString naam = in.text(), voornaam = in.text();
    const QString prefix = avola::ClientNumberPrefix(naam, voornaam);
    avola::fuzz::require(!prefix.isEmpty() && prefix.size() <= 2, "a prefix of one or two characters");
    for (const QChar c : prefix)
        avola::fuzz::require(
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')),
            "only A-Z and 0-9 in a client number");
    avola::fuzz::require(avola::ClientNumber(prefix, 0).size() == prefix.size() + 6, "six digits follow");
    avola::FormatCreditCard(in.rest());
    return 0;
}
