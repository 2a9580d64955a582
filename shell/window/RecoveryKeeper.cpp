#include "shell/window/RecoveryKeeper.h"

#include "shell/editor/SourceEditor.h"

RecoveryKeeper::RecoveryKeeper(const QString& folder, SourceEditor& watched, std::function<QString()> text,
                               const QString& baseline, QObject* parent, std::function<QString()> project)
    : QObject(parent), copy(folder), text(std::move(text)), project(std::move(project)), baseline(baseline)
{
    timer.setSingleShot(true);
    timer.setInterval(QuietMs);
    connect(&timer, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
    connect(&watched, &SourceEditor::OwnTextChanged, &timer, qOverload<>(&QTimer::start));
}

bool RecoveryKeeper::KeepNow()
{
    timer.stop();
    const QString now = text();
    if (now == baseline) {
        copy.Remove();
        return true;
    }
    return copy.Write(now, project ? project() : QString());
}

void RecoveryKeeper::Flush()
{
    if (Pending())
        KeepNow();
}

void RecoveryKeeper::Saved(const QString& text)
{
    timer.stop();
    baseline = text;
    copy.Remove();
}
