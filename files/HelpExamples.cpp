/*
 * Cuts a section into plain text and example blocks in one pass over its lines. Split gathers
 * ordinary lines in text, and endText makes them a part just before an example is added, so the
 * parts keep the order of the body.
 */
#include "files/HelpExamples.h"

#include <algorithm>

namespace {

constexpr int Step = 4;
const QString TryMark = HelpExamples::TryIt + u':';
const QString HappensMark = QStringLiteral("What happens:");

qsizetype Indent(const QString& line)
{
    qsizetype blanks = 0;
    while (blanks < line.size() && line[blanks] == u' ')
        ++blanks;
    return blanks;
}

bool IsBlank(const QString& line) { return line.trimmed().isEmpty(); }

} // namespace

QList<HelpPart> HelpExamples::Split(const QString& body)
{
    QList<HelpPart> parts;
    QStringList text;
    auto endText = [&] {
        if (!text.isEmpty())
            parts.append({text.join(u'\n'), {}, false});
        text.clear();
    };
    const QStringList lines = body.split(u'\n');
    for (qsizetype i = 0; i < lines.size();) {
        const QString& line = lines[i];
        const qsizetype depth = Indent(line);
        if (!line.mid(depth).startsWith(TryMark)) {
            text.append(line);
            ++i;
            continue;
        }
        const QString base(depth, u' ');
        HelpExample example;
        example.title = line.mid(depth + TryMark.size()).trimmed();
        qsizetype j = i + 1;
        // At most depth + 4 blanks are cut: at depth 2, a line indented 8 keeps 2, and one
        // indented 3 loses just those 3, never a letter.
        for (; j < lines.size() && !lines[j].startsWith(base + HappensMark); ++j)
            example.program.append(IsBlank(lines[j]) ? QString() : lines[j].mid(std::min<qsizetype>(depth + Step, Indent(lines[j]))));
        if (j == lines.size()) {   // not a whole block: the text as written
            // Just this line becomes text; those after it are scanned afresh, since a block at
            // another depth may begin there.
            text.append(line);
            ++i;
            continue;
        }
        QStringList happens{lines[j].mid(depth + HappensMark.size()).trimmed()};
        // A change of depth ends the sentences too, and i = j leaves that line for the next round.
        for (++j; j < lines.size() && !IsBlank(lines[j]) && Indent(lines[j]) == depth; ++j)
            happens.append(lines[j].trimmed());
        example.happens = happens.join(u' ');
        endText();
        parts.append({QString(), example, true});
        i = j;
    }
    endText();
    return parts;
}

QString HelpExamples::Source(const QStringList& program)
{
    QString source;
    for (const QString& line : program)
        source += line + QStringLiteral("\r\n");
    return source;
}
