// The quick find and the number entry: two one-field dialogs that answer on Enter.
#include "app/core/Masks.h"
#include "app/core/Session.h"
#include "app/core/Texts.h"
#include "app/screens/Captions.h"
#include "app/screens/MaskedEdit.h"
#include "app/screens/MessageBox.h"
#include "app/screens/ScreenLayout.h"
#include "pigeons/screens/FormParts.h"
#include "pigeons/screens/PigeonPickers.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace avola {

// The pigeons the filter keeps, read a page at a time as the list is scrolled: opening and
// every keystroke read one page, whatever the size of the register.
class QuickFindModel : public QAbstractListModel {
public:
    // The number of rows read at a time. A page shorter than this marks the end of the matches.
    static constexpr int PageSize = 200;

    QuickFindModel(Database& db, QObject* parent) : QAbstractListModel(parent), m_db(db) {}
    // Swaps the rows for the first page of the new filter inside a model reset, so the view drops
    // every old row. For example, 150 matches fill one page of 150 rows and the list is complete.
    // With exactly 200 matches it stays incomplete, and the next fetch finds nothing.
    void setFilter(const QString& filter)
    {
        beginResetModel();
        m_filter = filter;
        m_entries = QuickFindPage(m_db, m_filter, nullptr, PageSize);
        m_complete = m_entries.size() < PageSize;
        endResetModel();
    }
    const QuickFindEntry& entry(int row) const { return m_entries[row]; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    // The view asks for more rows only while the last page read was a full one.
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && !m_complete; }
    void fetchMore(const QModelIndex& parent) override
    {
        // Each further page is read after the last entry held, which is passed as the starting
        // point. With no entries there is no such entry, so nothing is read.
        if (parent.isValid() || m_complete || m_entries.isEmpty()) return;
        const QVector<QuickFindEntry> more = QuickFindPage(m_db, m_filter, &m_entries.constLast(), PageSize);
        // For example, if 200 rows are held and the next page also has 200, the list stays
        // incomplete; a page of 0 marks it complete, and no rows are inserted.
        m_complete = more.size() < PageSize;
        if (more.isEmpty()) return;
        // New rows are added after the old ones: with 200 held and 200 more read, rows 200 to 399
        // are inserted.
        beginInsertRows(QModelIndex(), int(m_entries.size()), int(m_entries.size() + more.size()) - 1);
        m_entries += more;
        endInsertRows();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display text is given, and an index past the rows read gets an empty value.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_entries.size()) return QVariant();
        return entry(index.row()).shown();
    }

private:
    Database& m_db;
    QString m_filter;
    QVector<QuickFindEntry> m_entries;
    bool m_complete = true;
};

