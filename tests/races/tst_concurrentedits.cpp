// Two workstations on one centre: each edit of a pigeon, a client, a race or a race's entries is
// stored only over the row as it was read, so the second of two saves is refused instead of
// overwriting the first, and any change of the row by another path counts as well.
#include "RaceFixture.h"
#include "clients/core/ClientStore.h"
#include "data/core/Integrity.h"
#include "pigeons/core/PigeonActionStore.h"
#include "pigeons/core/PigeonStore.h"
#include "races/core/EntryStore.h"
#include "races/core/RaceStore.h"

#include <memory>

using namespace avola;
using namespace avola::test;

namespace {

// One workstation's hold on one record: read it, change one value of it and save, and read
// that value as it is stored. The four kinds of record are driven through this alike.
class Edit {
public:
    virtual ~Edit() = default;
    // `read` must succeed before `save`, because every save dereferences the optional or entries
    // that `read` filled.
    virtual bool read(Database& db) = 0;
    // Sets the value and saves; stale tells why nothing was stored.
    virtual bool save(Database& db, int value, StaleRow& stale) = 0;
    // Reads the value back from the database, not from the copy held since `read`, so it shows
    // what the other workstation left there.
    virtual int stored(Database& db) = 0;
};

class PigeonEdit : public Edit {
public:
    explicit PigeonEdit(qint32 id) : m_id(id) {}
    bool read(Database& db) override
    {
        m_pigeon = LoadPigeon(db, m_id);
        return m_pigeon.has_value();
    }
    bool save(Database& db, int value, StaleRow& stale) override
    {
        m_pigeon->Naam = QString::number(value);
        // `stale` is copied from the outcome whether or not the row was stored, so the caller
        // always sees why.
        const SaveOutcome out = SavePigeon(db, *m_pigeon, QString(), m_pigeon->badge());
        stale = out.stale;
        return out.stored;
    }
    // The value lives in the name column as decimal text, so `toInt` turns it back into the number
    // that `save` wrote.
    int stored(Database& db) override { return LoadPigeon(db, m_id)->Naam.toInt(); }

private:
    qint32 m_id;
    std::optional<Pigeon> m_pigeon;
};

class ClientEdit : public Edit {
public:
    explicit ClientEdit(int id) : m_id(id) {}
    bool read(Database& db) override
    {
        m_client = ClientStore(db).load(m_id);
        return m_client.has_value();
    }
    bool save(Database& db, int value, StaleRow& stale) override
    {
        m_client->Gemeente = QString::number(value);
        ClientStore store(db);
        const bool ok = store.save(*m_client, false);
        // The stale reason is taken from the store after the save, not from the save's result.
        stale = store.stale();
        return ok;
    }
    // The value is kept in the municipality column as text and parsed back with `toInt`.
    int stored(Database& db) override { return ClientStore(db).load(m_id)->Gemeente.toInt(); }

private:
    int m_id;
    std::optional<Client> m_client;
};

class RaceEdit : public Edit {
public:
    explicit RaceEdit(qint32 id) : m_id(id) {}
    bool read(Database& db) override
    {
        m_race = LoadRace(db, m_id);
        return m_race.has_value();
    }
    bool save(Database& db, int value, StaleRow& stale) override
    {
        m_race->Deelnemers = value;
        // On success the stored version is read back into the held race. That is what lets the
        // first workstation save a second time without reading again.
        const qint32 key = StoreRace(db, *m_race, std::nullopt, &stale);
        if (key > 0) m_race->Versie = LoadRace(db, key)->Versie;
        // Only a store that returns this race's own key counts as stored; 0 or any other key is a
        // failure.
        return key == m_id;
    }
    int stored(Database& db) override { return LoadRace(db, m_id)->Deelnemers; }

private:
    qint32 m_id;
    std::optional<Race> m_race;
};

// A race's entries, edited as a whole as the entries screen does; the value is the marks of
// its one entry.
class EntriesEdit : public Edit {
public:
    explicit EntriesEdit(qint32 race) : m_race(race) {}
    bool read(Database& db) override
    {
        // The version is taken before the entries. A change between the two reads therefore leaves
        // an older version than the entries show, and it ends in a refusal rather than an
        // overwrite.
        m_seen = ReadEntriesVersion(db, m_race);
        m_entries = LoadRaceEntries(db, m_race);
        // True only for exactly one entry; `init` adds one, and `save` and `stored` use index 0.
        return m_entries.size() == 1;
    }
    bool save(Database& db, int value, StaleRow& stale) override
    {
        m_entries[0].Getekend = value;
        // The seen version is passed by pointer so the store can carry it forward. The first
        // workstation's second save in `theSecondSaveIsRefused` passes only through that.
        const StoreOutcome out = StoreRaceEntries(db, m_race, m_entries, {}, &m_seen);
        stale = out.stale;
        return out.stored;
    }
    int stored(Database& db) override
    {
        const QVector<RaceEntry> now = LoadRaceEntries(db, m_race);
        // Gives -1 when the race does not have exactly one entry, so a missing or doubled entry
        // never equals an expected mark.
        return now.size() == 1 ? now[0].Getekend : -1;
    }

private:
    qint32 m_race;
    EntriesVersion m_seen;
    QVector<RaceEntry> m_entries;
};

}  // namespace

