#pragma once

#include "files/Failure.h"

#include <QList>
#include <QString>
#include <optional>

// The example programs shipped with the workbench. Each is a project file
// whose second and third lines name it for the Examples menu:
//     #BEGIN
//     Title: A face
//     About: two eyes, a nose and a smile
// Those lines hold no keyword, so they run nothing.
struct Example {
    QString title;
    QString description;
    QString path;
};

namespace ExampleCatalogue {
inline const QString TitleMark = QStringLiteral("Title:");
inline const QString AboutMark = QStringLiteral("About:");

// Where the examples are looked for, first found first: the examples
// folder where SharedFiles finds it (beside the program, else where the
// workbench is installed). Extend the list here.
QStringList Folders(const QString& applicationDir);

// The examples of the first of folders that holds any, in teaching order:
// each next one brings the fewest statements new to a pupil who took those
// before it (lines with a keyword none before used; the sample, one message
// box, leads), then it is the shortest in lines, then by title. A file without its Title line is no example.
QList<Example> List(const QStringList& folders);

// The title and description of an example's text; nothing when its Title
// line is missing.
std::optional<Example> Describe(const QString& text);

// The example's text as the editor holds it (CR LF breaks), or the box's
// text saying why there is none.
Result<QString> Read(const QString& path);
}
