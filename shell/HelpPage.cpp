/*
 * Builds the guide's page in two passes: the first gathers the headings of the keyword sections,
 * the second writes each section. A "See also" list can therefore link to a section that comes
 * later. Each body line is escaped before links are added, so typed angle brackets show as text
 * while the link tags still work.
 */
#include "shell/HelpPage.h"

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
    // The stop comes off before the names are looked up, or "DrawLine." would match no keyword.
    const bool stop = rest.endsWith(u'.');
    if (stop)
        rest.chop(1);
    QStringList items;
    for (const QString& item : rest.split(u',')) {
        const QString name = item.trimmed();
        // For " DrawLine" the lead is the blank, which stays outside the link. A name without a
        // section is kept as it was.
        const QString lead = item.left(item.indexOf(name));
        items.append(keywords.contains(name) ? lead + Link(HelpSections::KeywordAnchor(name), name) : item);
    }
    return escapedLine.left(at + mark.size()) + items.join(u',') + (stop ? QStringLiteral(".") : QString());
}

QString Body(const QString& body, const QSet<QString>& keywords)
{
    // The word boundary keeps "subsection 3" from becoming a link, while "section 3" points to
    // #section-3.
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
        // Both values go in with one arg() call, so a "%1" or "%2" inside a heading is not
        // replaced.
        html += QString::fromLatin1(section.keyword ? "<h3><a name=\"%1\">%2</a></h3>" : "<h2><a name=\"%1\">%2</a></h2>")
                    .arg(section.anchor, heading.toHtmlEscaped());
        if (!section.body.isEmpty())
            html += QStringLiteral("<pre>") + Body(section.body, keywords) + QStringLiteral("</pre>");
    }
    return html + QStringLiteral("</body></html>");
}
