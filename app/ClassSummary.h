#pragma once

#include <QByteArray>
#include <QList>

struct ClassEntry;

// A class run's summary for a spreadsheet: one row per file (the model's
// first when there is one) with its path, title, status (ran, error, not
// run, timed out), error codes with their lines, boxes, beeps, pause total
// in ms, drawing steps and, when marked, the match. summary.csv is RFC 4180
// in UTF-8 with a header row and CR LF line ends; summary.json holds the
// same rows as objects.
namespace ClassSummary {
QByteArray Csv(const QList<ClassEntry>& entries, bool marked);
QByteArray Json(const QList<ClassEntry>& entries, bool marked);
}
