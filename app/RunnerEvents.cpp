#include "app/RunnerEvents.h"

QString RunnerEvents::JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': out += u"\\\""; break;
        case u'\\': out += u"\\\\"; break;
        case u'\n': out += u"\\n"; break;
        case u'\r': out += u"\\r"; break;
        case u'\t': out += u"\\t"; break;
        default:
            if (c.unicode() < 0x20 || c.isSurrogate())
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

QByteArray RunnerEvents::RunLine(const QString& file)
{
    return QStringLiteral("{\"event\":\"run\",\"file\":%1}").arg(JsonString(file)).toUtf8();
}

std::optional<QByteArray> RunnerEvents::EventLine(const HostEvent& event)
{
    switch (event.kind) {
    case HostEvent::Message:
        return QStringLiteral("{\"event\":\"message\",\"style\":%1,\"title\":%2,\"text\":%3}")
            .arg(event.style)
            .arg(JsonString(event.title), JsonString(event.text))
            .toUtf8();
    case HostEvent::Beep:
        return QByteArray("{\"event\":\"beep\"}");
    case HostEvent::Delay:
        return QByteArray("{\"event\":\"delay\",\"ms\":") + QByteArray::number(event.ms) + '}';
    case HostEvent::Prompt:
    case HostEvent::Error:
        break;
    }
    return std::nullopt;
}
