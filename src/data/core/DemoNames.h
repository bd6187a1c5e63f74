// The names the demo centre draws from: Belgian and Dutch people, towns with their post
// codes, provinces and telephone zones, the classic release sites of Belgian and Dutch racing,
// and a few texts in the four languages of the program.
#pragma once

#include <cstddef>

namespace avola::demo {

// A text in English, Dutch, French and German.
struct Words {
    const char* en;
    const char* nl;
    const char* fr;
    const char* d;
};
const char* InLanguage(const Words& w, int taal);

// Where a client lives; the country decides the language letter and the address style.
enum class Country { Flanders, Wallonia, EastBelgium, Netherlands };

struct Town {
    const char* postcode;
    const char* name;
    const char* province;
    const char* phoneZone;
    Country country;
};

struct ReleaseSite {
    const char* name;
    double longitude;  // degrees east
    double latitude;   // degrees north
    int country;       // index into Countries
    int description;   // index into SiteDescriptions
};

template <typename T>
struct List {
    const T* items;
    size_t size;
    const T& operator[](size_t i) const { return items[i]; }
    const T* begin() const { return items; }
    const T* end() const { return items + size; }
};

List<const char*> Surnames(Country c);
List<const char*> FirstNames(Country c);
List<const char*> Streets(Country c);
List<Town> Towns();
List<const char*> Banks(Country c);
List<const char*> PigeonNames();
List<ReleaseSite> ReleaseSites();
List<Words> Countries();         // the release sites' countries, upper case
List<Words> SiteDescriptions();  // where on the site the basket is opened
List<Words> Departments();       // housing departments, upper case; the last is the race loft
List<Words> PigeonRemarks();
List<Words> ClientRemarks();
const char* CountryName(Country c);  // the country as written in an address
const char* LanguageLetter(Country c);

}  // namespace avola::demo
