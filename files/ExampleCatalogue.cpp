/*
 * Builds the list of examples from project files on disk and loads one on request. List walks the
 * folders in order, decodes each file, lets Describe judge its opening lines, and ranks what
 * passes by StatementsUsed. There a file that fails to open, is too large or has no title is
 * skipped in silence, while Read turns its failures into text for the user.
 */
#include "files/ExampleCatalogue.h"

#include "engine/Keywords.h"
#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "files/ProjectTexts.h"
#include "files/SharedFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>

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
    // Three lines are needed because lines[2] is read below; without the About mark there, only
    // the description stays empty.
    if (lines.size() < 3)
        return std::nullopt;
    const QString title = AfterMark(lines[1], TitleMark);
    if (title.isEmpty())
        return std::nullopt;
    return Example{title, AfterMark(lines[2], AboutMark), QString()};
}

namespace {
// How many of the statements the text holds, each counted once, found as
// the driver finds them: anywhere in a line, letter case counting.
int StatementsUsed(const QString& text)
{
    int used = 0;
    const QStringList& keywords = Keyword::Texts();
    for (int index = 0; index < keywords.size(); ++index)
        if (Keyword::IsStatement(index) && text.contains(keywords[index]))
            ++used;
    return used;
}
}

QList<Example> ExampleCatalogue::List(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QList<std::pair<int, Example>> examples;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly) || file.size() > ProjectFile::MaxBytes)
                continue;
            const QString text = ProjectFormat::Decode(file.readAll());
            if (auto example = Describe(text.left(HeaderBytes))) {
                example->path = file.fileName();
                // The header's own words are no statements.
                const qsizetype body = text.indexOf(u'\n', text.indexOf(AboutMark));
                // When no line break follows the About line, body is -1 and the file counts as
                // using 0 statements, which sorts it among the first.
                examples.append({StatementsUsed(body < 0 ? QString() : text.mid(body)), *example});
            }
        }
        // Files come in by name, and the stable sort keeps that order where count and title are
        // both equal.
        std::stable_sort(examples.begin(), examples.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second.title < b.second.title;
        });
        QList<Example> ordered;
        for (const auto& [used, example] : examples)
            ordered.append(example);
        // A folder whose files all failed the checks counts as empty and the next one is tried;
        // examples of two folders are never mixed.
        if (!ordered.isEmpty())
            return ordered;
    }
    return {};
}

Result<QString> ExampleCatalogue::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure::Because(ProjectTexts::OpenFailed(path, file.errorString()));
    if (file.size() > ProjectFile::MaxBytes)
        return Failure::Because(ProjectTexts::TooLarge(path, file.size(), ProjectFile::MaxBytes));
    const QByteArray bytes = file.readAll();
    // readAll hands back whatever it got before an error, so only this test tells a partial read
    // from a whole one.
    if (file.error() != QFileDevice::NoError)
        return Failure::Because(ProjectTexts::OpenFailed(path, file.errorString()));
    return ProjectFormat::NormaliseLineBreaks(ProjectFormat::Decode(bytes));
}
