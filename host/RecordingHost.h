#pragma once

#include "host/Host.h"

#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <functional>

// One thing a program asked of the desktop, in the order it asked.
struct HostEvent {
    enum Kind { Message, Prompt, Beep, Delay, Error };
    Kind kind;
    int style = 0;       // Message
    QString title = {};  // Message (as shown), Prompt
    QString text = {};   // Message prompt, Prompt prompt
    int ms = 0;          // Delay
    int code = 0;        // Error
    int line = 0;        // Error

    bool operator==(const HostEvent&) const = default;
};

// A host that answers from a script and records every call. Boxes answer
// the next scripted answer, or OK (Yes for a Yes/No box) when none is left;
// prompts answer the next scripted text, or the empty text. Pauses are
// recorded and, only when asked for, really slept.
class RecordingHost : public Host {
public:
    int ShowMessageBox(const QString& prompt, int style, const QString& title = QString()) override;
    QString PromptForText(const QString& prompt, const QString& title, int left, int top) override;
    void SoundBeep() override;
    void Sleep(int ms) override;
    void ErrorReported(int code, int lineNumber) override;

    void QueueAnswer(int answer) { answers.push_back(answer); }
    void QueueText(const QString& text) { texts.push_back(text); }
    void SetSleepsForReal(bool on) { sleepsForReal = on; }
    // A real pause ends early once this says so (the runner's stop request).
    void SetPauseEnds(std::function<bool()> ends) { pauseEnds = std::move(ends); }
    // Called with each event as it happens (the runner prints them).
    void SetListener(std::function<void(const HostEvent&)> listener) { this->listener = std::move(listener); }
    // Off: events only reach the listener and the counts, so a run of any
    // number of events needs no more memory than a run of one.
    void SetKeepsEvents(bool on) { keepsEvents = on; }

    const QList<HostEvent>& Events() const { return events; }
    // The boxes alone, the error notes and the rest left out.
    QList<HostEvent> Messages() const;
    QList<int> ErrorCodes() const;
    // Counted whether or not events are kept.
    qint64 Count(HostEvent::Kind kind) const { return counts[kind]; }
    void Clear();

    int lastPromptLeft = 0;
    int lastPromptTop = 0;

private:
    void Record(const HostEvent& event);

    QList<HostEvent> events;
    std::array<qint64, HostEvent::Error + 1> counts{};   // by kind; Error is the last
    bool keepsEvents = true;
    std::deque<int> answers;
    std::deque<QString> texts;
    bool sleepsForReal = false;
    std::function<void(const HostEvent&)> listener;
    std::function<bool()> pauseEnds;
};
