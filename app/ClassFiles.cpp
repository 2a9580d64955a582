/*
 * Turns command-line arguments into the list of files a class run works on, each with an output
 * name of its own. ListClass puts the model first, walks the folders and adds single files as
 * named; files that cannot run stay in the list with their reason. MakeUnique then settles the
 * names over the whole list, so it has to come last.
 */
#include "app/ClassFiles.h"

#include "app/RunnerSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <sys/stat.h>

namespace {

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;
    // An unknown identity equals nothing, not even another unknown one, so an output folder that
    // does not exist yet or an absent model leaves out no file.
    bool operator==(const Identity& other) const { return known && other.known && device == other.device && inode == other.inode; }
};

Identity IdentityOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {info.st_dev, info.st_ino, true};
}

bool EndsInQz(const QString& name)
{
    // More than three characters, so that cutting the ending with chopped(3) leaves a name.
    return name.size() > 3 && name.endsWith(QStringLiteral(".qz"), Qt::CaseInsensitive);
}

bool NameOrder(const QFileInfo& a, const QFileInfo& b)
{
    const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
    // A.qz and a.qz are equal when folded; the second comparison gives them a fixed order, on
    // which the numbers from MakeUnique depend.
    return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
}

struct Walk {
    Identity out;
    Identity model;
    QList<ClassFile>& files;

    // Every .qz under folder, relative to the class folder as prefix says.
    void Folder(const QString& top, const QString& folder, const QString& prefix)
    {
        QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Unsorted);
        std::sort(entries.begin(), entries.end(), NameOrder);
        for (const QFileInfo& entry : entries) {
            const QString name = entry.fileName();
            if (name.startsWith(u'.'))
                continue;
            const QString relative = prefix + name;
            const QString shown = QDir(top).filePath(relative);
            // Asked before isDir, which follows links: a linked folder is not walked and cannot
            // lead the walk in a circle.
            if (entry.isSymLink()) {
                if (EndsInQz(name))
                    files.append({shown, relative.chopped(3), Group(relative),
                                  QStringLiteral("cannot read %1: it is a symbolic link; a class takes only plain files")
                                      .arg(shown), false});
                continue;
            }
            if (entry.isDir()) {
                if (!(IdentityOf(entry.filePath()) == out))
                    Folder(top, entry.filePath(), relative + u'/');
                continue;
            }
            // The model may lie in the class folder; it is already in the list and is not run
            // again as a pupil's file.
            if (!EndsInQz(name) || IdentityOf(entry.filePath()) == model)
                continue;
            files.append({shown, relative.chopped(3), Group(relative), SourceKindRefusal(shown), false});
        }
    }

    static QString Group(const QString& relative)
    {
        return relative.contains(u'/') ? relative.section(u'/', 0, -2) : QString();
    }
};

// NAME for a file named on its own: its name without the ending.
QString OwnName(const QString& file)
{
    // house.v2.qz gives house.v2, and a file called just .qz gives drawing.
    const QString base = QFileInfo(file).completeBaseName();
    return base.isEmpty() ? QStringLiteral("drawing") : base;
}

void MakeUnique(QList<ClassFile>& files)
{
    QSet<QString> taken;
    for (const QString& reserved : ClassNames::Reserved)
        taken.insert(reserved);
    for (ClassFile& file : files) {
        const QString base = file.name;
        QString name = base;
        // Both the name and its -diff form must be free. After house, a second house becomes
        // house-2 and a file house-diff becomes house-diff-2; index becomes index-2.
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
    if (!model.isEmpty())
        files.append({model, OwnName(model), QString(), SourceKindRefusal(model), true});
    Walk walk{IdentityOf(outDir), model.isEmpty() ? Identity{} : IdentityOf(model), files};
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (info.isDir())
            walk.Folder(argument, argument, QString());
        else
            files.append({argument, OwnName(argument), QString(), SourceKindRefusal(argument), false});
    }
    MakeUnique(files);
    return files;
}