// When the dialog is confirmed, the chosen pigeon's key is in the session exchange's Value.
bool QuickFind(Session& session, QWidget* parent)
{
    QuickFindDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

QuickFindDialog::QuickFindDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmQuickFind"));
    setWindowTitle(Text(3393, "Quick Find"));
    // The filter is shown in a value label, not an edit field. Keys reach it through the list's
    // event filter.
    m_filter = MakeValue("txtFilter", this);
    m_filter->setMinimumHeight(28);
    m_model = new QuickFindModel(session.db(), this);
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("lstDuiven"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumSize(360, 300);
    // Keys pressed in the list pass through eventFilter first, so digits build the filter instead
    // of moving the list.
    m_list->installEventFilter(this);

    // The keys, shown as on every dialog; Enter selects as well, and the typed digits stay with
    // the list's filter.
    auto* select = MakeButton(CaptionSelect(), "cmdSelect", this);
    auto* cancel = MakeButton(CaptionCancel(), "cmdCancel", this);
    // The buttons never take focus, so the keyboard stays with the list.
    for (QPushButton* b : {select, cancel}) b->setFocusPolicy(Qt::NoFocus);
    connect(select, &QPushButton::clicked, this, [this] { enterPressed(m_list); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new ButtonRow(this, Qt::AlignRight);
    buttons->addWidget(select);
    buttons->addWidget(cancel);

    auto* caption = MakeLabel(Text(3394, "Enter the rightmost part of the badge number to find in the database"),
                              "lblCaption", this);
    caption->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    setKeyTable({{Qt::Key_F10, select}, {Qt::Key_Escape, cancel}});
    // The empty filter reads the first page and selects its first row.
    setFilter(QString());
    m_list->setFocus();
}

// Only the rows read so far are included, not every match.
QStringList QuickFindDialog::shownTexts() const
{
    QStringList texts;
    for (int r = 0; r < m_model->rowCount(); ++r) texts << m_model->entry(r).shown();
    return texts;
}

// Returns 0 when no row is current, and enterPressed treats that as nothing to select.
qint32 QuickFindDialog::selectedKey() const
{
    const QModelIndex i = m_list->currentIndex();
    return i.isValid() ? m_model->entry(i.row()).IDDuif : 0;
}

void QuickFindDialog::setFilter(const QString& filter)
{
    m_filterText = filter;
    m_filter->setText(filter);
    m_model->setFilter(filter);
    // Moves to the first match, or to no row when the filter matches nothing.
    m_list->setCurrentIndex(m_model->rowCount() > 0 ? m_model->index(0) : QModelIndex());
}

bool QuickFindDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Backspace removes the last digit; on an empty filter the key is still used up, so the
        // list never sees it.
        if (key->key() == Qt::Key_Backspace) {
            if (!m_filterText.isEmpty()) setFilter(m_filterText.chopped(1));
            return true;
        }
        const QString typed = key->text();
        // A printable character is used up whether or not it is accepted. Keys such as the arrows
        // and Enter give no printable text, so they go on to the list and the dialog.
        if (typed.size() == 1 && typed.at(0).isPrint()) {
            // Only digits go onto the filter, and no more than it holds; other characters are
            // dropped rather than searched for in the list.
            if (QuickFindAccepts(m_filterText, typed.at(0))) setFilter(m_filterText + typed);
            return true;
        }
    }
    return ModalDialog::eventFilter(watched, event);
}

void QuickFindDialog::enterPressed(QWidget*)
{
    const qint32 key = selectedKey();
    // With no row selected the dialog stays open.
    if (key == 0) return;
    session().exchange().Value = key;
    accept();
}

// Asks for a number of at most three digits. The prompt comes from the exchange's Message and the
// start value from its Key; the number entered is returned in Value.
bool EnterNumber(Session& session, QWidget* parent)
{
    EnterNumberDialog dialog(session, parent);
    dialog.exec();
    return session.dialogResult() == DialogConfirmed;
}

EnterNumberDialog::EnterNumberDialog(Session& session, QWidget* parent) : ModalDialog(session, parent)
{
    setObjectName(QStringLiteral("frmGetal"));
    setWindowTitle(ManagementTitle());
    m_value = MakeField(session, QStringLiteral("/N "), 3, "txtValue", this);
    // The start value is cut to three characters to fit the field.
    m_value->setText(session.exchange().Key.toString().left(3));
    auto* prompt = MakeLabel(session.exchange().Message, "lblPrompt", this);
    prompt->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(MakeLabel(Text(3395, "Value"), "lblValue", this));
    row->addWidget(m_value);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addLayout(row);
    setMinimumWidth(360);
    m_value->setFocus();
}

void EnterNumberDialog::enterPressed(QWidget*)
{
    m_value->normalise();
    // The field is normalised and trimmed before conversion. toInt gives 0 for text that is not a
    // number, an empty field included.
    session().exchange().Value = m_value->text().trimmed().toInt();
    accept();
}

// Clears the list, then adds each entry's text with its id as item data, in the order given.
void FillList(QComboBox* list, const QVector<ListEntry>& entries)
{
    list->clear();
    for (const ListEntry& e : entries) list->addItem(e.text, e.id);
}

void SelectListKey(QComboBox* list, qint32 key)
{
    // A key that is not in the list gives index -1, so nothing is selected.
    list->setCurrentIndex(list->findData(key));
}

qint32 ListKey(const QComboBox* list)
{
    // Returns 0 when no item is chosen, and otherwise the chosen item's data as an integer.
    return list->currentIndex() < 0 ? 0 : list->currentData().toInt();
}

}  // namespace avola
