#pragma once

#include "engine/Diagnostics.h"
#include "host/HostConstants.h"
#include "host/RecordingHost.h"

#include <QStringList>

// A host's events written as the outcome lines of Help.txt's examples
// (see GuideExamples.h), so that a run and the guide compare as text.
namespace GuideOutcome {

// The events as outcome lines. An error is its note and the box that goes
// with it; a box of an error that does not match the note says so.
inline QStringList Of(const QList<HostEvent>& events)
{
    QStringList lines;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const HostEvent& event = events[i];
        switch (event.kind) {
        case HostEvent::Message: {
            QString line = QStringLiteral("box \"%1\"").arg(event.text);
            if (event.style != MsgStyle::OkOnly)
                line += QStringLiteral(" style %1").arg(event.style);
            if (!event.title.isEmpty() && event.title != AppTitle)
                line += QStringLiteral(" title \"%1\"").arg(event.title);
            lines.append(line);
            break;
        }
        case HostEvent::Error: {
            lines.append(QStringLiteral("error %1 line %2").arg(event.code).arg(event.line));
            const int style = event.code == ErrorCode::InvalidBoxStyle ? MsgStyle::Information : MsgStyle::OkOnly;
            const bool boxFollows = i + 1 < events.size() && events[i + 1].kind == HostEvent::Message
                && events[i + 1].text == ErrorText(event.code, event.line) && events[i + 1].style == style;
            if (boxFollows)
                ++i;
            else
                lines.append(QStringLiteral("(the error's box is missing)"));
            break;
        }
        case HostEvent::Beep:
            lines.append(QStringLiteral("beep"));
            break;
        case HostEvent::Delay:
            lines.append(QStringLiteral("delay %1").arg(event.ms));
            break;
        case HostEvent::Prompt:
            lines.append(QStringLiteral("prompt \"%1\"").arg(event.text));
            break;
        }
    }
    return lines;
}

} // namespace GuideOutcome
