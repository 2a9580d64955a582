#pragma once

#include "files/Failure.h"
#include "files/ProjectFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QLockFile;

// Copies of unsaved programs, one file per running workbench in one
// folder, each beside a lock that its workbench holds while it runs. A copy
// whose lock is held belongs to a live workbench and is left alone; a copy
// without a live holder (its workbench ended, was killed or lost power) is
// one a new start may offer. Copies are UTF-8, so no character is lost.
//
// The folder holds a pupil's unsaved work, so it is this user's alone: a
// real folder (not a link) the user owns, kept at 0700, every copy 0600.
// Only plain files of the user's own are read, offered, set aside or
// deleted: a link, a pipe, a device or another user's file is never
// touched, and a pipe can never hold up a start. A copy is read only
// after its size says it fits the editor's bound; one over it is set aside
// under a name that is never offered. Nothing the folder holds makes a
// look through it throw: at worst it offers nothing. The folder goes when
// the last copy and lock in it go.
namespace RecoveryCopy {
// The user's own data folder for the workbench.
QString DefaultFolder();

// Copies over the editor's bound are never read: they are set aside.
inline constexpr qint64 MaxBytes = ProjectFile::MaxBytes;

// A copy set aside is renamed with this in place of "recovery-".
inline const QString SetAsidePrefix = QStringLiteral("too-large-");

// Why a copy cannot be written, %1 the folder or the copy's path, %2 the
// system's reason.
inline const QString FolderIsLink = QStringLiteral("%1 is a link, not a folder");
inline const QString FolderIsNoFolder = QStringLiteral("%1 is not a folder");
inline const QString FolderIsOthers = QStringLiteral("%1 belongs to another user");
inline const QString FolderNotMade = QStringLiteral("%1 cannot be made (%2)");
inline const QString FolderNotClosed = QStringLiteral("%1 cannot be closed to other users (%2)");
inline const QString CopyNotLocked = QStringLiteral("%1 cannot be locked");
inline const QString CopyNotPlain = QStringLiteral("%1 is not a plain file of yours");
inline const QString CopyNotWritten = QStringLiteral("%1 cannot be written (%2)");

// This workbench's copy. Nothing is written, not even the folder, until
// Write is called; the lock is taken before the first copy is written, so
// no other workbench takes the copy for a left one.
class Own {
public:
    explicit Own(const QString& folder);
    // The lock goes; the copy stays (an exit with unsaved work keeps it).
    ~Own();
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

    // Replaces the copy with text, whole or not at all; false when the
    // folder or the file cannot be written, or is not this user's own.
    // project is the path of the project the text came from, or empty: it
    // is kept beside the copy, whole or not at all, when it can be; a copy
    // without it names none.
    bool Write(const QString& text, const QString& project = QString());
    // Why the last Write failed, in words a user can read; none after one
    // that succeeded.
    const Failure& LastFailure() const { return failure; }
    // The copy and its lock go, and the folder with them when they were
    // its last; the next Write takes the lock again.
    void Remove();
    const QString& Path() const { return path; }

private:
    QString folder;
    QString path;
    std::unique_ptr<QLockFile> lock;
    Failure failure = Failure::None();
};

// A copy no running workbench holds. While this object lives it holds the
// copy's lock, so no other start offers the same copy meanwhile.
class Left {
public:
    // The newest left copy in folder that can be read, or nothing.
    static std::unique_ptr<Left> FindNewest(const QString& folder);
    // Its lock goes, and the folder with it when nothing else is left there.
    ~Left();

    const QString& Text() const { return text; }
    // The project the program came from, or empty when it had none.
    const QString& Project() const { return project; }
    const QDateTime& Written() const { return written; }
    const QString& Path() const { return path; }
    // Deletes the copy, if the name still holds the very file that was read.
    void Remove();

    // The file that was read, as the system knows it.
    struct Identity {
        quint64 device = 0;
        quint64 inode = 0;
    };

private:
    Left(QString path, QString text, QDateTime written, Identity identity, std::unique_ptr<QLockFile> lock);

    QString path;
    QString text;
    QString project;
    QDateTime written;
    Identity identity;
    std::unique_ptr<QLockFile> lock;
};

// Sets every left copy over MaxBytes aside, renamed with SetAsidePrefix,
// and gives the new paths; none are read. A copy a live workbench holds is
// left as it is.
QStringList SetAsideTooLarge(const QString& folder);
}
