#pragma once

#include "engine/KeywordFinder.h"
#include "checker/NoteRules.h"

#include <QString>
#include <QStringView>
#include <optional>

// One error the run reports, in the line it reports it for.
struct ReportedError {
    int code;
    int keyword;               // Keyword::Begin for the "#BEGIN" rule
    int lineNumber;
    QStringView trimmed;       // the line as the driver holds it
    const LineKeywords& keywords;
    const KeywordFinder& finder;
    qsizetype at;              // the error's place in trimmed; for a missing ";" where it goes
};

// What to write instead: one sentence in the guide's words for this very
// case, naming the statement to write, and the change of the line that
// makes it when the mend is one.
struct ErrorAdvice {
    QString mend;
    std::optional<LineEdit> fix;
};

ErrorAdvice AdviseOnError(const ReportedError& error);
