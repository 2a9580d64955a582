#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// What one file's run did, read back from its event lines (NAME.jsonl) a
// line at a time: the first boxes and errors to show and counts of the
// rest, so that a run of any number of events costs the batch a few of
// them. The language's error reports are told from the program's own boxes
// by their texts.
struct RunFacts {
    static constexpr int ShownBoxes = 10;
    static constexpr int KeptErrors = 100;
    static constexpr int ShownBoxCharacters = 500;
    // A line longer than this is counted, never held: its text is not shown.
    static constexpr qint64 LongestLine = qint64(1) << 20;

    struct Box {
        int style = 0;
        QString title;
        QString text;
    };
    struct Error {
        int code = 0;
        int line = 0;   // 0 for the one error without a line
        QString text;
    };

    QList<Box> firstBoxes;   // the program's own boxes, at most ShownBoxes
    qint64 boxes = 0;
    QList<Error> errors;     // at most KeptErrors
    qint64 errorCount = 0;
    qint64 beeps = 0;
    qint64 pauseMs = 0;
    // Tells two runs' boxes apart: the same boxes in the same order give
    // the same digest.
    QByteArray boxesDigest;
};

// Reads the event lines at path; the system's reason when the file cannot
// be read.
Result<RunFacts> ReadRunFacts(const QString& path);
// The same from a descriptor open for reading (left open), or an open file.
Result<RunFacts> ReadRunFacts(int fd);
Result<RunFacts> ReadRunFacts(QFile& file);

// The error that a box's text reports, if it is one: its code and line.
bool ReadErrorText(const QString& text, int& code, int& line);
