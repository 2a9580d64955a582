#pragma once

#include <QString>

class Host;
class QPlainTextEdit;

// The command words of the Edit menu, tested in this order.
namespace EditWord {
inline const QString Cut = QStringLiteral("CUT");
inline const QString Copy = QStringLiteral("COPY");
inline const QString Paste = QStringLiteral("PASTE");
inline const QString SelectAll = QStringLiteral("SELALL");
inline const QString Find = QStringLiteral("FIND");
}

// Cut, Copy, Paste, Select All or Find Text on textBox, by word; any other
// word does nothing. The clipboard holds plain text with the desktop's own
// line breaks. Find asks through host and searches from the first
// character, exactly as typed.
void EditCommand(QPlainTextEdit& textBox, const QString& word, Host& host);
