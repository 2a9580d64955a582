#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

struct RunnerOptions;
class OutputFolder;

// How one file's run ended.
struct ChildEnd {
    enum Kind {
        Finished,      // exited by itself; status is its exit status
        NotStarted,    // could not be started; reason says why
        TimedOut,      // ended after the time limit, as Stop ends a run
        Killed,        // died of a signal that was not the batch's
        Stopped,       // ended because the batch was told to stop
    };
    Kind kind = NotStarted;
    int status = 0;
    QString reason;
    QString said;      // what it said on standard error (its first 64 kB)

    // The line for file's run that could not start, the system's reason
    // with its first letter in lower case ("too many open files").
    static QString NotStartedLine(const QString& file, QString reason);
};

// Runs files, each in a runner of its own, at most options.jobs at once.
// A file's run reads its text from the descriptor the batch hands over
// (never the file by its name), works in the run's own folder (the
// descriptor held, not its path) and writes its picture there as STAGE.png
// and its event lines, on its standard output, straight into the staged
// STAGE.jsonl, each made durable by the run itself: the batch holds none
// of them and waits for no disk. A run past options.timeoutMs gets SIGTERM,
// and SIGKILL a few seconds later if it is still there. SIGINT or SIGTERM
// to the batch starts no more runs and ends those running the same way.
// A run never outlives the batch.
class ClassPool {
public:
    static constexpr int GraceMs = 3000;
    static constexpr qsizetype KeptStandardError = 64 * 1024;

    ClassPool(const RunnerOptions& options, const OutputFolder& folder);

    // For each run: the file as shown, the staged name its outputs take;
    // source is asked for the descriptor of job j's text as it is to start
    // (kept open by the caller until j has ended), or why it cannot run;
    // ended is called as each ends, on the event loop, in the order they
    // end, and started, when given, as each starts.
    struct Job {
        QString file;
        QString stage;
    };
    using Source = std::function<Result<int>(qsizetype)>;
    void Run(const QList<Job>& jobs, const Source& source, const std::function<void(qsizetype, const ChildEnd&)>& ended,
             const std::function<void(qsizetype)>& started = {});

    // Starts no more runs and ends those running as a time limit does;
    // signal is what the batch ends with.
    void Stop(int signal);
    // The signal that stopped the batch, 0 while none has.
    int StopSignal() const { return stopSignal; }

private:
    // What a run said, from its staged file, which then goes.
    QByteArray ReadSaid(const QString& staged) const;

    const RunnerOptions& options;
    const OutputFolder& folder;
    int stopSignal = 0;
    std::function<void()> stopRunning;   // while Run runs
};
