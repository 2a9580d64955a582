#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <array>
#include <limits>

// Turns a project's bytes into its text one piece at a time, so that no
// converter call sees more than a piece: Qt's Windows-1252 converter gives
// back an empty text, and no error, for 2^29 bytes or more at once. A UTF-8
// sequence or a CR LF pair cut by a piece's end loads as if it were whole;
// a UTF-8 sequence left unfinished at the very end loads as U+FFFD, and a
// UTF-8 byte-order mark at the start is left out of the text.
class ProjectDecoder {
public:
    enum class Encoding { Windows1252, Utf8 };
    enum class LineBreaks { AsTheyAre, AsTheEditorHoldsThem };

    // The longest text the engine can run: its positions and line numbers
    // are 32-bit.
    static constexpr qsizetype RunnableCharacters = std::numeric_limits<int>::max();
    static constexpr qsizetype Unbounded = std::numeric_limits<qsizetype>::max();
    static constexpr qsizetype PieceBytes = qsizetype(1) << 20;

    explicit ProjectDecoder(Encoding encoding, LineBreaks breaks = LineBreaks::AsTheyAre,
                            qsizetype maxCharacters = Unbounded);

    // Room for the text of a file of this many bytes, so that the text is
    // not copied as it grows.
    void Expect(qsizetype bytes);
    // Adds the text of bytes, in pieces of at most pieceBytes. False, and
    // nothing more is added from then on, when the text would grow past
    // maxCharacters.
    bool Feed(QByteArrayView bytes, qsizetype pieceBytes = PieceBytes);
    // The whole text; the decoder is empty afterwards.
    QString Take();

private:
    void Decode(QByteArrayView bytes);
    void Append(QStringView piece);
    void AppendWithEditorBreaks(QStringView piece);
    void DecodeByTable(QByteArrayView bytes);

    QStringDecoder decoder;
    // Windows-1252's character for each byte, as the converter gives it;
    // empty when a byte gives other than one character.
    std::array<char16_t, 256> table{};
    bool byTable = false;
    Encoding encoding;
    LineBreaks breaks;
    qsizetype maxCharacters;
    QString text;
    QString scratch;        // the last piece's characters, before they are added
    QByteArray unfinished;  // a UTF-8 sequence the last piece ended in
    bool atStart = true;
    bool afterCr = false;   // the last character added was a CR of a line break
    bool tooLong = false;
};
