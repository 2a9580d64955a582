#include "app/BatchMode.h"

#include "app/ContactSheet.h"
#include "app/RunnerExit.h"
#include "files/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const char* const Usage =
    "usage: qzpp-run --each --out-dir DIR [-j N] [--scale N] [--no-delay] [--raw] [--encoding NAME] FILE [FILE ...]";

struct BatchOptions {
    QString outDir;
    int jobs = 0;
    QStringList forwarded;    // options every file's run gets as they are
    QStringList files;
};

bool Parse(const QStringList& given, BatchOptions& options, QString& error)
{
    // "--name=value" as "--name" "value".
    QStringList args;
    for (const QString& arg : given) {
        const qsizetype equals = arg.startsWith(u"--") ? arg.indexOf(u'=') : -1;
        if (equals > 0)
            args << arg.left(equals) << arg.mid(equals + 1);
        else
            args << arg;
    }
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value; %2").arg(arg, QLatin1String(Usage));
                return false;
            }
            into = args[++i];
            return true;
        };
        QString v;
        if (arg == u"--each") {
            continue;
        } else if (arg == u"--out-dir") {
            if (!value(options.outDir))
                return false;
        } else if (arg == u"-j" || arg == u"--jobs" || (arg.startsWith(u"-j") && arg.size() > 2)) {
            if (arg.size() > 2 && arg.startsWith(u"-j") && arg != u"--jobs")
                v = arg.mid(2);
            else if (!value(v))
                return false;
            bool ok = false;
            options.jobs = v.toInt(&ok);
            if (!ok || options.jobs < 1) {
                error = QStringLiteral("-j takes a whole number of 1 or more, not %1").arg(v);
                return false;
            }
        } else if (arg == u"--scale" || arg == u"--encoding") {
            if (!value(v))
                return false;
            options.forwarded << arg << v;
        } else if (arg == u"--no-delay" || arg == u"--raw") {
            options.forwarded << arg;
        } else if (arg.startsWith(u'-') && arg.size() > 1) {
            error = QStringLiteral("%1 does not go with --each; %2").arg(arg, QLatin1String(Usage));
            return false;
        } else {
            options.files << arg;
        }
    }
    if (options.outDir.isEmpty() || options.files.isEmpty()) {
        error = QLatin1String(Usage);
        return false;
    }
    if (options.jobs == 0)
        options.jobs = std::max(1, QThread::idealThreadCount());
    return true;
}

// NAME for each file: its name without the ending, made unique in order.
QStringList Names(const QStringList& files)
{
    QStringList names;
    QSet<QString> taken{QStringLiteral("index")};
    for (const QString& file : files) {
        QString base = QFileInfo(file).completeBaseName();
        if (base.isEmpty())
            base = QStringLiteral("drawing");
        QString name = base;
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = QStringLiteral("%1-%2").arg(base).arg(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

// The files' runs, at most `jobs` at once, each in its own runner.
class Pool {
public:
    Pool(const BatchOptions& options, const QStringList& names) : options(options), names(names)
    {
        entries.resize(options.files.size());
    }

    QList<SheetEntry> RunAll()
    {
        QEventLoop loop;
        finished = [&] {
            if (done == options.files.size())
                loop.quit();
            else
                StartNext();
        };
        for (int j = 0; j < options.jobs; ++j)
            StartNext();
        if (done < options.files.size())
            loop.exec();
        return entries;
    }

private:
    void StartNext()
    {
        if (next >= options.files.size())
            return;
        const qsizetype i = next++;
        SheetEntry& entry = entries[i];
        entry.file = options.files[i];
        entry.name = names[i];
        const QDir dir(options.outDir);
        auto* process = new QProcess;
        processes.emplace_back(process);
        QStringList args = options.forwarded;
        args << QStringLiteral("--png") << dir.filePath(entry.name + QStringLiteral(".png")) << entry.file;
        QObject::connect(process, &QProcess::finished, [this, process, i](int code, QProcess::ExitStatus status) {
            Finish(i, *process, status == QProcess::NormalExit ? code : RunnerExit::Failed);
        });
        QObject::connect(process, &QProcess::errorOccurred, [this, process, i](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                Finish(i, *process, RunnerExit::Failed);
        });
        process->start(QCoreApplication::applicationFilePath(), args);
    }

    void Finish(qsizetype i, QProcess& process, int status)
    {
        SheetEntry& entry = entries[i];
        entry.exitStatus = std::clamp(status, 0, RunnerExit::Failed);
        const QByteArray events = process.readAllStandardOutput();
        entry.failure = QString::fromLocal8Bit(process.readAllStandardError());
        if (!entry.failure.isEmpty())
            std::fputs(entry.failure.toLocal8Bit().constData(), stderr);
        if (entry.exitStatus != RunnerExit::Failed) {
            ContactSheet::CountErrors(entry, events);
            const QString path = QDir(options.outDir).filePath(entry.name + QStringLiteral(".jsonl"));
            const QString reason = AtomicFile::Write(path, events);
            if (!reason.isEmpty()) {
                RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(path, reason));
                entry.exitStatus = RunnerExit::Failed;
            }
        } else if (entry.failure.isEmpty()) {
            entry.failure = QStringLiteral("the run of %1 did not finish").arg(entry.file);
            RunnerExit::Say(entry.failure);
        }
        ++done;
        finished();
    }

    const BatchOptions& options;
    const QStringList& names;
    QList<SheetEntry> entries;
    std::vector<std::unique_ptr<QProcess>> processes;
    std::function<void()> finished;
    qsizetype next = 0;
    qsizetype done = 0;
};
}

bool BatchMode::Requested(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--each"));
}

int BatchMode::Run(const QStringList& arguments)
{
    BatchOptions options;
    QString error;
    if (!Parse(arguments, options, error)) {
        RunnerExit::Say(error);
        return RunnerExit::Failed;
    }
    if (!QDir().mkpath(options.outDir)) {
        RunnerExit::Say(QStringLiteral("cannot make the folder %1").arg(options.outDir));
        return RunnerExit::Failed;
    }
    const QStringList names = Names(options.files);
    Pool pool(options, names);
    const QList<SheetEntry> entries = pool.RunAll();
    int worst = 0;
    for (const SheetEntry& entry : entries)
        worst = std::max(worst, entry.exitStatus);
    const QString index = QDir(options.outDir).filePath(QStringLiteral("index.html"));
    const QString reason = AtomicFile::Write(index, ContactSheet::Page(entries));
    if (!reason.isEmpty()) {
        RunnerExit::Say(QStringLiteral("cannot write %1: %2").arg(index, reason));
        return RunnerExit::Failed;
    }
    return worst;
}
