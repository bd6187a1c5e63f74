/*
 * Lets the user design, save, load, print and export a pigeon or race-result listing. The design
 * itself lives in m_design, taken from the kind's catalogue, while the widgets hold the font,
 * margins, filters, choices and orientation. layout() gathers both halves into one ListingLayout
 * and showLayout() spreads a layout back over them. Each change to the fields goes through
 * m_design, then showLists() refills the three lists and refreshes the buttons and the width
 * summary. The free functions at the end open a designer only when the listing printer can be
 * selected, and turn the results browser's filter into a race-listing preset.
 */
#include "races/screens/ListingDesigner.h"

#include "races/core/ResultsBrowser.h"

#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MainFrame.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"
#include "printing/core/PrintText.h"
#include "printing/core/PrinterSettings.h"
#include "printing/core/Printers.h"
#include "printing/screens/PrintOutcome.h"
#include "printing/screens/TemplateDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

namespace avola {

namespace {

// Shows the message as an exclamation under the management title. Void operations write "return
// refuse(...)" to report and stop in one step.
void refuse(const QString& message)
{
    ShowMessage(message, MsgExclamation, ManagementTitle());
}

// Maps alignment 1 to the right letter and 2 to the centre letter. Every other value, 0 included,
// gives the left letter.
QString alignmentLetter(int alignment)
{
    switch (alignment) {
        case 1:
            return Text(1255, "R");
        case 2:
            return Text(1256, "C");
        default:
            return Text(1257, "L");
    }
}

// Refills the list with the item texts and clamps the wanted row into range. For example, current
// 5 with 3 items selects row 2, and -1 selects row 0. An empty list is left with no current row.
void fillList(QListWidget* list, const QVector<DesignerItem>& items, int current)
{
    list->clear();
    for (const DesignerItem& i : items) list->addItem(i.text);
    if (!items.isEmpty()) list->setCurrentRow(qBound(0, current, int(items.size()) - 1));
}

}  // namespace

// The three panels must be built first, because everything after them (choice filling, page
// widths, showLayout) works on the widget pointers they set.
ListingDesigner::ListingDesigner(Session& session, MainFrame& frame, ListingKind kind)
    : Screen(session, frame), m_kind(kind), m_design(CatalogueOf(kind))
{
    setObjectName(kind == ListingKind::Pigeons ? QStringLiteral("frmDuifAfdruk")
                                               : QStringLiteral("frmWedstrijdAfdruk"));
    QWidget* fields = buildFields();
    QWidget* filters = buildFilters();
    QWidget* page = buildPage();

    auto* cmdSave = MakeButton(Text(5071, "Save Listing [F2]"), "cmdSave", this);
    auto* cmdLoad = MakeButton(Text(5072, "Load Listing [F3]"), "cmdLoad", this);
    auto* cmdRemove = MakeButton(Text(5073, "Remove Listing [F4]"), "cmdRemove", this);
    auto* cmdPrint = MakeButton(Text(5074, "Print [F5]"), "cmdPrint", this);
    auto* cmdExportCsv = MakeButton(Text(5075, "Export [F6]"), "cmdExport", this);
    auto* cmdClose = MakeButton(CaptionClose(), "cmdClose", this);
    connect(cmdSave, &QPushButton::clicked, this, &ListingDesigner::saveTemplate);
    connect(cmdLoad, &QPushButton::clicked, this, &ListingDesigner::loadTemplate);
    connect(cmdRemove, &QPushButton::clicked, this, &ListingDesigner::removeTemplate);
    connect(cmdPrint, &QPushButton::clicked, this, &ListingDesigner::print);
    connect(cmdExportCsv, &QPushButton::clicked, this, &ListingDesigner::exportCsv);
    connect(cmdClose, &QPushButton::clicked, this, &Screen::closeScreen);

    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    for (QPushButton* b : {cmdSave, cmdLoad, cmdRemove, cmdPrint, cmdExportCsv, cmdClose}) buttons->addWidget(b);

    auto* lower = new QHBoxLayout;
    lower->addWidget(filters, 3);
    lower->addWidget(page, 2);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(fields, 1);
    body->addLayout(lower);
    LayOutScreen(this, body, buttons);

    // The function keys match the captions of the buttons. F12 and Escape both close the screen.
    setKeyTable({{Qt::Key_F2, cmdSave},
                 {Qt::Key_F3, cmdLoad},
                 {Qt::Key_F4, cmdRemove},
                 {Qt::Key_F5, cmdPrint},
                 {Qt::Key_F6, cmdExportCsv},
                 {Qt::Key_F12, cmdClose},
                 {Qt::Key_Escape, cmdClose}});

    // Each choice list starts with a blank item whose data is -1, meaning no choice. showLayout
    // falls back to that item when a stored identifier is not in the list.
    for (int i = 0; i < kChoiceLists; ++i) {
        QComboBox* list = m_choices[size_t(i)];
        list->addItem(QString(), -1);
        for (const ListingChoice& c : ListingChoiceEntries(session.db(), kind, i)) list->addItem(c.text, c.id);
    }
    // The page widths are read before the first layout is shown, so the width summary starts from
    // the listing printer's page.
    loadPageWidths();
    showLayout(DefaultListingLayout(kind));
}

QString ListingDesigner::headerTitle() const
{
    return m_kind == ListingKind::Pigeons ? Text(1254, "PIGEON LISTING") : Text(5076, "PRINT RACE RESULTS");
}

// Only the first activation moves the focus to the available fields. Later activations leave it
// where the user had it.
void ListingDesigner::activated()
{
    if (!m_firstActivation) return;
    m_firstActivation = false;
    m_availableList->setFocus();
}

// Measures the printable width in portrait into slot 0 and in landscape into slot 1, then aborts
// the document so nothing reaches the printer. If the printer cannot be selected or opened, the
// earlier widths stay.
void ListingDesigner::loadPageWidths()
{
    // The listing printer's page decides how much room the columns have.
    const PrinterSetting printer = session().printer(LogicalPrinter::Lijst);
    if (!SelectPrinter(session(), printer.DeviceName)) return;
    auto surface = OpenPrintTarget(session(), QStringLiteral("Listing"));
    if (!surface) return;
    surface->setOrientation(Portrait);
    m_pageWidth[0] = surface->scaleWidth();
    surface->setOrientation(Landscape);
    m_pageWidth[1] = surface->scaleWidth();
    surface->abortDocument();
}

// Replaces both widths and refreshes the summary right away, so availableWidth() follows at once.
void ListingDesigner::setPageWidths(double portrait, double landscape)
{
    m_pageWidth[0] = portrait;
    m_pageWidth[1] = landscape;
    updateWidths();
}

// The sort and field codes come from m_design and everything else from the widgets. Choices are
// read as item data, so the blank item gives -1.
ListingLayout ListingDesigner::layout() const
{
    ListingLayout l;
    l.sortCodes = m_design.sortCodes();
    l.fieldCodes = m_design.fieldCodes();
    l.fontName = m_font->currentText();
    l.fontSize = m_size->currentText();
    l.leftMargin = m_leftMargin->text();
    l.rightMargin = m_rightMargin->text();
    for (int i = 0; i < kFilterTexts; ++i) l.filters[size_t(i)] = m_filters[size_t(i)]->text();
    for (int i = 0; i < kChoiceLists; ++i) l.choices[size_t(i)] = m_choices[size_t(i)]->currentData().toInt();
    l.portrait = m_portrait->isChecked();
    return l;
}

// The design is applied before the widgets. An unknown font falls back to Tahoma, or to the first
// font if Tahoma is missing too (qMax turns -1 into 0). An unknown size falls back to "9".
void ListingDesigner::showLayout(const ListingLayout& l)
{
    m_design.apply(l);
    const int font = m_font->findText(l.fontName, Qt::MatchExactly);
    m_font->setCurrentIndex(font >= 0 ? font : qMax(0, m_font->findText(QStringLiteral("Tahoma"))));
    const int size = m_size->findText(l.fontSize, Qt::MatchExactly);
    m_size->setCurrentIndex(size >= 0 ? size : m_size->findText(QStringLiteral("9")));
    m_leftMargin->setText(l.leftMargin);
    m_rightMargin->setText(l.rightMargin);
    for (int i = 0; i < kFilterTexts; ++i) m_filters[size_t(i)]->setText(l.filters[size_t(i)]);
    for (int i = 0; i < kChoiceLists; ++i) {
        const int at = m_choices[size_t(i)]->findData(l.choices[size_t(i)]);
        m_choices[size_t(i)]->setCurrentIndex(at >= 0 ? at : 0);
    }
    (l.portrait ? m_portrait : m_landscape)->setChecked(true);
    // Every list is reset to its first row.
    showLists(0, 0, 0);
}

// The rows are the ones the caller wants selected, and fillList clamps them. The buttons and the
// width summary are refreshed after every refill.
void ListingDesigner::showLists(int available, int listed, int sort)
{
    fillList(m_availableList, m_design.available(), available);
    fillList(m_listedList, m_design.listed(), listed);
    fillList(m_sortList, m_design.sorts(), sort);
    updateButtons();
    updateWidths();
}

// Adding a field and both sort buttons work from the available list, so they need an available
// field. Removing a field, changing its width and changing its alignment need a listed one.
void ListingDesigner::updateButtons()
{
    const bool available = !m_design.available().isEmpty();
    const bool listed = !m_design.listed().isEmpty();
    m_add->setEnabled(available);
    m_sortUp->setEnabled(available);
    m_sortDown->setEnabled(available);
    m_remove->setEnabled(listed);
    m_width->setEnabled(listed);
    m_align->setEnabled(listed);
    m_removeSort->setEnabled(!m_design.sorts().isEmpty());
}

// The guard skips calls made before buildPage has created the summary labels. The total comes from
// the orientation's slot, and the available room may go negative. For example, landscape 287 with
// 300 used gives -13, and print then refuses.
void ListingDesigner::updateWidths()
{
    if (!m_count) return;
    const ListingLayout l = layout();
    const double total = m_pageWidth[l.portrait ? 0 : 1];
    const double used = UsedWidth(l, session().decimalSeparator());
    m_available = total - used;
    m_count->setText(QString::number(l.fieldCodes.size()));
    m_total->setText(QString::number(qRound(total)));
    m_used->setText(QString::number(qRound(used)));
    m_availableLabel->setText(QString::number(qRound(m_available)));
}

// Rows out of range are ignored. This includes -1, which arrives while fillList clears a list.
void ListingDesigner::showCurrentField(QListWidget* list)
{
    const QVector<DesignerItem>& items = list == m_availableList ? m_design.available() : m_design.listed();
    const int row = list->currentRow();
    if (row < 0 || row >= items.size()) return;
    m_fieldWidth->setText(QString::number(FieldWidth(items[row].code)));
    m_fieldAlign->setText(alignmentLetter(FieldAlignment(items[row].code)));
}

// On success the last listed row is selected and the available list goes back to its top. The sort
// selection is kept.
void ListingDesigner::addField()
{
    if (m_design.addField(m_availableList->currentRow()))
        showLists(0, int(m_design.listed().size()) - 1, m_sortList->currentRow());
}

// Keeps the selection at the same listed row. fillList moves it up when the removed field was the
// last one.
void ListingDesigner::removeField()
{
    const int row = m_listedList->currentRow();
    if (m_design.removeField(row)) showLists(m_availableList->currentRow(), row, m_sortList->currentRow());
}

// Sorts on the field selected in the available list. On success the last listed and last sort rows
// are selected.
void ListingDesigner::addSort(bool descending)
{
    if (m_design.addSort(m_availableList->currentRow(), descending))
        showLists(0, int(m_design.listed().size()) - 1, int(m_design.sorts().size()) - 1);
}

void ListingDesigner::removeSort()
{
    const int row = m_sortList->currentRow();
    if (m_design.removeSort(row)) showLists(m_availableList->currentRow(), m_listedList->currentRow(), row);
}

// The number dialog talks through session().exchange(): Message and Key are set before it opens,
// and Value is read afterwards. The dialog only counts when dialogResult is DialogConfirmed.
void ListingDesigner::changeWidth()
{
    const int row = m_listedList->currentRow();
    if (row < 0 || row >= m_design.listed().size()) return;
    session().exchange().Message = Text(2066, "Enter the new width for the selected field...");
    session().exchange().Key = FieldWidth(m_design.listed()[row].code);
    EnterNumberDialog dialog(session(), this);
    dialog.exec();
    if (session().dialogResult() != DialogConfirmed) return;
    // The value is clamped to 0..999. For example, 1500 becomes 999, and text that is not a number
    // becomes 0.
    if (m_design.setWidth(row, qBound(0, session().exchange().Value.toInt(), 999)))
        showLists(m_availableList->currentRow(), row, m_sortList->currentRow());
}

void ListingDesigner::changeAlignment()
{
    const int row = m_listedList->currentRow();
    if (row < 0 || row >= m_design.listed().size()) return;
    // A negative result means no alignment was chosen.
    const int alignment = ChooseAlignment(session(), this);
    if (alignment >= 0 && m_design.setAlignment(row, alignment))
        showLists(m_availableList->currentRow(), row, m_sortList->currentRow());
}

// A layout without a title is not saved and gives no message. The name is checked before the text,
// and only the first problem found is reported.
void ListingDesigner::saveTemplate()
{
    const ListingLayout l = layout();
    const QString title = l.title().trimmed();
    if (title.isEmpty()) return;
    QString problem = TemplateNameProblem(title);
    if (problem.isEmpty()) problem = TemplateTextProblem(l);
    if (!problem.isEmpty()) return refuse(problem);
    const QString extension = CatalogueOf(m_kind).extension;
    const QString folder = ListingTemplateFolder(session().settings().Taal);
    QString path = FindTemplate(folder, title, extension);
    // An existing template is replaced only after a Yes answer. Otherwise a new file is named
    // title.extension in the language's template folder.
    if (!path.isEmpty()) {
        const QString question = Text(5077, "A template called \"%1\" exists already. Replace it ?").arg(title);
        if (ShowMessage(question, MsgYesNo | MsgQuestion, ManagementTitle()) != AnswerYes) return;
    } else {
        path = QDir(folder).filePath(title + QLatin1Char('.') + extension);
    }
    QString error;
    if (!SaveTemplate(path, l, error)) return refuse(error);
    const int number = m_kind == ListingKind::Pigeons ? 2065 : 2135;
    ShowMessage(Text(number, "Template saved as") + QStringLiteral("\n\n'") + l.title() + QLatin1Char('.') + extension +
                    QLatin1Char('\''),
                MsgExclamation, ManagementTitle());
}

// The current layout and the font combo's names go to LoadTemplate. On failure the error is shown
// and the screen keeps its layout.
void ListingDesigner::loadTemplate()
{
    const ListingCatalogue& catalogue = CatalogueOf(m_kind);
    const QString folder = ListingTemplateFolder(session().settings().Taal);
    const QString file = ChooseTemplate(session(), this, folder, catalogue.extension);
    if (file.isEmpty()) return;
    ListingLayout l = layout();
    QString error;
    QStringList fonts;
    for (int i = 0; i < m_font->count(); ++i) fonts << m_font->itemText(i);
    if (!LoadTemplate(QDir(folder).filePath(file), catalogue, fonts, l, error)) return refuse(error);
    showLayout(l);
}

void ListingDesigner::removeTemplate()
{
    const QString folder = ListingTemplateFolder(session().settings().Taal);
    const QString file = ChooseTemplate(session(), this, folder, CatalogueOf(m_kind).extension);
    if (file.isEmpty()) return;
    if (ShowMessage(Text(1353, "Are you sure you want to delete the selected template ?"), MsgYesNo | MsgQuestion,
                    ManagementTitle()) != AnswerYes)
        return;
    // Only a failed removal is reported. A successful one gives no message.
    if (!QFile::remove(QDir(folder).filePath(file)))
        refuse(Text(5078, "The template cannot be removed:") + QLatin1Char(' ') + file);
}

// updateWidths runs first so that m_available matches the screen as it is now.
void ListingDesigner::print()
{
    updateWidths();
    const ListingLayout l = layout();
    if (m_available < 0) {
        const bool pigeons = m_kind == ListingKind::Pigeons;
        return refuse(TwoPartMessage(
            pigeons ? Text(2067, "There is not enough room on the paper to print all the selected fields !")
                    : Text(2138, "There is not enough room on the paper to print all the selected fields !"),
            pigeons ? Text(2068, "Change the orientation of the paper, the field width or delete some fields ...")
                    : Text(2139, "Change the orientation of the paper, the field width or delete some fields ...")));
    }
    // Only race-result listings have their period checked before printing.
    if (m_kind == ListingKind::RaceResults) {
        const QString problem = RaceListingPeriodProblem(l);
        if (!problem.isEmpty()) return refuse(problem);
    }
    const PrinterSetting printer = session().printer(LogicalPrinter::Lijst);
    if (!SelectPrinter(session(), printer.DeviceName))
        return refuse(Text(2015, "The listing printer is not available on the system !"));
    // The wait cursor covers only reading the rows, and is restored before any message can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto listing = ReadListing(session().db(), m_kind, l, session().decimalSeparator(), PrintQuality(printer));
    QApplication::restoreOverrideCursor();
    if (!listing->rows.queryHadRecords) return refuse(Text(5079, "There is nothing to print."));
    auto surface = OpenPrintTarget(
        session(), m_kind == ListingKind::Pigeons ? QStringLiteral("Pigeon listing") : QStringLiteral("Race listing"));
    if (!surface) return refuse(Text(2015, "The listing printer is not available on the system !"));
    QProgressDialog progress(Text(5080, "Printing the listing ..."), CaptionCancel(), 0, 100, this);
    progress.setWindowModality(Qt::WindowModal);
    // The progress dialog appears only when printing lasts longer than 500 ms.
    progress.setMinimumDuration(500);
    bool stopped = false;
    // Rows times copies. It is used only in the message shown when the printing is stopped.
    const int total = listing->rows.count * l.copies();
    PrintListing(*surface, listing->job, listing->rows, session().config(), [&](int done, int all) {
        // Converts progress to a percentage. For example, 30 of 120 gives 25, and a total of 0
        // shows 100. processEvents lets a click on Cancel register, and returning false asks
        // PrintListing to stop.
        progress.setValue(all > 0 ? done * 100 / all : 100);
        QApplication::processEvents();
        stopped = progress.wasCanceled();
        return !stopped;
    });
    progress.reset();
    // A cancelled job is aborted rather than finished.
    if (stopped) {
        surface->abortDocument();
        return refuse(Text(5081, "The listing was stopped; nothing was printed (%1 rows in all).").arg(total));
    }
    FinishPrint(*surface);
}

// A CSV export needs at least one listed field. Race results also need a valid period, as for
// printing.
void ListingDesigner::exportCsv()
{
    const ListingLayout l = layout();
    if (l.fieldCodes.isEmpty()) return refuse(Text(5082, "Add the fields to export first."));
    if (m_kind == ListingKind::RaceResults) {
        const QString problem = RaceListingPeriodProblem(l);
        if (!problem.isEmpty()) return refuse(problem);
    }
    // The trimmed title names the file, or "listing" when there is no title. The dialog opens in
    // PdfFolder().
    const QString name = l.title().trimmed().isEmpty() ? QStringLiteral("listing") : l.title().trimmed();
    const QString path = QFileDialog::getSaveFileName(this, Text(5083, "Export as CSV"),
                                                      QDir(PdfFolder()).filePath(name + QStringLiteral(".csv")),
                                                      Text(5084, "CSV files (*.csv)"));
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The rows are read with a print quality of 0, since no printer is involved.
    auto listing = ReadListing(session().db(), m_kind, l, session().decimalSeparator(), 0);
    QString error;
    const bool written = WriteListingCsv(path, listing->job, listing->rows, error);
    QApplication::restoreOverrideCursor();
    if (!written) return refuse(Text(5088, "The CSV file cannot be written:") + QLatin1Char(' ') + error);
    ShowMessage(
        Text(5089, "%1 rows were written to the CSV file:").arg(listing->rows.count) + QStringLiteral("\n\n") + path,
        MsgInformation, ManagementTitle());
}

frmDuifAfdruk::frmDuifAfdruk(Session& session, MainFrame& frame) : ListingDesigner(session, frame, ListingKind::Pigeons)
{
}

frmWedstrijdAfdruk::frmWedstrijdAfdruk(Session& session, MainFrame& frame)
    : ListingDesigner(session, frame, ListingKind::RaceResults)
{
}

namespace {

// Both designers open on the listing printer: its page decides the room for the columns.
bool selectListingPrinter(Session& session)
{
    // Both public openers refuse to push a designer when the listing printer cannot be selected.
    if (SelectPrinter(session, session.printer(LogicalPrinter::Lijst).DeviceName)) return true;
    refuse(Text(2015, "The listing printer is not available on the system !"));
    return false;
}

}  // namespace

void ShowPigeonListingDesigner(Session& session, MainFrame& frame)
{
    if (!selectListingPrinter(session)) return;
    frame.pushScreen(new frmDuifAfdruk(session, frame));
}

void ShowRaceListingDesigner(Session& session, MainFrame& frame, const std::optional<RaceListingPreset>& preset)
{
    if (!selectListingPrinter(session)) return;
    auto* designer = new frmWedstrijdAfdruk(session, frame);
    // The preset is applied on top of the new designer's layout, so everything it does not set
    // keeps its value. Filter slots 0/1, 2/3, 4/5 and 8/9 are the race period, ranking, marked and
    // badge ranges that buildFilters creates. Numbers become text, and the choices go in the order
    // distance, category, location, region.
    if (preset) {
        ListingLayout l = designer->layout();
        l.filters[0] = preset->periodFrom;
        l.filters[1] = preset->periodTo;
        l.filters[2] = QString::number(preset->rankingFrom);
        l.filters[3] = QString::number(preset->rankingTo);
        l.filters[4] = QString::number(preset->markedFrom);
        l.filters[5] = QString::number(preset->markedTo);
        l.filters[8] = preset->country;
        l.filters[9] = preset->badge;
        l.choices = {preset->distance, preset->category, preset->location, preset->region};
        designer->showLayout(l);
    }
    frame.pushScreen(designer);
}

}  // namespace avola

namespace avola {

// Valid dates become dd/MM/yyyy text and invalid ones become empty. Category and region are not
// taken from the browser, so they keep their -1 defaults.
RaceListingPreset DesignerPresetOf(const BrowserListingPreset& browser)
{
    const auto typed = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    RaceListingPreset p;
    p.periodFrom = typed(browser.PeriodFrom);
    p.periodTo = typed(browser.PeriodTo);
    p.rankingFrom = browser.RankingFrom;
    p.rankingTo = browser.RankingTo;
    p.markedFrom = browser.MarkedFrom;
    p.markedTo = browser.MarkedTo;
    p.country = browser.BadgeCountry;
    p.badge = browser.BadgeNumber;
    p.distance = browser.DistanceClass;
    p.location = browser.RaceLocation;
    return p;
}

}  // namespace avola
