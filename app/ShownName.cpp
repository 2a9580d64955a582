/*
 * Makes text printable in two passes: NameBytes::Shown first, then a scan here that escapes the C1
 * controls it leaves.
 */
#include "app/ShownName.h"

#include "files/NameBytes.h"

#include <QStringList>

namespace {
bool IsC1(char16_t unit)
{
    return unit >= 0x80 && unit <= 0x9F;
}

// NameBytes shows stand-ins and C0 controls as \xHH; C1 controls are left
// to this side.
QString EscapedC1(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (IsC1(unit))
            shown += QStringLiteral("\\u%1").arg(uint(unit), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
}

QString ShownName::Of(const QByteArray& bytes)
{
    return EscapedC1(NameBytes::Shown(bytes));
}

QString ShownName::Of(const QString& text)
{
    return EscapedC1(NameBytes::Shown(text));
}

QString ShownName::ForTerminal(const QString& text)
{
    // Split before escaping, since Of would escape the line feeds too; empty lines survive the
    // split and join.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = Of(line);
    return lines.join(u'\n');
}
