#pragma once

// qzpp-run of this build as a process of its own: what it printed on
// each stream and the status it ended with (-1 when it did not end
// normally in time).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct RunnerResult {
    int exitCode = -1;
    QByteArray outBytes;
    QString out;
    QString err;
};

inline QString RunnerPath()
{
    return QStringLiteral(QZ_BINARY_DIR "/qzpp-run");
}

inline RunnerResult RunRunner(const QStringList& args, const QString& workingDir, int timeoutMs = 120000)
{
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(RunnerPath(), args);
    RunnerResult result;
    if (!process.waitForFinished(timeoutMs))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}
