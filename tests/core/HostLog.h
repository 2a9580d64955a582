#pragma once

#include "host/RecordingHost.h"

#include <QStringList>
#include <optional>

// What a host was asked, one short line each:
//   error <code> <line>        a reported error (its box is left out)
//   box <style> <text>         any other message box
//   beep, delay <ms>, prompt <text>
class HostLog {
public:
    // The line for an event, or nothing for the box of the error just noted.
    std::optional<QString> Line(const HostEvent& event)
    {
        const bool boxOfError = errorNoted;
        errorNoted = event.kind == HostEvent::Error;
        switch (event.kind) {
        case HostEvent::Error:
            return QStringLiteral("error %1 %2").arg(event.code).arg(event.line);
        case HostEvent::Message:
            if (boxOfError)
                return std::nullopt;
            return QStringLiteral("box %1 %2").arg(event.style).arg(event.text);
        case HostEvent::Beep:
            return QStringLiteral("beep");
        case HostEvent::Delay:
            return QStringLiteral("delay %1").arg(event.ms);
        case HostEvent::Prompt:
            return QStringLiteral("prompt %1").arg(event.text);
        }
        return std::nullopt;
    }

    static QStringList Of(const QList<HostEvent>& events)
    {
        HostLog log;
        QStringList lines;
        for (const HostEvent& event : events)
            if (const auto line = log.Line(event))
                lines.append(*line);
        return lines;
    }

private:
    bool errorNoted = false;
};
