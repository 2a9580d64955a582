#pragma once

#include "files/Failure.h"

#include <QString>

// The runner's command line as bytes, before Qt turns it into text: an
// argument that is not valid UTF-8 (a file name from another system, say)
// would reach Qt's paths as other bytes and name another file, or none.
namespace RunnerArguments {
// The line that refuses the first argument after the program's name that
// is not valid UTF-8, its bytes shown as \xHH; Failure::None() when all are.
Failure Refusal(int argc, const char* const* argv);
// That line for one such argument.
QString NotUtf8(const QByteArray& argument);
}
