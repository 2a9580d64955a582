#include "statements/VisibleText.h"

#include <QFontMetricsF>

namespace {
// Texts up to this length are laid out whole; longer ones are measured in
// prefixes of twice this, four times this, ... until one reaches far enough.
constexpr qsizetype FirstPiece = 256;

// Whether a character can reverse the visual order of its neighbours. In
// such a text a part far along could be shown at the start, so it is laid
// out whole. Numbers of either kind stay in reading order in a left-to-right
// line, but Arabic-Indic ones are counted as well, to be safe.
bool Reorders(char32_t c)
{
    switch (QChar::direction(c)) {
    case QChar::DirR: case QChar::DirAL: case QChar::DirAN:
    case QChar::DirRLE: case QChar::DirRLO: case QChar::DirRLI: case QChar::DirFSI:
    case QChar::DirLRE: case QChar::DirLRO: case QChar::DirLRI:
        return true;
    default:
        return false;
    }
}

bool HasReordering(QStringView text)
{
    // Nothing below the Hebrew block reorders: a plain text costs one pass.
    constexpr char16_t FirstReordering = 0x0590;
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* end = p + text.size();
    for (; p != end; ++p) {
        if (*p < FirstReordering)
            continue;
        char32_t c = *p;
        if (QChar::isHighSurrogate(c) && p + 1 != end && QChar::isLowSurrogate(p[1])) {
            c = QChar::surrogateToUcs4(char16_t(c), p[1]);
            ++p;
        }
        if (Reorders(c))
            return true;
    }
    return false;
}
}

qsizetype ReachingLength(QStringView text, const QFontMetricsF& metrics, double x, int width)
{
    // A short text that starts on the surface is laid out whole whatever
    // the margin, which is never negative: the common case asks the
    // metrics nothing.
    if (text.size() <= FirstPiece && x <= width)
        return text.size();
    // Kerning, ligatures and glyphs reaching outside their advance change a
    // glyph's place or shape by a fraction of a character near where it
    // stands; this margin is far wider than any of that.
    const double margin = 4 * (metrics.maxWidth() + metrics.height());
    if (x > width + margin)
        return 0;
    if (text.size() <= FirstPiece || HasReordering(text))
        return text.size();
    const double reach = width + margin - x;
    for (qsizetype n = FirstPiece; n < text.size(); n *= 2) {
        if (text.at(n - 1).isHighSurrogate())
            ++n;    // a pair is never split
        // The measured advance stops short at a length separator (U+009C),
        // so it never overstates the reach of the part kept.
        if (metrics.horizontalAdvance(text.left(n).toString()) > reach)
            return n;
    }
    return text.size();
}
