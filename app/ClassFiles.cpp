/*
 * Turns the command line's arguments into one ordered list of files to run, each with a text for
 * people, the path's bytes for the system, and an output name. Arguments that are folders are
 * walked recursively through open descriptors, while anything else becomes a single entry. A file
 * that may not run stays in the list with its refusal, so that it can still be reported. Output
 * names are settled only once the whole list is known: clashing top folders are renamed first,
 * then each name is made unique.
 */
#include "app/ClassFiles.h"

#include "app/FolderNames.h"
#include "app/RunnerSources.h"
#include "app/ShownName.h"
#include "files/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An unknown identity equals nothing, not even another unknown one, so a missing model or an
// output folder not yet made causes no file to be passed over.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    bool operator==(const Identity& other) const { return known && other.known && device == other.device && inode == other.inode; }
};

Identity IdentityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, true};
}

// The name must be longer than the ending itself, so cutting three characters off later cannot
// leave an empty name.
bool EndsInQz(const QByteArray& name)
{
    return name.size() > 3 && name.right(3).toLower() == ".qz";
}

struct Entry {
    QByteArray bytes;
    QString shown;
};

// Names that differ only in letter case fall back to their bytes, which keeps the order the same
// from run to run: House.qz comes before house.qz.
bool NameOrder(const Entry& a, const Entry& b)
{
    const int folded = a.shown.compare(b.shown, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a.bytes < b.bytes;
}

// The names in the folder held as dir, by their bytes, hidden ones left out.
QList<Entry> Names(int dir)
{
    QList<Entry> names;
    for (const QByteArray& name : FolderNames(dir))
        if (!name.startsWith('.'))
            names.append({name, ShownName::Of(name)});
    std::sort(names.begin(), names.end(), NameOrder);
    return names;
}

struct Walk {
    Identity out;
    Identity model;
    QList<ClassFile>& files;

    // Every .qz under the folder held as dir, relative to the class folder
    // as prefix says; each subfolder opened from its parent without
    // following a link.
    void Folder(int dir, const QByteArray& topBytes, const QString& topShown, const QByteArray& prefixBytes,
                const QString& prefix)
    {
        for (const Entry& entry : Names(dir)) {
            const QString relative = prefix + entry.shown;
            // The slash test keeps an argument typed as class/ from giving class//amira/house.qz.
            const QString shown = topShown.endsWith(u'/') ? topShown + relative : topShown + u'/' + relative;
            const QByteArray relativeBytes = prefixBytes + entry.bytes;
            const QByteArray bytes = topBytes.endsWith('/') ? topBytes + relativeBytes : topBytes + '/' + relativeBytes;
            struct stat info {};
            if (::fstatat(dir, entry.bytes.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
                if (EndsInQz(entry.bytes))
                    Add(shown, relative, bytes, info, Failure::Because(QStringLiteral("cannot read %1: %2").arg(shown, SystemReason(errno))));
                continue;
            }
            const Identity identity{info.st_dev, info.st_ino, true};
            // Links are dealt with before folders, so a linked folder is never entered and the
            // walk cannot go round in a circle.
            if (S_ISLNK(info.st_mode)) {
                if (EndsInQz(entry.bytes))
                    Add(shown, relative, bytes, info,
                        Failure::Because(QStringLiteral("cannot read %1: it is a symbolic link; a class takes only plain files").arg(shown)));
                continue;
            }
            if (S_ISDIR(info.st_mode)) {
                if (identity == out)
                    continue;
                // The entry may have changed since it was looked at; with O_NOFOLLOW, a link put
                // in its place makes the open fail instead of leading the walk elsewhere.
                const int sub = ::openat(dir, entry.bytes.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                if (sub < 0)
                    continue;
                Folder(sub, topBytes, topShown, relativeBytes + '/', relative + u'/');
                ::close(sub);
                continue;
            }
            // The model is known by device and inode, so one lying inside the class folder is not
            // listed again as a pupil's, whatever path leads to it.
            if (!EndsInQz(entry.bytes) || identity == model)
                continue;
            Add(shown, relative, bytes, info, SourceKindRefusal(shown, info.st_mode));
        }
    }

    void Add(const QString& shown, const QString& relative, const QByteArray& bytes, const struct stat& info,
             const Failure& refusal)
    {
        // Callers have already checked the ending, so the last three characters are .qz:
        // amira/house.qz gives the name amira/house and the group amira.
        ClassFile file{shown, relative.chopped(3), Group(relative), refusal, false};
        file.bytes = bytes;
        file.device = info.st_dev;
        file.inode = info.st_ino;
        files.append(std::move(file));
    }

    static QString Group(const QString& relative)
    {
        return relative.contains(u'/') ? relative.section(u'/', 0, -2) : QString();
    }
};

// NAME for a file named on its own: its name without the ending.
QString OwnName(const QString& file)
{
    // Only the last ending goes, so house.v2.qz gives house.v2; a file called just .qz has nothing
    // left and becomes drawing.
    const QString base = QFileInfo(file).completeBaseName();
    return base.isEmpty() ? QStringLiteral("drawing") : base;
}

// A file named on the command line, a link there followed: the user's own.
ClassFile NamedFile(const QString& argument, bool model)
{
    ClassFile file{ShownName::Of(argument), OwnName(argument), QString(), SourceKindRefusal(ShownName::Of(argument)), model};
    file.bytes = QFile::encodeName(argument);
    file.namedOnItsOwn = true;
    struct stat info {};
    // Unlike the walk, stat follows a link, so the identity kept is that of the file it leads to;
    // when it fails, device and inode stay 0.
    if (::stat(file.bytes.constData(), &info) == 0) {
        file.device = info.st_dev;
        file.inode = info.st_ino;
    }
    return file;
}

// A pupil's top folder named like one of the run's own files is renamed
// for its outputs, as a name taken twice is.
void KeepOwnNamesFree(QList<ClassFile>& files)
{
    QSet<QString> tops;
    for (const ClassFile& file : files)
        if (file.name.contains(u'/'))
            tops.insert(file.name.section(u'/', 0, 0).toLower());
    // Keyed by the exact spelling, so files of one folder stay together while Stopped and stopped
    // get different new names.
    QHash<QString, QString> renamed;
    for (ClassFile& file : files) {
        if (!file.name.contains(u'/'))
            continue;
        const QString top = file.name.section(u'/', 0, 0);
        if (!ClassNames::OwnFolderNames.contains(top.toLower()))
            continue;
        if (!renamed.contains(top)) {
            QString name;
            // Counts up past folders already there: with index.html and index.html-2 both present,
            // the first becomes index.html-3.
            for (int n = 2; name.isEmpty() || tops.contains(name.toLower()); ++n)
                name = QStringLiteral("%1-%2").arg(top).arg(n);
            tops.insert(name.toLower());
            renamed.insert(top, name);
        }
        const QString rest = file.name.section(u'/', 1);
        file.name = renamed.value(top) + u'/' + rest;
        // The group starts with the same top folder, so only that part is swapped: stopped/anna
        // becomes stopped-2/anna.
        if (!file.group.isEmpty())
            file.group = renamed.value(top) + file.group.mid(top.size());
    }
}

// Each file claims both NAME and NAME-diff in lower case, and earlier files keep their names.
// After house, a second house becomes house-2 and a house-diff becomes house-diff-2; if house-diff
// came first, house itself becomes house-2.
void MakeUnique(QList<ClassFile>& files)
{
    QSet<QString> taken;
    for (const QString& reserved : ClassNames::Reserved)
        taken.insert(reserved);
    for (ClassFile& file : files) {
        const QString base = file.name;
        QString name = base;
        for (int n = 2; taken.contains(name.toLower()) || taken.contains((name + ClassNames::DiffEnding).toLower()); ++n)
            name = QStringLiteral("%1-%2").arg(base).arg(n);
        taken.insert(name.toLower());
        taken.insert((name + ClassNames::DiffEnding).toLower());
        file.name = name;
    }
}

} // namespace

QList<ClassFile> ListClass(const QStringList& arguments, const QString& model, const QString& outDir)
{
    QList<ClassFile> files;
    // The model goes in first even when refused: the batch looks for it at the front of the list,
    // and being first it has first choice of name.
    if (!model.isEmpty())
        files.append(NamedFile(model, true));
    Walk walk{IdentityOf(outDir), model.isEmpty() ? Identity{} : IdentityOf(model), files};
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (!info.isDir()) {
            files.append(NamedFile(argument, false));
            continue;
        }
        const QByteArray bytes = QFile::encodeName(argument);
        const int dir = ::open(bytes.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0)
            continue;
        walk.Folder(dir, bytes, ShownName::Of(argument), QByteArray(), QString());
        ::close(dir);
    }
    // Renaming folders changes whole paths, so it has to come before the pass that compares them.
    KeepOwnNamesFree(files);
    MakeUnique(files);
    return files;
}
