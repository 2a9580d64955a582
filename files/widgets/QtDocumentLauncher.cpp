#include "files/widgets/QtDocumentLauncher.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

QtDocumentLauncher::QtDocumentLauncher(const QString& opener, std::chrono::milliseconds verdictTime)
    : opener(opener), verdictTime(verdictTime)
{
}

// An opener still running is a viewer the user may be reading: Qt would
// end it with its process object, so the object is let go instead.
QtDocumentLauncher::~QtDocumentLauncher()
{
    for (QProcess* process : findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->disconnect(this);
        process->setParent(nullptr);
    }
}

// The path goes to the opener as an argument of its own: no shell reads it.
bool QtDocumentLauncher::Launch(const QString& path)
{
    const QString program = QStandardPaths::findExecutable(opener);
    if (program.isEmpty())
        return false;
    auto* process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    auto* verdict = new QTimer(process);
    verdict->setSingleShot(true);
    verdict->setInterval(verdictTime);
    connect(verdict, &QTimer::timeout, this, [this] { --watched; });
    connect(process, &QProcess::finished, this, [this, process, verdict, path](int code, QProcess::ExitStatus status) {
        Ended(path, status != QProcess::NormalExit || code != 0, verdict->isActive());
        verdict->stop();
        process->deleteLater();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process, verdict, path](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        Ended(path, true, verdict->isActive());
        verdict->stop();
        process->deleteLater();
    });
    ++watched;
    ++running;
    verdict->start();
    process->start();
    return true;
}

// Heard after Launch has returned, whenever the opener ends.
void QtDocumentLauncher::Ended(const QString& path, bool failed, bool stillWatched)
{
    --running;
    if (!stillWatched)
        return;
    --watched;
    if (failed)
        QTimer::singleShot(0, this, [this, path] { LaunchFailed(path); });
}
