#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>

class QLockFile;

// Copies of unsaved programs, one file per running workbench in one
// folder, each beside a lock that its workbench holds while it runs. A copy
// whose lock is held belongs to a live workbench and is left alone; a copy
// without a live holder (its workbench ended, was killed or lost power) is
// one a new start may offer. Copies are UTF-8, so no character is lost.
namespace RecoveryCopy {
// The user's own data folder for the workbench.
QString DefaultFolder();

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
    // folder or the file cannot be written. project is the path of the
    // project the text came from, or empty: it is kept beside the copy,
    // whole or not at all, when it can be; a copy without it names none.
    bool Write(const QString& text, const QString& project = QString());
    void Remove();
    const QString& Path() const { return path; }

private:
    QString folder;
    QString path;
    std::unique_ptr<QLockFile> lock;
};

// A copy no running workbench holds. While this object lives it holds the
// copy's lock, so no other start offers the same copy meanwhile.
class Left {
public:
    // The newest left copy in folder, or nothing.
    static std::unique_ptr<Left> FindNewest(const QString& folder);
    ~Left();

    const QString& Text() const { return text; }
    // The project the program came from, or empty when it had none.
    const QString& Project() const { return project; }
    const QDateTime& Written() const { return written; }
    const QString& Path() const { return path; }
    void Remove();

private:
    Left(QString path, QString text, QDateTime written, std::unique_ptr<QLockFile> lock);

    QString path;
    QString text;
    QString project;
    QDateTime written;
    std::unique_ptr<QLockFile> lock;
};
}
