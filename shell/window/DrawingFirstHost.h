#pragma once

#include "host/ForwardingHost.h"

#include <functional>

// Hands every call on to the host it wraps, but brings the drawing to the
// screen first whenever the call is going to wait (a box, a prompt, a
// pause): a program's progress is on view while it waits, and a pause
// handles no events that could paint it later.
class DrawingFirstHost : public ForwardingHost {
public:
    DrawingFirstHost(Host& inner, std::function<void()> showDrawing);

    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override;
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override;
    void Sleep(int ms) override;

private:
    std::function<void()> showDrawing;
};
