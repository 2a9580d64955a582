/*
 * Compares the current text with a baseline and writes or removes one recovery copy accordingly.
 * Changes only start a single-shot timer; its timeout, Flush and direct callers meet in KeepNow.
 */
#include "shell/window/RecoveryKeeper.h"

#include "host/Host.h"
#include "shell/editor/SourceEditor.h"

RecoveryKeeper::RecoveryKeeper(const QString& folder, SourceEditor& watched, std::function<QString()> text,
                               const QString& baseline, Host& host, QObject* parent,
                               std::function<QString()> project)
    : QObject(parent), copy(folder), text(std::move(text)), project(std::move(project)), host(host),
      baseline(baseline)
{
    timer.setSingleShot(true);
    timer.setInterval(QuietMs);
    connect(&timer, &QTimer::timeout, this, &RecoveryKeeper::KeepNow);
    connect(&watched, &SourceEditor::OwnTextChanged, &timer, qOverload<>(&QTimer::start));
}

bool RecoveryKeeper::KeepNow()
{
    // Stopped first, so Pending turns false even when the write below fails, and Flush does not
    // try again until the next change.
    timer.stop();
    const QString now = text();
    if (now == baseline) {
        copy.Remove();
        return true;
    }
    const QString owner = project ? project() : QString();
    bool written = false;
    host.Await([&] { written = copy.Write(now, owner); });
    return written;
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
