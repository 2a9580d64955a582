#include "files/ExampleCatalogue.h"

#include "engine/Keywords.h"
#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "files/ProjectTexts.h"
#include "files/SharedFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>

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
// The statements of each line of the text, by their index in the keyword
// table, found as the driver finds them: anywhere in a line, letter case
// counting.
QList<QList<int>> StatementsByLine(const QString& text)
{
    QList<QList<int>> lines;
    const QStringList& keywords = Keyword::Texts();
    for (const QStringView line : QStringView(text).split(u'\n')) {
        QList<int> used;
        for (int index = 0; index < keywords.size(); ++index)
            if (Keyword::IsStatement(index) && line.contains(keywords[index]))
                used.append(index);
        if (!used.isEmpty())
            lines.append(used);
    }
    return lines;
}

struct Candidate {
    Example example;
    QList<QList<int>> statements;   // of each line that holds any
    qsizetype lines;
};

// Teaching order: each next example is the one with the fewest statements
// new to a pupil who took those before it in this order (lines that use a
// keyword none before used), then the one of fewest lines, then by title.
QList<Example> InTeachingOrder(QList<Candidate> left)
{
    QList<Example> ordered;
    QSet<int> known;
    auto fresh = [&known](const Candidate& c) {
        return std::count_if(c.statements.begin(), c.statements.end(), [&](const QList<int>& line) {
            return std::any_of(line.begin(), line.end(), [&](int s) { return !known.contains(s); });
        });
    };
    while (!left.isEmpty()) {
        const auto next = std::min_element(left.begin(), left.end(), [&](const Candidate& a, const Candidate& b) {
            const auto newA = fresh(a), newB = fresh(b);
            if (newA != newB)
                return newA < newB;
            if (a.lines != b.lines)
                return a.lines < b.lines;
            return a.example.title < b.example.title;
        });
        for (const QList<int>& line : next->statements)
            for (const int s : line)
                known.insert(s);
        ordered.append(next->example);
        left.erase(next);
    }
    return ordered;
}
}

QList<Example> ExampleCatalogue::List(const QStringList& folders)
{
    for (const QString& folder : folders) {
        QList<Candidate> examples;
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
                const qsizetype lines = text.count(u'\n') + (text.endsWith(u'\n') || text.isEmpty() ? 0 : 1);
                examples.append({*example, StatementsByLine(body < 0 ? QString() : text.mid(body)), lines});
            }
        }
        QList<Example> ordered = InTeachingOrder(std::move(examples));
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
