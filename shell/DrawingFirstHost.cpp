/*
 * Passes each call on to the wrapped host, but runs showDrawing before a message box, a text
 * prompt or a sleep, so that the drawing is brought up to date before the program waits.
 */
#include "shell/DrawingFirstHost.h"

DrawingFirstHost::DrawingFirstHost(Host& inner, std::function<void()> showDrawing)
    : inner(inner), showDrawing(std::move(showDrawing))
{
}

int DrawingFirstHost::ShowMessageBox(const QString& prompt, int style, const QString& title)
{
    showDrawing();
    return inner.ShowMessageBox(prompt, style, title);
}

QString DrawingFirstHost::PromptForText(const QString& prompt, const QString& title, int left, int top)
{
    showDrawing();
    return inner.PromptForText(prompt, title, left, top);
}

void DrawingFirstHost::SoundBeep()
{
    inner.SoundBeep();
}

void DrawingFirstHost::Sleep(int ms)
{
    showDrawing();
    inner.Sleep(ms);
}

void DrawingFirstHost::ErrorReported(int code, int lineNumber)
{
    inner.ErrorReported(code, lineNumber);
}
