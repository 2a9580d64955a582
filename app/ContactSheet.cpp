/*
 * Builds the HTML page of a class run as one growing string, turned into UTF-8 at the end. Page
 * writes the head, the counts and the order line, sorts pointers to the entries if asked, and
 * opens a new section whenever the group changes. Card makes one entry's article and hands its
 * string to Match, Events and Source, each of which appends its part or nothing when its facts are
 * absent. Text from programs and file names goes through Escaped, and file links through Link,
 * before it enters the markup. Nothing is kept between calls.
 */
#include "app/ContactSheet.h"

#include "app/ClassEntry.h"
#include "statements/CanvasDesign.h"

#include <QUrl>
#include <algorithm>

namespace {

// Also turns double quotes into entities, so the result can stand inside a double-quoted attribute
// such as id or alt as well as between tags.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A relative link to a file of the run: each folder and the name
// percent-encoded, the slashes between them kept.
QString Link(const QString& relative)
{
    // For example, "a b/c#1.png" becomes "a%20b/c%231.png". Unencoded, the # would start a
    // fragment and the link would miss the file; encoding the whole text at once would turn the
    // slashes into %2F.
    QStringList parts;
    for (const QString& part : relative.split(u'/'))
        parts << QString::fromUtf8(QUrl::toPercentEncoding(part));
    return Escaped(parts.join(u'/'));
}

// Only 1 takes the singular, so 0 reads "0 files". Both words go in unescaped and must be plain
// literals.
QString Plural(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The alpha byte is masked off and the rest padded to six digits: 0xff0000ff gives "#0000ff",
// where unpadded it would be "#ff", which is no CSS colour.
QString Colour(QRgb rgb)
{
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QChar(u'0'));
}

// Page fills in %1, the least width of a column. A percent sign followed by a digit anywhere else
// in this text would be taken for a place marker too. In print the sections and sheets become
// inline, so that cards of different groups flow on together. A4 less its margins leaves 190 by
// 277 mm: two cards of half the width, less 1 mm each with their margins, fit side by side, and
// three rows of 84 + 3 mm take 261 mm.
const QString Style = QStringLiteral(R"(
body { font-family: sans-serif; margin: 1em; color: #222; }
h1 { margin: 0 0 0.2em; font-size: 1.5em; }
.counts { margin: 0 0 1em; }
h2 { font-size: 1.15em; margin: 1.2em 0 0.4em; border-bottom: 1px solid #bbb; }
.sheet { display: grid; grid-template-columns: repeat(auto-fill, minmax(%1px, 1fr)); gap: 0.8em; }
.card { border: 1px solid #999; border-radius: 4px; padding: 0.5em; min-width: 0; background: #fff; }
.card.error { border-color: #c33; }
.card.failed { border-color: #c33; background: #fff4f4; }
.card.model { border: 2px solid #357; background: #f3f7fb; }
.card h3 { margin: 0; font-size: 1.05em; overflow-wrap: anywhere; }
.path { margin: 0.1em 0 0.4em; color: #555; font-size: 0.85em; overflow-wrap: anywhere; }
.card img { display: block; max-width: 100%; height: auto; image-rendering: pixelated; border: 1px solid #ccc; }
.facts, .match { margin: 0.35em 0; font-size: 0.9em; }
.match b { font-size: 1.1em; }
.bad { color: #a00; }
.failed-text { color: #a00; font-weight: bold; overflow-wrap: anywhere; }
ol, ul { margin: 0.2em 0; padding-left: 1.6em; font-size: 0.88em; }
li { overflow-wrap: anywhere; }
.style { color: #666; font-size: 0.9em; }
code { background: #f2f2f2; padding: 0 0.2em; }
details { margin-top: 0.3em; font-size: 0.85em; }
pre { margin: 0.3em 0 0; padding: 0.3em; background: #f7f7f7; overflow-x: auto; max-height: 30em; }
pre .n { display: inline-block; min-width: 3em; color: #888; user-select: none; }
pre .err { background: #fdd; display: inline-block; min-width: 100%; }
@media print {
  @page { size: A4; margin: 10mm; }
  body { margin: 0; font-size: 9pt; }
  h1 { font-size: 12pt; }
  .counts { margin-bottom: 2mm; }
  h2, .order { display: none; }
  section, .sheet { display: inline; }
  .card { display: inline-block; box-sizing: border-box; width: calc(50% - 3mm); height: 84mm; margin: 0 1mm 3mm;
          vertical-align: top; overflow: hidden; break-inside: avoid; page-break-inside: avoid; }
  .card img { width: 100%; }
  details { display: none; }
  a { color: inherit; text-decoration: none; }
}
)");

QString Counts(const QList<ClassEntry>& entries, const ContactSheet::Layout& layout)
{
    // The model is left out of every figure. The figures can overlap: a file that timed out after
    // an error counts both as with errors and as timed out.
    qint64 files = 0, withErrors = 0, notRun = 0, timedOut = 0;
    for (const ClassEntry& e : entries) {
        if (e.file.model)
            continue;
        ++files;
        withErrors += e.run && e.run->errorCount > 0;
        notRun += e.status == ClassEntry::NotRun;
        timedOut += e.status == ClassEntry::TimedOut;
    }
    // The same words serve for one and many here, since "1 with errors" reads as well as "2 with
    // errors".
    QString line = Plural(files, "file", "files") + QStringLiteral(" &middot; ") +
                   Plural(withErrors, "with errors", "with errors") + QStringLiteral(" &middot; ") +
                   QStringLiteral("%1 not run").arg(notRun);
    if (timedOut > 0)
        line += QStringLiteral(" &middot; %1 timed out").arg(timedOut);
    if (layout.stopped)
        line += QStringLiteral(" &middot; <span class=\"bad\">the class run was stopped before its end</span>");
    return line;
}

QString Pauses(qint64 ms)
{
    // The g format drops trailing zeros and keeps six significant digits: 1500 ms shows as 1.5,
    // 2000 as 2, and 1234567 as 1234.57.
    return QStringLiteral("pauses %1 s in all").arg(QString::number(double(ms) / 1000.0, 'g', 6));
}

void Source(QString& card, const ClassEntry& e)
{
    if (!e.program)
        return;
    const ProgramFacts& p = *e.program;
    // Gathered from the run, if there is one, so that the loop below can mark the lines where
    // errors arose. Without a run the source is still shown, with no line marked.
    QList<int> errorLines;
    if (e.run)
        for (const RunFacts::Error& error : e.run->errors)
            errorLines << error.line;
    // The heading counts the whole source, the lines kept and those beyond them; with 500 kept and
    // 20 more it says 520 lines.
    card += QStringLiteral("<details><summary>Source, %1</summary><pre>")
                .arg(Plural(p.lines.size() + p.moreLines, "line", "lines"));
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        // Error lines count from 1 and the list from 0, so the number is shifted before it is
        // looked up and shown.
        const int n = int(i + 1);
        const bool bad = errorLines.contains(n);
        // The four texts go in with one call of arg, which fills all markers in a single pass.
        // Chained calls would replace a "%3" that stands in the program's own source line.
        card += QStringLiteral("%1<span class=\"n\">%2</span>%3%4\n")
                    .arg(bad ? QStringLiteral("<span class=\"err\">") : QString(), QString::number(n),
                         Escaped(p.lines[i]), bad ? QStringLiteral("</span>") : QString());
    }
    if (p.moreLines > 0)
        card += QStringLiteral("&hellip; and %1 more\n").arg(Plural(p.moreLines, "line", "lines"));
    card += QStringLiteral("</pre></details>\n");
}

void Events(QString& card, const ClassEntry& e)
{
    if (!e.run)
        return;
    const RunFacts& r = *e.run;
    QStringList facts;
    facts << (r.errorCount == 0 ? QStringLiteral("no errors")
                                : QStringLiteral("<span class=\"bad\">%1</span>").arg(Plural(r.errorCount, "error", "errors")));
    facts << Plural(r.boxes, "box", "boxes") << Plural(r.beeps, "beep", "beeps") << Pauses(r.pauseMs);
    card += QStringLiteral("<p class=\"facts\">%1</p>\n").arg(facts.join(QStringLiteral(" &middot; ")));
    if (!r.errors.isEmpty()) {
        card += QStringLiteral("<ul class=\"errors bad\">\n");
        // The list stops at ShownBoxes, and the closing item counts what errorCount has beyond
        // that same bound. Change one and the other must follow.
        for (qsizetype i = 0; i < r.errors.size() && i < RunFacts::ShownBoxes; ++i) {
            const RunFacts::Error& error = r.errors[i];
            // Without a program, or when it gives no text for that line, the item shows the
            // error's message alone.
            const std::optional<QString> text = e.program ? e.program->Line(error.line) : std::nullopt;
            card += QStringLiteral("<li>%1%2</li>\n")
                        .arg(Escaped(error.text), text ? QStringLiteral(": <code>%1</code>").arg(Escaped(*text)) : QString());
        }
        if (r.errorCount > RunFacts::ShownBoxes)
            card += QStringLiteral("<li>and %1 more</li>\n").arg(r.errorCount - RunFacts::ShownBoxes);
        card += QStringLiteral("</ul>\n");
    }
    if (!r.firstBoxes.isEmpty()) {
        card += QStringLiteral("<ol class=\"boxes\">\n");
        for (const RunFacts::Box& box : r.firstBoxes)
            card += QStringLiteral("<li><span class=\"style\">style %1</span> %2%3</li>\n")
                        .arg(QString::number(box.style),
                             box.title.isEmpty() ? QString() : QStringLiteral("<b>%1</b>: ").arg(Escaped(box.title)),
                             Escaped(box.text));
        card += QStringLiteral("</ol>\n");
        // The rest is counted from the boxes really listed: 30 boxes with 20 listed give "and 10
        // more". A run that kept no boxes shows neither list nor remainder, only the count among
        // the facts above.
        if (r.boxes > r.firstBoxes.size())
            card += QStringLiteral("<p class=\"facts\">and %1 more</p>\n").arg(r.boxes - r.firstBoxes.size());
    }
}

void Match(QString& card, const ClassEntry& e, const ClassEntry* model)
{
    if (!e.match)
        return;
    QStringList parts;
    parts << QStringLiteral("<b>%1 %</b> match").arg(e.match->Shown());
    if (e.boxesAsModel)
        parts << (*e.boxesAsModel ? QStringLiteral("the model's boxes")
                                  : QStringLiteral("<span class=\"bad\">not the model's boxes</span>"));
    // The colours can only be named when both programs' facts are there; otherwise the note is
    // left out, even though the backgrounds differ.
    if (!e.match->sameBackground && e.program && model && model->program)
        parts << QStringLiteral("<span class=\"bad\">background %1, the model's %2</span>")
                     .arg(Colour(e.program->background), Colour(model->program->background));
    // The link is put together from the file's name and DiffEnding, so the difference picture has
    // to be stored under exactly that name beside the page.
    if (e.difference)
        parts << QStringLiteral("<a href=\"%1\">difference</a>").arg(Link(e.file.name + ClassNames::DiffEnding + ".png"));
    card += QStringLiteral("<p class=\"match\">%1</p>\n").arg(parts.join(QStringLiteral(" &middot; ")));
}

QString Card(const ClassEntry& e, const ContactSheet::Layout& layout, const ClassEntry* model)
{
    const bool failed = e.status == ClassEntry::NotRun || e.status == ClassEntry::TimedOut;
    // The first case that fits wins. A model that failed keeps the model's look, and a file that
    // timed out after errors shows as failed rather than as one with errors.
    const QString kind = e.file.model ? QStringLiteral(" model")
                       : failed       ? QStringLiteral(" failed")
                       : e.run && e.run->errorCount > 0 ? QStringLiteral(" error")
                                                        : QString();
    QString card = QStringLiteral("<article class=\"card%1\" id=\"%2\">\n<h3>%3%4</h3>\n")
                       .arg(kind, Escaped(e.file.name), e.file.model ? QStringLiteral("The model: ") : QString(),
                            Escaped(e.Title()));
    card += QStringLiteral("<p class=\"path\">%1").arg(Escaped(e.file.path));
    if (e.events)
        card += QStringLiteral(" &middot; <a href=\"%1\">events</a>").arg(Link(e.file.name + ".jsonl"));
    card += QStringLiteral("</p>\n");
    Match(card, e, model);
    if (e.picture) {
        // The size is written into the tag so that the browser can lay out the page before the
        // picture is loaded. It is right only if the picture was drawn at layout.scale.
        const int w = CanvasDesign::PixelWidth * layout.scale, h = CanvasDesign::PixelHeight * layout.scale;
        // The link may hold sequences such as "%20" and the path any percent sign, so all four
        // values go in with one call, whose single pass leaves them alone. The link itself is used
        // twice.
        card += QStringLiteral("<a href=\"%1\"><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"The drawing of %4\"></a>\n")
                    .arg(Link(e.file.name + ".png"), QString::number(w), QString::number(h), Escaped(e.file.path));
    }
    if (e.status == ClassEntry::NotRun)
        card += QStringLiteral("<p class=\"failed-text\">Not run: %1</p>\n").arg(Escaped(e.failure));
    else if (e.status == ClassEntry::TimedOut)
        card += QStringLiteral("<p class=\"failed-text\">Timed out after %1 s; %2</p>\n")
                    .arg(QString::number(layout.timeoutMs / 1000.0),
                         e.picture ? QStringLiteral("the drawing is what it had drawn by then.")
                                   : QStringLiteral("its run ended before it could write its drawing."));
    Events(card, e);
    Source(card, e);
    card += QStringLiteral("</article>\n");
    return card;
}

} // namespace

QByteArray ContactSheet::Page(const QList<ClassEntry>& entries, const Layout& layout)
{
    // Only the first entry is looked at, so the caller must put the model there. Without it, or
    // when the run is not marked, the page has no order line and no background notes.
    const ClassEntry* model = layout.marked && !entries.isEmpty() && entries.front().file.model ? &entries.front() : nullptr;
    // Both values go in with one call: the heading marker appears twice, and the style text is
    // full of percent signs. A column is at least 20 pixels wider than the picture at this scale.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>Drawings%1</title>\n<style>%2</style>\n</head>\n<body>\n<h1>Drawings%1</h1>\n")
                       .arg(layout.byMatch ? QStringLiteral(" by match") : QString(),
                            Style.arg(CanvasDesign::PixelWidth * layout.scale + 20));
    page += QStringLiteral("<p class=\"counts\">%1</p>\n").arg(Counts(entries, layout));
    if (model)
        page += QStringLiteral("<p class=\"order\">Marked against %1 &middot; %2</p>\n")
                    .arg(Escaped(model->file.path),
                         layout.byMatch ? QStringLiteral("<a href=\"index.html\">in name order</a>")
                                        : QStringLiteral("<a href=\"by-match.html\">sorted by match</a>"));

    // Pointers are sorted instead of the entries, which stay where they are. That also keeps the
    // model pointer taken above valid.
    QList<const ClassEntry*> cards;
    for (const ClassEntry& e : entries)
        cards << &e;
    // Stable, so files with equal matches keep the order they came in.
    if (layout.byMatch)
        std::stable_sort(cards.begin(), cards.end(), [](const ClassEntry* a, const ClassEntry* b) {
            if (a->file.model != b->file.model)
                return a->file.model;
            // A file without a match counts as -1 and comes after one that matched 0 %.
            const double ma = a->match ? a->match->percent : -1, mb = b->match ? b->match->percent : -1;
            return ma > mb;
        });
    // Empty until the first section is opened, which keeps "no section yet" apart from a section
    // whose group has no name.
    std::optional<QString> group;
    for (const ClassEntry* e : cards) {
        const QString cardGroup = layout.byMatch || e->file.model ? QString() : e->file.group;
        // Only neighbours are compared, so entries of one group must come together or its heading
        // is repeated. For groups "", "", "a" the first card opens a section without a heading,
        // the second joins it, and the third closes it and opens one headed "a".
        if (!group || *group != cardGroup) {
            if (group)
                page += QStringLiteral("</div>\n</section>\n");
            page += QStringLiteral("<section>\n");
            if (!cardGroup.isEmpty())
                page += QStringLiteral("<h2>%1</h2>\n").arg(Escaped(cardGroup));
            page += QStringLiteral("<div class=\"sheet\">\n");
            group = cardGroup;
        }
        page += Card(*e, layout, model);
    }
    // Closes the last section. With no entries none was opened, and there is nothing to close.
    if (group)
        page += QStringLiteral("</div>\n</section>\n");
    page += QStringLiteral("</body>\n</html>\n");
    return page.toUtf8();
}
