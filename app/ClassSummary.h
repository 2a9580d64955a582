#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ClassEntry;

// A class run's summary for a spreadsheet: one row per file (the model's
// first when there is one) with its path, title, status (ran, error, not
// run, timed out, empty), the reason it was not run or was stopped, error
// codes with their lines, the checker's notes counted, boxes, beeps, pause
// total in ms, drawing steps and, when marked, the match of shape and of
// colour. summary.csv is RFC 4180 in UTF-8 with a header row and CR LF line
// ends, every cell that a spreadsheet would take for a formula made inert;
// summary.json holds the same rows as objects, with the feedback.
namespace ClassSummary {
// The first characters that make a spreadsheet read a cell as a formula.
inline const QString FormulaStarts = QStringLiteral("=+-@\t\r");

QByteArray Csv(const QList<ClassEntry>& entries, bool marked);
QByteArray Json(const QList<ClassEntry>& entries, bool marked);
}
