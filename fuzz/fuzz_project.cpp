// Arbitrary bytes as a project file: loaded, then saved back. What loads
// from bytes saves back to exactly those bytes, with nothing named as
// unstorable; the editor's form of the text saves and loads unchanged.
//
// An input that starts with a NUL byte is taken instead as arbitrary text
// (UTF-16 units) to save: every character that is stored loads back as
// itself, and every one that is not becomes "?" and is named once.

#include "QtForFuzzing.h"
#include "files/ProjectFormat.h"

#include <QSet>

namespace {

void CheckLineBreaks(const QString& normalised)
{
    for (qsizetype i = 0; i < normalised.size(); ++i) {
        if (normalised[i] == u'\r')
            Require(i + 1 < normalised.size() && normalised[i + 1] == u'\n');
        if (normalised[i] == u'\n')
            Require(i > 0 && normalised[i - 1] == u'\r');
    }
    Require(ProjectFormat::NormaliseLineBreaks(normalised) == normalised);
}

QString Decoded(const QByteArray& bytes, ProjectDecoder::Encoding encoding, ProjectDecoder::LineBreaks breaks,
                qsizetype piece)
{
    ProjectDecoder decoder(encoding, breaks);
    Require(decoder.Feed(bytes, piece));
    return decoder.Take();
}

// Cut into pieces of any size, the bytes load as in one piece, and with the
// editor's line breaks as NormaliseLineBreaks makes them.
void CheckPieces(const QByteArray& bytes)
{
    const qsizetype piece = bytes.isEmpty() ? 1 : 1 + uchar(bytes.back()) % 16;
    const qsizetype whole = qMax<qsizetype>(1, bytes.size());
    for (const auto encoding : {ProjectDecoder::Encoding::Windows1252, ProjectDecoder::Encoding::Utf8}) {
        const QString text = Decoded(bytes, encoding, ProjectDecoder::LineBreaks::AsTheyAre, whole);
        Require(Decoded(bytes, encoding, ProjectDecoder::LineBreaks::AsTheyAre, piece) == text);
        Require(Decoded(bytes, encoding, ProjectDecoder::LineBreaks::AsTheEditorHoldsThem, piece)
                == ProjectFormat::NormaliseLineBreaks(text));
    }
}

void CheckFile(const QByteArray& bytes)
{
    CheckPieces(bytes);
    const QString text = ProjectFormat::Decode(bytes);
    Require(text.size() == bytes.size());
    const ProjectFormat::Encoded saved = ProjectFormat::Encode(text);
    Require(saved.bytes == bytes);
    Require(saved.unstorable.isEmpty());

    const QString editor = ProjectFormat::NormaliseLineBreaks(text);
    CheckLineBreaks(editor);
    const ProjectFormat::Encoded editorSaved = ProjectFormat::Encode(editor);
    Require(editorSaved.unstorable.isEmpty());
    Require(ProjectFormat::Decode(editorSaved.bytes) == editor);
}

char32_t CodePointAt(const QString& text, qsizetype at, qsizetype& length)
{
    const bool pair = at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    length = pair ? 2 : 1;
    return pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

void CheckText(const QString& text)
{
    const ProjectFormat::Encoded saved = ProjectFormat::Encode(text);
    const QString loaded = ProjectFormat::Decode(saved.bytes);
    const QSet<char32_t> named(saved.unstorable.begin(), saved.unstorable.end());
    Require(named.size() == saved.unstorable.size());

    QSet<char32_t> seen;
    qsizetype out = 0;
    for (qsizetype at = 0, length = 0; at < text.size(); at += length) {
        const char32_t code = CodePointAt(text, at, length);
        Require(out < loaded.size());
        if (named.contains(code)) {
            Require(loaded[out] == u'?');
            seen.insert(code);
        } else {
            Require(length == 1 && loaded[out] == text[at]);
        }
        ++out;
    }
    Require(out == loaded.size());
    Require(seen == named);
    // What was saved saves again to the same bytes.
    Require(ProjectFormat::Encode(loaded).bytes == saved.bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv)
{
    StartQtOnce((*argv)[0]);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!bytes.isEmpty() && bytes[0] == '\0') {
        const QByteArray units = bytes.mid(1);
        CheckText(QString(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2));
    } else {
        CheckFile(bytes);
    }
    return 0;
}
