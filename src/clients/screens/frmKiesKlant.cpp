/*
 * A client picker. It lists the name and first name of each client, and typing on the grid builds
 * an upper-case search text of up to ten characters. Each change asks the store for the first
 * client whose name starts with that text and moves to its row, which it finds by the key kept in
 * column 0. Selecting puts that key and the full name in the session exchange for the calling
 * screen. An empty search selects the first row and a miss selects the last.
 */
#include "clients/screens/frmKiesKlant.h"

#include "app/core/Masks.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace avola {

namespace {
// Characters typed beyond this length are consumed but not added.
constexpr int kMaxSearch = 10;
}

frmKiesKlant::frmKiesKlant(Session& session, QWidget* parent) : ModalDialog(session, parent), m_store(session.db())
{
    setObjectName(QStringLiteral("frmKiesKlant"));
    setWindowTitle(Text(3306, "Find Client"));
    resize(520, 560);
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("First Name")});
    for (const ClientName& c : m_store.names(session.clientDatabase())) {
        auto* naam = new QStandardItem(c.Naam);
        // The key sits in UserRole of the name column, so currentId and search can find a row by
        // key whatever column is shown or clicked.
        naam->setData(c.IDklant, Qt::UserRole);
        m_model->appendRow({naam, new QStandardItem(c.Voornaam)});
    }
    TranslateGridColumns(m_model, {1041, 1042});

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdKlanten"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 260);
    // Keys pressed on the grid reach eventFilter first, so letters feed the search instead of the
    // grid's own type-ahead.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, &frmKiesKlant::select);

    m_searchLabel = new QLabel(this);
    m_searchLabel->setObjectName(QStringLiteral("lblZoek"));
    m_searchLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* cmdSelect = new QPushButton(CaptionSelect(), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    auto* cmdCancel = new QPushButton(CaptionCancel(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (auto* b : {cmdSelect, cmdCancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(cmdSelect, &QPushButton::clicked, this, &frmKiesKlant::select);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKiesKlant::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_searchLabel, 1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    setKeyTable({{Qt::Key_F10, cmdSelect}, {Qt::Key_Escape, cmdCancel}});
    // Preselects the first client. With no clients this does nothing and select later refuses.
    setCurrentRow(0);
    m_grid->setFocus();
}

int frmKiesKlant::currentId() const
{
    const QModelIndex i = m_grid->currentIndex();
    // Returns 0 when no row is current.
    return i.isValid() ? m_model->index(i.row(), 0).data(Qt::UserRole).toInt() : 0;
}

void frmKiesKlant::setCurrentRow(int row)
{
    // Out-of-range rows are ignored. This covers an empty model, where rowCount() - 1 is -1.
    if (row < 0 || row >= m_model->rowCount()) return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
    m_grid->selectRow(row);
}

bool frmKiesKlant::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl and Alt combinations go on to the grid, so shortcuts keep working.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        const QString typed = key->text();
        // Removing a character from an empty search changes nothing, and the empty search then
        // selects the first row.
        if (key->key() == Qt::Key_Backspace || typed == QLatin1String(".")) {
            m_search.chop(1);
            search();
            return true;
        }
        // Keys with no printable text, such as the arrow keys, fall through to the grid and keep
        // navigating rows. Space counts as printable.
        if (typed.size() == 1 && typed[0].unicode() >= 32) {
            QChar c = typed[0];
            // What an unmasked field accepts (a quote becomes an accent), in upper case.
            if (!FilterKey(m_search, QString(), c, 0, session().decimalSeparator())) return true;
            // Example: typing "d" then "u" gives the search "DU", and each key runs search again.
            if (m_search.size() < kMaxSearch) {
                m_search += c.toUpper();
                search();
            }
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void frmKiesKlant::search()
{
    m_searchLabel->setText(m_search);
    if (m_search.isEmpty()) {
        setCurrentRow(0);
        return;
    }
    const auto found = m_store.firstByNamePrefix(session().clientDatabase(), m_search);
    // When no name starts with the text, the last row is selected.
    if (!found) {
        setCurrentRow(m_model->rowCount() - 1);
        return;
    }
    // A key the store finds but the list lacks leaves the current row where it was.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->index(row, 0).data(Qt::UserRole).toInt() == *found) return setCurrentRow(row);
}

void frmKiesKlant::select()
{
    // A double click and the Select button both end here. With no rows or no current row, the
    // dialog stays open.
    if (m_model->rowCount() == 0 || !m_grid->currentIndex().isValid()) return;
    const int row = m_grid->currentIndex().row();
    session().exchange().Value = currentId();
    // For example, Naam "CLAES" and Voornaam "Marc" give "CLAES Marc".
    session().exchange().SecondValue =
        m_model->index(row, 0).data().toString() + QLatin1Char(' ') + m_model->index(row, 1).data().toString();
    accept();
}

}  // namespace avola
