/*
 * Words for display: a colour is searched for by value among the named ones, a box is told by its
 * icon bits alone.
 */
#include "app/ShownNames.h"

#include "host/HostConstants.h"
#include "statements/AttributeTables.h"
#include "statements/SystemColours.h"

QString ShownNames::Colour(QRgb rgb)
{
    // Alpha is dropped, or an opaque 0xff00000a would match no name and overrun the six digits
    // below.
    rgb &= 0xffffff;
    // The table's names are upper case (CLYELLOW); the guide writes clYellow.
    for (const QString& upper : AttributeTables::ColourNames()) {
        const std::optional<::Colour> colour = AttributeTables::ColourByName(upper);
        // The first name in table order wins when several resolve to one colour.
        if (colour && (SystemColours::ResolveRgb(*colour) & 0xffffff) == rgb)
            return QStringLiteral("cl") + upper.mid(2, 1) + upper.mid(3).toLower();
    }
    return QStringLiteral("#%1").arg(rgb, 6, 16, QChar(u'0'));
}

QString ShownNames::Box(int style)
{
    switch (style & MsgStyle::IconMask) {
    case MsgStyle::Critical: return QStringLiteral("stop box");
    case MsgStyle::Question: return QStringLiteral("question box");
    case MsgStyle::Exclamation: return QStringLiteral("exclamation box");
    case MsgStyle::Information: return QStringLiteral("information box");
    default: return QStringLiteral("plain box");
    }
}
