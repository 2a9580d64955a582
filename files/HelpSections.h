#pragma once

#include <QList>
#include <QString>

// Help.txt cut into the sections the help window shows. Two kinds of
// heading start a section:
//   - a numbered chapter: a line "N. TITLE" with a line of dashes under it;
//   - a keyword: a line holding only the keyword in square brackets, such
//     as "[TextOut]", "[#BEGIN]", "[clRed]" or "[Mode 12]".
// What stands before the first heading is the guide's opening.
struct HelpSection {
    QString heading;  // "1. A FIRST PROGRAM", or the keyword ("TextOut")
    QString anchor;   // a name a link can point at
    QString body;     // the lines under the heading, line breaks as LF
    bool keyword = false;
};

namespace HelpSections {
// The opening's anchor, where the contents stand.
inline const QString ContentsAnchor = QStringLiteral("contents");

QList<HelpSection> Parse(const QString& guideText);

// The anchor of a keyword heading: letters, digits and "-" only, so it
// survives in a URL ("#BEGIN" gives "key-BEGIN", "Mode 12" "key-Mode-12").
QString KeywordAnchor(const QString& keyword);
// The anchor of chapter number.
QString ChapterAnchor(int number);
// The chapter that lists every key of the window.
inline constexpr int KeysChapter = 17;
}
