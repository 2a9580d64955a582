/*
 * Sorts the guide's lines into a flat list of sections. A heading appends a section and any other
 * line joins the body of the last one, so Parse begins with the opening section already in the
 * list and sections.last() is always valid. Bodies are trimmed once, at the end.
 */
#include "files/HelpSections.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QRegularExpression ChapterLine(QStringLiteral("^(\\d+)\\. \\S.*$"));
const QRegularExpression DashLine(QStringLiteral("^-{3,}$"));
const QRegularExpression KeywordLine(QStringLiteral("^\\[([^\\]\\s][^\\]]*)\\]$"));

QString TrimEnds(QString body)
{
    while (body.startsWith(u'\n'))
        body.remove(0, 1);
    while (body.endsWith(u'\n'))
        body.chop(1);
    return body;
}
}

QString HelpSections::KeywordAnchor(const QString& keyword)
{
    QString anchor = QStringLiteral("key");
    // Starting true puts the first dash after "key". A run of other characters gives one dash and
    // a trailing run none: "A, b!" becomes "key-A-b".
    bool gap = true;
    for (const QChar c : keyword) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80) {
            if (gap)
                anchor += u'-';
            anchor += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return anchor;
}

QString HelpSections::ChapterAnchor(int number)
{
    return QStringLiteral("section-%1").arg(number);
}

QList<HelpSection> HelpSections::Parse(const QString& guideText)
{
    QString text = guideText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Must follow the CR LF replacement: done first, it would turn each CR LF into two breaks.
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    QList<HelpSection> sections{{QString(), ContentsAnchor, QString(), false}};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const auto chapter = ChapterLine.match(line);
        if (chapter.hasMatch() && i + 1 < lines.size() && DashLine.match(lines[i + 1]).hasMatch()) {
            sections.append({line, ChapterAnchor(chapter.captured(1).toInt()), QString(), false});
            ++i;  // the dashes
            continue;
        }
        const auto keyword = KeywordLine.match(line);
        if (keyword.hasMatch()) {
            const QString name = keyword.captured(1);
            sections.append({name, KeywordAnchor(name), QString(), true});
            continue;
        }
        sections.last().body += line + u'\n';
    }
    for (HelpSection& section : sections)
        section.body = TrimEnds(section.body);
    return sections;
}
