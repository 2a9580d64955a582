#pragma once

#include "files/ProjectDecoder.h"

#include <QString>
#include <QStringList>

// What the runner's command line asks for.
struct RunnerOptions {
    QString png;
    bool sleeps = true;
    bool raw = false;
    ProjectDecoder::Encoding encoding = ProjectDecoder::Encoding::Windows1252;
    QStringList files;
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

RunnerCommandLine ReadRunnerCommandLine(const QStringList& arguments);
