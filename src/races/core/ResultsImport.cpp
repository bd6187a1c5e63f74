/*
 * Reads a race organiser's CSV result list and applies it to the entries of one race.
 * ReadResultsFile decodes the bytes as UTF-8, finds the header line, picks the separator and
 * splits each later line into named text fields. ImportRaceResults then checks every line: badge
 * syntax, register lookup, duplicate pigeons and rankings, whole numbers, ranking within the
 * participants, and arrival time. Only when no line has a problem are the values put on the
 * entries, pigeons not yet entered are basketed, and the whole list goes to StoreRaceEntries. The
 * progress callback can cancel at any step before the store, and problems come back sorted by file
 * line.
 */
#include "races/core/ResultsImport.h"

#include "app/core/Texts.h"

#include <QSet>
#include <QStringDecoder>

#include <algorithm>

namespace avola {

namespace {

// A whole number of at most nine digits; an empty field counts 0.
std::optional<qint32> wholeNumber(const QString& field)
{
    if (field.isEmpty()) return 0;
    // Nine digits keep the value below 10^9, inside qint32, so toInt cannot overflow.
    if (field.size() > 9) return std::nullopt;
    // Only ASCII digits pass, so signs, decimal points and inner spaces are refused: "12a" and
    // "+5" give nothing.
    for (QChar c : field)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return field.toInt();
}

// The fields of one line; quoted fields may hold the separator and doubled quotes. ok is false
// when a quote is left open.
QStringList splitLine(const QString& line, QChar separator, bool* ok)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Inside quotes a doubled quote adds one literal quote ("a""b" gives a"b) and a single
        // quote closes the field. Text after the closing quote and before the separator is still
        // appended.
        if (quoted) {
            if (c != QLatin1Char('"'))
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"') && field.trimmed().isEmpty()) {
            // A quote opens a field only when nothing but spaces came before it in that field, so
            // ab"c stays literal. The clear drops those leading spaces.
            quoted = true;
            field.clear();
        } else if (c == separator) {
            // Quoted fields are trimmed as well, so spaces at the ends inside quotes are lost.
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is always added, so "a;" gives two fields and an empty line gives one empty
    // field.
    fields << field.trimmed();
    *ok = !quoted;
    return fields;
}

// True for lines such as ";;" whose fields are all empty, so ReadResultsFile skips them as blank.
bool blank(const QStringList& fields)
{
    for (const QString& f : fields)
        if (!f.isEmpty()) return false;
    return true;
}

QString notWhole(const char* column, const QString& value)
{
    return Text(4443, "the %1 %2 is not a whole number").arg(QLatin1String(column), value);
}

}  // namespace

QString LineProblem::text() const
{
    if (line <= 0) return reason;
    return Text(4445, "Line %1: %2").arg(line).arg(reason);
}

std::optional<Badge> ReadBadge(const QString& written)
{
    QString text;
    text.reserve(written.size());
    // All whitespace is removed, including inside the badge: "be 20-1234567 " becomes
    // "be20-1234567".
    for (QChar c : written)
        if (!c.isSpace()) text += c;
    // Only the first dash counts; any later dash stays part of the number.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    // Country (at most two characters) and the two-character year, "-", the number.
    if (dash < 2 || dash > 4 || dash + 1 >= text.size()) return std::nullopt;
    // For "be20-1234567" dash is 4, which gives country "be", year "20" and number "1234567". A
    // missing dash gives -1 and is refused by the check above.
    return StoredBadge({text.left(dash - 2), text.mid(dash - 2, 2), text.mid(dash + 1)});
}

ResultsFile ReadResultsFile(const QByteArray& content)
{
    ResultsFile file;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    if (utf8.hasError()) {
        file.problems.push_back({0, Text(4431, "The file is not UTF-8 text.")});
        return file;
    }
    // A leading byte order mark is dropped so that it does not become part of the first column
    // name.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // The text is split on '\n' only; each line's '\r' is removed later, so CRLF files read the
    // same.
    const QStringList lines = text.split(QLatin1Char('\n'));

    // The header is the first line with non-space content, so leading blank lines are skipped but
    // still count in line numbers.
    int header = -1;
    for (int i = 0; i < lines.size() && header < 0; ++i)
        if (!lines[i].trimmed().isEmpty()) header = i;
    if (header < 0) {
        file.problems.push_back({0, Text(4432, "The file holds no header line and no results.")});
        return file;
    }
    const QString headerLine = QString(lines[header]).remove(QLatin1Char('\r'));
    // The separator is chosen once: any ';' in the header means semicolon, otherwise comma. Data
    // lines are split the same way.
    const QChar separator = headerLine.contains(QLatin1Char(';')) ? QLatin1Char(';') : QLatin1Char(',');
    bool ok = true;
    const QStringList names = splitLine(headerLine, separator, &ok);
    QHash<QString, int> column;
    for (int i = 0; i < names.size(); ++i) {
        // Names are lowercased so "Badge" matches "badge". Empty header cells are ignored, and a
        // repeated name stops reading at the header's 1-based line number.
        const QString name = names[i].toLower();
        if (name.isEmpty()) continue;
        if (column.contains(name)) {
            file.problems.push_back({header + 1, Text(4434, "the column %1 is named twice").arg(name)});
            return file;
        }
        column.insert(name, i);
    }
    if (!ok || !column.contains(QStringLiteral("badge")) || !column.contains(QStringLiteral("ranking")) ||
        !column.contains(QStringLiteral("arrival"))) {
        file.problems.push_back(
            {header + 1, Text(4433, "the header line must name the columns badge, ranking and arrival")});
        return file;
    }
    // These flags later decide whether the entries' Getekend and Opbrengst are overwritten.
    file.hasMarks = column.contains(QStringLiteral("marks"));
    file.hasGain = column.contains(QStringLiteral("gain"));
    const auto field = [&column](const QStringList& fields, const char* name) {
        // A missing column gives index -1 and a short line lacks fields; in both cases value
        // returns an empty string, which the checks treat as empty.
        return fields.value(column.value(QLatin1String(name), -1));
    };

    for (int i = header + 1; i < lines.size(); ++i) {
        const QString line = QString(lines[i]).remove(QLatin1Char('\r'));
        const QStringList fields = splitLine(line, separator, &ok);
        if (!ok) {
            // An unclosed quote is reported and reading goes on, so every bad line gets named.
            file.problems.push_back({i + 1, Text(4435, "a quoted field is not closed")});
            continue;
        }
        if (blank(fields)) continue;
        ResultLine r;
        r.line = i + 1;
        r.badge = field(fields, "badge");
        r.ranking = field(fields, "ranking");
        r.arrival = field(fields, "arrival");
        r.marks = field(fields, "marks");
        r.gain = field(fields, "gain");
        file.lines.push_back(r);
    }
    return file;
}

ImportOutcome ImportRaceResults(Database& db, qint32 idWedstrijd, const QByteArray& content, QVector<RaceEntry> entries,
                                const ResultSettings& settings,
                                const std::function<bool(int done, int total)>& progress)
{
    ImportOutcome out;
    const ResultsFile file = ReadResultsFile(content);
    out.problems = file.problems;
    if (out.problems.isEmpty() && file.lines.isEmpty())
        out.problems.push_back({0, Text(4447, "The file lists no pigeons.")});
    // The race is loaded even when there are problems, because the ranking check needs its
    // Deelnemers.
    const auto race = LoadResultRace(db, idWedstrijd);
    if (!race) {
        out.error = Text(4430, "The race is no longer in the register.");
        return out;
    }
    // The extra step is the store. With 500 lines total is 501: goOn runs at 0, 256 and 500, and
    // progress(501, 501) runs at the end.
    const int total = int(file.lines.size()) + 1;
    // With no callback the work always goes on. A false answer sets cancelled, and every caller
    // returns before StoreRaceEntries, so nothing is written.
    const auto goOn = [&](int done) {
        if (!progress || progress(done, total)) return true;
        out.cancelled = true;
        return false;
    };
    if (!goOn(0)) return out;

    // Each badge is looked up through the register's badge index, which holds it once.
    QSqlQuery lookup(db.handle());
    // The statement is prepared once and rebound for each badge; finish releases the result so the
    // next exec can run.
    lookup.setForwardOnly(true);
    if (!lookup.prepare(
            QStringLiteral("SELECT IDDuif FROM Duiven WHERE LandCode = :land AND Jaar = :jaar AND RingCode = :ring"))) {
        out.error = lookup.lastError().text();
        return out;
    }
    const auto pigeonOf = [&lookup](const Badge& b) -> qint32 {
        lookup.bindValue(QStringLiteral(":land"), b.land);
        lookup.bindValue(QStringLiteral(":jaar"), b.jaar);
        lookup.bindValue(QStringLiteral(":ring"), b.ring);
        // 0 means no pigeon, whether no row matched or exec failed.
        const qint32 id = lookup.exec() && lookup.next() ? lookup.value(0).toInt() : 0;
        lookup.finish();
        return id;
    };
    QHash<qint32, int> entryOf;  // pigeon -> index into entries
    // Entries basketed in the second pass are added to this map too.
    for (int i = 0; i < entries.size(); ++i) entryOf.insert(entries[i].IDDuif, i);

    // Every line is checked on its own and against the others before anything is applied.
    struct Taken {
        qint32 pigeon;
        qint32 ranking, marks, gain;
        QString arrival;
    };
    QVector<Taken> taken;
    QHash<qint32, int> lineOfPigeon, lineOfRanking;
    // Checks run in a fixed order, and only the first failing check is reported for a line.
    for (int n = 0; n < file.lines.size(); ++n) {
        const ResultLine& r = file.lines[n];
        // The callback is consulted every 256 lines rather than on every line.
        if (n % 256 == 0 && !goOn(n)) return out;
        const auto problem = [&](const QString& reason) { out.problems.push_back({r.line, reason}); };
        if (r.badge.trimmed().isEmpty()) {
            problem(Text(4444, "the badge is missing"));
            continue;
        }
        const auto badge = ReadBadge(r.badge);
        if (!badge) {
            problem(Text(4437, "%1 is not a badge as the pigeon screen writes it (such as BE20-1234567)").arg(r.badge));
            continue;
        }
        const qint32 pigeon = pigeonOf(*badge);
        if (pigeon == 0) {
            problem(Text(4436, "unknown badge %1").arg(r.badge));
            continue;
        }
        if (lineOfPigeon.contains(pigeon)) {
            problem(
                Text(4438, "the pigeon %1 is listed twice (also on line %2)").arg(r.badge).arg(lineOfPigeon[pigeon]));
            continue;
        }
        // The pigeon is recorded before its numbers are checked, so a later line with the same
        // badge is reported as a duplicate even if this line fails.
        lineOfPigeon.insert(pigeon, r.line);
        const auto ranking = wholeNumber(r.ranking);
        const auto marks = wholeNumber(r.marks);
        const auto gain = wholeNumber(r.gain);
        const ArrivalTime arrival = ParseArrival(r.arrival);
        if (!ranking) {
            problem(notWhole("ranking", r.ranking));
            continue;
        }
        // Ranking 0, which includes an empty field, means unplaced and may repeat.
        if (*ranking > 0 && lineOfRanking.contains(*ranking)) {
            problem(Text(4439, "the ranking %1 is listed twice (also on line %2)")
                        .arg(*ranking)
                        .arg(lineOfRanking[*ranking]));
            continue;
        }
        if (*ranking > 0) lineOfRanking.insert(*ranking, r.line);
        // With 300 participants a ranking of 301 is refused. The ranking was already recorded
        // above, so a repeat of it is still reported.
        if (*ranking > race->Deelnemers) {
            problem(Text(4441, "the ranking %1 is greater than the %2 participants of the race")
                        .arg(*ranking)
                        .arg(race->Deelnemers));
            continue;
        }
        if (!arrival.ok) {
            problem(Text(4442, "the arrival %1 is not a valid time (HH:MM:SS)").arg(r.arrival));
            continue;
        }
        if (!marks) {
            problem(notWhole("marks", r.marks));
            continue;
        }
        if (!gain) {
            problem(notWhole("gain", r.gain));
            continue;
        }
        taken.push_back({pigeon, *ranking, *marks, *gain, arrival.text});
    }
    // A ranking the file gives may already be held by an entry the file does not list.
    for (const RaceEntry& e : entries)
        if (e.Plaats > 0 && !lineOfPigeon.contains(e.IDDuif) && lineOfRanking.contains(e.Plaats))
            out.problems.push_back(
                {lineOfRanking[e.Plaats],
                 Text(4440, "the ranking %1 is held by %2, entered in the race and not listed in the file")
                     .arg(e.Plaats)
                     .arg(e.badge())});
    if (!out.problems.isEmpty()) {
        // A stable sort keeps each line's problems in the order found and puts line-0 problems
        // first.
        std::stable_sort(out.problems.begin(), out.problems.end(),
                         [](const LineProblem& a, const LineProblem& b) { return a.line < b.line; });
        return out;
    }

    QHash<int, int> lineOfEntry;  // entry index -> file line
    for (int n = 0; n < taken.size(); ++n) {
        const Taken& t = taken[n];
        int at = entryOf.value(t.pigeon, -1);
        // For a pigeon not yet entered, EntryForPigeon supplies an entry, which is appended and
        // counted as basketed. Without one, the line gets a problem and nothing is stored.
        if (at < 0) {
            const auto entry = EntryForPigeon(db, t.pigeon);
            if (!entry) {
                out.problems.push_back({lineOfPigeon[t.pigeon], EntryProblem{-1, 2034}.text()});
                continue;
            }
            at = int(entries.size());
            entries.push_back(*entry);
            entryOf.insert(t.pigeon, at);
            ++out.basketed;
        }
        RaceEntry& e = entries[at];
        lineOfEntry.insert(at, lineOfPigeon[t.pigeon]);
        e.Plaats = t.ranking;
        // A changed arrival clears Honderdsten; an unchanged arrival keeps it.
        if (e.Aankomst != t.arrival) e.Honderdsten = QVariant();
        e.Aankomst = t.arrival;
        // When the column is absent the stored value stays; when it is present but empty the value
        // becomes 0.
        if (file.hasMarks) e.Getekend = t.marks;
        if (file.hasGain) e.Opbrengst = t.gain;
    }
    if (!out.problems.isEmpty()) return out;
    // This is the last chance to cancel before anything is written.
    if (!goOn(total - 1)) return out;

    const StoreOutcome stored = StoreRaceEntries(db, idWedstrijd, entries, settings);
    for (const EntryProblem& p : stored.problems) {
        const int line = lineOfEntry.value(p.row, 0);
        const QString reason = line > 0 ? p.text()
                                        : Text(4446, "%1, entered in the race and not listed in the file: %2")
                                              .arg(entries[p.row].badge(), p.text());
        out.problems.push_back({line, reason});
    }
    out.error = stored.error;
    out.stored = stored.stored;
    out.written = stored.written;
    out.listed = int(taken.size());
    // When nothing was stored, no pigeon was entered, so the basketed count is reset.
    if (!out.stored) out.basketed = 0;
    // The return value is ignored here, because the store is already done and can no longer be
    // cancelled.
    if (progress) progress(total, total);
    return out;
}

}  // namespace avola
