#include "shell/window/RecoveryKeeper.h"

#include "host/Host.h"
#include "shell/editor/SourceEditor.h"

#include <QDir>

#include <algorithm>

RecoveryKeeper::RecoveryKeeper(const QString& folder, SourceEditor& watched, std::function<QString()> text,
                               const QString& baseline, Host& host, QObject* parent,
                               std::function<QString()> project, std::unique_ptr<KeeperClock> clock)
    : QObject(parent), copy(folder), text(std::move(text)), project(std::move(project)), host(host),
      baseline(baseline), clock(clock ? std::move(clock) : std::make_unique<SteadyClock>())
{
    connect(&watched, &SourceEditor::OwnTextChanged, this, &RecoveryKeeper::Changed);
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::SetNote(std::function<void(const QString&)> note)
{
    this->note = std::move(note);
}

// The copy is due when the typing pauses, or when the oldest change it
// lacks has waited its longest, whichever comes first; after a failure,
// not before the retry's time.
void RecoveryKeeper::Changed()
{
    const qint64 now = clock->NowMs();
    if (!firstUnwritten)
        firstUnwritten = now;
    qint64 due = std::min(now + QuietMs, *firstUnwritten + MaxWaitMs);
    if (failedAt)
        due = std::max(due, *failedAt + RetryMs);
    clock->CallAt(due, [this] { KeepNow(); });
}

bool RecoveryKeeper::KeepNow()
{
    clock->Cancel();
    firstUnwritten.reset();
    const QString now = text();
    if (now == baseline) {
        copy.Remove();
        failedAt.reset();
        Tell(QString());
        return true;
    }
    const QString owner = project ? project() : QString();
    bool written = false;
    host.Await([&] { written = copy.Write(now, owner); });
    if (written) {
        failedAt.reset();
        Tell(QString());
    } else {
        failedAt = clock->NowMs();
        Tell(CannotKeep.arg(HomeShortened(copy.LastFailure().Reason())));
    }
    return written;
}

void RecoveryKeeper::Flush()
{
    if (Pending())
        KeepNow();
}

void RecoveryKeeper::Saved(const QString& text)
{
    clock->Cancel();
    firstUnwritten.reset();
    failedAt.reset();
    baseline = text;
    copy.Remove();
    Tell(QString());
}

// Each line is told once: a failure that says what the last one said is
// not told again.
void RecoveryKeeper::Tell(const QString& line)
{
    if (line == shown)
        return;
    shown = line;
    if (note)
        note(line);
}

// Paths under the home folder begin with ~, as a user knows them.
QString RecoveryKeeper::HomeShortened(QString text)
{
    const QString home = QDir::homePath();
    if (home.size() > 1)
        text.replace(home + u'/', QStringLiteral("~/"));
    return text;
}
