/*
 * Forwards each host call unchanged and keeps a line number from the error reports on their way.
 */
#include "shell/FirstErrorLine.h"

FirstErrorLine::FirstErrorLine(Host& inner)
    : inner(inner)
{
}

int FirstErrorLine::ShowMessageBox(const QString& prompt, int style, const QString& title)
{
    return inner.ShowMessageBox(prompt, style, title);
}

QString FirstErrorLine::PromptForText(const QString& prompt, const QString& title, int left, int top)
{
    return inner.PromptForText(prompt, title, left, top);
}

void FirstErrorLine::SoundBeep()
{
    inner.SoundBeep();
}

void FirstErrorLine::Sleep(int ms)
{
    inner.Sleep(ms);
}

void FirstErrorLine::ErrorReported(int code, int lineNumber)
{
    // Later reports do not replace the line until Forget() empties it; they are still passed on.
    if (!line && lineNumber >= 1)
        line = lineNumber;
    inner.ErrorReported(code, lineNumber);
}
