#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The files of a class run. A file named on the command line is one pupil's;
// a folder is a class: every file under it whose name ends in .qz (in any
// letter case), its subfolders walked too, in name order, hidden ones and
// the output folder left out. Its files' outputs mirror its subfolders
// (amira/house.qz gives amira/house.png), so two pupils' house.qz never
// meet; a link, or a .qz that is not a plain file, is refused with its
// reason and runs nothing.
struct ClassFile {
    QString path;      // as the page shows it: as named, or under the folder named
    QString name;      // NAME of NAME.png, its folders separated by '/'
    QString group;     // the subfolder its card is shown under; empty for none
    QString refusal;   // why it does not run; empty when it does
    bool model = false;   // the program every file is marked against
};

// The model first when there is one, then every file the arguments name.
// Names are unique whatever the letter case, and none is the page's, the
// summary's or another's difference picture.
QList<ClassFile> ListClass(const QStringList& arguments, const QString& model, const QString& outDir);

namespace ClassNames {
inline const QStringList Reserved{"index", "by-match", "summary"};
inline const QString DiffEnding = QStringLiteral("-diff");
}
