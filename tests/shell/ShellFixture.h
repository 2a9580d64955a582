#pragma once

// What the window tests hand a Form1 in place of the desktop: a recording
// host, file dialogs that answer from a script and a launcher that only
// remembers what it was given.

#include "files/FileDialogs.h"
#include "host/RecordingHost.h"
#include "shell/canvas/CanvasView.h"
#include "shell/window/Form1.h"

#include <QStringList>
#include <memory>

class ScriptedDialogs : public FileDialogs {
public:
    QString OpenDialog() override { ++openCalls; return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst(); }
    QString SaveDialog() override { ++saveCalls; return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst(); }
    QString StartFolder() const override { return startFolder; }

    QStringList openAnswers;
    QStringList saveAnswers;
    int openCalls = 0;
    int saveCalls = 0;
    QString startFolder;
};

// It says the desktop took the document unless told that it has no viewer.
class RememberingLauncher : public DocumentLauncher {
public:
    bool Launch(const QString& path) override { launched.append(path); return opens; }
    QStringList launched;
    bool opens = true;
};

// The first run's hint over the timeline is left out, so that a drawing is
// the drawing alone from the start; the tests of the hint make their own.
struct ShellFixture {
    explicit ShellFixture(bool hint = false)
    {
        if (!hint)
            form->PCode()->ForgoHint();
    }
    RecordingHost host;
    ScriptedDialogs dialogs;
    RememberingLauncher launcher;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(host, dialogs, launcher);
};
