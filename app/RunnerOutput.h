#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QString>
#include <functional>

// The runner's standard output, written with write(2) and checked to the
// last byte. Lines are gathered in a buffer and written when it fills, at
// Flush and before a real pause, so a million events cost a few hundred
// writes. A reader that has gone away (EPIPE) ends the output quietly and
// the run goes on; any other failure (a full disk, a closed or read-only
// descriptor, an I/O error) is kept for the caller to report.
class RunnerOutput {
public:
    RunnerOutput() { buffer.reserve(BufferBytes); }
    RunnerOutput(const RunnerOutput&) = delete;
    RunnerOutput& operator=(const RunnerOutput&) = delete;

    // Adds line and a line feed. False once the output has failed.
    bool WriteLine(const QByteArray& line);
    bool Flush();

    // A bound on what is written: past lines lines or bytes bytes, each
    // further line is only counted. A later Flush still writes what came
    // before it.
    void SetBound(qint64 lines, qint64 bytes);
    // How many lines the bound held back.
    qint64 HeldBack() const { return heldBack; }
    // Writes line past the bound: the one that says what it held back.
    bool WriteAfterBound(const QByteArray& line);

    // Asked whenever standard output takes no more for now (a reader that
    // has stopped reading) or a signal broke a write: true ends the output
    // as failed, so a stop is heard while the runner waits on a pipe.
    void SetInterrupted(std::function<bool()> asked) { interrupted = std::move(asked); }

    // Makes what was written durable when standard output is a plain file;
    // false, with the reason kept, when the system cannot.
    bool Sync();

    bool Failed() const { return bool(failure); }
    // Why the output failed: the system's reason; none while it has not.
    const ::Failure& FirstFailure() const { return failure; }

    // Standard output, standard input and standard error that are closed
    // when the runner starts are opened on /dev/null, so that no file the
    // runner opens takes their number and receives its lines. True when
    // standard output was closed: nothing can be written.
    static bool StandardOutputWasClosed();

private:
    static constexpr qsizetype BufferBytes = 64 * 1024;

    bool WriteAll(const char* bytes, qsizetype size);

    QByteArray buffer;
    ::Failure failure = ::Failure::None();
    bool readerGone = false;
    std::function<bool()> interrupted;
    qint64 boundLines = -1;
    qint64 boundBytes = -1;
    qint64 lines = 0;
    qint64 bytes = 0;
    qint64 heldBack = 0;
};
