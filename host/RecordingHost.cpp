/*
 * Answers each request from queues filled beforehand and logs it through Record, which counts,
 * keeps and announces every event. A box or prompt is recorded before its queue is read, so a
 * listener called from Record can still queue the answer to that very request. Answers and texts
 * leave their queues in order, one per request.
 */
#include "host/RecordingHost.h"

#include "host/HostConstants.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>

int RecordingHost::ShowMessageBox(const QString& prompt, int style, const QString& title)
{
    HostEvent event{HostEvent::Message};
    event.style = style;
    event.title = BoxTitle(title);
    event.text = prompt;
    Record(event);
    if (!answers.empty()) {
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With no scripted answer the low four bits decide: style 36 masks to 4 and gives Yes, while
    // 64 masks to 0 and gives Ok.
    return (style & MsgStyle::ButtonMask) == MsgStyle::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

QString RecordingHost::PromptForText(const QString& prompt, const QString& title, int left, int top)
{
    HostEvent event{HostEvent::Prompt};
    event.title = title;
    event.text = prompt;
    lastPromptLeft = left;
    lastPromptTop = top;
    Record(event);
    if (texts.empty())
        return QString();
    QString text = texts.front();
    texts.pop_front();
    return text;
}

void RecordingHost::SoundBeep()
{
    Record(HostEvent{HostEvent::Beep});
}

void RecordingHost::Sleep(int ms)
{
    HostEvent event{HostEvent::Delay};
    event.ms = ms;
    Record(event);
    if (!sleepsForReal || ms <= 0)
        return;
    // In short stretches, so that a stop is heard within one.
    constexpr qint64 Stretch = 10;
    QElapsedTimer clock;
    clock.start();
    // The time left is read afresh from the clock, so oversleeping doesn't add up; 25 ms takes
    // stretches of at most 10, 10 and 5. pauseEnds is asked before each stretch, the first
    // included.
    for (qint64 left = ms; left > 0 && !(pauseEnds && pauseEnds()); left = ms - clock.elapsed())
        QThread::msleep(static_cast<unsigned long>(std::min(left, Stretch)));
}

void RecordingHost::ErrorReported(int code, int lineNumber)
{
    HostEvent event{HostEvent::Error};
    event.code = code;
    event.line = lineNumber;
    Record(event);
}

QList<HostEvent> RecordingHost::Messages() const
{
    QList<HostEvent> boxes;
    for (const HostEvent& event : events)
        if (event.kind == HostEvent::Message)
            boxes.append(event);
    return boxes;
}

QList<int> RecordingHost::ErrorCodes() const
{
    QList<int> codes;
    for (const HostEvent& event : events)
        if (event.kind == HostEvent::Error)
            codes.append(event.code);
    return codes;
}

void RecordingHost::Clear()
{
    // Queued answers and texts stay, as does the last prompt's place.
    events.clear();
    counts.fill(0);
}

void RecordingHost::Record(const HostEvent& event)
{
    ++counts[event.kind];
    if (keepsEvents)
        events.append(event);
    if (listener)
        listener(event);
}
