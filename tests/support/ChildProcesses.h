/*
 * Joins the kernel's per-thread child lists into one snapshot of a process's direct children.
 */
#pragma once

#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QString>
#include <sys/types.h>

// The processes whose parent is pid, from /proc.
inline QList<pid_t> ChildrenOf(qint64 pid)
{
    QList<pid_t> children;
    // A child is listed under the thread that started it, so the main thread's list alone could
    // miss some.
    QDirIterator tasks(QStringLiteral("/proc/%1/task").arg(pid), QDir::Dirs | QDir::NoDotAndDotDot);
    while (tasks.hasNext()) {
        const QString list = QString::fromLatin1(Contents(tasks.next() + QStringLiteral("/children")));
        for (const QString& child : list.split(u' ', Qt::SkipEmptyParts))
            children << child.toInt();
    }
    return children;
}
