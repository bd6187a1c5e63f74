// The rows of the entries screen: one entry a row, in the fifteen columns the staff know,
// with the texts being typed into the ranking, arrival, speed, marks and gain cells, the
// computed columns, the headings of the interface language and the cell colours (the centre's
// first place orange, its first fifty light cyan, computed cells grey).
#pragma once

#include "races/core/EntryCells.h"
#include "races/core/RaceResults.h"

#include <QAbstractTableModel>
#include <QSet>

namespace avola {

class EntryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    EntryGridModel(qint32 idWedstrijd, QChar decimalSeparator, QChar yesLetter, bool autoSpeed,
                   QObject* parent = nullptr);

    // Replaces every row (the entries as loaded).
    void setEntries(const QVector<RaceEntry>& entries);
    // Appends the entry unless its pigeon is entered already; true when appended.
    bool addEntry(const RaceEntry& entry);
    void removeEntry(int row);
    bool hasPigeon(qint32 idDuif) const { return m_pigeons.contains(idDuif); }

    // The entries with what is typed in the cells now.
    QVector<RaceEntry> entries() const;
    // Computes every row from the typed cells and shows the results.
    void recompute(const RaceFigures& figures);

    // The text of a cell as shown; setCellText changes a typed cell (ranking, arrival, speed,
    // marks, gain, pedigree).
    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);
    // The ranking of each row as typed now (empty counts 0).
    QVector<qint32> rankings() const;
    qint32 ranking(int row) const;
    bool autoSpeed() const { return m_autoSpeed; }
    QChar yesLetter() const { return m_yes; }
    QChar decimalSeparator() const { return m_separator; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column headings in the interface language.
    static QStringList headings();

private:
    // What the staff type, as they type it.
    struct Typed {
        QString ranking, arrival, speed, marks, gain;
    };
    Typed typedOf(const RaceEntry& e) const;
    void syncEntry(int row, RaceEntry& e) const;

    qint32 m_race;
    QChar m_separator, m_yes;
    bool m_autoSpeed;
    QStringList m_headings;
    QVector<RaceEntry> m_entries;
    QVector<Typed> m_typed;
    QSet<qint32> m_pigeons;
};

}  // namespace avola
