#include "files/ProjectFormat.h"

#include <QHash>
#include <QStringEncoder>
#include <optional>

namespace {

const char* const CodePage = "windows-1252";
constexpr char Substitute = '?';

// The byte that stores one character (a code point, one or two UTF-16
// units), if any byte loads back as exactly that character. The round trip
// also refuses a converter's best-fit guesses.
std::optional<char> StoredByte(QStringView character)
{
    QStringEncoder encoder(CodePage, QStringEncoder::Flag::Stateless);
    const QByteArray bytes = encoder.encode(character);
    if (encoder.hasError() || bytes.size() != 1 || ProjectFormat::Decode(bytes) != character)
        return std::nullopt;
    return bytes[0];
}

qsizetype CharacterLength(QStringView text, qsizetype at)
{
    const bool pair = at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

char32_t CodePoint(QStringView character)
{
    return character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1]) : character[0].unicode();
}

// The slow way, one character at a time, for a text that holds at least one
// character the code page lacks.
ProjectFormat::Encoded EncodeEach(QStringView text)
{
    ProjectFormat::Encoded result;
    result.bytes.reserve(text.size());
    QHash<char32_t, std::optional<char>> known;
    for (qsizetype at = 0; at < text.size();) {
        const QStringView character = text.mid(at, CharacterLength(text, at));
        at += character.size();
        const char32_t code = CodePoint(character);
        auto found = known.find(code);
        if (found == known.end())
            found = known.insert(code, StoredByte(character));
        if (found->has_value()) {
            result.bytes.append(**found);
        } else {
            result.bytes.append(Substitute);
            if (!result.unstorable.contains(code))
                result.unstorable.append(code);
        }
    }
    return result;
}

} // namespace

QString ProjectFormat::Decode(QByteArrayView bytes)
{
    return Decode(bytes, ProjectDecoder::Encoding::Windows1252);
}

QString ProjectFormat::Decode(QByteArrayView bytes, ProjectDecoder::Encoding encoding)
{
    ProjectDecoder decoder(encoding);
    decoder.Expect(bytes.size());
    decoder.Feed(bytes);
    return decoder.Take();
}

QString ProjectFormat::NormaliseLineBreaks(const QString& text)
{
    QString result;
    result.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r') {
            result += u"\r\n";
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            result += u"\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

ProjectFormat::Encoded ProjectFormat::Encode(const QString& text)
{
    // The code page holds ASCII as ASCII: a text of ASCII alone is its own
    // bytes, found in one vectorised pass each way.
    if (QtPrivate::isAscii(text))
        return {text.toLatin1(), {}};
    // One byte a unit that loads back as the same text: nothing was lost.
    QStringEncoder encoder(CodePage);
    Encoded whole{encoder.encode(text), {}};
    if (!encoder.hasError() && whole.bytes.size() == text.size() && Decode(whole.bytes) == text)
        return whole;
    return EncodeEach(text);
}
