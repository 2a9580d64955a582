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

// Find Text with its box at left, top (twips from the screen's corner):
// selects the first occurrence of the answer, or beeps and says it is not
// there. Returns the answer, empty when nothing was asked for.
QString FindText(QPlainTextEdit& textBox, Host& host, int left, int top);

// Find Again: the next occurrence of text after the selection, else the
// first one from the start; when there is none, the beep and the box of
// Find Text.
void FindAgain(QPlainTextEdit& textBox, const QString& text, Host& host);
