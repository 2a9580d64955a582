#pragma once

#include "engine/RunStep.h"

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
    virtual void StepStarts(int lineNumber, int keyword) { (void)lineNumber; (void)keyword; }
    // Before each statement step, once it is numbered; false ends the run
    // there, the step not carried out. Asked again right after StepStarts.
    virtual bool GoOn(const RunStep& step) { (void)step; return true; }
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
    // statements' state is modPas; watch, when given, follows the steps and
    // may end the run before any of them. The canvas is told each step
    // before it is carried out. Always returns the empty text.
    QString TCompile(const QString& lzStr, Canvas& canvas, Host& host, ModPas& modPas, RunWatch* watch = nullptr);

    const QStringList& KeywordTable() const { return keywordTable; }
    bool ProgramStarted() const { return programStarted; }
    // Puts back the flag a workbench had before a run on the side (a guide
    // example's, from a fresh start's state): no run of its own resets it.
    void RestoreProgramStarted(bool started) { programStarted = started; }

private:
    QStringList keywordTable;
    bool programStarted = false;
};
