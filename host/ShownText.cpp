#include "host/ShownText.h"

namespace {

// A line ends at a line feed, a CR, or a CR LF (taken as one break).
qsizetype LineEnd(const QString& text, qsizetype from)
{
    for (qsizetype i = from; i < text.size(); ++i)
        if (text[i] == u'\n' || text[i] == u'\r')
            return i;
    return text.size();
}

qsizetype NextLine(const QString& text, qsizetype end)
{
    if (end >= text.size())
        return end;
    return end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
}

// Cuts at a whole character: never between the halves of a surrogate pair.
qsizetype CutPlace(const QString& text, qsizetype at)
{
    return at > 0 && text[at - 1].isHighSurrogate() ? at - 1 : at;
}

// Whether every line fits and there are not too many: looks no further
// than the first line that does not.
bool Fits(const QString& text)
{
    qsizetype start = 0;
    for (qsizetype line = 0; line < ShownText::MaxLines; ++line) {
        const qsizetype end = LineEnd(text, start);
        if (end - start > ShownText::MaxLineLength)
            return false;
        if (end == text.size())
            return true;
        start = NextLine(text, end);
    }
    return start == text.size();
}

} // namespace

QString ShownText::OfPrompt(const QString& text)
{
    if (Fits(text))
        return text;
    QString shown;
    qsizetype start = 0;
    for (qsizetype line = 0; start < text.size() || line == 0; ++line) {
        if (line == MaxLines) {
            shown += Ellipsis;
            return shown;
        }
        const qsizetype end = LineEnd(text, start);
        if (end - start > MaxLineLength) {
            const qsizetype cut = CutPlace(text, start + MaxLineLength);
            shown += QStringView(text).mid(start, cut - start);
            shown += Ellipsis;
        } else {
            shown += QStringView(text).mid(start, end - start);
        }
        start = NextLine(text, end);
        if (end < text.size())
            shown += u'\n';
    }
    return shown;
}

QString ShownText::OfTitle(const QString& title)
{
    if (title.size() <= MaxTitleLength)
        return title;
    return title.left(CutPlace(title, MaxTitleLength)) + Ellipsis;
}
