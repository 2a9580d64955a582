#pragma once

#include "app/ClassFiles.h"
#include "app/DrawingMatch.h"
#include "app/ProgramFacts.h"
#include "app/RunFacts.h"
#include "checker/ProgramChecker.h"

#include <QStringList>
#include <optional>

// One file of a class run as the page and the summary tell it.
struct ClassEntry {
    enum Status { Ran, Error, NotRun, TimedOut, Empty };
    // The checker's notes kept for the card; all are counted.
    static constexpr int KeptNotes = 20;

    ClassFile file;
    Status status = NotRun;
    int exitStatus = 2;       // the runner's: 0, 1 (errors) or 2 (not run)
    QString failure;          // why it was not run or was stopped, or what its run said
    std::optional<RunFacts> run;          // when its events could be read
    std::optional<ProgramFacts> program;  // when its source could be read
    bool picture = false;     // NAME.png is in place
    bool events = false;      // NAME.jsonl is in place
    bool difference = false;  // NAME-diff.png is in place
    std::optional<DrawingMatch> match;
    std::optional<bool> boxesAsModel;
    QStringList feedback;     // what differs from the model, most telling first
    QList<Finding> notes;     // the checker's notes, the first KeptNotes
    qint64 noteCount = 0;     // without the mend that follows an error on its line

    QString Title() const
    {
        if (program && !program->title.isEmpty())
            return program->title;
        QString name = file.path.section(u'/', -1);
        if (name.endsWith(QStringLiteral(".qz"), Qt::CaseInsensitive))
            name.chop(3);
        return name;
    }
};

// The status as the summary names it.
inline QString StatusName(ClassEntry::Status status)
{
    static const char* const names[] = {"ran", "error", "not run", "timed out", "empty"};
    return QLatin1String(names[status]);
}
