#include "engine/NumberReading.h"

#include "engine/Scanning.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool IsIgnorable(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexValue(char16_t c)
{
    if (IsDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Walks a text character by character, stepping over the ignorable ones
// when asked to.
class Cursor {
public:
    Cursor(QStringView text, bool skipIgnorable) : text(text), skip(skipIgnorable) { Settle(); }
    bool AtEnd() const { return at >= text.size(); }
    char16_t Peek() const { return AtEnd() ? u'\0' : text[at].unicode(); }
    void Next() { ++at; Settle(); }
    qsizetype Position() const { return at; }

private:
    void Settle()
    {
        while (skip && at < text.size() && IsIgnorable(text[at].unicode()))
            ++at;
    }
    QStringView text;
    bool skip;
    qsizetype at = 0;
};

struct Scanned {
    double value = 0;
    bool anyDigit = false;
    qsizetype end = 0;    // where reading stopped
};

double ReadRadix(Cursor& cursor, int radix, bool& anyDigit)
{
    double value = 0;
    for (;;) {
        const int digit = HexValue(cursor.Peek());
        if (digit < 0 || digit >= radix)
            return value;
        value = value * radix + digit;
        anyDigit = true;
        cursor.Next();
    }
}

// The decimal digits' value. When the double range cannot hold it, the
// order of magnitude decides between an infinity and zero.
double ConvertDecimal(const std::string& mantissa, const std::string& digitsOnly,
                      qsizetype integerDigits, long long exponent)
{
    double value = 0;
    const auto [ptr, ec] = std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), value);
    (void)ptr;
    if (ec != std::errc::result_out_of_range)
        return value;
    const qsizetype firstNonZero = qsizetype(digitsOnly.find_first_not_of('0'));
    const long long magnitude = (integerDigits - firstNonZero) + exponent;
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// The common short number, up to 15 digits and no exponent, read without
// a copy: its digits make an exact integer and a power of ten up to 22 is
// exact too, so the one division is rounded as the full reading rounds it.
// Anything else is left to the full reading.
std::optional<Scanned> ScanShortDecimal(Cursor cursor)
{
    static constexpr std::array<double, 16> PowersOfTen = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    bool negative = false;
    if (cursor.Peek() == u'+' || cursor.Peek() == u'-') {
        negative = cursor.Peek() == u'-';
        cursor.Next();
    }
    quint64 mantissa = 0;
    int digits = 0, fractionDigits = 0;
    bool point = false;
    for (;; cursor.Next()) {
        const char16_t c = cursor.Peek();
        if (IsDigit(c)) {
            if (++digits > 15)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - u'0');
            fractionDigits += point ? 1 : 0;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0 || cursor.Peek() == u'E' || cursor.Peek() == u'e')
        return std::nullopt;
    Scanned result;
    result.anyDigit = true;
    result.end = cursor.Position();
    const double magnitude = double(mantissa) / PowersOfTen[size_t(fractionDigits)];
    result.value = negative ? -magnitude : magnitude;
    return result;
}

Scanned ScanDecimal(Cursor& cursor)
{
    if (const auto quick = ScanShortDecimal(cursor))
        return *quick;
    Scanned result;
    bool negative = false;
    if (cursor.Peek() == u'+' || cursor.Peek() == u'-') {
        negative = cursor.Peek() == u'-';
        cursor.Next();
    }
    std::string digits;          // every mantissa digit, for the magnitude
    std::string text;            // what from_chars reads
    qsizetype integerDigits = 0;
    bool point = false;
    for (;;) {
        const char16_t c = cursor.Peek();
        if (IsDigit(c)) {
            digits += char(c);
            text += char(c);
            integerDigits += point ? 0 : 1;
        } else if (c == u'.' && !point) {
            point = true;
            text += '.';
        } else {
            break;
        }
        cursor.Next();
    }
    result.anyDigit = !digits.empty();
    result.end = cursor.Position();
    if (!result.anyDigit)
        return result;

    // An exponent counts only with at least one digit of its own.
    long long exponent = 0;
    if (cursor.Peek() == u'E' || cursor.Peek() == u'e') {
        Cursor look = cursor;
        look.Next();
        bool expNegative = false;
        if (look.Peek() == u'+' || look.Peek() == u'-') {
            expNegative = look.Peek() == u'-';
            look.Next();
        }
        if (IsDigit(look.Peek())) {
            std::string expDigits;
            while (IsDigit(look.Peek())) {
                exponent = std::min<long long>(exponent * 10 + (look.Peek() - u'0'), 1000000000LL);
                expDigits += char(look.Peek());
                look.Next();
            }
            if (expNegative)
                exponent = -exponent;
            text += expNegative ? "e-" : "e";
            text += expDigits;
            cursor = look;
            result.end = cursor.Position();
        }
    }
    const double magnitude = digits.find_first_not_of('0') == std::string::npos
        ? 0.0 : ConvertDecimal(text, digits, integerDigits, exponent);
    result.value = negative ? -magnitude : magnitude;
    return result;
}

// The commonest number of all, a sign at most and then up to 15 digits
// with nothing else around them, read in one walk: it reads as the short
// reading reads it. Anything else is left to the cursor.
std::optional<Scanned> ScanPlainInteger(QStringView text)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    bool negative = false;
    if (size > 0 && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        at = 1;
    }
    if (size - at < 1 || size - at > 15)
        return std::nullopt;
    quint64 mantissa = 0;
    for (; at < size; ++at) {
        const char16_t c = text[at].unicode();
        if (!IsDigit(c))
            return std::nullopt;
        mantissa = mantissa * 10 + (c - u'0');
    }
    Scanned result;
    result.anyDigit = true;
    result.end = size;
    result.value = negative ? -double(mantissa) : double(mantissa);
    return result;
}

Scanned Scan(QStringView text, bool skipIgnorable)
{
    if (const auto plain = ScanPlainInteger(text))
        return *plain;
    Cursor cursor(text, skipIgnorable);
    if (cursor.Peek() == u'&') {
        Cursor look = cursor;
        look.Next();
        const char16_t letter = look.Peek();
        const int radix = (letter == u'H' || letter == u'h') ? 16 : (letter == u'O' || letter == u'o') ? 8 : 0;
        Scanned result;
        if (radix != 0) {
            look.Next();
            result.value = ReadRadix(look, radix, result.anyDigit);
            result.end = look.Position();
        }
        return result;
    }
    return ScanDecimal(cursor);
}

template <typename Int>
std::optional<Int> RoundTo(double value)
{
    const double rounded = std::nearbyint(value);   // halves to even in the default mode
    if (!(rounded >= double(std::numeric_limits<Int>::min()) && rounded <= double(std::numeric_limits<Int>::max())))
        return std::nullopt;
    return Int(rounded);
}

} // namespace

double ReadNumber(QStringView text)
{
    return Scan(text, true).value;
}

std::optional<double> ReadWholeNumber(QStringView text)
{
    const QStringView number = TrimBlanks(text);
    const Scanned scanned = Scan(number, false);
    if (!scanned.anyDigit || scanned.end != number.size())
        return std::nullopt;
    return scanned.value;
}

std::optional<qint16> RoundTo16(double value)
{
    return RoundTo<qint16>(value);
}

std::optional<qint32> RoundTo32(double value)
{
    return RoundTo<qint32>(value);
}

std::optional<float> ToSingle(double value)
{
    if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}
