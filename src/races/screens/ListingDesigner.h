// The listing designer: frmDuifAfdruk designs and prints a listing of pigeons,
// frmWedstrijdAfdruk one of race results. Both pick columns from their catalogue, give each a
// width and an alignment, choose sort keys, fill the filters, and save the whole layout as a
// template, load it again, print it or export it as CSV.
#pragma once

#include "app/screens/Screen.h"
#include "printing/core/ListingDesign.h"
#include "races/core/Listings.h"

#include <array>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace avola {

class MaskedEdit;

class ListingDesigner : public Screen {
    Q_OBJECT
public:
    ListingDesigner(Session& session, MainFrame& frame, ListingKind kind);

    QString headerTitle() const override;
    void activated() override;

    ListingKind kind() const { return m_kind; }
    // The layout as the screen shows it now.
    ListingLayout layout() const;
    // Shows a layout (its columns, sort keys, filters, font and orientation).
    void showLayout(const ListingLayout& layout);
    const ListingDesign& design() const { return m_design; }
    double availableWidth() const { return m_available; }

    // The operations of the buttons, for the keyboard and the tests.
    void addField();
    void removeField();
    void addSort(bool descending);
    void removeSort();
    void changeWidth();
    void changeAlignment();
    void saveTemplate();
    void loadTemplate();
    void removeTemplate();
    void print();
    void exportCsv();

    // The printable page width of the listing printer in portrait and landscape (for tests).
    void setPageWidths(double portrait, double landscape);

    QListWidget* availableList() const { return m_availableList; }
    QListWidget* listedList() const { return m_listedList; }
    QListWidget* sortList() const { return m_sortList; }
    MaskedEdit* filterField(int index) const { return m_filters[size_t(index)]; }
    QComboBox* choiceList(int index) const { return m_choices[size_t(index)]; }

private:
    QWidget* buildFields();
    QWidget* buildFilters();
    QWidget* buildPage();
    void showLists(int available, int listed, int sort);
    void updateButtons();
    void updateWidths();
    void showCurrentField(QListWidget* list);
    void loadPageWidths();
    bool writeTemplateFile(const QString& path, const ListingLayout& l);

    ListingKind m_kind;
    ListingDesign m_design;
    double m_pageWidth[2] = {200, 287};  // portrait, landscape
    double m_available = 0;

    QListWidget* m_availableList = nullptr;
    QListWidget* m_listedList = nullptr;
    QListWidget* m_sortList = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_sortUp = nullptr;
    QPushButton* m_sortDown = nullptr;
    QPushButton* m_removeSort = nullptr;
    QPushButton* m_width = nullptr;
    QPushButton* m_align = nullptr;
    QLabel* m_fieldWidth = nullptr;
    QLabel* m_fieldAlign = nullptr;
    std::array<MaskedEdit*, kFilterTexts> m_filters{};
    std::array<QComboBox*, kChoiceLists> m_choices{};
    MaskedEdit* m_leftMargin = nullptr;
    MaskedEdit* m_rightMargin = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QLabel* m_sample = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_used = nullptr;
    QLabel* m_availableLabel = nullptr;
    bool m_firstActivation = true;
};

class frmDuifAfdruk : public ListingDesigner {
    Q_OBJECT
public:
    frmDuifAfdruk(Session& session, MainFrame& frame);
};

class frmWedstrijdAfdruk : public ListingDesigner {
    Q_OBJECT
public:
    frmWedstrijdAfdruk(Session& session, MainFrame& frame);
};

// The filters of the race-result listing as the results browser hands them over: dates as
// typed ("DD/MM/YYYY") or empty, ranges as whole numbers, the choice identifiers -1 for none.
struct BrowserListingPreset;

struct RaceListingPreset {
    QString periodFrom, periodTo;
    int rankingFrom = 1, rankingTo = 999999;
    int markedFrom = 1, markedTo = 99;
    QString country, badge;
    qint32 distance = -1, category = -1, location = -1, region = -1;
};

// Opens the pigeon listing designer.
void ShowPigeonListingDesigner(Session& session, MainFrame& frame);
// Opens the race-result listing designer, its filters preset when a preset is given.
void ShowRaceListingDesigner(Session& session, MainFrame& frame,
                             const std::optional<RaceListingPreset>& preset = std::nullopt);
// The results browser's filter in the designer's terms (its sort order stays the browser's own).
RaceListingPreset DesignerPresetOf(const BrowserListingPreset& browser);

}  // namespace avola
