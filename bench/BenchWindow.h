#pragma once

#include "files/FileDialogs.h"
#include "host/RecordingHost.h"
#include "shell/window/Form1.h"

#include <memory>

// The workbench's window as a benchmark holds it: a recording host, dialogs
// that answer nothing and a launcher that launches nothing.
struct BenchWindow {
    class NoDialogs : public FileDialogs {
    public:
        QString OpenDialog() override { return QString(); }
        QString SaveDialog() override { return QString(); }
    };
    class NoLauncher : public DocumentLauncher {
    public:
        bool Launch(const QString&) override { return true; }
    };

    RecordingHost host;
    NoDialogs dialogs;
    NoLauncher launcher;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(host, dialogs, launcher);
};

// A program of about `characters` characters in which every line has a
// note: each statement written twice.
inline QString NoisyProgram(qsizetype characters)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int n = 1; text.size() + 40 < characters; ++n)
        text += QStringLiteral("Plot(%1,%1); Plot(%1,%1);\r\n").arg(n % 7000);
    text += QString(characters - text.size() - 2, u'x') + QStringLiteral("\r\n");
    return text;
}
