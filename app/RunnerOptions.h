#pragma once

#include "files/ProjectDecoder.h"

#include <QString>
#include <QStringList>

// Everything the runner's command line asks for, read and checked once.
// Each mode reads only its own fields; a field another mode would need is
// refused on the command line, never ignored.
struct RunnerOptions {
    enum class Mode { Run, Check, Each };
    static constexpr int MaxScale = 8;

    Mode mode = Mode::Run;
    QStringList files;

    // How every mode reads its files.
    bool raw = false;
    ProjectDecoder::Encoding encoding = ProjectDecoder::Encoding::Windows1252;

    // A run's (and, but for the outputs, every file's run in a class).
    bool sleeps = true;
    QString png;
    int scale = 1;
    QString svg;
    bool steps = false;

    // A check's: each fix that holds, a line a script can apply.
    bool fixes = false;

    // A class run's.
    QString outDir;
    int jobs = 0;   // how many files run at once; 0 until read, then at least 1
    int timeoutMs = DefaultTimeoutMs;   // of wall time, for each file's run
    QString expect;   // the model program every file is marked against; empty for none

    // A class run's own, for each file's run it starts (never in the help):
    // the one FILE's text comes from this open descriptor (FILE is only its
    // name as shown), its event lines stop after ClassEventLines lines or
    // ClassEventBytes bytes with one line saying how many more there were,
    // and they are made durable before the run ends. -1 for none.
    int classSourceFd = -1;
    static constexpr qint64 ClassEventLines = 200000;
    static constexpr qint64 ClassEventBytes = qint64(32) << 20;

    static constexpr int DefaultTimeoutMs = 120 * 1000;
    static constexpr int MaxTimeoutSeconds = 24 * 60 * 60;
};

// The command line read: options to run with, or text to print and the
// exit status to end with (the help or version on standard output and 0,
// or a usage error on standard error and 2).
struct RunnerCommandLine {
    enum Outcome { Run, PrintHelp, PrintVersion, UsageError };
    Outcome outcome = Run;
    RunnerOptions options;
    QString text;   // the help, the version, or the usage error's one line
};

// arguments as the program got them, its name first.
RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments);

// The options a class run hands each file's own run: how files are read,
// pauses and the scale, as given; the outputs are the batch's to name.
QStringList FileRunArguments(const RunnerOptions& options);
