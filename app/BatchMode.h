#pragma once

#include <QString>
#include <QStringList>

// qzpp-run --each --out-dir DIR [-j N] FILE...: every FILE runs in a fresh
// workbench of its own (a runner process of its own, as if the workbench
// had just started), N at a time, and leaves DIR/NAME.png, DIR/NAME.jsonl
// and a contact sheet of them all, DIR/index.html. A file that cannot be
// read is reported and the others still run; the exit status is the worst
// of the files'.
namespace BatchMode {
// Its part of the runner's --help.
inline const QString Help = QStringLiteral(
    "\nA class at once: qzpp-run --each --out-dir DIR [-j N] [options] FILE [FILE ...]\n"
    "  --each             Run every FILE in a workbench of its own and write\n"
    "                     DIR/NAME.png, DIR/NAME.jsonl and DIR/index.html, a contact\n"
    "                     sheet of them all. The exit status is the worst of the files'.\n"
    "  --out-dir <DIR>    Where they go (made when missing).\n"
    "  -j <N>             How many run at once; the number of processors by default.\n");

bool Requested(const QStringList& arguments);
int Run(const QStringList& arguments);
}
