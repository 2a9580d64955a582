#pragma once

#include "host/Host.h"

#include <optional>

// Hands every call on to the host it wraps, and remembers the first source
// line that an error report named since it last forgot: after a run, the
// editor takes the caret there. A report with line 0 names no line.
class FirstErrorLine : public Host {
public:
    explicit FirstErrorLine(Host& inner);

    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override;
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override;
    void SoundBeep() override;
    void Sleep(int ms) override;
    void ErrorReported(int code, int lineNumber) override;

    void Forget() { line.reset(); }
    // The driver's line number, 1 for the first line.
    std::optional<int> Line() const { return line; }

private:
    Host& inner;
    std::optional<int> line;
};
