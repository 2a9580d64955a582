#include "shell/HelpPage.h"

#include <QRegularExpression>
#include <QSet>

namespace {
QString Link(const QString& anchor, const QString& text)
{
    return QStringLiteral("<a href=\"#%1\">%2</a>").arg(anchor, text);
}

// "See also: Plot, DrawLine." links each name that has a section.
QString SeeAlso(const QString& escapedLine, const QSet<QString>& keywords)
{
    static const QString mark = QStringLiteral("See also:");
    const qsizetype at = escapedLine.indexOf(mark);
    if (at < 0)
        return escapedLine;
    QString result = escapedLine.left(at + mark.size());
    static const QRegularExpression items(QStringLiteral("([^,.]+)([,.]?)"));
    for (auto it = items.globalMatch(escapedLine.mid(at + mark.size())); it.hasNext();) {
        const auto match = it.next();
        const QString item = match.captured(1);
        const QString name = item.trimmed();
        const QString plain = name.toHtmlEscaped() == name ? name : QString();
        if (keywords.contains(plain))
            result += item.left(item.indexOf(name)) + Link(HelpSections::KeywordAnchor(name), name)
                      + item.mid(item.indexOf(name) + name.size());
        else
            result += item;
        result += match.captured(2);
    }
    return result;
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
}

QString HelpPage::Html(const QList<HelpSection>& sections)
{
    QSet<QString> keywords;
    for (const HelpSection& section : sections)
        if (section.keyword)
            keywords.insert(section.heading);
    QString html = QStringLiteral("<html><body>");
    for (const HelpSection& section : sections) {
        // The anchor holds the heading's text: an empty one would be lost.
        const QString heading = section.heading.isEmpty() ? ContentsHeading : section.heading;
        html += QString::fromLatin1(section.keyword ? "<h3><a name=\"%1\">%2</a></h3>" : "<h2><a name=\"%1\">%2</a></h2>")
                    .arg(section.anchor, heading.toHtmlEscaped());
        if (!section.body.isEmpty())
            html += QStringLiteral("<pre>") + Body(section.body, keywords) + QStringLiteral("</pre>");
    }
    return html + QStringLiteral("</body></html>");
}
