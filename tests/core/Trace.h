#pragma once

#include "HostLog.h"
#include "RecordingCanvas.h"
#include "engine/RunDriver.h"
#include "host/RecordingHost.h"
#include "statements/ModPas.h"

#include <QStringList>

// A driver, its statements' state, a recording canvas and a recording host
// that all write into one log, in the order things happen: the host's lines
// as HostLog.h writes them, the canvas calls as RecordingCanvas.h does.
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
        if (const auto line = hostLog.Line(event))
            log.append(*line);
    }

    HostLog hostLog;
};
