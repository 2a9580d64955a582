/*
 * Translates between the widget's text, where a line break is one character, and the whole text,
 * where it is CR LF. Text going in has its breaks cut to LF, and text coming out has them widened
 * again. Places move by one for each break before them, so callers of the selection functions
 * count in the whole text only.
 */
#include "shell/EditorText.h"

#include "files/ProjectFormat.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// Raw text and selected text both mark the end of a block with U+2029, so that is the character
// replaced.
QString WithCrLf(QString text)
{
    return text.replace(QChar::ParagraphSeparator, EditorText::LineBreak);
}

// The widget's own break is one LF; every break of the text becomes one.
QString WithWidgetBreaks(const QString& text)
{
    return ProjectFormat::NormaliseLineBreaks(text).replace(EditorText::LineBreak, QStringLiteral("\n"));
}

// Where block number n begins in the whole text: each break before it
// counts one character more than the widget counts it.
qint32 BlockPlace(const QTextDocument& document, int n)
{
    // In "ab" and "cd" on two lines, block 1 is at widget position 3 but at place 4.
    return qint32(document.findBlockByNumber(n).position()) + n;
}
}

QString EditorText::WholeText(const QPlainTextEdit& textBox)
{
    return WholeText(*textBox.document());
}

QString EditorText::WholeText(const QTextDocument& document)
{
    // toPlainText() would turn no-break spaces into blanks.
    return WithCrLf(document.toRawText());
}

void EditorText::SetWholeText(QPlainTextEdit& textBox, const QString& text)
{
    // setPlainText() also clears the undo history; ReplaceWholeText is the way that keeps it.
    textBox.setPlainText(WithWidgetBreaks(text));
}

void EditorText::ReplaceWholeText(QPlainTextEdit& textBox, const QString& text)
{
    QTextCursor cursor(textBox.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(WithWidgetBreaks(text));
    cursor.endEditBlock();
    cursor.movePosition(QTextCursor::Start);
    textBox.setTextCursor(cursor);
}

qint32 EditorText::ToTextPlace(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    return qint32(position) + (block.isValid() ? block.blockNumber() : document.blockCount() - 1);
}

int EditorText::ToPosition(const QTextDocument& document, qint64 place)
{
    // With "ab" and "cd" on two lines, place 3 falls between CR and LF and gives position 2, the
    // end of "ab"; place 4 gives 3; place 99 gives 5, the end of the text.
    if (place <= 0)
        return 0;
    // The last block that begins at or before place holds it.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        // Rounds up: with low 0 and high 1, a mid of 0 could leave low unchanged for ever.
        const int mid = low + (high - low + 1) / 2;
        if (BlockPlace(document, mid) <= place)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    const qint64 offset = place - BlockPlace(document, low);
    const int lineLength = block.length() - 1;
    return block.position() + int(std::min<qint64>(offset, lineLength));
}

qint32 EditorText::SelStart(const QPlainTextEdit& textBox)
{
    return ToTextPlace(*textBox.document(), textBox.textCursor().selectionStart());
}

qint32 EditorText::SelLength(const QPlainTextEdit& textBox)
{
    const QTextCursor cursor = textBox.textCursor();
    const QTextDocument& document = *textBox.document();
    return ToTextPlace(document, cursor.selectionEnd()) - ToTextPlace(document, cursor.selectionStart());
}

void EditorText::SetSelection(QPlainTextEdit& textBox, qint32 start, qint32 length)
{
    const QTextDocument& document = *textBox.document();
    QTextCursor cursor(textBox.document());
    cursor.setPosition(ToPosition(document, start));
    // The sum is made in 64 bits so that a large start and length cannot overflow; a negative
    // length selects nothing.
    cursor.setPosition(ToPosition(document, qint64(start) + std::max<qint32>(length, 0)), QTextCursor::KeepAnchor);
    textBox.setTextCursor(cursor);
}

QString EditorText::SelText(const QPlainTextEdit& textBox)
{
    return WithCrLf(textBox.textCursor().selectedText());
}

void EditorText::ReplaceSelection(QPlainTextEdit& textBox, const QString& text)
{
    QTextCursor cursor = textBox.textCursor();
    cursor.insertText(WithWidgetBreaks(text));
    textBox.setTextCursor(cursor);
}
