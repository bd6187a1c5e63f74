/*
 * Reads and writes the pedigree text lines kept per badge in Stamtekst, keyed by country code,
 * year and ring code, and converts the bottom text between its stored CR LF form and its editable
 * LF form. Every line is trimmed and cut to kAncestorTextWidth both when it is loaded and when it
 * is stored. A blank badge has no text and is never written. StoreAncestorText, inside one
 * transaction, updates the row that LoadAncestorText finds or inserts a new one under a fresh
 * IDTekst.
 */
#include "pedigree/core/AncestorTexts.h"

#include "data/core/Numbering.h"
#include "pedigree/core/AncestryModel.h"

namespace avola {

namespace {

QString lineColumn(int i)
{
    // The columns are numbered from 1, so index 0 gives "Lijn1".
    return QStringLiteral("Lijn%1").arg(i + 1);
}

Params badgeParams(const Badge& badge)
{
    // The badge's Stored form is bound, so the query compares the values in the form Stored gives
    // them.
    const Badge b = Stored(badge);
    return {{QStringLiteral(":land"), b.land}, {QStringLiteral(":jaar"), b.jaar}, {QStringLiteral(":ring"), b.ring}};
}

}  // namespace

QString StoredLine(const QString& typed)
{
    const QString line = typed.trimmed().left(kAncestorTextWidth);
    // A null result, such as one from a null column, becomes an empty string that is not null.
    return line.isNull() ? QString(QLatin1String("")) : line;
}

QString BottomTextResult(const QString& typed)
{
    if (typed.trimmed().isEmpty()) return QLatin1String("");
    // Line ends are first made LF, then CR LF, so "a\rb\r\nc" becomes "a\r\nb\r\nc".
    return EditableBottomText(typed).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString EditableBottomText(const QString& stored)
{
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF must be replaced first; otherwise each pair would turn into two line breaks.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString HoverText(const std::optional<AncestorText>& text)
{
    if (!text) return QString();
    // The first line is always taken, even when empty, and later lines only when they have text;
    // lines "A", "", "C" give "A\nC\n".
    QString shown = text->lines[0];
    for (int i = 1; i < kAncestorTextLines; ++i)
        if (!text->lines[size_t(i)].isEmpty()) shown += QLatin1Char('\n') + text->lines[size_t(i)];
    return shown + QLatin1Char('\n');
}

bool HasVisibleText(const std::optional<AncestorText>& text)
{
    // True only when some line holds more than white space.
    return !HoverText(text).trimmed().isEmpty();
}

std::optional<AncestorText> LoadAncestorText(Database& db, const Badge& badge)
{
    if (IsBlank(badge)) return std::nullopt;
    const auto r =
        db.first(QStringLiteral("SELECT IDTekst, Lijn1, Lijn2, Lijn3, Lijn4, Lijn5, Lijn6, Lijn7, Lijn8 "
                                "FROM Stamtekst WHERE Landcode = :land AND RingCode = :ring AND Jaar = :jaar "
                                "ORDER BY IDTekst LIMIT 1"),
                 badgeParams(badge));
    // The lowest IDTekst is read, so with several rows for one badge that row is the one found.
    if (!r) return std::nullopt;
    AncestorText t;
    t.IDTekst = qint32(r->integer(QStringLiteral("IDTekst")));
    // Lines of spaces count as empty, as they are stored.
    for (int i = 0; i < kAncestorTextLines; ++i) t.lines[size_t(i)] = StoredLine(r->text(lineColumn(i)));
    return t;
}

qint32 StoreAncestorText(Database& db, const Badge& badge, const AncestorTextLines& lines)
{
    if (IsBlank(badge)) return 0;
    qint32 id = 0;
    const bool stored = db.transaction([&] {
        Params values = badgeParams(badge);
        for (int i = 0; i < kAncestorTextLines; ++i)
            values.push_back({QStringLiteral(":l%1").arg(i + 1), StoredLine(lines[size_t(i)])});
        // The lookup runs inside the transaction, so the choice between update and insert is made
        // there.
        if (const auto existing = LoadAncestorText(db, badge)) {
            id = existing->IDTekst;
            values.push_back({QStringLiteral(":id"), id});
            // The update counts as done only when exactly one row changed.
            return db.execute(QStringLiteral("UPDATE Stamtekst SET Lijn1 = :l1, Lijn2 = :l2, Lijn3 = :l3, Lijn4 = :l4, "
                                             "Lijn5 = :l5, Lijn6 = :l6, Lijn7 = :l7, Lijn8 = :l8 WHERE IDTekst = :id "
                                             "AND Landcode = :land AND RingCode = :ring AND Jaar = :jaar"),
                              values) == 1;
        }
        id = NextIDTekst(db);
        // A number that is not positive fails the transaction, and the function then returns 0.
        if (id <= 0) return false;
        values.push_back({QStringLiteral(":id"), id});
        return db.exec(QStringLiteral("INSERT INTO Stamtekst (IDTekst, Landcode, Jaar, RingCode, Lijn1, Lijn2, Lijn3, "
                                      "Lijn4, Lijn5, Lijn6, Lijn7, Lijn8) VALUES (:id, :land, :jaar, :ring, :l1, :l2, "
                                      ":l3, :l4, :l5, :l6, :l7, :l8)"),
                       values);
    });
    // 0 means a blank badge or a failed store; otherwise the result is the text's IDTekst.
    return stored ? id : 0;
}

}  // namespace avola
