#pragma once

#include "files/Failure.h"

#include <QString>
#include <sys/types.h>

// A class run's output folder, made so that nothing planted in it can turn
// the run's writes elsewhere. Every file is first made in a fresh folder of
// the run's own inside it (mode 0700, a name no earlier file can hold),
// then renamed into its place: a rename replaces a name and never follows
// a link, and each folder on the way is opened without following one. A
// link, a pipe, a device or a folder where a file would go is refused, and
// nothing is written through it. The run's own folder goes when this does.
class OutputFolder {
public:
    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // Makes path and the folders above it when missing and opens it. Empty
    // on success, else the line to say, with the system's reason.
    QString Open(const QString& path);

    // Why the file at relative path (its folders separated by '/') may not
    // be written: a link, or something not a plain file, in its place or
    // on its way, or a file of another user's. Empty when it may.
    QString Refusal(const QString& relative) const;
    // The device and inode of what is at relative now, when it is there.
    bool Identity(const QString& relative, dev_t& device, ino_t& inode) const;

    // Where a file is made before it takes its place.
    QString StagedPath(const QString& staged) const;
    // Creates the staged file, open for writing: never an existing one.
    // The descriptor is the caller's to close; else the system's reason.
    Result<int> CreateStaged(const QString& staged) const;
    bool StagedExists(const QString& staged) const;
    // Syncs the staged file and renames it to relative, the folders on its
    // way made when missing. None on success, else the reason.
    Failure Place(const QString& staged, const QString& relative) const;
    // Forgets a staged file that is not to be kept.
    void Discard(const QString& staged) const;

    // The path of relative as the user names it.
    QString PathOf(const QString& relative) const;

private:
    // The folder that holds relative's last part, opened without
    // following a link, made when asked; -1 and errno when it cannot be.
    int OpenParent(const QString& relative, bool make) const;

    QString path;
    int folder = -1;
    QString stagingName;
    int staging = -1;
};
