#pragma once

#include <QString>
#include <QStringList>

// qzpp-run --check FILE ...: what Compile would report for each file, and
// the checker's notes, one line each in the form editors' error lists read
// (FILE:LINE:COLUMN: error: TEXT), in line order. Each file is checked as
// in a fresh workbench. Nothing is drawn, paused or written but standard
// output. The other options are the runner's (--raw, --encoding); --png
// has nothing to write and is refused.
namespace CheckMode {
inline constexpr const char* Option = "--check";

// Its lines in the runner's --help.
inline const QString Help = QStringLiteral(
    "\nA check: qzpp-run --check [--raw] [--encoding NAME] FILE [FILE ...]\n"
    "  --check            Run nothing: print what Compile would report and the\n"
    "                     editor's notes, FILE:LINE:COLUMN: error|note: TEXT, each\n"
    "                     file as in a fresh workbench. Exit status 1 when an error\n"
    "                     is predicted.\n");

// True when the command line asks for a check.
bool Wanted(const QStringList& arguments);

// arguments as the program got them, its name first. The exit status: 0
// when no file has an error predicted, 1 when one has, 2 for a usage or
// file error (nothing is checked then) or an output error.
int Run(const QStringList& arguments);
}
