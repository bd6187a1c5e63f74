// A small centre on disk for the backup tests: a demo database, a configuration record with a
// letterhead, a settings file, two listing templates and pictures in a subfolder, plus ways to
// compare a restored centre with it and to rewrite an archive entry by entry.
#pragma once

#include "TestMain.h"
#include "backup/core/BackupArchive.h"
#include "data/core/Database.h"
#include "data/core/DemoCentre.h"
#include "data/core/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>

#include <archive.h>
#include <archive_entry.h>

namespace avola::test {

// Makes the parent folders first; true only if the file opened and every byte was written, any
// earlier content being truncated.
inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Returns an empty array when the file can't be opened, so a missing file compares equal to an
// empty one.
inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A seeded QRandomGenerator gives the same sequence on every run, so the fixture files, and any
// sums taken of them, are the same each time.
inline QByteArray NoiseBytes(int n, quint32 seed)
{
    QRandomGenerator g(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i) b[i] = char(g.bounded(256));
    return b;
}

// Makes a centre below folder; with steps, the database has only those layout steps.
inline CentreSources MakeCentre(const QString& folder, const QVector<SchemaStep>* steps = nullptr)
{
    // The folder is removed first, so nothing from an earlier run becomes part of the centre.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QDir dir(folder);
    CentreSources s;
    s.databasePath = dir.filePath("Avola.db");
    {
        // The database sits in its own block and is closed before the other files are written.
        Database db("fixture-centre");
        if (!db.open(s.databasePath, OpenMode::CreateIfMissing)) qFatal("open: %s", qPrintable(db.lastError()));
        // Without steps the full layout is built from version 0; with steps only the given list is
        // applied.
        const bool laid = steps ? CreateSchema(db, 0, *steps) : CreateSchema(db, 0);
        if (!laid) qFatal("schema: %s", qPrintable(db.lastError()));
        // The demo data is filled in only for a full layout, and inside one transaction.
        if (!steps && !db.transaction([&] { return FillDemoCentre(db, 1, 0); }))
            qFatal("demo: %s", qPrintable(db.lastError()));
        db.close();
    }
    s.configRecordPath = dir.filePath("Avola.CNF");
    // The explicit length 38 keeps the NUL bytes; the literal's 37 written bytes plus its
    // terminating NUL are all taken, where a plain QByteArray from const char* would stop at the
    // first NUL. 300 noise bytes follow.
    WriteBytes(s.configRecordPath, QByteArray("Duivencentrum De Zwaluw\0Kerkstraat 1\0", 38) + NoiseBytes(300, 1));
    s.settingsPath = dir.filePath("Avola.ini");
    WriteBytes(s.settingsPath, "[Systeem]\nTaal=1\n");
    // The templates lie in the centre folder itself; notes.txt is written next to them as a file
    // that is not a template.
    s.templateFolder = folder;
    WriteBytes(dir.filePath("Jonge duiven.WBP"), "\"Jonge duiven\"\r\n#TRUE#\r\n");
    WriteBytes(dir.filePath("Uitslag.WBR"), "\"Uitslag\"\r\n12\r\n");
    WriteBytes(dir.filePath("notes.txt"), "not a template");
    // The picture folder ends in "/", so file names are appended directly.
    s.pictureFolder = dir.filePath("FOTO") + "/";
    WriteBytes(s.pictureFolder + "1.jpg", NoiseBytes(600 * 1024, 2));
    WriteBytes(s.pictureFolder + "2.jpg", NoiseBytes(400 * 1024, 3));
    // A subfolder and a name with a space; the three pictures total 600 + 400 + 900 = 1900 KiB.
    WriteBytes(s.pictureFolder + "2026/kweek 7.png", NoiseBytes(900 * 1024, 4));
    return s;
}

// Every table's rows in key order, as one sum per table.
inline QMap<QString, QByteArray> TableSums(const QString& path)
{
    // A database that can't be opened gives an empty map.
    QMap<QString, QByteArray> sums;
    Database db("fixture-sums");
    if (!db.open(path)) return sums;
    // All tables except SQLite's own sqlite_ tables.
    for (const Row& t : db.rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")) {
        const QString table = t.text("name");
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const Row& r : db.rows(QString("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
            for (int i = 0; i < r.columnCount(); ++i) {
                const QVariant v = r.valueAt(i);
                // NULL is written as "\x01NULL" so it differs from the text "NULL" and from an
                // empty value; a 0 byte follows each value and a newline each row, so moving a
                // value between columns or rows changes the sum.
                h.addData(v.isNull() ? QByteArray("\x01NULL") : v.toString().toUtf8());
                h.addData(QByteArray("\x00", 1));
            }
            h.addData(QByteArray("\n"));
        }
        // One hex SHA-256 per table, keyed by table name.
        sums.insert(table, h.result().toHex());
    }
    db.close();
    return sums;
}

// The files below a folder with their bytes' sums, by relative path.
inline QMap<QString, QByteArray> FolderSums(const QString& folder)
{
    QMap<QString, QByteArray> sums;
    // Keys are paths relative to folder, values raw SHA-256 digests; a missing folder gives an
    // empty map.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        sums.insert(QDir(folder).relativeFilePath(p),
                    QCryptographicHash::hash(ReadBytes(p), QCryptographicHash::Sha256));
    }
    return sums;
}

struct ArchiveItem {
    QString name;
    QByteArray data;
};

// Reads any compression and format libarchive supports and returns the entries in archive order;
// if opening fails, or reading stops at a bad header, what was read so far is returned.
inline QVector<ArchiveItem> ReadArchiveItems(const QString& path)
{
    QVector<ArchiveItem> items;
    archive* a = archive_read_new();
    archive_read_support_filter_all(a);
    archive_read_support_format_all(a);
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 65536) == ARCHIVE_OK) {
        archive_entry* e = nullptr;
        while (archive_read_next_header(a, &e) == ARCHIVE_OK) {
            ArchiveItem item{QString::fromUtf8(archive_entry_pathname(e)), {}};
            char buf[65536];
            la_ssize_t n = 0;
            while ((n = archive_read_data(a, buf, sizeof buf)) > 0) item.data.append(buf, n);
            items.append(item);
        }
    }
    archive_read_free(a);
    return items;
}

// Writes items as a gzip tar (or another format of libarchive's) without any checks.
inline bool WriteArchiveItems(const QString& path, const QVector<ArchiveItem>& items, bool zip = false)
{
    archive* a = archive_write_new();
    if (zip) {
        archive_write_set_format_zip(a);
    } else {
        archive_write_add_filter_gzip(a);
        archive_write_set_format_pax_restricted(a);
    }
    bool ok = archive_write_open_filename(a, QFile::encodeName(path).constData()) == ARCHIVE_OK;
    for (const ArchiveItem& item : items) {
        // After the first failed header or short write no more items are written.
        if (!ok) break;
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.name.toUtf8().constData());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_entry_set_size(e, item.data.size());
        ok = archive_write_header(a, e) == ARCHIVE_OK &&
             archive_write_data(a, item.data.constData(), size_t(item.data.size())) == item.data.size();
        archive_entry_free(e);
    }
    // The archive is closed even after a failure, and a failed close also makes the result false.
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

}  // namespace avola::test
