#pragma once

#include <QByteArray>
#include <QString>

// Project files written by today's editors are often UTF-8. A file is
// offered as UTF-8 only when its bytes say so plainly: valid UTF-8
// throughout, with at least one character beyond ASCII or a byte-order
// mark. Plain ASCII reads the same either way and is never asked about.
namespace Utf8Text {
inline constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

// The length of the valid sequence that starts at bytes[i], or 0 where
// none starts (RFC 3629, as below).
qsizetype SequenceLength(const QByteArray& bytes, qsizetype i);

// Whether bytes are valid UTF-8 (RFC 3629: shortest forms only, no
// surrogates, nothing past U+10FFFF).
bool IsValid(const QByteArray& bytes);

// Whether bytes are valid UTF-8 holding at least one multi-byte sequence;
// a leading byte-order mark is one. Invalid bytes after a byte-order mark
// are not offered: read as UTF-8 they would turn into replacement
// characters, and saving would lose the bytes they stood for.
bool LooksLikeUtf8(const QByteArray& bytes);

// The text of valid UTF-8 bytes, without a leading byte-order mark.
QString Decode(const QByteArray& bytes);
}
