// The race result list on the document printer: the centre's own classification of one race
// up to place 130 with the owners' names and, for one client, a section "YOUR RESULTS" with
// every entry of that client's pigeons.
#pragma once

#include "races/core/RaceDocumentStore.h"

namespace avola {

class PrintSurface;

namespace resultlist {
inline constexpr int LastPlace = 130;
inline constexpr double RightMargin = 10;
inline constexpr double TitleX = 100;
inline constexpr double TitleY[] = {5, 10, 15, 20};
inline constexpr double HeadsY = 35, HeadRuleY = 39, FirstRowY = 40;
inline constexpr double RowStep = 3.5, ClientRowStep = 4;
inline constexpr double BottomSpace = 20;
inline constexpr double SectionGap = 5, SectionBottomSpace = 30, SectionHeadStep = 8;
inline constexpr double PlaceX = 25, MarkX = 28, BadgeX = 32, OwnerX = 80, PointsX = 160;
inline constexpr double OwnerWidth = 60;
inline constexpr double FooterRuleY = 11, DateY = 10, PageY = 8;  // above the bottom edge
}  // namespace resultlist

// Draws the list: portrait, Tahoma. With client above 0 the client's section follows, even
// when that client has no pigeon in the race (the heading alone then).
void PrintRaceResultList(PrintSurface& s, const RaceResultHeading& race, const QVector<ClassifiedEntry>& classification,
                         qint32 client, const QVector<ClassifiedEntry>& clientEntries, int printQuality,
                         QChar decimalSeparator);

// The same read from the database. False with a message, nothing drawn, when the race does
// not exist, when nobody is classified and no client entry is to be shown, or when the client
// does not exist.
bool PrintRaceResultList(PrintSurface& s, Database& db, qint32 idWedstrijd, qint32 client, int printQuality,
                         QChar decimalSeparator, QString& error);

}  // namespace avola
