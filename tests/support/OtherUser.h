#pragma once

// Another user on the same machine, for tests of what one user can do to
// another's files: a command run as the scratch user nobody (65534), its
// groups cleared, through setpriv. Only the superuser can take another
// user's identity; elsewhere the tests that need one say so and skip.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <sys/types.h>
#include <unistd.h>

namespace OtherUser {
inline constexpr uid_t Id = 65534;

// Why another user cannot be had here; empty when it can.
inline QString WhyNot()
{
    if (::geteuid() != 0)
        return QStringLiteral("only the superuser can act as another user");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv is not installed");
    return QString();
}

// program and its arguments as a command of the other user's.
inline QStringList Command(const QString& program, const QStringList& arguments)
{
    return QStringList{QStringLiteral("--reuid=%1").arg(Id), QStringLiteral("--regid=%1").arg(Id), QStringLiteral("--clear-groups"),
                       QStringLiteral("--"), program} + arguments;
}

// Starts program as the other user in process.
inline void Start(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.start(QStringLiteral("setpriv"), Command(program, arguments));
}

// Runs a shell line as the other user; its exit status, -1 when it did not end.
inline int Shell(const QString& line, int timeoutMs = 30000)
{
    QProcess process;
    Start(process, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Gives path to the other user, as a pupil's folder is.
inline bool Give(const QString& path)
{
    return ::chown(path.toLocal8Bit().constData(), Id, Id) == 0;
}
}
