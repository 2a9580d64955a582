#pragma once

#include <QString>
#include <QStringList>

// The workbench's command line: qzpp [FILE], --help, --version. Read before
// the application object exists, so --help and --version work without a
// display.
struct WorkbenchCommandLine {
    bool startWindow = false;  // else print and end with exitCode
    QString file;              // the project to open at start; empty for the sample
    int exitCode = 0;
    QString standardOutput;
    QString standardError;
};

// arguments as the process got them, the program's name first.
WorkbenchCommandLine ReadWorkbenchCommandLine(const QStringList& arguments);
// The same from the process's own bytes: a FILE whose bytes are not UTF-8
// keeps them (NameBytes), so opening it refuses it by name in a box
// instead of opening, or making, a file of other bytes.
WorkbenchCommandLine ReadWorkbenchCommandLine(int argc, const char* const* argv);

// The value of one of Qt's own options that take one (name without its
// dashes, "platform" or "display"), as the application object will read
// it: the last one given; empty when none is.
QString QtOptionValue(const QStringList& arguments, const QString& name);
