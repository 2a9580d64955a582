#pragma once

#include <QList>
#include <QString>

// Every text the project commands, their dialogs and the help launch show,
// in one place. The boxes and dialog texts of old keep their spelling
// exactly; the functions below explain the failures once passed over.
namespace ProjectTexts {
inline const QString ReplacePrompt = QStringLiteral("Do you want to replace this file");
inline const QString NotAProject = QStringLiteral("This is not a viald QZ++ project.");
inline const QString ErrorTitle = QStringLiteral("Error....");
inline const QString CantFindFile = QStringLiteral("Can't find file ");
// Asked on Open when the file's bytes are plainly UTF-8.
inline const QString Utf8Question = QStringLiteral(
    "This file looks like UTF-8 text. Do you want to read it as UTF-8?\n\n"
    "Choose No to read it as Windows-1252, one byte a character, as QZ++ projects are written.");

// The file dialogs: their titles, and the one filter, shown by its old name
// but matching the ending in every letter case.
inline const QString OpenTitle = QStringLiteral("Open Project");
inline const QString SaveTitle = QStringLiteral("Save Project");
inline const QString FilterName = QStringLiteral("All Files(*.QZ++ Files)");
inline const QString FilterPatterns = QStringLiteral("*.qz *.QZ *.Qz *.qZ");

QString SaveFailed(const QString& path, const QString& reason);
QString SaveOverFolder(const QString& path);
QString Unstorable(const QString& listing);
// Each character as itself where it can be seen, then its code (U+0100);
// the first few only.
QString Listing(const QList<char32_t>& characters);
QString OpenFailed(const QString& path, const QString& reason);
QString OpenFolder(const QString& path);
QString OpenNotRegular(const QString& path);
QString TooLarge(const QString& path, qint64 size, qint64 limit);
// A name with bytes that are not UTF-8, shown as NameBytes shows them.
QString OpenNameNotUtf8(const QString& shownName);
}
