#include "shell/help/HelpPage.h"

#include "files/HelpExamples.h"

#include <QRegularExpression>
#include <QSet>

namespace {
QString Link(const QString& anchor, const QString& text)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(anchor, text);
}

// "See also: Plot, DrawLine." links each name that has a section; the
// names are cut at commas, and the full stop that ends the list is kept.
QString SeeAlso(const QString& escapedLine, const QSet<QString>& keywords)
{
    static const QString mark = QStringLiteral("See also:");
    const qsizetype at = escapedLine.indexOf(mark);
    if (at < 0)
        return escapedLine;
    QString rest = escapedLine.mid(at + mark.size());
    const bool stop = rest.endsWith(u'.');
    if (stop)
        rest.chop(1);
    QStringList items;
    for (const QString& item : rest.split(u',')) {
        const QString name = item.trimmed();
        const QString lead = item.left(item.indexOf(name));
        items.append(keywords.contains(name) ? lead + Link(HelpSections::KeywordAnchor(name), name) : item);
    }
    return escapedLine.left(at + mark.size()) + items.join(u',') + (stop ? QStringLiteral(".") : QString());
}

QString Body(const QString& body, const QSet<QString>& keywords)
{
    static const QRegularExpression section(QStringLiteral("\\bsection (\\d+)\\b"));
    QStringList lines;
    for (const QString& line : body.split(u'\n')) {
        QString escaped = line.toHtmlEscaped();
        escaped.replace(section, QStringLiteral("<a href=\"#section-\\1\">section \\1</a>"));
        lines.append(SeeAlso(escaped, keywords));
    }
    return lines.join(u'\n');
}

// The text without the blank lines around it: the boxes between the
// pieces keep them apart.
QString WithoutBlankEnds(QString text)
{
    while (text.startsWith(u'\n'))
        text.remove(0, 1);
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// The guide's lines are broken to fit 72 columns. Where a line was broken
// only for that (it is long, and the next goes on at the same depth, not
// as a new item), the two are joined, so that the pane wraps the words
// and no line ends half way across. Tables and short lines stay as typed.
QString Reflowed(const QString& text)
{
    constexpr qsizetype Long = 62;
    static const QRegularExpression starts(QStringLiteral("^(- |Form:|Errors:|See also:|Mend:|\\d+\\.? )"));
    const auto indent = [](const QString& line) {
        qsizetype blanks = 0;
        while (blanks < line.size() && line[blanks] == u' ')
            ++blanks;
        return blanks;
    };
    QStringList lines;
    qsizetype textIndent = -1;   // where the last line's words begin; -1 when it cannot go on
    for (const QString& line : text.split(u'\n')) {
        const qsizetype depth = indent(line);
        const QString words = line.mid(depth);
        if (textIndent >= 0 && !words.isEmpty() && depth == textIndent && !starts.match(words).hasMatch()) {
            lines.last() += u' ' + words;
        } else {
            lines.append(line);
            textIndent = depth + (words.startsWith(QStringLiteral("- ")) ? 2 : 0);
        }
        if (line.size() < Long || words.isEmpty())
            textIndent = -1;
    }
    return lines.join(u'\n');
}

// Text as typed, but wrapped where the pane ends.
QString Pre(const QString& inner)
{
    return QStringLiteral("<pre style=\"white-space: pre-wrap\">") + inner + QStringLiteral("</pre>");
}

// An example as a box: its title and the Try it link, the program, and
// what happens.
QString ExampleBox(const HelpExample& example, qsizetype n)
{
    return QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
                          "style=\"border-style: solid\"><tr><td>"
                          "<p><b>%1</b>&nbsp;&nbsp;<a href=\"%2\"><span style=\"background-color: #dde4f0\">"
                          "&nbsp;&#9654; %3&nbsp;</span></a></p>%4<p><i>What happens:</i> %5</p></td></tr></table>")
        .arg((HelpExamples::TryIt + QStringLiteral(": ") + example.title).toHtmlEscaped(), HelpPage::TryUrl(n),
             HelpExamples::TryIt, Pre(example.program.join(u'\n').toHtmlEscaped()), example.happens.toHtmlEscaped());
}
}

QString HelpPage::Html(const QList<HelpSection>& sections)
{
    QSet<QString> keywords;
    for (const HelpSection& section : sections)
        if (section.keyword)
            keywords.insert(section.heading);
    QString html = QStringLiteral("<html><body>");
    qsizetype examples = 0;
    for (const HelpSection& section : sections) {
        // The anchor holds the heading's text: an empty one would be lost.
        const QString heading = section.heading.isEmpty() ? ContentsHeading : section.heading;
        html += QString::fromLatin1(section.keyword ? "<h3><a name=\"%1\">%2</a></h3>" : "<h2><a name=\"%1\">%2</a></h2>")
                    .arg(section.anchor, heading.toHtmlEscaped());
        for (const HelpPart& part : HelpExamples::Split(section.body)) {
            if (part.isExample)
                html += ExampleBox(part.example, examples++);
            else if (!part.text.trimmed().isEmpty())
                html += Pre(Body(Reflowed(WithoutBlankEnds(part.text)), keywords));
        }
    }
    return html + QStringLiteral("</body></html>");
}

QStringList HelpPage::Programs(const QList<HelpSection>& sections)
{
    QStringList programs;
    for (const HelpSection& section : sections)
        for (const HelpPart& part : HelpExamples::Split(section.body))
            if (part.isExample)
                programs.append(HelpExamples::Source(part.example.program));
    return programs;
}
