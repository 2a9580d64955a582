/*
 * Builds the runner's event lines as bytes, piece by piece, without a JSON document in between.
 * Every piece of free text goes through AppendJson, the one place that escapes; numbers and field
 * names are written as they are. ReadRunFacts reads these lines back, so field names must agree
 * with it, and event must stay the first field of a message.
 */
#include "app/RunnerEvents.h"

#include "engine/Keywords.h"

namespace {

// Appends text to out as a JSON string in UTF-8, made straight into the
// line's bytes, so a box of a long text costs its line and no more.
// Quotes, backslashes and control characters are escaped, and so is each
// surrogate half, paired or not.
void AppendJson(QByteArray& out, QStringView text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    // Room for plain ASCII and the two quotes; escapes and longer characters make the array grow
    // further.
    out.reserve(out.size() + text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (u < 0x20 || c.isSurrogate()) {
            const char escape[] = {'\\', 'u', Hex[u >> 12], Hex[(u >> 8) & 15], Hex[(u >> 4) & 15], Hex[u & 15]};
            out.append(escape, sizeof escape);
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            // Two bytes hold 11 bits: U+00E9 gives C3 A9.
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            // Three bytes hold 16 bits: U+20AC gives E2 82 AC.
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    out += '"';
}

} // namespace

QByteArray RunnerEvents::JsonString(QStringView text)
{
    QByteArray out;
    AppendJson(out, text);
    return out;
}

QByteArray RunnerEvents::RunLine(const QString& file)
{
    QByteArray line("{\"event\":\"run\",\"file\":");
    AppendJson(line, file);
    return line + '}';
}

QByteArray RunnerEvents::StepLine(const RunStep& step)
{
    QByteArray line("{\"event\":\"step\",\"n\":");
    line += QByteArray::number(step.n);
    line += ",\"line\":";
    line += QByteArray::number(step.line);
    line += ",\"statement\":";
    AppendJson(line, Keyword::Texts().at(step.keyword));
    return line + '}';
}

std::optional<QByteArray> RunnerEvents::EventLine(const HostEvent& event)
{
    switch (event.kind) {
    case HostEvent::Message: {
        QByteArray line("{\"event\":\"message\",\"style\":");
        line += QByteArray::number(event.style);
        line += ",\"title\":";
        AppendJson(line, event.title);
        line += ",\"text\":";
        AppendJson(line, event.text);
        line += '}';
        return line;
    }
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

// Take in RunFacts adds these counts to those of the lines before it, so they must hold only
// events that have no line of their own.
QByteArray RunnerEvents::MoreLine(const LeftOut& left)
{
    return "{\"event\":\"more\",\"lines\":" + QByteArray::number(left.lines) + ",\"boxes\":" + QByteArray::number(left.boxes)
         + ",\"errors\":" + QByteArray::number(left.errors) + ",\"beeps\":" + QByteArray::number(left.beeps)
         + ",\"pauseMs\":" + QByteArray::number(left.pauseMs) + '}';
}
