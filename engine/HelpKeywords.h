#pragma once

#include <QString>
#include <QStringList>

// The words the guide has a section for, and which of them the caret is on.
namespace HelpKeywords {
// The colour names as the guide spells them, from the statements' colour
// table; the language takes them in any letter case.
const QStringList& ColourNames();
// The Mode numbers the statements support, from their table.
const QList<int>& ModeNumbers();

// The guide's heading for a Mode number: "Mode 12".
QString ModeHeading(int mode);

// The heading of the keyword under or just before column (0 for before the
// first character) of line: a keyword of keywordTable ("#BEGIN" and "END."
// included, letter case exact), a colour name (any case), or "Mode N" when
// the caret is on a supported number of a line holding "Mode". Of several,
// the one the caret touches, else the nearest that ends before it. Empty
// when there is none (a blank line, or only words before the first keyword).
QString At(const QString& line, int column, const QStringList& keywordTable);
}
