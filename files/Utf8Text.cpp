#include "files/Utf8Text.h"

#include <QStringDecoder>

#include <cstring>

namespace {
bool Continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Where the first byte from i that is not ASCII stands, or the size:
// eight bytes are looked at together, a program being mostly ASCII.
qsizetype AsciiUntil(const QByteArray& bytes, qsizetype i)
{
    constexpr quint64 HighBits = 0x8080808080808080u;
    const char* data = bytes.constData();
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & HighBits)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

// -1 when bytes are not valid UTF-8, else the number of multi-byte sequences.
qsizetype MultiByteSequences(const QByteArray& bytes)
{
    qsizetype count = 0;
    for (qsizetype i = AsciiUntil(bytes, 0); i < bytes.size(); i = AsciiUntil(bytes, i)) {
        const qsizetype length = Utf8Text::SequenceLength(bytes, i);
        if (length == 0)
            return -1;
        count += length > 1;
        i += length;
    }
    return count;
}
}

// The second byte's range carries the only tricky part: it rules out
// overlong forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
qsizetype Utf8Text::SequenceLength(const QByteArray& bytes, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0; };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    qsizetype length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    if (i + length > bytes.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (qsizetype k = 2; k < length; ++k)
        if (!Continuation(at(i + k)))
            return 0;
    return length;
}

bool Utf8Text::IsValid(const QByteArray& bytes)
{
    return MultiByteSequences(bytes) >= 0;
}

bool Utf8Text::LooksLikeUtf8(const QByteArray& bytes)
{
    return MultiByteSequences(bytes) > 0;
}

QString Utf8Text::Decode(const QByteArray& bytes)
{
    // The decoder is told to keep marks, so a second one stays text.
    const qsizetype skip = bytes.startsWith(ByteOrderMark) ? 3 : 0;
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(bytes).sliced(skip));
}
