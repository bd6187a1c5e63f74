// The declaration of vaccination the centre hands the authorities for one vaccination batch: a
// fixed Dutch-language form (owner's part, the badge numbers of the vaccinated pigeons in a grid
// of 4 x 20 cells, veterinarian's part) on which the centre's name and address, the date and the
// product are filled in and the rest is left for the owner and the veterinarian to complete by
// hand. 80 pigeons fill one form; more pigeons take further forms, each numbered 1 to 80 again.
#pragma once

#include "health/core/VaccinationStore.h"

#include <QStringList>

namespace avola {

class PrintSurface;
struct ConfigRecord;

// Where the form's parts sit, in millimetres from the top-left corner of the printable area.
namespace certificate {
inline constexpr double LeftX = 15;        // the form's texts and lines start here
inline constexpr double RightMargin = 10;  // hints and lines end this far from the right edge
inline constexpr double GridTop = 75;
inline constexpr double GridBottom = 175;
inline constexpr double RowHeight = 5;
inline constexpr int RowsPerColumn = 20;
inline constexpr int Columns = 4;
inline constexpr int PigeonsPerPage = RowsPerColumn * Columns;
inline constexpr int GridLineWidth = 2;  // printer pixels
inline constexpr int SeparatorLineWidth = 5;
inline constexpr double SeparatorY = 202;
inline constexpr double FontSize = 9;
inline constexpr double HintSize = 7;
inline constexpr int EmptyCellStars = 23;

// The width of one of the grid's four columns: the printable width less 25, cut to whole
// millimetres, shared by four.
double ColumnWidth(double pageWidth);
// Column k's box runs from BoxLeft to BoxRight (the last one to the right margin).
double BoxLeft(int column, double pageWidth);
double BoxRight(int column, double pageWidth);
// The row numbers stand right-aligned against RowNumberX; row counts 1-20 from the top.
double RowNumberX(int column, double pageWidth);
double RowNumberY(int row);
// A badge (or the stars of an empty cell) of cell row 0-19 starts at CellX.
double CellX(int column, double pageWidth);
double CellY(int row);
double EmptyCellY(int row);
}  // namespace certificate

// What one declaration shows.
struct CertificateContent {
    QString dateText;    // the batch's date as printed, "DD/MM/YYYY"
    QString product;     // the product's name
    qint32 idType = 0;   // 1 and 4 are against Newcastle disease
    QString typeName;    // the vaccine type's name, for the other declarations
    QStringList badges;  // in the order printed
};

// Whether a vaccine type prints the Newcastle-disease declaration.
bool IsNewcastleType(qint32 idType);

// Prints the declaration for the pigeons, one form per 80 of them, in the print quality given
// (0 leaves the printer's own). Nothing is printed when there is no pigeon.
void PrintVaccinationCertificate(PrintSurface& s, const ConfigRecord& config, const CertificateContent& content,
                                 int printQuality = 0);

// The content of a batch, read from the database: its date, product, type and pigeons.
CertificateContent BatchCertificate(Database& db, const VaccinationBatch& batch);

// The declaration for the batch of that day, product and vaccine type; false with a message
// when there is no such batch.
bool PrintVaccinationCertificate(PrintSurface& s, Database& db, const ConfigRecord& config, const QString& isoDate,
                                 qint32 idProduct, qint32 idType, int printQuality, QString& error);

}  // namespace avola