class TestConcurrentEdits : public QObject {
    Q_OBJECT
    // Two workstations on the same centre.
    Database a{"workstationA"};
    // Both connections open the same file in `init`, so each stands for a workstation that sees
    // the other's writes.
    Database b{"workstationB"};
    // Counts up so each test gets its own file: concurrent1.db, concurrent2.db and so on.
    int fileNo = 0;
    // Keys filled by `init` for the records every test edits.
    int hok = 0, otherHok = 0, klant = 0, duif = 0, race = 0;

    std::unique_ptr<Edit> edit(const QString& kind)
    {
        if (kind == "pigeon") return std::make_unique<PigeonEdit>(duif);
        if (kind == "client") return std::make_unique<ClientEdit>(klant);
        if (kind == "race") return std::make_unique<RaceEdit>(race);
        // Any kind other than the first three, "entries" included, edits the race's entries.
        return std::make_unique<EntriesEdit>(race);
    }
    // The four kinds as data rows, shared by the data functions that need only the kind.
    void kinds()
    {
        QTest::addColumn<QString>("kind");
        for (const char* k : {"pigeon", "client", "race", "entries"}) QTest::newRow(k) << QString(k);
    }

private slots:
    void init()
    {
        // Both connections are closed before the new file is made, so neither keeps the previous
        // test's file open.
        a.close();
        b.close();
        QVERIFY2(OpenNewCentre(a, QString("concurrent%1.db").arg(++fileNo)), qPrintable(a.lastError()));
        // The second workstation opens the file by the first one's path.
        QVERIFY2(b.open(a.path()), qPrintable(b.lastError()));
        hok = AddHousing(a, "A01");
        otherHok = AddHousing(a, "B02");
        klant = AddClient(a, "Peeters", "Jan");
        duif = AddPigeon(a, {.ring = "1234567", .hok = hok});
        const int location1 = AddLocation(a, "NOYON", 3.00, 49.58);
        race = AddRace(a, {.location = location1});
        QVERIFY(hok > 0 && otherHok > 0 && klant > 0 && duif > 0 && race > 0);
        // One entry for the race with empty arrival text and marks 1, which EntriesEdit needs to
        // read.
        QVERIFY(AddEntry(a, race, duif, {.aankomst = "", .getekend = 1}) > 0);
    }
    void cleanup()
    {
        // Runs the integrity check once for the condition and again only to print its findings
        // when it fails.
        if (a.isOpen()) QVERIFY2(CheckIntegrity(a).isEmpty(), qPrintable(CheckIntegrity(a).join('\n')));
    }

    void theSecondSaveIsRefused_data() { kinds(); }
    void theSecondSaveIsRefused()
    {
        QFETCH(QString, kind);
        auto first = edit(kind), second = edit(kind);
        QVERIFY(first->read(a));
        QVERIFY(second->read(b));
        // Starts at Deleted, so the comparison with No proves that `save` wrote the reason.
        StaleRow stale = StaleRow::Deleted;
        QVERIFY2(first->save(a, 5, stale), qPrintable(a.lastError()));
        QCOMPARE(stale, StaleRow::No);
        // The first workstation goes on from what it stored, without reading again.
        QVERIFY(first->save(a, 6, stale));

        // The second workstation read before both of the first one's saves, so its version is
        // behind. It is refused as Changed, and 6 stays in place.
        QVERIFY(!second->save(b, 7, stale));
        QCOMPARE(stale, StaleRow::Changed);
        QCOMPARE(second->stored(b), 6);

        // Read again, the second workstation's edit goes through.
        QVERIFY(second->read(b));
        QVERIFY2(second->save(b, 8, stale), qPrintable(b.lastError()));
        QCOMPARE(stale, StaleRow::No);
        QCOMPARE(first->stored(a), 8);
    }

