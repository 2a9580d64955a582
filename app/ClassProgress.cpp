/*
 * Keeps the files now running and the number that ended, and writes a progress line from them when
 * a start, an end or the timer calls for one. Output and clock are functions handed in, so the
 * same steps work on standard error in real time or on whatever a caller supplies. Another line
 * for standard error goes between Aside and Back, and Finish comes last, as it stops the timer.
 */
#include "app/ClassProgress.h"

#include "app/ShownName.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Back to the line's start, and the line cleared to its end.
const QByteArray Wipe = "\r\x1b[K";

// A terminal that calls itself dumb is treated like a log, since Wipe relies on an escape
// sequence.
bool IsTerminal()
{
    const char* term = std::getenv("TERM");
    return ::isatty(STDERR_FILENO) == 1 && !(term && qstrcmp(term, "dumb") == 0);
}

} // namespace

ClassProgress::ClassProgress(qsizetype total, int timeoutMs, bool terminal, std::function<void(const QByteArray&)> write,
                             std::function<qint64()> nowMs)
    : total(total), timeoutMs(timeoutMs), terminal(terminal), write(std::move(write)), nowMs(std::move(nowMs))
{
}

ClassProgress::ClassProgress(qsizetype total, int timeoutMs)
    : ClassProgress(
          total, timeoutMs, IsTerminal(),
          [](const QByteArray& bytes) {
              std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
              std::fflush(stderr);
          },
          [this] { return clock.elapsed(); })
{
    // The clock function above reads this clock, so it has to be going before the first Started.
    clock.start();
    timer.setInterval(terminal ? TerminalEveryMs : PlainEveryMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { Tick(); });
    timer.start();
}

QString ClassProgress::Line() const
{
    QString line = QStringLiteral("%1 of %2 done").arg(done).arg(total);
    if (running.isEmpty())
        return line;
    // The file that started first has the least time left.
    auto first = running.cbegin();
    // Of two that started in the same millisecond the lower job number wins, as the map is in key
    // order.
    for (auto r = running.cbegin(); r != running.cend(); ++r)
        if (r->startedMs < first->startedMs)
            first = r;
    const qint64 leftMs = std::max<qint64>(0, timeoutMs - (nowMs() - first->startedMs));
    // Rounded up to whole seconds: 1 ms left shows as 1 s, and 0 s only once the limit is reached.
    line += QStringLiteral("; waiting for %1 (%2 s left)").arg(ShownName::Of(first->name)).arg((leftMs + 999) / 1000);
    if (running.size() > 1)
        line += QStringLiteral(" and %1 more").arg(running.size() - 1);
    return line;
}

void ClassProgress::Show()
{
    const QByteArray line = "qzpp-run: " + Line().toLocal8Bit();
    if (terminal) {
        write(Wipe + line);
        shown = true;
    } else {
        write(line + '\n');
    }
}

void ClassProgress::Started(qsizetype job, const QString& name)
{
    running.insert(job, {name, nowMs()});
    if (terminal)
        Show();
}

void ClassProgress::Ended(qsizetype job)
{
    // A run that could not start ends without having started.
    running.remove(job);
    ++done;
    // The last end writes nothing here, because Finish writes that count.
    if (done < total)
        Show();
}

void ClassProgress::Tick()
{
    if (!running.isEmpty())
        Show();
}

void ClassProgress::Aside()
{
    if (terminal && shown) {
        write(Wipe);
        shown = false;
    }
}

void ClassProgress::Back()
{
    if (terminal && !running.isEmpty())
        Show();
}

void ClassProgress::Finish()
{
    timer.stop();
    Aside();
    write("qzpp-run: " + QStringLiteral("%1 of %2 done").arg(done).arg(total).toLocal8Bit() + '\n');
}
