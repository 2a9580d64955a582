/*
 * Each override calls the callback before the wrapped host's call, which may block; the answer
 * comes back unchanged. The callback runs on every such call, so it must cope with having nothing
 * to show.
 */
#include "shell/window/DrawingFirstHost.h"

DrawingFirstHost::DrawingFirstHost(Host& inner, std::function<void()> showDrawing)
    : ForwardingHost(inner), showDrawing(std::move(showDrawing))
{
}

int DrawingFirstHost::ShowMessageBox(const QString& prompt, int style, const QString& title)
{
    showDrawing();
    return ForwardingHost::ShowMessageBox(prompt, style, title);
}

QString DrawingFirstHost::PromptForText(const QString& prompt, const QString& title, int left, int top)
{
    showDrawing();
    return ForwardingHost::PromptForText(prompt, title, left, top);
}

void DrawingFirstHost::Sleep(int ms)
{
    showDrawing();
    ForwardingHost::Sleep(ms);
}
