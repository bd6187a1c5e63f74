/*
 * A table model over one race's entries. For each row it keeps the entry record in m_entries and,
 * at the same index, the editable cells' texts as typed in m_typed; m_pigeons holds the pigeon ids
 * present and rejects duplicates. Typed texts go back into the records only through syncEntry,
 * when entries() is asked for a copy or recompute() rebuilds the computed figures. The grid reads
 * and writes cells through cellText and setCellText, and Qt's views read the same texts through
 * data().
 */
#include "races/screens/EntryGridModel.h"

#include "app/core/Texts.h"

#include <QBrush>
#include <QColor>

namespace avola {

namespace {

// The grid's colours, as the centre has always seen them.
const QColor kFirstPlace(0xFF, 0xC0, 0x80);  // orange: the centre's first pigeon
// The centre's places 2 to 50 in the number column.
const QColor kTopFifty(0xC0, 0xFF, 0xFF);    // light cyan: the centre's places 2-50
// Read-only cells, and the number column beyond place 50.
const QColor kGrey(0xE0, 0xE0, 0xE0);        // computed or fixed cells, places beyond 50
const QColor kWhite(0xFF, 0xFF, 0xFF);

QString number(qint64 n)
{
    return QString::number(n);
}

}  // namespace

EntryGridModel::EntryGridModel(qint32 idWedstrijd, QChar decimalSeparator, QChar yesLetter, bool autoSpeed,
                               QObject* parent)
    : QAbstractTableModel(parent),
      m_race(idWedstrijd),
      m_separator(decimalSeparator),
      m_yes(yesLetter),
      m_autoSpeed(autoSpeed),
      m_headings(headings())
{
}

QStringList EntryGridModel::headings()
{
    // Fifteen headings, one per column, left empty for columns that have no title.
    return {Text(4401, "Number"),
            Text(4402, "Ctry"),
            Text(4403, "Badge Number"),
            Text(4404, "Sex"),
            Text(4405, "Ranking"),
            Text(4406, "Coefficient"),
            Text(4407, "Arrival"),
            Text(4408, "Points"),
            Text(4409, "Speed"),
            Text(4410, "Mark"),
            Text(4411, "Gain"),
            QString(),
            QString(),
            Text(4412, "Ped"),
            QString()};
}

EntryGridModel::Typed EntryGridModel::typedOf(const RaceEntry& e) const
{
    // Holds the editable cells' texts; an entry without a speed gets an empty speed text.
    return {number(e.Plaats), e.Aankomst, e.Snelheid ? SpeedText(*e.Snelheid, m_separator) : QString(),
            number(e.Getekend), number(e.Opbrengst)};
}

// Rebuilds the rows, their typed texts and the pigeon set from scratch inside a model reset.
void EntryGridModel::setEntries(const QVector<RaceEntry>& entries)
{
    beginResetModel();
    m_entries = entries;
    m_typed.clear();
    m_typed.reserve(entries.size());
    m_pigeons.clear();
    for (const RaceEntry& e : m_entries) {
        m_typed.push_back(typedOf(e));
        m_pigeons.insert(e.IDDuif);
    }
    endResetModel();
}

bool EntryGridModel::addEntry(const RaceEntry& entry)
{
    // A pigeon already in the race is refused with false, and no row is added.
    if (m_pigeons.contains(entry.IDDuif)) return false;
    const int row = int(m_entries.size());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.push_back(entry);
    m_typed.push_back(typedOf(entry));
    m_pigeons.insert(entry.IDDuif);
    endInsertRows();
    return true;
}

void EntryGridModel::removeEntry(int row)
{
    // Out-of-range rows are ignored. The three containers are shrunk together so their indexes
    // keep matching.
    if (row < 0 || row >= m_entries.size()) return;
    beginRemoveRows(QModelIndex(), row, row);
    m_pigeons.remove(m_entries[row].IDDuif);
    m_entries.removeAt(row);
    m_typed.removeAt(row);
    endRemoveRows();
}

qint32 EntryGridModel::ranking(int row) const
{
    // value() returns an empty Typed for a row out of range, so such a row reads as ranking 0.
    return m_typed.value(row).ranking.toInt();
}

QVector<qint32> EntryGridModel::rankings() const
{
    QVector<qint32> list(m_typed.size());
    // Rankings are read from the typed texts, so an unsaved edit counts at once.
    for (int i = 0; i < m_typed.size(); ++i) list[i] = m_typed[i].ranking.toInt();
    return list;
}

void EntryGridModel::syncEntry(int row, RaceEntry& e) const
{
    const Typed& t = m_typed[row];
    e.Plaats = t.ranking.toInt();
    const ArrivalTime arrival = ParseArrival(t.arrival);
    // Hundredths belong to the arrival they came with.
    if ((arrival.ok ? arrival.text : t.arrival) != e.Aankomst) e.Honderdsten = QVariant();
    e.Aankomst = t.arrival;
    e.Getekend = t.marks.toInt();
    e.Opbrengst = t.gain.toInt();
    // With computed speed the record's speed is left for RecomputeEntries to set; a typed speed is
    // read back as a number.
    if (!m_autoSpeed) e.Snelheid = ShownNumber(t.speed, m_separator);
}

QVector<RaceEntry> EntryGridModel::entries() const
{
    // Works on a copy, so the model's records keep their old values until recompute.
    QVector<RaceEntry> list = m_entries;
    for (int i = 0; i < list.size(); ++i) syncEntry(i, list[i]);
    return list;
}

void EntryGridModel::recompute(const RaceFigures& figures)
{
    // The typed texts must be written into the records first, because RecomputeEntries works only
    // on the records.
    for (int i = 0; i < m_entries.size(); ++i) syncEntry(i, m_entries[i]);
    RecomputeEntries(m_entries, figures);
    for (int i = 0; i < m_entries.size(); ++i) {
        // Only computed speeds are written back as text; typed speed texts are left untouched.
        if (m_autoSpeed)
            m_typed[i].speed = m_entries[i].Snelheid ? SpeedText(*m_entries[i].Snelheid, m_separator) : QString();
    }
    // The whole table is signalled, because RecomputeEntries may have changed values on any row.
    if (!m_entries.isEmpty()) emit dataChanged(index(0, 0), index(rowCount() - 1, EntryColumnCount - 1));
}

QString EntryGridModel::cellText(int row, int column) const
{
    if (row < 0 || row >= m_entries.size()) return QString();
    const RaceEntry& e = m_entries[row];
    const Typed& t = m_typed[row];
    switch (column) {
        case ColNumber:
            return number(e.AvolaPlaats);
        case ColCountry:
            return e.LandCode;
        case ColBadge:
            return e.RingCode;
        case ColSex:
            return e.Geslacht;
        // The editable columns answer with the typed text; the others are read from the record.
        case ColRanking:
            return t.ranking;
        case ColCoefficient:
            return CoefficientText(e.Coefficient, m_separator);
        case ColArrival:
            return t.arrival;
        case ColPoints:
            return number(e.AvolaPunten);
        case ColSpeed:
            return t.speed;
        case ColMarks:
            return t.marks;
        case ColGain:
            return t.gain;
        case ColRace:
            return number(m_race);
        case ColEntryKey:
            return number(e.IDWedstrijdDetail);
        case ColPedigree:
            // The pedigree flag reads as the yes letter or "N".
            return e.OPstamboom ? QString(m_yes) : QStringLiteral("N");
        case ColPigeon:
            return number(e.IDDuif);
        default:
            return QString();
    }
}

void EntryGridModel::setCellText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_entries.size()) return;
    Typed& t = m_typed[row];
    switch (column) {
        case ColRanking:
            t.ranking = text;
            break;
        case ColArrival:
            t.arrival = text;
            break;
        case ColSpeed:
            t.speed = text;
            break;
        case ColMarks:
            t.marks = text;
            break;
        case ColGain:
            t.gain = text;
            break;
        case ColPedigree:
            // Any text other than "N" sets the flag.
            m_entries[row].OPstamboom = text != QLatin1String("N");
            break;
        default:
            // Read-only columns are ignored and no change is signalled.
            return;
    }
    emit dataChanged(index(row, column), index(row, column));
}

int EntryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int EntryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : EntryColumnCount;
}

QVariant EntryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size()) return QVariant();
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return cellText(index.row(), column);
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = Qt::AlignRight;
            if (column == ColBadge || column == ColSex) a = Qt::AlignLeft;
            if (column == ColPedigree) a = Qt::AlignHCenter;
            return QVariant::fromValue(a | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole: {
            if (column == ColNumber) {
                const qint32 place = m_entries[index.row()].AvolaPlaats;
                // Place 1 is orange, places up to 50 light cyan, and any later place grey.
                return QBrush(place == 1 ? kFirstPlace : place <= 50 ? kTopFifty : kGrey);
            }
            const bool grey = column == ColCountry || column == ColBadge || column == ColSex ||
                              column == ColCoefficient || column == ColPoints || (column == ColSpeed && m_autoSpeed);
            return QBrush(grey ? kGrey : kWhite);
        }
        case Qt::ForegroundRole:
            return QBrush(Qt::black);
        default:
            return QVariant();
    }
}

QVariant EntryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::DisplayRole) return m_headings.value(section);
    if (role == Qt::TextAlignmentRole) {
        // The badge and sex columns are left-aligned and the pedigree column centred, as in
        // data().
        if (section == ColBadge || section == ColSex) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        if (section == ColPedigree) return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

}  // namespace avola
