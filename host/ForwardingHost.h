#pragma once

#include "host/Host.h"

// A host that hands every call on to another. A wrapper that adds to some
// of the calls derives from it and overrides just those.
class ForwardingHost : public Host {
public:
    explicit ForwardingHost(Host& inner) : inner(inner) {}

    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override
    {
        return inner.ShowMessageBox(prompt, style, title);
    }
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override
    {
        return inner.PromptForText(prompt, title, left, top);
    }
    void SoundBeep() override { inner.SoundBeep(); }
    void Sleep(int ms) override { inner.Sleep(ms); }
    void EndPause() override { inner.EndPause(); }
    void Await(const std::function<void()>& work) override { inner.Await(work); }
    void ErrorReported(int code, int lineNumber) override { inner.ErrorReported(code, lineNumber); }

private:
    Host& inner;
};
