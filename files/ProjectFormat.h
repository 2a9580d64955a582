#pragma once

#include "files/ProjectDecoder.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A project file is the editor's text, one Windows-1252 byte a character,
// with nothing before or after it.
namespace ProjectFormat {
// Every byte becomes one character; the five bytes the code page leaves
// undefined become the control characters that save back to them. Bytes of
// any number load whole (see ProjectDecoder).
QString Decode(QByteArrayView bytes);
// The same in the encoding given: UTF-8 for a file written elsewhere.
QString Decode(QByteArrayView bytes, ProjectDecoder::Encoding encoding);

// The text as the editor holds it: every CR LF, lone CR and lone LF becomes
// one CR LF.
QString NormaliseLineBreaks(const QString& text);

struct Encoded {
    QByteArray bytes;            // a "?" for each character the code page lacks
    QList<char32_t> unstorable;  // those characters, each once, first seen first
};

// The bytes of text. A character is stored only when it loads back as
// itself; a lone surrogate is one unstorable character of its own.
Encoded Encode(const QString& text);
}
