#include "files/ProjectDecoder.h"

static_assert(ProjectDecoder::PieceBytes < (qsizetype(1) << 29),
              "Qt's Windows-1252 converter returns nothing for 2^29 bytes or more at once");

namespace {

// Every piece is converted on its own: the decoder keeps nothing between
// calls (an unfinished sequence would vanish at the end unseen), and a
// byte-order mark is kept as a character, so that one inside the text is
// not dropped at a piece's start.
constexpr QStringDecoder::Flags PieceFlags =
    QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

QStringDecoder MakeDecoder(ProjectDecoder::Encoding encoding)
{
    if (encoding == ProjectDecoder::Encoding::Utf8)
        return QStringDecoder(QStringDecoder::Utf8, PieceFlags);
    return QStringDecoder("windows-1252", PieceFlags);
}

// How many bytes at the end of bytes begin a UTF-8 sequence that needs more
// bytes than are there: 0 to 3.
qsizetype UnfinishedTail(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const uchar c = uchar(bytes[bytes.size() - back]);
        if ((c & 0xC0) == 0x80)
            continue;   // a continuation byte: look further back
        const qsizetype needs = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needs > back ? back : 0;
    }
    return 0;
}

} // namespace

ProjectDecoder::ProjectDecoder(Encoding encoding, LineBreaks breaks, qsizetype maxCharacters)
    : decoder(MakeDecoder(encoding)), encoding(encoding), breaks(breaks), maxCharacters(maxCharacters)
{
    if (encoding != Encoding::Windows1252)
        return;
    // A single-byte code: the converter's answer for every byte, asked once,
    // serves every piece.
    std::array<char, 256> bytes;
    for (int b = 0; b < 256; ++b)
        bytes[b] = char(b);
    const QString chars = decoder.decode(QByteArrayView(bytes.data(), bytes.size()));
    byTable = chars.size() == 256;
    for (int b = 0; byTable && b < 256; ++b)
        table[b] = chars[b].unicode();
}

void ProjectDecoder::Expect(qsizetype bytes)
{
    // Either encoding makes at most one character of a byte.
    text.reserve(qMin(bytes, maxCharacters));
}

bool ProjectDecoder::Feed(QByteArrayView bytes, qsizetype pieceBytes)
{
    for (qsizetype at = 0; at < bytes.size() && !tooLong;) {
        const QByteArrayView piece = bytes.sliced(at, qMin(pieceBytes, bytes.size() - at));
        at += piece.size();
        if (encoding == Encoding::Windows1252) {
            Decode(piece);
            continue;
        }
        const QByteArray joined = unfinished.isEmpty() ? QByteArray() : QByteArray(unfinished).append(piece);
        const QByteArrayView whole = unfinished.isEmpty() ? piece : QByteArrayView(joined);
        const qsizetype tail = UnfinishedTail(whole);
        Decode(whole.first(whole.size() - tail));
        unfinished = whole.last(tail).toByteArray();
    }
    return !tooLong;
}

QString ProjectDecoder::Take()
{
    if (!unfinished.isEmpty())
        Decode(unfinished);
    QString whole = std::move(text);
    text = QString();
    scratch = QString();
    unfinished.clear();
    atStart = true;
    afterCr = false;
    tooLong = false;
    return whole;
}

void ProjectDecoder::Decode(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    if (byTable) {
        DecodeByTable(bytes);
        return;
    }
    // Every piece is converted into the same buffer, which keeps its room
    // from one piece to the next.
    scratch.resize(decoder.requiredSpace(bytes.size()));
    const QChar* end = decoder.appendToBuffer(scratch.data(), bytes);
    QStringView piece(scratch.constData(), end - scratch.constData());
    if (atStart && encoding == Encoding::Utf8 && piece.startsWith(QChar::ByteOrderMark))
        piece = piece.sliced(1);
    atStart = false;
    if (breaks == LineBreaks::AsTheyAre)
        Append(piece);
    else
        AppendWithEditorBreaks(piece);
}

void ProjectDecoder::Append(QStringView piece)
{
    if (piece.size() > maxCharacters - text.size()) {
        tooLong = true;
        return;
    }
    text.append(piece);
}

// Every CR LF, lone CR and lone LF becomes one CR LF, as NormaliseLineBreaks
// does, with a CR remembered across a piece's end. A CR LF inside the piece
// stays in its stretch, so a text of CR LF lines is appended in one call.
void ProjectDecoder::AppendWithEditorBreaks(QStringView piece)
{
    if (piece.isEmpty())
        return;
    const char16_t* const chars = piece.utf16();
    const qsizetype size = piece.size();
    qsizetype start = 0;
    if (afterCr && chars[0] == u'\n')
        start = 1;      // the LF of a CR LF whose CR ended the piece before: added already
    afterCr = false;
    for (qsizetype i = start; i < size; ++i) {
        const char16_t c = chars[i];
        if (c > u'\r' || (c != u'\r' && c != u'\n'))
            continue;
        if (c == u'\r' && i + 1 < size && chars[i + 1] == u'\n') {
            ++i;        // a pair, kept as it is
            continue;
        }
        // A lone CR or LF, or a CR that ends the piece.
        Append(piece.sliced(start, i - start));
        Append(u"\r\n");
        if (tooLong)
            return;
        afterCr = c == u'\r' && i + 1 == size;   // its LF may begin the next piece
        start = i + 1;
    }
    Append(piece.sliced(start));
}

// A piece of Windows-1252, looked up a byte at a time, its line breaks made
// the editor's in the same walk, as AppendWithEditorBreaks makes them.
void ProjectDecoder::DecodeByTable(QByteArrayView bytes)
{
    const bool editor = breaks == LineBreaks::AsTheEditorHoldsThem;
    // Every byte is a character, and a lone CR or LF becomes two.
    scratch.resize(bytes.size() * (editor ? 2 : 1));
    char16_t* const begin = reinterpret_cast<char16_t*>(scratch.data());
    char16_t* out = begin;
    const uchar* p = reinterpret_cast<const uchar*>(bytes.data());
    const uchar* const end = p + bytes.size();
    if (!editor) {
        for (; p != end; ++p)
            *out++ = table[*p];
    } else {
        if (afterCr && *p == '\n')
            ++p;        // the LF of a CR LF whose CR ended the piece before: added already
        afterCr = false;
        for (; p != end; ++p) {
            const uchar c = *p;
            if (c != '\r' && c != '\n') {
                *out++ = table[c];
                continue;
            }
            *out++ = u'\r';
            *out++ = u'\n';
            if (c == '\r' && p + 1 == end)
                afterCr = true;     // its LF may begin the next piece
            else if (c == '\r' && p[1] == '\n')
                ++p;
        }
    }
    Append(QStringView(begin, out - begin));
}
