/*
 * Puts the runner's closing words on standard error and turns them into exit statuses.
 * RefuseOutput goes through Refuse, and Refuse through Say, so each such line gets the same prefix
 * and escaping. WithoutRunning settles help, version and usage errors, and gives no status when
 * files are to be run.
 */
#include "app/RunnerExit.h"

#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/ShownName.h"

#include <cstdio>

// A name in the line (the user's, a pupil's) could hold a terminal's
// commands: every control character is shown escaped.
void RunnerExit::Say(const QString& line)
{
    std::fprintf(stderr, "qzpp-run: %s\n", ShownName::ForTerminal(line).toLocal8Bit().constData());
}

int RunnerExit::Refuse(const QString& message)
{
    Say(message);
    return Failed;
}

int RunnerExit::RefuseOutput(const QString& reason)
{
    return Refuse(QStringLiteral("cannot write to standard output: %1").arg(reason));
}

std::optional<int> RunnerExit::WithoutRunning(const RunnerCommandLine& commandLine)
{
    switch (commandLine.outcome) {
    case RunnerCommandLine::UsageError:
        return Refuse(commandLine.text);
    case RunnerCommandLine::PrintHelp:
    case RunnerCommandLine::PrintVersion: {
        RunnerOutput output;
        // Help and version texts end in a line feed, which is taken off because WriteLine is
        // handed lines without one.
        output.WriteLine(commandLine.text.chopped(1).toUtf8());
        return output.Flush() ? Clean : RefuseOutput(output.FirstFailure().Reason());
    }
    case RunnerCommandLine::Run:
        break;
    }
    return std::nullopt;
}
