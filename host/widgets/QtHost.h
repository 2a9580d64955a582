#pragma once

#include "host/Host.h"

// The desktop's own boxes, beep and pause. Boxes belong to the active
// window, so they stay in front of the workbench.
class QtHost : public Host {
public:
    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override;
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override;
    void SoundBeep() override;
    // Blocks the thread: no input, no painting, no timers until it ends.
    void Sleep(int ms) override;
};
