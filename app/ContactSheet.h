#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One file of a class run by --each, as the contact sheet shows it.
struct SheetEntry {
    QString file;           // as named on the command line
    QString name;           // NAME of NAME.png and NAME.jsonl
    int exitStatus = 0;     // the runner's: 0, 1 (errors) or 2 (failed)
    QString failure;        // what the runner said on standard error
    int errors = 0;
    QStringList firstErrors;
};

namespace ContactSheet {
// How many of a file's first error texts the sheet shows.
inline constexpr int ShownErrors = 3;

// Fills entry.errors and entry.firstErrors from the runner's event lines:
// the message boxes that are the language's error reports.
void CountErrors(SheetEntry& entry, const QByteArray& eventLines);
// The page: every drawing with its file name, its number of errors and its
// first error texts, in one file that needs nothing but the pictures beside it.
QByteArray Page(const QList<SheetEntry>& entries);
}
