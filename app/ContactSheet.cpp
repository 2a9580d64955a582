#include "app/ContactSheet.h"

#include "engine/Diagnostics.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
// Whether a box's text is one of the error reports: an error's text with
// its line number, or the one error text that has none.
bool IsErrorText(const QString& text)
{
    for (int code = 1;; ++code) {
        const QString withZero = ErrorText(code, 0);
        if (withZero.isEmpty())
            return false;
        if (code == ErrorCode::InvalidBoxStyle) {
            if (text == withZero)
                return true;
            continue;
        }
        const QString prefix = withZero.chopped(1);
        if (!text.startsWith(prefix) || text.size() == prefix.size())
            continue;
        bool digits = true;
        for (qsizetype i = prefix.size(); i < text.size(); ++i)
            digits = digits && text[i].isDigit();
        if (digits)
            return true;
    }
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString Link(const QString& name)
{
    return QString::fromUtf8(QUrl::toPercentEncoding(name));
}
}

void ContactSheet::CountErrors(SheetEntry& entry, const QByteArray& eventLines)
{
    for (const QByteArray& line : eventLines.split('\n')) {
        if (line.isEmpty())
            continue;
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event.value(QStringLiteral("event")).toString() != u"message")
            continue;
        const QString text = event.value(QStringLiteral("text")).toString();
        if (!IsErrorText(text))
            continue;
        ++entry.errors;
        if (entry.firstErrors.size() < ShownErrors)
            entry.firstErrors.append(text);
    }
}

QByteArray ContactSheet::Page(const QList<SheetEntry>& entries)
{
    QString page = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Drawings</title>\n"
        "<style>\nbody { font-family: sans-serif; margin: 1em; }\n"
        ".sheet { display: flex; flex-wrap: wrap; gap: 1em; }\n"
        "figure { margin: 0; padding: 0.5em; border: 1px solid #999; width: 500px; }\n"
        "figure img { display: block; width: 498px; height: 261px; image-rendering: pixelated; }\n"
        "figcaption { margin-top: 0.4em; }\n.errors { color: #a00; }\n.failed { color: #a00; font-weight: bold; }\n"
        "ul { margin: 0.2em 0; padding-left: 1.2em; }\n</style>\n</head>\n<body>\n"
        "<h1>Drawings</h1>\n<p>%1 files.</p>\n<div class=\"sheet\">\n").arg(entries.size());
    for (const SheetEntry& e : entries) {
        page += QStringLiteral("<figure id=\"%1\">\n").arg(Escaped(e.name));
        if (e.exitStatus == 2) {
            QString said = e.failure.trimmed();
            said.replace(QStringLiteral("qzpp-run: "), QString());
            page += QStringLiteral("<p class=\"failed\">Not run: %1</p>\n").arg(Escaped(said));
        } else {
            page += QStringLiteral("<a href=\"%1.png\"><img src=\"%1.png\" alt=\"%2\"></a>\n")
                        .arg(Escaped(Link(e.name)), Escaped(e.file));
        }
        page += QStringLiteral("<figcaption><b>%1</b>").arg(Escaped(e.file));
        if (e.exitStatus != 2) {
            page += QStringLiteral(" &middot; <a href=\"%1.jsonl\">events</a><br>\n").arg(Escaped(Link(e.name)));
            page += e.errors == 0 ? QStringLiteral("<span>no errors</span>\n")
                                  : QStringLiteral("<span class=\"errors\">%1 %2</span>\n<ul class=\"errors\">\n")
                                        .arg(e.errors).arg(e.errors == 1 ? u"error" : u"errors");
            for (const QString& text : e.firstErrors)
                page += QStringLiteral("<li>%1</li>\n").arg(Escaped(text));
            if (e.errors > 0)
                page += QStringLiteral("</ul>\n");
        }
        page += QStringLiteral("</figcaption>\n</figure>\n");
    }
    page += QStringLiteral("</div>\n</body>\n</html>\n");
    return page.toUtf8();
}
