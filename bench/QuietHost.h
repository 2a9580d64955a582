#pragma once

#include "host/Host.h"

// A host that shows nothing and sleeps never; it counts what it was asked,
// so a benchmark can check that its program ran without a single report.
class QuietHost : public Host {
public:
    int ShowMessageBox(const QString&, int, const QString& = QString()) override { ++boxes; return 1; }
    QString PromptForText(const QString&, const QString&, int, int) override { return QString(); }
    void SoundBeep() override { ++beeps; }
    void Sleep(int) override { ++pauses; }
    void ErrorReported(int, int) override { ++errors; }

    long long boxes = 0;
    long long beeps = 0;
    long long pauses = 0;
    long long errors = 0;
};
