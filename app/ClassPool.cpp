#include "app/ClassPool.h"

#include "app/OutputFolder.h"
#include "app/RunnerOptions.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

struct Child {
    qsizetype job = 0;
    QProcess* process = nullptr;   // its own deleteLater ends it
    QTimer* limit = nullptr;
    QTimer* grace = nullptr;
    QByteArray said;
    bool timedOut = false;
    bool stopped = false;
    // Set by endOf, which does nothing when called again for the same child, so live is counted
    // down once.
    bool ended = false;
};

QString SignalName(int signal)
{
    const char* name = ::strsignal(signal);
    return QStringLiteral("%1 (%2)").arg(signal).arg(name ? QString::fromLocal8Bit(name) : QStringLiteral("unknown"));
}

// Whether the descriptors a run needs (its event file, the pipes of its
// start and its standard error, the process's own) can be had now.
bool RoomToStart()
{
    constexpr int Needed = 12;
    int taken[Needed];
    int n = 0;
    // Copies of standard error are taken until 12 are held or the system refuses one, then closed
    // again; the answer holds only for that moment.
    while (n < Needed && (taken[n] = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) >= 0)
        ++n;
    for (int i = 0; i < n; ++i)
        ::close(taken[i]);
    return n == Needed;
}

bool Whole(int exitCode)
{
    return exitCode == 0 || exitCode == 1;
}

ChildEnd Classify(const Child& child, int exitCode, QProcess::ExitStatus status)
{
    ChildEnd end;
    end.said = QString::fromLocal8Bit(child.said);
    const bool normal = status == QProcess::NormalExit;
    // A run that finished by itself just as it was to be ended counts as finished.
    if (normal && (Whole(exitCode) || (!child.timedOut && !child.stopped))) {
        end.kind = ChildEnd::Finished;
        end.status = exitCode;
        // A status of 128 and a signal number tells of a signal too: 137 is signal 9. The range
        // taken is 129 to 192.
        if (exitCode > 128 && exitCode - 128 < 65) {
            end.kind = ChildEnd::Killed;
            end.reason = QStringLiteral("ended by signal %1").arg(SignalName(exitCode - 128));
        }
        return end;
    }
    // Reached by a child that a signal ended, or by one asked to go that left with a status other
    // than 0 or 1. The stop is tested first, so a child caught by both a stop and its time limit
    // is told as stopped.
    if (child.stopped) {
        end.kind = ChildEnd::Stopped;
        end.reason = QStringLiteral("the class run was stopped before it ended");
    } else if (child.timedOut) {
        end.kind = ChildEnd::TimedOut;
    } else {
        end.kind = ChildEnd::Killed;
        end.reason = QStringLiteral("killed by signal %1").arg(SignalName(exitCode));
    }
    return end;
}

} // namespace

QString ChildEnd::NotStartedLine(const QString& file, QString reason)
{
    if (reason.size() > 1 && reason[0].isUpper() && reason[1].isLower())
        reason[0] = reason[0].toLower();
    return QStringLiteral("could not start the run of %1: %2").arg(file, reason);
}

ClassPool::ClassPool(const RunnerOptions& options, const OutputFolder& folder) : options(options), folder(folder) {}

