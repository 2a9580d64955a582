#pragma once

#include <QByteArray>
#include <QString>

// File names as the system gives them: bytes, which Qt's paths hold only
// when they are valid UTF-8. Bytes that are not are carried through a text
// as the low surrogates U+DC80 to U+DCFF, one a byte, as other systems
// carry undecodable names; no valid UTF-8 ever decodes to a lone surrogate,
// so such a name is known for what it is, and its bytes can be shown.
namespace NameBytes {
// The text of bytes: valid UTF-8 as its characters, every other byte as its
// stand-in surrogate.
QString Decode(const QByteArray& bytes);

// Whether name holds a byte that was not valid UTF-8: a name no file can be
// opened or created by, since Qt would make other bytes of it.
bool HasUndecodable(const QString& name);

// name for a box or a line: each byte that was not UTF-8, and each control
// character, as \xHH; everything else as itself ("\xff\xfe.qz").
QString Shown(const QString& name);
inline QString Shown(const QByteArray& bytes) { return Shown(Decode(bytes)); }
}
