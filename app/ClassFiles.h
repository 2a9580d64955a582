#pragma once

#include "files/Failure.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// The files of a class run. A file named on the command line is one pupil's;
// a folder is a class: every file under it whose name ends in .qz (in any
// letter case), its subfolders walked too, in name order, hidden ones and
// the output folder left out. Its files' outputs mirror its subfolders
// (amira/house.qz gives amira/house.png), so two pupils' house.qz never
// meet; a link, or a .qz that is not a plain file, is refused with its
// reason and runs nothing. Folders are read by their names' bytes, so a
// name that is not UTF-8 is a file like any other, shown as ShownName
// shows it ("J\xf6rg.qz"), and its outputs take that text as their name.
struct ClassFile {
    QString path;      // as the page shows it: as named, or under the folder named
    QString name;      // NAME of NAME.png, its folders separated by '/'
    QString group;     // the subfolder its card is shown under; empty for none
    Failure refusal = Failure::None();   // why it does not run
    bool model = false;   // the program every file is marked against

    // What the listing saw, for the run to open that file and no other.
    QByteArray bytes{};         // its path as the system's bytes
    bool namedOnItsOwn = false; // named on the command line: a link there is the user's own
    dev_t device = 0;
    ino_t inode = 0;
};

// The model first when there is one, then every file the arguments name.
// Names are unique whatever the letter case, and none is the page's, the
// summary's or another's difference picture.
QList<ClassFile> ListClass(const QStringList& arguments, const QString& model, const QString& outDir);

namespace ClassNames {
inline const QStringList Reserved{"index", "by-match", "summary"};
inline const QString DiffEnding = QStringLiteral("-diff");
// Names in the output folder that are the run's own: no pupil's folder
// takes one (a folder named index.html becomes index.html-2).
inline const QStringList OwnFolderNames{"index.html", "by-match.html", "summary.csv", "summary.json", "stopped"};
}
