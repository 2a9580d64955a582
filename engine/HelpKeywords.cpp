/*
 * Picks the guide heading for the caret's place in a line. Three scans, for table keywords, colour
 * names and Mode numbers, append their hits to one list, and At then chooses one by its span. The
 * order of the scans matters, since the hit added first wins a tie.
 */
#include "engine/HelpKeywords.h"

#include "statements/AttributeTables.h"

#include <QRegularExpression>

namespace {
// A word of the line that names a section: [start, end) in the line.
struct Hit {
    qsizetype start;
    qsizetype end;
    QString heading;
};

void AddKeywordHits(const QString& line, const QStringList& keywordTable, QList<Hit>& hits)
{
    // Searching on from at + 1 finds repeats too, so the caret can stand on a second occurrence.
    for (const QString& keyword : keywordTable)
        for (qsizetype at = line.indexOf(keyword); at >= 0; at = line.indexOf(keyword, at + 1))
            hits.append({at, at + keyword.size(), keyword});
}

void AddColourHits(const QString& line, QList<Hit>& hits)
{
    // Whole runs of letters are compared, so a colour name inside a longer run is no hit.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const auto match = it.next();
        for (const QString& name : HelpKeywords::ColourNames())
            if (match.captured().compare(name, Qt::CaseInsensitive) == 0)
                hits.append({match.capturedStart(), match.capturedEnd(), name});
    }
}

void AddModeHits(const QString& line, QList<Hit>& hits)
{
    if (!line.contains(QStringLiteral("Mode")))
        return;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(line); it.hasNext();) {
        const auto match = it.next();
        const int value = match.captured().toInt();
        if (HelpKeywords::ModeNumbers().contains(value))
            hits.append({match.capturedStart(), match.capturedEnd(), HelpKeywords::ModeHeading(value)});
    }
}
}

// "CLDESKTOP", as the statements compare it, is "clDesktop" in the guide.
const QStringList& HelpKeywords::ColourNames()
{
    static const QStringList names = [] {
        QStringList spelt;
        // Each table name must have at least three characters: at(2) takes the third as it stands.
        for (const QString& upper : AttributeTables::ColourNames())
            spelt.append(QStringLiteral("cl") + upper.at(2) + upper.mid(3).toLower());
        return spelt;
    }();
    return names;
}

const QList<int>& HelpKeywords::ModeNumbers()
{
    static const QList<int> numbers = AttributeTables::ModeNumbers();
    return numbers;
}

QString HelpKeywords::ModeHeading(int mode)
{
    return QStringLiteral("Mode %1").arg(mode);
}

QString HelpKeywords::At(const QString& line, int column, const QStringList& keywordTable)
{
    QList<Hit> hits;
    AddKeywordHits(line, keywordTable, hits);
    AddColourHits(line, hits);
    AddModeHits(line, hits);
    const Hit* inside = nullptr;  // the caret stands on it
    const Hit* before = nullptr;  // the nearest that ends at or before the caret
    // The list is complete by now, so pointers into it stay valid. In "Mode(12);", with 12
    // supported, column 5 lies in [5, 7) and gives "Mode 12"; column 7 lies in no hit, and the 12,
    // ending at 7, beats "Mode", ending at 4.
    for (const Hit& hit : hits) {
        if (hit.start <= column && column < hit.end) {
            if (!inside)
                inside = &hit;
        } else if (hit.end <= column && (!before || hit.end > before->end)) {
            before = &hit;
        }
    }
    const Hit* chosen = inside ? inside : before;
    return chosen ? chosen->heading : QString();
}
