#include "files/ExampleCatalogue.h"

#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "files/ProjectTexts.h"
#include "files/SharedFiles.h"

#include <QDir>
#include <QFile>

namespace {
// The header lines are short; a few hundred bytes hold them.
constexpr qint64 HeaderBytes = 512;

QString AfterMark(const QString& line, const QString& mark)
{
    if (!line.startsWith(mark))
        return QString();
    return line.mid(mark.size()).trimmed();
}
}

QStringList ExampleCatalogue::Folders(const QString& applicationDir)
{
    return {SharedFiles::Find(applicationDir, QStringLiteral("examples"))};
}

std::optional<Example> ExampleCatalogue::Describe(const QString& text)
{
    const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    if (lines.size() < 3)
        return std::nullopt;
    const QString title = AfterMark(lines[1], TitleMark);
    if (title.isEmpty())
        return std::nullopt;
    return Example{title, AfterMark(lines[2], AboutMark), QString()};
}

QList<Example> ExampleCatalogue::List(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QList<Example> examples;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            if (auto example = Describe(ProjectFormat::Decode(file.read(HeaderBytes)))) {
                example->path = file.fileName();
                examples.append(*example);
            }
        }
        if (!examples.isEmpty())
            return examples;
    }
    return {};
}

ExampleCatalogue::ReadResult ExampleCatalogue::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, ProjectTexts::OpenFailed(path, file.errorString())};
    if (file.size() > ProjectFile::MaxBytes)
        return {std::nullopt, ProjectTexts::TooLarge(path, file.size(), ProjectFile::MaxBytes)};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, ProjectTexts::OpenFailed(path, file.errorString())};
    return {ProjectFormat::NormaliseLineBreaks(ProjectFormat::Decode(bytes)), QString()};
}
