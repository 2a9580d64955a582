#pragma once

#include "host/Host.h"

class QEventLoop;

// The desktop's own boxes, beep and pause. Boxes belong to the active
// window, so they stay in front of the workbench.
class QtHost : public Host {
public:
    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override;
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override;
    void SoundBeep() override;
    // Waits on an event loop: the window's events are handled meanwhile.
    void Sleep(int ms) override;
    void EndPause() override;
    // Runs work on a thread of its own, waiting on an event loop that takes
    // no user input: the window paints and its timers run meanwhile, and
    // the keys, clicks and close asked for come once work has ended.
    void Await(const std::function<void()>& work) override;

private:
    QEventLoop* pause = nullptr;
};
