#pragma once

#include <QByteArray>
#include <QString>

// A project file is the editor's text, one Windows-1252 byte a character,
// with nothing before or after it.
namespace ProjectFormat {
// Every byte becomes one character; the five bytes the code page leaves
// undefined become the control characters that save back to them.
QString Decode(const QByteArray& bytes);

// The text as the editor holds it: every CR LF, lone CR and lone LF becomes
// one CR LF.
QString NormaliseLineBreaks(const QString& text);
}
