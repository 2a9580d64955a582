#pragma once

#include "RecordingCanvas.h"
#include "engine/RunDriver.h"
#include "host/RecordingHost.h"
#include "statements/ModPas.h"

#include <QStringList>

// A driver, its statements' state, a recording canvas and a recording host
// that all write into one log, in the order things happen:
//   error <code> <line>        a reported error (its box is left out)
//   box <style> <text>         any other message box
//   beep, delay <ms>           the host's other services
//   clear, print <text>, ...   the canvas calls (RecordingCanvas.h)
struct Trace {
    Trace()
    {
        host.SetListener([this](const HostEvent& event) { Note(event); });
    }

    QStringList Run(const QString& source)
    {
        log.clear();
        driver.TCompile(source, canvas, host, modPas);
        return log;
    }

    // Each line ended by CR LF, as the editor holds a program.
    static QString Program(const QStringList& lines)
    {
        QString text;
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        return text;
    }

    QStringList log;
    RecordingCanvas canvas{log};
    RecordingHost host;
    RunDriver driver;
    ModPas modPas;

private:
    void Note(const HostEvent& event)
    {
        switch (event.kind) {
        case HostEvent::Error:
            log.append(QStringLiteral("error %1 %2").arg(event.code).arg(event.line));
            skipNextBox = true;
            break;
        case HostEvent::Message:
            if (!skipNextBox)
                log.append(QStringLiteral("box %1 %2").arg(event.style).arg(event.text));
            skipNextBox = false;
            break;
        case HostEvent::Beep:
            log.append(QStringLiteral("beep"));
            break;
        case HostEvent::Delay:
            log.append(QStringLiteral("delay %1").arg(event.ms));
            break;
        case HostEvent::Prompt:
            log.append(QStringLiteral("prompt %1").arg(event.text));
            break;
        }
    }

    bool skipNextBox = false;
};
