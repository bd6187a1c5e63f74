// The small dialogs that find a pigeon or ask for one number: the quick find by the rightmost
// digits of the badge number, the badge search list, the quick edit of one pigeon and the
// number entry. Each follows the dialog convention: the caller fills Exchange, and reads
// DialogResult and Exchange.Value back.
#pragma once

#include "app/screens/ModalDialog.h"
#include "pigeons/core/PigeonSearch.h"
#include "pigeons/core/PigeonStore.h"

class QComboBox;
class QLabel;
class QListView;
class QTableView;

namespace avola {

class BadgeSearchModel;
class MaskedEdit;
class QuickFindModel;

// -> Exchange.Value = the IDDuif chosen (race-only pigeons too). True when chosen.
bool QuickFind(Session& session, QWidget* parent);
// -> Exchange.Value = the IDDuif chosen (registered pigeons only). True when chosen.
bool SearchBadge(Session& session, QWidget* parent);
// Input Exchange.Key = the IDDuif to edit. True when stored; false at once when there is no
// such pigeon.
bool QuickEditPigeon(Session& session, QWidget* parent);
// Input Exchange.Message = the prompt, Exchange.Key = the initial value -> Exchange.Value = the
// number (0 for an empty field). True when confirmed.
bool EnterNumber(Session& session, QWidget* parent);

class QuickFindDialog : public ModalDialog {
    Q_OBJECT
public:
    QuickFindDialog(Session& session, QWidget* parent = nullptr);

    QString filter() const { return m_filterText; }
    // The pigeons listed now (the pages read so far), as shown, and the key of the selected one
    // (0: none).
    QStringList shownTexts() const;
    qint32 selectedKey() const;
    QListView* list() const { return m_list; }

protected:
    void enterPressed(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setFilter(const QString& filter);

    QString m_filterText;
    QuickFindModel* m_model = nullptr;
    QLabel* m_filter = nullptr;
    QListView* m_list = nullptr;
};

class SearchBadgeDialog : public ModalDialog {
    Q_OBJECT
public:
    SearchBadgeDialog(Session& session, QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    BadgeSearchModel* model() const { return m_model; }
    // Re-sorts as a click on the column head does.
    void sortByColumn(int column);

protected:
    void enterPressed(QWidget* field) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void select();
    // Reads the page above the rows held, keeping the rows in view where they are.
    void readAbove();
    // Lists the last page (last) or the first one and selects the last or first row.
    void seekEnd(bool last);

    BadgeSearchModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    bool m_seeking = false;  // while the window is replaced, scrolling to its top reads nothing
};

class QuickEditPigeonDialog : public ModalDialog {
    Q_OBJECT
public:
    QuickEditPigeonDialog(Session& session, QWidget* parent = nullptr);
    bool loaded() const { return m_pigeon.has_value(); }

private:
    void update();
    // Shows the pigeon as read (m_pigeon) in the fields.
    void fill();

    std::optional<Pigeon> m_pigeon;
    MaskedEdit* m_land = nullptr;
    MaskedEdit* m_jaar = nullptr;
    MaskedEdit* m_ring = nullptr;
    MaskedEdit* m_naam = nullptr;
    MaskedEdit* m_geboorte = nullptr;
    QLabel* m_gewijzigd = nullptr;
    QComboBox* m_kleur = nullptr;
    QComboBox* m_geslacht = nullptr;
    QComboBox* m_status = nullptr;
    QComboBox* m_hok = nullptr;
};

class EnterNumberDialog : public ModalDialog {
    Q_OBJECT
public:
    EnterNumberDialog(Session& session, QWidget* parent = nullptr);

protected:
    void enterPressed(QWidget* field) override;

private:
    MaskedEdit* m_value = nullptr;
};

// Fills a drop-down list with the entries, each carrying its key.
void FillList(QComboBox* list, const QVector<ListEntry>& entries);
// Makes the entry with the key current (none when it is not listed).
void SelectListKey(QComboBox* list, qint32 key);
// The key of the current entry, or 0.
qint32 ListKey(const QComboBox* list);

}  // namespace avola
