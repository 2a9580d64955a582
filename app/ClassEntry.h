#pragma once

#include "app/ClassFiles.h"
#include "app/DrawingMatch.h"
#include "app/ProgramFacts.h"
#include "app/RunFacts.h"

#include <optional>

// One file of a class run as the page and the summary tell it.
struct ClassEntry {
    enum Status { Ran, Error, NotRun, TimedOut };

    ClassFile file;
    Status status = NotRun;
    int exitStatus = 2;       // the runner's: 0, 1 (errors) or 2 (not run)
    QString failure;          // why it was not run, or what its run said
    std::optional<RunFacts> run;          // when its events could be read
    std::optional<ProgramFacts> program;  // when its source could be read
    bool picture = false;     // NAME.png is in place
    bool events = false;      // NAME.jsonl is in place
    bool difference = false;  // NAME-diff.png is in place
    std::optional<DrawingMatch> match;
    std::optional<bool> boxesAsModel;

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
    static const char* const names[] = {"ran", "error", "not run", "timed out"};
    return QLatin1String(names[status]);
}
