/*
 * Carries names that may not be UTF-8 through a QString without losing the odd bytes. Decode adds
 * 0xDC00 to each such byte, HasUndecodable looks for the results, and Shown subtracts it again to
 * print the byte. Both readers step over a proper surrogate pair first, since its low half can
 * fall in the same range.
 */
#include "files/NameBytes.h"

#include "files/Utf8Text.h"

namespace {
constexpr char16_t FirstStandIn = 0xDC80;
constexpr char16_t LastStandIn = 0xDCFF;

bool IsStandIn(char16_t unit)
{
    return unit >= FirstStandIn && unit <= LastStandIn;
}

QString Hex(uint byte)
{
    return QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
}
}

// Each valid sequence is decoded whole; a byte where none starts is one
// stand-in, and the reading goes on at the next byte.
QString NameBytes::Decode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const qsizetype length = Utf8Text::SequenceLength(bytes, i);
        if (length == 0) {
            // The cast keeps the byte from going negative where char is signed: 0xFF must give
            // 0xDCFF, not 0xDBFF.
            text.append(QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        text.append(QString::fromUtf8(bytes.constData() + i, length));
        i += length;
    }
    return text;
}

bool NameBytes::HasUndecodable(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // U+10080 is D800 DC80 in UTF-16; tested alone, its second half would pass for byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;  // a character past U+FFFF, whole
        else if (IsStandIn(unit))
            return true;
    }
    return false;
}

QString NameBytes::Shown(const QString& name)
{
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            shown.append(name.mid(i, 2));
            ++i;
        } else if (IsStandIn(unit))
            shown.append(Hex(unit - 0xDC00));
        else if (unit < 0x20 || unit == 0x7F)
            shown.append(Hex(unit));
        else
            shown.append(QChar(unit));
    }
    return shown;
}

