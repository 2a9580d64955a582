/*
 * Builds the page of drawings of a class run as one HTML text: a heading with counts, then a card
 * for each entry, in the order given or sorted by match. Page calls Card for each entry, and Card
 * lets Match, Feedback, Events and Source append their parts to the same string, each adding
 * nothing where the entry has nothing for it. Texts from the files and their runs go through
 * Escaped, and links to the run's files through Link, before they enter the markup. Those links
 * are relative, so the page has to lie in the folder that holds the pictures and event files.
 */
#include "app/ContactSheet.h"

#include "app/ClassEntry.h"
#include "app/ShownNames.h"
#include "statements/CanvasDesign.h"

#include <QUrl>
#include <algorithm>

namespace {

// Escapes double quotes as well as angle brackets and ampersands, so the result also fits an
// attribute in double quotes. It leaves single quotes alone, so attributes here have to keep to
// double ones.
QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A relative link to a file of the run: each folder and the name
// percent-encoded, the slashes between them kept.
QString Link(const QString& relative)
{
    // Split first, because toPercentEncoding would turn the slashes into %2F as well. A ? or # in
    // a name is encoded too, or it would begin a query or a fragment: a b/c#1.png becomes
    // a%20b/c%231.png.
    QStringList parts;
    for (const QString& part : relative.split(u'/'))
        parts << QString::fromUtf8(QUrl::toPercentEncoding(part));
    return Escaped(parts.join(u'/'));
}

// Only 1 takes the singular, so none reads as "0 files".
QString Plural(qint64 n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// Page fills in %1, %2 and %3: the least width of a column in pixels, then the card's height on
// screen and on paper. A percent sign with a digit right after it is a place marker to arg, so
// plain percentages must be followed by something else, as in 63%; and 100%;.
const QString Style = QStringLiteral(R"(
body { font-family: sans-serif; margin: 1em; color: #222; }
h1 { margin: 0 0 0.2em; font-size: 1.5em; }
.counts, .order { margin: 0 0 0.5em; }
.legend span { display: inline-block; width: 0.9em; height: 0.9em; vertical-align: -0.1em; border: 1px solid #999; margin: 0 0.2em 0 0.6em; }
.sheet { display: grid; grid-template-columns: repeat(auto-fill, minmax(%1px, 1fr)); gap: 0.8em; margin-top: 0.8em; }
.card { border: 1px solid #999; border-radius: 4px; padding: 0.5em; min-width: 0; background: #fff; box-sizing: border-box;
        height: %2em; overflow: hidden; display: flex; flex-direction: column; }
.card:has(details[open]) { height: auto; }
.card.error { border-color: #c33; }
.card.failed { border-color: #c33; background: #fff4f4; }
.card.model { border: 2px solid #357; background: #f3f7fb; }
.group { margin: 0; color: #777; font-size: 0.8em; overflow-wrap: anywhere; }
.card h3 { margin: 0; font-size: 1.1em; overflow-wrap: anywhere; }
.title { margin: 0; font-size: 0.95em; overflow-wrap: anywhere; }
.path { margin: 0.1em 0 0.3em; color: #666; font-size: 0.78em; overflow-wrap: anywhere; }
.pictures { display: flex; gap: 0.4em; align-items: flex-start; }
.pictures a:first-child { flex: 0 1 63%; }
.pictures a.diff { flex: 0 1 35%; }
.pictures img { display: block; width: 100%; height: auto; border: 1px solid #ccc; }
.facts, .match { margin: 0.25em 0; font-size: 0.88em; }
.match b { font-size: 1.1em; }
.bad { color: #a00; }
.failed-text { color: #a00; font-weight: bold; overflow-wrap: anywhere; margin: 0.3em 0; }
ul, ol { margin: 0.15em 0; padding-left: 1.3em; font-size: 0.85em; }
li { overflow-wrap: anywhere; }
.feedback { color: #124; }
.notes li { display: -webkit-box; -webkit-line-clamp: 2; -webkit-box-orient: vertical; overflow: hidden; }
.notes .note { color: #555; }
.style { color: #666; }
code { background: #f2f2f2; padding: 0 0.2em; }
details { margin-top: 0.3em; font-size: 0.85em; }
pre { margin: 0.3em 0 0; padding: 0.3em; background: #f7f7f7; overflow-x: auto; max-height: 30em; }
pre .n { display: inline-block; min-width: 3em; color: #888; user-select: none; }
pre .err { background: #fdd; display: inline-block; min-width: 100%; }
@media print {
  @page { size: A4; margin: 10mm; }
  body { margin: 0; font-size: 8.5pt; }
  h1 { font-size: 11pt; margin: 0; }
  .counts { margin: 0; }
  .switch { display: none; }
  .order { margin: 0; font-size: 7.5pt; }
  .sheet { grid-template-columns: 1fr 1fr; gap: 3mm; margin-top: 2mm; }
  .card { height: %3mm; break-inside: avoid; page-break-inside: avoid; }
  .card:has(details[open]) { height: %3mm; }
  .pictures img { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
  details { display: none; }
  a { color: inherit; text-decoration: none; }
}
)");

// The card's height: on screen in the page's letters, on paper so that
// three rows of two fill an A4 page (277 mm within the margins) with the
// page's heading above the first three.
constexpr double ScreenHeightEm = 29;
// Three rows of 84 mm with two gaps of 3 mm take 258 mm, which leaves 19 mm of the 277 for the
// heading and the space under it. A greater height, a wider gap or larger print in the heading has
// to fit in that rest.
constexpr double PrintHeightMm = 84;

QString Counts(const QList<ClassEntry>& entries, const ContactSheet::Layout& layout)
{
    qint64 files = 0, withErrors = 0, notRun = 0, timedOut = 0, empty = 0;
    for (const ClassEntry& e : entries) {
        if (e.file.model)
            continue;
        ++files;
        // The counts overlap: an entry that timed out and whose run had errors is added both here
        // and to timedOut, so they need not add up to files. The model is in none of them.
        withErrors += e.run && e.run->errorCount > 0;
        notRun += e.status == ClassEntry::NotRun;
        timedOut += e.status == ClassEntry::TimedOut;
        empty += e.status == ClassEntry::Empty;
    }
    QString line = Plural(files, "file", "files") + QStringLiteral(" &middot; ") +
                   Plural(withErrors, "with errors", "with errors") + QStringLiteral(" &middot; ") +
                   QStringLiteral("%1 not run").arg(notRun);
    // Time-outs and empty files are named only when there are some, while the two counts before
    // them are shown even at 0.
    if (timedOut > 0)
        line += QStringLiteral(" &middot; %1 timed out").arg(timedOut);
    if (empty > 0)
        line += QStringLiteral(" &middot; %1 empty").arg(empty);
    if (layout.stopped)
        line += QStringLiteral(" &middot; <span class=\"bad\">the class run was stopped before its end</span>");
    return line;
}

QString Pauses(qint64 ms)
{
    // Six significant digits without trailing zeros: 1500 ms reads 1.5, 2000 ms reads 2, and
    // 1234567 ms is rounded to 1234.57.
    return QStringLiteral("pauses %1 s in all").arg(QString::number(double(ms) / 1000.0, 'g', 6));
}

void Source(QString& card, const ClassEntry& e)
{
    if (!e.program)
        return;
    const ProgramFacts& p = *e.program;
    QList<int> errorLines;
    // Without run facts the list stays empty and the source is shown with no line marked.
    if (e.run)
        for (const RunFacts::Error& error : e.run->errors)
            errorLines << error.line;
    // The heading counts the whole file, not just the lines kept: 400 kept and 50 more read as 450
    // lines.
    card += QStringLiteral("<details><summary>Source, %1</summary><pre>")
                .arg(Plural(p.lines.size() + p.moreLines, "line", "lines"));
    for (qsizetype i = 0; i < p.lines.size(); ++i) {
        const int n = int(i + 1);
        const bool bad = errorLines.contains(n);
        // All four values go in with one arg call, which does not look again at what it has put
        // in. With one call after another, a source line that holds %4 itself would have it
        // replaced.
        card += QStringLiteral("%1<span class=\"n\">%2</span>%3%4\n")
                    .arg(bad ? QStringLiteral("<span class=\"err\">") : QString(), QString::number(n),
                         Escaped(p.lines[i]), bad ? QStringLiteral("</span>") : QString());
    }
    if (p.moreLines > 0)
        card += QStringLiteral("&hellip; and %1 more\n").arg(Plural(p.moreLines, "line", "lines"));
    card += QStringLiteral("</pre></details>\n");
}

// "2 information boxes, 1 stop box", or the count alone when not every
// box is kept.
QString BoxesFact(const RunFacts& r)
{
    // Counts by kind made from only some of the boxes would be too low, so then the total stands
    // alone.
    if (r.boxes == 0 || r.boxes > r.firstBoxes.size())
        return Plural(r.boxes, "box", "boxes");
    QStringList names;
    QList<qint64> counts;
    for (const RunFacts::Box& box : r.firstBoxes) {
        const QString name = ShownNames::Box(box.style);
        // names and counts go in step, index by index, and a kind takes its place when it first
        // appears. Boxes of the kinds A, B, A give the counts 2 and 1.
        const qsizetype at = names.indexOf(name);
        if (at < 0) {
            names << name;
            counts << 1;
        } else {
            ++counts[at];
        }
    }
    QStringList parts;
    // The plural cuts the last three letters and adds "boxes", so every name from ShownNames::Box
    // has to end in "box": "stop box" becomes "stop boxes".
    for (qsizetype i = 0; i < names.size(); ++i)
        parts << QStringLiteral("%1 %2").arg(counts[i]).arg(counts[i] == 1 ? names[i] : names[i].chopped(3) + QStringLiteral("boxes"));
    return parts.join(QStringLiteral(", "));
}

void Events(QString& card, const ClassEntry& e)
{
    // The checker's notes are listed further down, so an entry without run facts shows no notes
    // either.
    if (!e.run)
        return;
    const RunFacts& r = *e.run;
    QStringList facts;
    facts << (r.errorCount == 0 ? QStringLiteral("no errors")
                                : QStringLiteral("<span class=\"bad\">%1</span>").arg(Plural(r.errorCount, "error", "errors")));
    if (e.noteCount > 0)
        facts << Plural(e.noteCount, "note", "notes");
    facts << BoxesFact(r) << Plural(r.beeps, "beep", "beeps") << Pauses(r.pauseMs);
    card += QStringLiteral("<p class=\"facts\">%1</p>\n").arg(facts.join(QStringLiteral(" &middot; ")));

    // The errors and the checker's notes in line order (an error without a
    // line first), as many as the card holds.
    QList<std::pair<int, QString>> items;
    for (const RunFacts::Error& error : r.errors) {
        // The source line is quoted after the error's text only where the program can give it;
        // otherwise the text stands alone.
        const std::optional<QString> text = e.program ? e.program->Line(error.line) : std::nullopt;
        items.append({error.line, QStringLiteral("<li class=\"bad\">%1%2</li>\n")
                                      .arg(Escaped(error.text), text ? QStringLiteral(": <code>%1</code>").arg(Escaped(*text)) : QString())});
    }
    for (const Finding& note : e.notes)
        items.append({note.line, QStringLiteral("<li class=\"note\">Line %1: %2</li>\n").arg(note.line).arg(Escaped(note.text))});
    // The sort is stable and the errors were appended first, so on the same line an error stands
    // above a note.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // This counts what was found, which may be more than items holds, as a run can count more
    // errors than it keeps. The loop below is therefore bounded by items.size() too.
    const qint64 all = r.errorCount + e.noteCount;
    if (!items.isEmpty()) {
        card += QStringLiteral("<ul class=\"notes\">\n");
        // When there are too many, one row is given up for the "and more" line, so the list keeps
        // within ShownNotes rows. With a limit of 5 and 8 found, 4 are shown and the last row says
        // "and 4 more".
        const qsizetype shown = all > ContactSheet::ShownNotes ? ContactSheet::ShownNotes - 1 : all;
        for (qsizetype i = 0; i < shown && i < items.size(); ++i)
            card += items[i].second;
        if (all > shown)
            card += QStringLiteral("<li>and %1 more</li>\n").arg(all - shown);
        card += QStringLiteral("</ul>\n");
    }
    if (!r.firstBoxes.isEmpty()) {
        card += QStringLiteral("<details class=\"boxes\"><summary>%1</summary><ol>\n").arg(Plural(r.boxes, "box", "boxes"));
        for (const RunFacts::Box& box : r.firstBoxes)
            card += QStringLiteral("<li><span class=\"style\">%1</span> %2%3</li>\n")
                        .arg(ShownNames::Box(box.style),
                             box.title.isEmpty() ? QString() : QStringLiteral("<b>%1</b>: ").arg(Escaped(box.title)),
                             Escaped(box.text));
        // Of 30 boxes with 20 kept, the list ends in "and 10 more".
        if (r.boxes > r.firstBoxes.size())
            card += QStringLiteral("<li>and %1 more</li>\n").arg(r.boxes - r.firstBoxes.size());
        card += QStringLiteral("</ol></details>\n");
    }
}

void Match(QString& card, const ClassEntry& e)
{
    if (!e.match)
        return;
    const DrawingMatch& m = *e.match;
    QStringList parts;
    parts << QStringLiteral("<b>%1 %</b> match").arg(m.Shown());
    if (m.colourPercent) {
        // The colours are named only below 90 % and when the match has a pair to name. The number
        // itself is compared, not its shown form. The pair is printed second for first: with red
        // first and blue second it reads "blue for red".
        const bool wrong = *m.colourPercent < 90 && m.wrongColour;
        parts << (wrong ? QStringLiteral("<span class=\"bad\">colour %1 %: %2 for %3</span>")
                              .arg(m.ColourShown(), ShownNames::Colour(m.wrongColour->second), ShownNames::Colour(m.wrongColour->first))
                        : QStringLiteral("colour %1 %").arg(m.ColourShown()));
    }
    // Three cases: unset means there is nothing to say about the boxes, and only a set false is
    // shown as bad.
    if (e.boxesAsModel)
        parts << (*e.boxesAsModel ? QStringLiteral("the model's boxes")
                                  : QStringLiteral("<span class=\"bad\">not the model's boxes</span>"));
    if (!m.sameBackground)
        parts << QStringLiteral("<span class=\"bad\">background %1, the model's %2</span>")
                     .arg(ShownNames::Colour(m.pupilBackground), ShownNames::Colour(m.modelBackground));
    card += QStringLiteral("<p class=\"match\">%1</p>\n").arg(parts.join(QStringLiteral(" &middot; ")));
}

void Feedback(QString& card, const ClassEntry& e)
{
    if (e.feedback.isEmpty())
        return;
    const qsizetype all = e.feedback.size();
    // The same rule as for the notes in Events. As the list is cut only when it is over the limit,
    // at least two are left for the last row: 6 with a limit of 5 give 4 and "and 2 more".
    const qsizetype shown = all > ContactSheet::ShownFeedback ? ContactSheet::ShownFeedback - 1 : all;
    card += QStringLiteral("<ul class=\"feedback\">\n");
    for (qsizetype i = 0; i < shown; ++i)
        card += QStringLiteral("<li>%1</li>\n").arg(Escaped(e.feedback[i]));
    if (all > shown)
        card += QStringLiteral("<li>and %1 more</li>\n").arg(all - shown);
    card += QStringLiteral("</ul>\n");
}

// The pupil's name: the folder the file is in, or the file's own name at
// the class's top level.
QString PupilName(const ClassEntry& e)
{
    // The last part of the group is the folder nearest the file: 3b/amira gives amira.
    if (!e.file.group.isEmpty())
        return e.file.group.section(u'/', -1);
    QString name = e.file.path.section(u'/', -1);
    // The ending goes in either case of letters, so house.QZ gives house; a name with another
    // ending stays whole.
    if (name.endsWith(QStringLiteral(".qz"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

QString Card(const ClassEntry& e, const ContactSheet::Layout& layout)
{
    const bool failed = e.status == ClassEntry::NotRun || e.status == ClassEntry::TimedOut || e.status == ClassEntry::Empty;
    // The first case that holds wins: the model keeps its own look even if its run failed, and a
    // run that timed out with errors shows as failed, not as error. Each text begins with a space,
    // as it is added to the class name "card", and has its rule in Style.
    const QString kind = e.file.model ? QStringLiteral(" model")
                       : failed       ? QStringLiteral(" failed")
                       : e.run && e.run->errorCount > 0 ? QStringLiteral(" error")
                                                        : QString();
    QString card = QStringLiteral("<article class=\"card%1\" id=\"%2\">\n").arg(kind, Escaped(e.file.name));
    card += QStringLiteral("<p class=\"group\">%1</p>\n")
                .arg(e.file.model ? QStringLiteral("what the class is marked against")
                     : e.file.group.isEmpty() ? QStringLiteral("the class's own folder")
                                              : Escaped(e.file.group));
    card += QStringLiteral("<h3>%1</h3>\n").arg(e.file.model ? QStringLiteral("The model") : Escaped(PupilName(e)));
    card += QStringLiteral("<p class=\"title\">%1</p>\n").arg(Escaped(e.Title()));
    card += QStringLiteral("<p class=\"path\">%1").arg(Escaped(e.file.path));
    if (e.events)
        card += QStringLiteral(" &middot; <a href=\"%1\">events</a>").arg(Link(e.file.name + ".jsonl"));
    card += QStringLiteral("</p>\n");
    Match(card, e);
    if (e.picture) {
        // Style sets the shown width to that of its box; these attributes still give the browser
        // the picture's proportions, so it can keep the room before the picture is loaded.
        const int w = CanvasDesign::PixelWidth * layout.scale, h = CanvasDesign::PixelHeight * layout.scale;
        // One arg call for all four here as well: a ? in the file's name comes out of Link as %3F,
        // and a later call for the height would take its %3 for a place marker.
        card += QStringLiteral("<div class=\"pictures\"><a href=\"%1\"><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"The drawing of %4\"></a>")
                    .arg(Link(e.file.name + ".png"), QString::number(w), QString::number(h), Escaped(e.file.path));
        // The difference stands only beside a drawing, and its size is given unscaled, unlike the
        // drawing's.
        if (e.difference)
            card += QStringLiteral("<a class=\"diff\" href=\"%1\"><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"What differs from the model\" "
                                   "title=\"blue: only yours; orange: only the model's; grey: both; purple: both, another colour\"></a>")
                        .arg(Link(e.file.name + ClassNames::DiffEnding + ".png"), QString::number(CanvasDesign::PixelWidth),
                             QString::number(CanvasDesign::PixelHeight));
        card += QStringLiteral("</div>\n");
    }
    // For a file not run and for an empty one the reason is in failure; for a time-out it is put
    // together here, and depends on whether a picture was left. A limit of 2500 ms reads as 2.5 s.
    if (e.status == ClassEntry::NotRun)
        card += QStringLiteral("<p class=\"failed-text\">Not run: %1</p>\n").arg(Escaped(e.failure));
    else if (e.status == ClassEntry::Empty)
        card += QStringLiteral("<p class=\"failed-text\">%1</p>\n").arg(Escaped(e.failure));
    else if (e.status == ClassEntry::TimedOut)
        card += QStringLiteral("<p class=\"failed-text\">Timed out after %1 s; %2</p>\n")
                    .arg(QString::number(layout.timeoutMs / 1000.0),
                         e.picture ? QStringLiteral("the drawing is what it had drawn by then.")
                                   : QStringLiteral("its run ended before it could write its drawing."));
    Feedback(card, e);
    Events(card, e);
    Source(card, e);
    card += QStringLiteral("</article>\n");
    return card;
}

QString Legend()
{
    const auto swatch = [](QRgb colour, const char* text) {
        // The mask drops the alpha byte, and the zeros in front keep six digits: pure blue gives
        // 0000ff, where ff alone would not be a colour in CSS.
        return QStringLiteral("<span style=\"background: #%1\"></span>%2")
            .arg(colour & 0xffffff, 6, 16, QChar(u'0'))
            .arg(QLatin1String(text));
    };
    // The title of the difference picture in Card names these colours in words, so a change to one
    // of the constants needs a change there too.
    return QStringLiteral("<span class=\"legend\">The small picture:%1%2%3%4</span>")
        .arg(swatch(DrawingMatch::OnlyPupil, "only the pupil's"), swatch(DrawingMatch::OnlyModel, "only the model's"),
             swatch(DrawingMatch::Both, "both"), swatch(DrawingMatch::OtherColour, "both, in another colour"));
}

} // namespace

QByteArray ContactSheet::Page(const QList<ClassEntry>& entries, const Layout& layout)
{
    // The model is looked for only in first place and only in a marked run. Without it the page
    // has no legend and no link to the other order.
    const ClassEntry* model = layout.marked && !entries.isEmpty() && entries.front().file.model ? &entries.front() : nullptr;
    // The inner arg calls fill Style's own markers before it goes into the page. A column is at
    // least half the scaled drawing's width plus 180 px: a scaled width of 640 gives 500.
    QString page = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                                  "<title>Drawings%1</title>\n<style>%2</style>\n</head>\n<body>\n<h1>Drawings%1</h1>\n")
                       .arg(layout.byMatch ? QStringLiteral(" by match") : QString(),
                            Style.arg(CanvasDesign::PixelWidth * layout.scale / 2 + 180)
                                .arg(ScreenHeightEm)
                                .arg(PrintHeightMm));
    page += QStringLiteral("<p class=\"counts\">%1</p>\n").arg(Counts(entries, layout));
    // Each order links to the other by a fixed name, so the two pages have to be saved as
    // index.html and by-match.html in the same folder.
    if (model)
        page += QStringLiteral("<p class=\"order\">Marked against %1<span class=\"switch\"> &middot; %2</span> &middot; %3</p>\n")
                    .arg(Escaped(model->file.path),
                         layout.byMatch ? QStringLiteral("<a href=\"index.html\">in name order</a>")
                                        : QStringLiteral("<a href=\"by-match.html\">sorted by match</a>"),
                         Legend());

    // Pointers are sorted, so the caller's entries are neither copied nor moved; they have to stay
    // in place until the cards are made.
    QList<const ClassEntry*> cards;
    for (const ClassEntry& e : entries)
        cards << &e;
    if (layout.byMatch)
        std::stable_sort(cards.begin(), cards.end(), [](const ClassEntry* a, const ClassEntry* b) {
            // Where just one of the two is the model it goes first, whatever the percentages are.
            if (a->file.model != b->file.model)
                return a->file.model;
            // An entry without a match counts as -1, which puts it below a match of 0 %. The sort
            // is stable, so equal matches keep the order of entries.
            const double ma = a->match ? a->match->percent : -1, mb = b->match ? b->match->percent : -1;
            return ma > mb;
        });
    page += QStringLiteral("<div class=\"sheet\">\n");
    for (const ClassEntry* e : cards)
        page += Card(*e, layout);
    page += QStringLiteral("</div>\n</body>\n</html>\n");
    return page.toUtf8();
}
