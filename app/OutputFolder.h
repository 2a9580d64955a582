#pragma once

#include "files/Failure.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// A class run's output folder, made so that nothing planted in it can turn
// the run's writes elsewhere. Every file is first made in a fresh folder of
// the run's own inside it (mode 0700, a name no earlier file can hold),
// then renamed into its place: a rename replaces a name and never follows
// a link, and each folder on the way is opened without following one. A
// link, a pipe, a device or a folder where a file would go is refused, and
// nothing is written through it. Every write and read goes through the
// descriptors of the folder and of the run's own folder, held open from the
// start, and each is looked at before a file is put in place: a folder
// moved or replaced by its path during the run stops every later write.
//
// The folder is the class run's own: new, empty, or marked by an earlier
// class run (the hidden file MarkerName, naming the files it wrote). Any
// other folder is refused; only the files the marker names are replaced. A
// lock on the folder, held while a run lasts, keeps a second run out. Over a complete page
// from before, the run's files are put in place only once it has ended: a
// run that was stopped leaves that page as it was and puts its own, of what
// finished, in the folder StoppedFolder beside it. The run's own folder
// goes when this does; those of runs that died go when the next run starts.
class OutputFolder {
public:
    static inline const QString MarkerName = QStringLiteral(".qzpp-class");
    static inline const QString StoppedFolder = QStringLiteral("stopped");

    OutputFolder() = default;
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;
    ~OutputFolder();

    // Makes path and the folders above it when missing, opens it and takes
    // it for this run. None, else the line to say, with the system's reason.
    Failure Open(const QString& path);

    // Why the file at relative path (its folders separated by '/') may not
    // be written: a link, or something not a plain file, in its place or
    // on its way, a file of another user's, or one no class run wrote.
    // None when it may.
    Failure Refusal(const QString& relative) const;
    // The device and inode of what is at relative now, when it is there.
    bool Identity(const QString& relative, dev_t& device, ino_t& inode) const;

    // Marks the files this run is to write before any is written, so that
    // a run that dies partway leaves no file its successor would take for
    // another's. None, else the reason.
    Failure Reserve(const QStringList& relatives);

    // The run's own folder, held open (a run started in it writes there
    // whatever becomes of its path).
    int Staging() const { return staging; }
    // Creates the staged file, open for writing: never an existing one.
    // The descriptor is the caller's to close; else the system's reason.
    Result<int> CreateStaged(const QString& staged) const;
    // Writes a staged file whole and synced.
    Failure WriteStaged(const QString& staged, const QByteArray& bytes) const;
    // Opens a staged file (flags as open's; never through a link); -1 when
    // it cannot be.
    int OpenStaged(const QString& staged, int flags) const;
    bool StagedExists(const QString& staged) const;
    // Puts the staged file at relative, the folders on its way made when
    // missing (or, over a complete page, once the run has ended: Finish).
    // None on success, else the reason.
    Failure Place(const QString& staged, const QString& relative);
    // Forgets a staged file that is not to be kept.
    void Discard(const QString& staged) const;
    // Puts what waited in place (in StoppedFolder when the run was stopped
    // over a complete page) and marks the folder with every file it holds.
    // None, else the reason.
    Failure Finish(bool stopped);
    // Where the stopped run's page went; empty when at the folder's top.
    QString StoppedPrefix() const { return stoppedPrefix; }

    // The path of relative as the user names it.
    QString PathOf(const QString& relative) const;

private:
    // The folder that holds relative's last part, opened without
    // following a link, made when asked; -1 and errno when it cannot be.
    int OpenParent(const QString& relative, bool make) const;
    // Why nothing may be put in place now: the folder or the run's own
    // folder moved, replaced or removed since the start; none when intact.
    Failure Moved() const;
    // Takes the folder for this run, or why it may not be taken.
    Failure Claim();
    void RemoveStaleStaging();
    Failure Rename(const QString& staged, const QString& relative);
    Failure WriteMarker(bool complete);
    QStringList reserved;

    QString path;
    int folder = -1;
    QString stagingName;
    int staging = -1;
    QStringList marked;        // the files an earlier run wrote
    bool completeBefore = false;
    bool deferred = false;     // over a complete page: placed by Finish
    QList<QPair<QString, QString>> waiting;   // staged, relative
    QStringList placed;
    QString stoppedPrefix;
};