    void aRecordRemovedMeanwhileIsNotBroughtBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("count");
        QTest::newRow("pigeon") << "pigeon"
                                << "DELETE FROM WedstrijdDetail; DELETE FROM Duiven"
                                << "SELECT count(*) FROM Duiven";
        QTest::newRow("client") << "client"
                                << "DELETE FROM Klanten"
                                << "SELECT count(*) FROM Klanten";
        QTest::newRow("race") << "race"
                              << "DELETE FROM Wedstrijd"
                              << "SELECT count(*) FROM Wedstrijd";
        QTest::newRow("entries") << "entries"
                                 << "DELETE FROM Wedstrijd"
                                 << "SELECT count(*) FROM WedstrijdDetail";
    }
    void aRecordRemovedMeanwhileIsNotBroughtBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, removal);
        QFETCH(QString, count);
        auto mine = edit(kind);
        QVERIFY(mine->read(a));
        // Each statement runs by itself, because the string is split into single statements for
        // `exec`.
        for (const QString& sql : removal.split("; ")) QVERIFY2(b.exec(sql), qPrintable(b.lastError()));
        StaleRow stale = StaleRow::No;
        QVERIFY(!mine->save(a, 5, stale));
        QCOMPARE(stale, StaleRow::Deleted);
        // The refused save must not create the row again, so the count stays 0.
        QCOMPARE(a.scalar(count).toInt(), 0);
    }

    // Each change touches a column that the edit does not write, so only the row's version can
    // reveal it.
    void aChangeByAnotherPathCounts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::newRow("pigeon: its remark") << "pigeon"
                                            << "UPDATE Duiven SET Opmerking = 'checked'";
        QTest::newRow("client: a login") << "client"
                                         << "UPDATE Klanten SET KlantNummer = 'LOGIN1'";
        QTest::newRow("race: opened") << "race"
                                      << "UPDATE Wedstrijd SET Geopend = -1";
        QTest::newRow("entries: a ranking read in") << "entries"
                                                    << "UPDATE WedstrijdDetail SET Plaats = 3";
    }
    void aChangeByAnotherPathCounts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        auto mine = edit(kind);
        QVERIFY(mine->read(a));
        // Taken from the database before the other path changes anything, to show later that the
        // refused save wrote nothing.
        const int before = mine->stored(a);
        QVERIFY2(b.exec(change), qPrintable(b.lastError()));
        StaleRow stale = StaleRow::No;
        QVERIFY(!mine->save(a, 5, stale));
        QCOMPARE(stale, StaleRow::Changed);
        QCOMPARE(mine->stored(a), before);
    }

    void aHousingMoveCountsForThePigeon()
    {
        PigeonEdit mine(duif);
        QVERIFY(mine.read(a));
        // Moving the pigeon to another housing from the second workstation counts as a change of
        // the pigeon's row.
        QVERIFY(SetPigeonHousing(b, duif, otherHok));
        StaleRow stale = StaleRow::No;
        QVERIFY(!mine.save(a, 5, stale));
        QCOMPARE(stale, StaleRow::Changed);
        // The housing is still the new one, so the refused save did not put back the housing read
        // earlier.
        QCOMPARE(LoadPigeon(a, duif)->IDHok, otherHok);
    }

    void entriesStoredElsewhereCount()
    {
        // The other workstation's store replaces the entries (new keys), even with the same values.
        EntriesEdit mine(race), theirs(race);
        QVERIFY(mine.read(a));
        QVERIFY(theirs.read(b));
        StaleRow stale = StaleRow::No;
        // Value 1 equals the marks already stored, yet the replaced entries still make the first
        // workstation's copy stale.
        QVERIFY(theirs.save(b, 1, stale));
        QVERIFY(!mine.save(a, 5, stale));
        QCOMPARE(stale, StaleRow::Changed);
        // Still 1 from the other workstation's store, since the refused save wrote nothing.
        QCOMPARE(mine.stored(a), 1);
    }

    // Each table holds the one row made by `init`, with version 0 after insertion. Two updates
    // that change no value must give version 2, read through the other connection.
    void everyUpdateRaisesTheVersionOnce()
    {
        for (const char* table : {"Duiven", "Klanten", "Wedstrijd", "WedstrijdDetail"}) {
            const QString t = QLatin1String(table);
            QCOMPARE(b.scalar("SELECT Versie FROM " + t).toInt(), 0);
            QVERIFY(b.exec("UPDATE " + t + " SET Versie = Versie"));
            QVERIFY(b.exec("UPDATE " + t + " SET Versie = Versie"));
            QCOMPARE(a.scalar("SELECT Versie FROM " + t).toInt(), 2);
        }
    }
};

AVOLA_TEST_MAIN(TestConcurrentEdits)
#include "tst_concurrentedits.moc"
