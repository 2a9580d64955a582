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
    QString piece = decoder.decode(bytes);
    if (atStart && encoding == Encoding::Utf8 && piece.startsWith(QChar::ByteOrderMark))
        piece.remove(0, 1);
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
// does, with a CR remembered across a piece's end.
void ProjectDecoder::AppendWithEditorBreaks(QStringView piece)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c != u'\r' && c != u'\n') {
            afterCr = false;
            continue;
        }
        if (c == u'\n' && afterCr && i == start) {
            // The LF of a CR LF whose CR ended the stretch before: added already.
            afterCr = false;
            start = i + 1;
            continue;
        }
        Append(piece.sliced(start, i - start));
        Append(u"\r\n");
        if (tooLong)
            return;
        afterCr = c == u'\r';
        start = i + 1;
    }
    Append(piece.sliced(start));
}
