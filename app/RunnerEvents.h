#pragma once

#include "engine/RunStep.h"
#include "host/RecordingHost.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The runner's lines of JSON, one object each, in UTF-8 without the line feed.
namespace RunnerEvents {
// A JSON string in UTF-8: quotes, backslashes, control characters and
// surrogate halves escaped.
QByteArray JsonString(QStringView text);

QByteArray RunLine(const QString& file);
// What a bounded run's events left out, counted as the page counts a run.
struct LeftOut {
    qint64 lines = 0;
    qint64 boxes = 0;     // the program's own boxes
    qint64 errors = 0;    // boxes that report an error
    qint64 beeps = 0;
    qint64 pauseMs = 0;
};
// The last line of a bounded run's events: what was left out.
QByteArray MoreLine(const LeftOut& left);
// A step as it begins: its number over the run, its line and its keyword as
// the keyword table spells it.
QByteArray StepLine(const RunStep& step);
// The line of a box, beep or pause; none for the rest (prompts and the
// error notes, whose boxes have lines of their own).
std::optional<QByteArray> EventLine(const HostEvent& event);
}
