#pragma once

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
};

// Runs files, each in a runner of its own, at most options.jobs at once.
// A file's run writes its picture to the staged STAGE.png and its event
// lines, on its standard output, straight into the staged STAGE.jsonl:
// the batch holds none of them. A run past options.timeoutMs gets SIGTERM,
// and SIGKILL a few seconds later if it is still there. SIGINT or SIGTERM
// to the batch starts no more runs and ends those running the same way.
// A run never outlives the batch.
class ClassPool {
public:
    static constexpr int GraceMs = 3000;
    static constexpr qsizetype KeptStandardError = 64 * 1024;

    ClassPool(const RunnerOptions& options, const OutputFolder& folder);

    // For each run: the file, the staged name its outputs take; ended is
    // called as each ends, on the event loop, in the order they end.
    struct Job {
        QString file;
        QString stage;
    };
    void Run(const QList<Job>& jobs, const std::function<void(qsizetype, const ChildEnd&)>& ended);

    // Starts no more runs and ends those running as a time limit does;
    // signal is what the batch ends with.
    void Stop(int signal);
    // The signal that stopped the batch, 0 while none has.
    int StopSignal() const { return stopSignal; }

private:
    const RunnerOptions& options;
    const OutputFolder& folder;
    int stopSignal = 0;
    std::function<void()> stopRunning;   // while Run runs
};