void ClassPool::Run(const QList<Job>& jobs, const Source& source, const std::function<void(qsizetype, const ChildEnd&)>& ended,
                    const std::function<void(qsizetype)>& started)
{
    QEventLoop loop;
    std::vector<std::unique_ptr<Child>> children;
    qsizetype next = 0;
    int live = 0;
    std::function<void()> startMore;

    const auto endOf = [&](Child* child, const ChildEnd& end) {
        if (child->ended)
            return;
        child->ended = true;
        child->limit->stop();
        child->grace->stop();
        child->process->deleteLater();
        --live;
        ended(child->job, end);
        startMore();
    };
    stopRunning = [&] {
        for (const auto& child : children) {
            if (child->ended || child->stopped)
                continue;
            child->stopped = true;
            child->process->terminate();
            child->grace->start(GraceMs);
        }
        startMore();
    };

    startMore = [&] {
        while (stopSignal == 0 && next < jobs.size() && live < options.jobs) {
            // Short of descriptors while others run: this one waits for
            // one of them to end, so the class runs fewer at once instead
            // of failing.
            if (live > 0 && !RoomToStart())
                break;
            const qsizetype j = next++;
            const Job& job = jobs[j];
            const Result<int> text = source(j);
            if (text.Failed()) {
                ended(j, {ChildEnd::NotStarted, 0, text.Why().Reason(), QString()});
                continue;
            }
            const int in = *text;
            const Result<int> created = folder.CreateStaged(job.stage + QStringLiteral(".jsonl"));
            if (created.Failed()) {
                ended(j, {ChildEnd::NotStarted, 0,
                          ChildEnd::NotStartedLine(job.file, created.Why().Reason()),
                          QString()});
                continue;
            }
            const int out = *created;
            // What it says goes to a staged file too: a pipe would take two
            // descriptors of the batch's for as long as it runs.
            const Result<int> errCreated = folder.CreateStaged(job.stage + QStringLiteral(".err"));
            if (errCreated.Failed()) {
                ::close(out);
                ended(j, {ChildEnd::NotStarted, 0,
                          ChildEnd::NotStartedLine(job.file, errCreated.Why().Reason()),
                          QString()});
                continue;
            }
            const int err = *errCreated;
            auto& child = *children.emplace_back(std::make_unique<Child>());
            child.job = j;
            child.process = new QProcess;
            child.limit = new QTimer(child.process);
            child.grace = new QTimer(child.process);
            child.limit->setSingleShot(true);
            child.grace->setSingleShot(true);
            Child* c = &child;
            QObject::connect(child.limit, &QTimer::timeout, [c] {
                c->timedOut = true;
                c->process->terminate();
                c->grace->start(GraceMs);
            });
            QObject::connect(child.grace, &QTimer::timeout, [c] { c->process->kill(); });
            const QString errName = job.stage + QStringLiteral(".err");
            QObject::connect(child.process, &QProcess::finished, [this, c, &endOf, errName](int code, QProcess::ExitStatus status) {
                c->said = ReadSaid(errName);
                endOf(c, Classify(*c, code, status));
            });
            QObject::connect(child.process, &QProcess::errorOccurred, [c, &endOf, file = job.file](QProcess::ProcessError error) {
                if (error != QProcess::FailedToStart)
                    return;
                const QString reason = c->process->errorString();
                // Told later, on the loop: start() may be the caller.
                QTimer::singleShot(0, [c, &endOf, file, reason] {
                    endOf(c, {ChildEnd::NotStarted, 0,
                              ChildEnd::NotStartedLine(file, reason), QString()});
                });
            });
            // Its standard output is the staged events (set in the child) and
            // it reads nothing: neither takes a descriptor of the batch's.
            child.process->setInputChannelMode(QProcess::ForwardedInputChannel);
            child.process->setProcessChannelMode(QProcess::ForwardedChannels);
            const int staging = folder.Staging();
            child.process->setChildProcessModifier([out, err, in, staging] {
                ::dup2(out, STDOUT_FILENO);
                ::dup2(err, STDERR_FILENO);
                // The text's descriptor is inherited; the run's own folder,
                // held, is where its picture goes, whatever its path becomes.
                ::fcntl(in, F_SETFD, 0);
                if (::fchdir(staging) != 0)
                    ::_exit(2);
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            });
            QStringList args = FileRunArguments(options);
            // A file named like an option is still a file after "--": it is
            // only the name the run's lines show.
            args << QStringLiteral("--as-class-file") << QString::number(in) << QStringLiteral("--png")
                 << job.stage + QStringLiteral(".png") << QStringLiteral("--") << job.file;
            ++live;
            child.process->start(QCoreApplication::applicationFilePath(), args);
            ::close(out);
            ::close(err);
            child.limit->start(options.timeoutMs);
            if (started)
                started(j);
        }
        if (live == 0 && (stopSignal != 0 || next >= jobs.size()))
            loop.quit();
    };

    startMore();
    if (live > 0)
        loop.exec();
    // The processes asked to go are gone before the loop that owns them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    stopRunning = nullptr;
}

QByteArray ClassPool::ReadSaid(const QString& staged) const
{
    QByteArray said;
    const int fd = folder.OpenStaged(staged, O_RDONLY);
    if (fd >= 0) {
        said.resize(KeptStandardError);
        qsizetype done = 0;
        while (done < said.size()) {
            const ssize_t n = ::read(fd, said.data() + done, size_t(said.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        said.truncate(done);
        ::close(fd);
    }
    folder.Discard(staged);
    return said;
}

void ClassPool::Stop(int signal)
{
    // The first signal is the one reported. A second finds the running children already marked as
    // stopped and does not restart their grace time.
    if (stopSignal == 0)
        stopSignal = signal;
    if (stopRunning)
        stopRunning();
}
