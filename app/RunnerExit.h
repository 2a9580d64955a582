#pragma once

#include <QString>
#include <optional>

struct RunnerCommandLine;

// How the runner ends, and the one line it says on standard error when it
// ends for a reason of its own.
namespace RunnerExit {
inline constexpr int Clean = 0;
inline constexpr int Reported = 1;   // a program reported an error, or one is predicted
inline constexpr int Failed = 2;     // a usage, file or output error

// One line on standard error, after the runner's name.
void Say(const QString& line);
// Says message and gives the status of a failure.
int Refuse(const QString& message);
int RefuseOutput(const QString& reason);

// The status to end with at once when the command line asks for no run
// (help, version, a usage error), after printing what it asks for.
std::optional<int> WithoutRunning(const RunnerCommandLine& commandLine);
}
