// The pigeon card: one page with the pigeon's record as the register keeps it (badge, name,
// sex, colour, status, owner, housing, dates, transponder, remarks) and its picture when one
// is registered. It opens the pigeon's dossier, before the pedigree and the results.
#pragma once

#include "data/core/Database.h"

#include <optional>

namespace avola {

class PrintSurface;

struct PigeonCard {
    QString badge, name, sex, colour, status, owner, housing, born, lastChange, transponder, remark;
    QString picture;  // the picture file, empty when none is registered or the file is gone
};

namespace pigeoncard {
inline constexpr double LeftX = 20, ValueX = 62, RightMargin = 15;
inline constexpr double TitleY = 15, BadgeY = 25, RuleY = 36, FirstRowY = 42, RowStep = 7;
inline constexpr double PictureTop = 42, PictureWidth = 60, PictureHeight = 60;
inline constexpr double FooterY = 10, FooterRuleY = 12;  // above the bottom edge
}  // namespace pigeoncard

// The card of the pigeon, its lists left-joined so that a pigeon without an owner or housing
// still has one; nothing when there is no such pigeon. pictureFolder: where pictures are kept.
std::optional<PigeonCard> LoadPigeonCard(Database& db, qint32 idDuif, const QString& pictureFolder);

// Draws the card on the current page: portrait, Tahoma.
void PrintPigeonCard(PrintSurface& s, const PigeonCard& card, int printQuality);

}  // namespace avola
