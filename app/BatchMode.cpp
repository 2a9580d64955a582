#include "app/BatchMode.h"

#include "app/ContactSheet.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "files/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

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
    Pool(const RunnerOptions& options, const QStringList& names) : options(options), names(names)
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
        QStringList args = FileRunArguments(options);
        // A file named like an option is still a file after "--".
        args << QStringLiteral("--png") << dir.filePath(entry.name + QStringLiteral(".png")) << QStringLiteral("--") << entry.file;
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

    const RunnerOptions& options;
    const QStringList& names;
    QList<SheetEntry> entries;
    std::vector<std::unique_ptr<QProcess>> processes;
    std::function<void()> finished;
    qsizetype next = 0;
    qsizetype done = 0;
};
}

int BatchMode::Run(const RunnerOptions& options)
{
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
