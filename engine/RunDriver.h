#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Canvas;
class Host;
class ModPas;

// Told where a run stands: just before a line's "#BEGIN" rule (keyword
// Keyword::Begin) and before each statement step, with the line's number.
// Whatever the run reports next belongs to that place.
class RunWatch {
public:
    virtual ~RunWatch() = default;
    virtual void StepStarts(int lineNumber, int keyword) = 0;
    // The step just started stopped the run: nothing after it runs.
    virtual void RunStops() {}
};

// The statement keywords in the order a line runs them: the driver's own
// step table, so that whoever tells the order tells the driver's.
const QList<int>& StatementOrder();

// The interpreter. It cuts the source into lines at carriage returns,
// holds line 1 to the "#BEGIN" rule, and runs every statement keyword that a
// line holds, once each, in the keyword table's order. It lives as long as
// the workbench, because the "#BEGIN" rule is passed once for good.
class RunDriver {
public:
    RunDriver();

    // Runs lzStr on the canvas; boxes, beeps and pauses go to the host, the
    // statements' state is modPas; watch, when given, follows the steps.
    // Always returns the empty text.
    QString TCompile(const QString& lzStr, Canvas& canvas, Host& host, ModPas& modPas, RunWatch* watch = nullptr);

    const QStringList& KeywordTable() const { return keywordTable; }
    bool ProgramStarted() const { return programStarted; }

private:
    QStringList keywordTable;
    bool programStarted = false;
};
