#include "shell/canvas/StripWords.h"

#include "shell/common/ShellTexts.h"

#include <QFontMetrics>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Characters kept past the first that no longer fits, so that the shaping
// and the character boundaries of what shows are those of the whole line.
constexpr qsizetype Beyond = 64;

bool BidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F
           || c == 0x061C;
}

// Whether text may hold one (a character from U+2000 to U+207F, or
// U+061C): eight characters at a time where the processor can, before the
// exact look, which most lines never need.
bool MayHoldBidiControl(QStringView text)
{
    const char16_t* c = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i block = _mm_set1_epi16(0x2000 >> 7);
    const __m128i arabic = _mm_set1_epi16(0x061C);
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        const __m128i hit = _mm_or_si128(_mm_cmpeq_epi16(_mm_srli_epi16(v, 7), block), _mm_cmpeq_epi16(v, arabic));
        if (_mm_movemask_epi8(hit))
            return true;
    }
#endif
    for (; i < n; ++i)
        if ((c[i] >> 7) == (0x2000 >> 7) || c[i] == 0x061C)
            return true;
    return false;
}

QString Joined(const QString& head, QStringView tail)
{
    QString joined;
    joined.reserve(head.size() + tail.size() + 1);
    return joined.append(head).append(tail);
}

// A cut never parts a surrogate pair.
qsizetype Whole(QStringView text, qsizetype at)
{
    if (at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        ++at;
    return at;
}
}

QString StripWords::Cut(const QFontMetrics& metrics, const QString& whole, int width)
{
    return metrics.elidedText(whole, Qt::ElideRight, width);
}

// Eliding keeps the direction marks of what it cuts off, so those of the
// rest of the line are kept too; everything else past the cut is never
// measured.
QString StripWords::Of(const QFontMetrics& metrics, int line, QStringView text, int width)
{
    const QString head = ShellTexts::StripText(line, QStringView());
    const int average = std::max(1, metrics.averageCharWidth());
    qsizetype cut = std::min(text.size(), qsizetype(std::max(width, 0) / average * 2 + Beyond));
    while (cut < text.size()) {
        cut = Whole(text, cut);
        if (metrics.horizontalAdvance(Joined(head, text.first(cut))) > width)
            break;
        if (cut >= MeasuredAtMost)
            return Cut(metrics, Joined(head, text.first(cut)) + QChar(0x2026), width);
        cut = std::min(text.size(), std::min(cut * 2, MeasuredAtMost));
    }
    if (cut >= text.size())
        return Cut(metrics, Joined(head, text), width);
    cut = Whole(text, std::min(text.size(), cut + Beyond));
    QString shown = Joined(head, text.first(cut));
    if (MayHoldBidiControl(text.sliced(cut)))
        for (const QChar c : text.sliced(cut))
            if (BidiControl(c.unicode()))
                shown += c;
    return Cut(metrics, shown, width);
}
