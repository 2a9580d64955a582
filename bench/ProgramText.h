#pragma once

#include <QString>

// A well-formed program of exactly `characters` characters: "#BEGIN", then
// every statement but ShowMessage in turn with varying values, every line
// ended by CR LF. Nothing in it makes a box or a pause: its colours and
// modes are all known, its Delay is 0 and its values are all in range.
// The same seed gives the same text.
QString GenerateProgram(qsizetype characters, quint32 seed = 1);

// The number of lines a run walks: one per CR.
qsizetype CountLines(const QString& text);
