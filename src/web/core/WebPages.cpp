/*
 * Builds the owners' web pages as HTML strings. Small helpers escape text and wrap it in table
 * cells. resultTable serves both a pigeon's own results and a race's results, and the public
 * functions build page bodies that HtmlPage wraps into a complete document encoded as UTF-8. The
 * markup is fixed text here, and every value is passed through esc. The texts come from Text(), so
 * the caller sets the language beforehand (WebSite does so with PageLanguage). taal chooses the
 * page's lang attribute and a decimal point or comma.
 */
#include "web/core/WebPages.h"

#include "app/core/Texts.h"
#include "web/core/WebSite.h"

#include <QLocale>

namespace avola {

namespace {

// The literals here are UTF-8 source text.
QString S(const char* s)
{
    return QString::fromUtf8(s);
}

QString esc(const QString& s)
{
    return HtmlEscape(s);
}

// An invalid date gives an empty string, so its cell stays blank.
QString date(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// taal 0 keeps the decimal point and any other value gives a comma: 12.345 with taal 1 becomes
// "12,345". The number of decimals is fixed, so 3 decimals always show three digits.
QString number(double value, int decimals, int taal)
{
    const QString s = QString::number(value, 'f', decimals);
    return taal == 0 ? s : QString(s).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A place of zero or below is shown as "-".
QString place(int p)
{
    return p > 0 ? QString::number(p) : S("-");
}

QString th(const QString& text)
{
    return S("<th>") + esc(text) + S("</th>");
}

// The class "n" right-aligns numbers, as set in StyleSheet().
QString td(const QString& text, bool numeric = false)
{
    return (numeric ? S("<td class=\"n\">") : S("<td>")) + esc(text) + S("</td>");
}

// withPigeon picks the first two columns: a badge link and the name for a race's listing, or the
// date and race name for a pigeon's own page. Speed shows three decimals, or "-" when it is not
// positive; points are shown as a whole number.
QString resultTable(const QVector<WebResult>& results, bool withPigeon, int taal)
{
    QString h = S("<div class=\"scroll\"><table><thead><tr>");
    if (withPigeon)
        h += th(Text(6108, "Badge")) + th(Text(6109, "Name"));
    else
        h += th(Text(6118, "Date")) + th(Text(6119, "Race"));
    h += th(Text(6120, "Place")) + th(Text(6121, "Centre place")) + th(Text(6122, "Speed")) + th(Text(6123, "Points")) +
         S("</tr></thead><tbody>");
    for (const WebResult& r : results) {
        h += S("<tr>");
        if (withPigeon)
            h += S("<td><a href=\"/pigeons/") + QString::number(r.IDDuif) + S("\">") + esc(r.badge) + S("</a></td>") +
                 td(r.pigeonName);
        else
            h += td(date(r.date)) + td(r.race);
        h += td(place(r.place), true) + td(place(r.centrePlace), true) +
             td(r.speed > 0 ? number(r.speed, 3, taal) : S("-"), true) + td(QString::number(r.points), true) +
             S("</tr>");
    }
    return h + S("</tbody></table></div>");
}

}  // namespace

QByteArray HtmlPage(const QString& title, const QString& content, const QString& ownerName, int taal)
{
    // A taal outside 0 to 3 falls back to "en".
    static const char* lang[] = {"en", "nl", "fr", "de"};
    // The title is escaped, but content goes in as it is, so callers pass markup whose values they
    // have already escaped.
    QString h = S("<!DOCTYPE html>\n<html lang=\"") + S(lang[taal >= 0 && taal <= 3 ? taal : 0]) +
                S("\"><head><meta charset=\"utf-8\">"
                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                  "<title>") +
                esc(title) + S(" - Avola</title><link rel=\"stylesheet\" href=\"/style.css\"></head><body><header>");
    // The sign-in and not-found pages pass an empty owner name, so they get no navigation.
    if (!ownerName.isEmpty()) {
        // Sign out is a POST form, because the route refuses every other method on /signout.
        h += S("<nav><a href=\"/pigeons\">") + esc(Text(6105, "My pigeons")) + S("</a> <a href=\"/races\">") +
             esc(Text(6135, "Recent races")) +
             S("</a> <form method=\"post\" action=\"/signout\"><button type=\"submit\">") +
             esc(Text(6107, "Sign out")) + S("</button></form></nav><p class=\"who\">") +
             esc(Text(6144, "Signed in as %1").arg(ownerName)) + S("</p>");
    }
    h += S("</header><main><h1>") + esc(title) + S("</h1>") + content + S("</main></body></html>\n");
    return h.toUtf8();
}

// The message appears as an alert only when it is non-empty. The login typed before is refilled,
// escaped, into the value attribute. The maxlength values 10 and 64 match the lengths that
// WebSite::signIn cuts the fields to.
QString SignInForm(const QString& message, const QString& login)
{
    QString h;
    if (!message.isEmpty()) h += S("<p class=\"error\" role=\"alert\">") + esc(message) + S("</p>");
    h += S("<form method=\"post\" action=\"/signin\" class=\"signin\"><label for=\"login\">") +
         esc(Text(6101, "Login")) +
         S("</label><input id=\"login\" name=\"login\" autocomplete=\"username\" autocapitalize=\"characters\" "
           "maxlength=\"10\" required value=\"") +
         esc(login) + S("\"><label for=\"password\">") + esc(Text(6102, "Password")) +
         S("</label><input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"current-password\" "
           "maxlength=\"64\" required><button id=\"signin\" type=\"submit\">") +
         esc(Text(6100, "Sign in")) + S("</button></form>");
    return h;
}

QString PigeonList(const QVector<WebPigeon>& pigeons)
{
    // With no pigeons the page shows one sentence instead of an empty table.
    if (pigeons.isEmpty()) return S("<p>") + esc(Text(6132, "No pigeons are registered in your name.")) + S("</p>");
    QString h = S("<div class=\"scroll\"><table id=\"pigeons\"><thead><tr>") + th(Text(6114, "Picture")) +
                th(Text(6108, "Badge")) + th(Text(6109, "Name")) + th(Text(6110, "Sex")) + th(Text(6111, "Colour")) +
                th(Text(6112, "Status")) + th(Text(6113, "Housing")) + S("</tr></thead><tbody>");
    for (const WebPigeon& p : pigeons) {
        const QString link = S("/pigeons/") + QString::number(p.IDDuif);
        h += S("<tr><td>");
        // A thumbnail appears only when there is a picture key and a file name. Its src is the
        // pigeon's "/picture" path, which WebSite::picture serves.
        if (p.IDFoto > 0 && !p.fotoFile.isEmpty())
            h += S("<img class=\"thumb\" alt=\"\" loading=\"lazy\" src=\"") + link + S("/picture\">");
        h += S("</td><td><a href=\"") + link + S("\">") + esc(p.badge) + S("</a></td>") + td(p.name) + td(p.sex) +
             td(p.colour) + td(p.status) + td(p.housing) + S("</tr>");
    }
    return h + S("</tbody></table></div>");
}

QString PigeonDetails(const WebPigeon& p, const QVector<WebResult>& results, const QVector<WebCondition>& conditions,
                      int taal)
{
    const QString link = S("/pigeons/") + QString::number(p.IDDuif);
    QString h;
    // Shows the same photo as the list, at a larger size.
    if (p.IDFoto > 0 && !p.fotoFile.isEmpty()) h += S("<img class=\"photo\" alt=\"\" src=\"") + link + S("/picture\">");
    h += S("<dl>");
    const std::pair<QString, QString> facts[] = {
        {Text(6109, "Name"), p.name},     {Text(6110, "Sex"), p.sex},         {Text(6111, "Colour"), p.colour},
        {Text(6112, "Status"), p.status}, {Text(6113, "Housing"), p.housing}, {Text(6138, "Born"), date(p.born)}};
    // Labels and values are both escaped. A missing birth date shows as an empty value.
    for (const auto& [label, value] : facts) h += S("<dt>") + esc(label) + S("</dt><dd>") + esc(value) + S("</dd>");
    h += S("</dl><p><a id=\"pedigree\" class=\"button\" href=\"") + link + S("/pedigree.pdf\">") +
         esc(Text(6131, "Pedigree (PDF)")) + S("</a></p><h2>") + esc(Text(6117, "Results")) + S("</h2>");
    h += results.isEmpty() ? S("<p>") + esc(Text(6133, "No results yet.")) + S("</p>")
                           : resultTable(results, false, taal);
    h += S("<h2>") + esc(Text(6124, "Condition")) + S("</h2>");
    // With no condition checks, the page ends with a sentence and has no empty table.
    if (conditions.isEmpty()) return h + S("<p>") + esc(Text(6134, "No condition checks yet.")) + S("</p>");
    h += S("<div class=\"scroll\"><table><thead><tr>") + th(Text(6118, "Date")) + th(Text(6125, "Throat")) +
         th(Text(6126, "Droppings")) + th(Text(6127, "Nose")) + th(Text(6128, "Eyes")) + th(Text(6129, "Plumage")) +
         th(Text(6130, "Total")) + S("</tr></thead><tbody>");
    // Each score and the total show one decimal, with a point or comma as taal says.
    for (const WebCondition& c : conditions)
        h += S("<tr>") + td(date(c.date)) + td(number(c.throat, 1, taal), true) +
             td(number(c.droppings, 1, taal), true) + td(number(c.nose, 1, taal), true) +
             td(number(c.eyes, 1, taal), true) + td(number(c.plumage, 1, taal), true) +
             td(number(c.total, 1, taal), true) + S("</tr>");
    return h + S("</tbody></table></div>");
}

// With no races the result is an empty string. The date and location in each heading are escaped
// together.
QString RaceList(const QVector<WebRace>& races, int taal)
{
    QString h;
    for (const WebRace& r : races) {
        h += S("<section class=\"race\"><h2>") + esc(date(r.date) + S(" ") + r.location) + S("</h2><p>") +
             esc(Text(6137, "%1 participants").arg(r.participants)) + S("</p>");
        // A race still gets its own section when none of the owner's pigeons took part.
        h += r.results.isEmpty() ? S("<p>") + esc(Text(6136, "None of your pigeons took part.")) + S("</p>")
                                 : resultTable(r.results, true, taal);
        h += S("</section>");
    }
    return h;
}

QString NotFoundContent()
{
    // One text covers both a page that does not exist and a pigeon that is not the owner's, so the
    // answer does not show which of the two it is.
    return S("<p>") + esc(Text(6116, "The page you asked for does not exist, or it is not yours.")) +
           S("</p><p><a href=\"/pigeons\">") + esc(Text(6105, "My pigeons")) + S("</a></p>");
}

QByteArray StyleSheet()
{
    // The "scroll" wrapper lets wide tables scroll sideways on a phone, and "n" right-aligns
    // numeric cells.
    return QByteArrayLiteral(
        "body{font-family:system-ui,sans-serif;margin:0;color:#222;background:#fafafa}"
        "header{background:#234;color:#fff;padding:.5em 1em}header a{color:#fff;margin-right:1em}"
        "nav{display:flex;flex-wrap:wrap;align-items:center;gap:.5em}nav form{margin:0 0 0 auto}"
        ".who{margin:.3em 0 0;font-size:.9em}main{padding:1em;max-width:60em}"
        "h1{font-size:1.4em}h2{font-size:1.15em;margin-top:1.5em}"
        ".scroll{overflow-x:auto}table{border-collapse:collapse;width:100%}"
        "th,td{border-bottom:1px solid #ccc;padding:.35em .5em;text-align:left;vertical-align:middle}"
        "td.n{text-align:right}.thumb{width:56px;height:56px;object-fit:cover;border-radius:4px}"
        ".photo{max-width:100%;width:18em;border-radius:6px}dl{display:grid;grid-template-columns:auto 1fr;gap:.2em "
        "1em}"
        "dt{font-weight:bold}dd{margin:0}.signin{display:grid;gap:.5em;max-width:20em}"
        "input,button,.button{font-size:1.1em;padding:.45em}.button{display:inline-block;background:#234;color:#fff;"
        "text-decoration:none;border-radius:4px}.error{color:#a00;font-weight:bold}\n");
}

}  // namespace avola
