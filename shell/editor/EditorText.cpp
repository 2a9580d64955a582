#include "shell/editor/EditorText.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// Each block break of the widget's raw text becomes a CR LF, in one walk:
// a replace of a character by two is slow on long texts.
QString WithCrLf(const QString& text)
{
    const qsizetype breaks = text.count(QChar::ParagraphSeparator);
    if (!breaks)
        return text;
    QString result(text.size() + breaks, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QChar c : text) {
        if (c == QChar::ParagraphSeparator) {
            *out++ = u'\r';
            *out++ = u'\n';
        } else {
            *out++ = c;
        }
    }
    return result;
}

// Where block number n begins in the whole text: each break before it
// counts one character more than the widget counts it.
qint32 BlockPlace(const QTextDocument& document, int n)
{
    return qint32(document.findBlockByNumber(n).position()) + n;
}
}

// The widget's own break is one LF: a CR LF, a lone CR and a lone LF each
// become one, in one walk. A line feed after a CR is skipped unread.
QString EditorText::WithWidgetBreaks(const QString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    const QChar* in = text.constData();
    const QChar* end = in + text.size();
    while (in != end) {
        const QChar c = *in++;
        if (c == u'\r') {
            *out++ = u'\n';
            if (in != end && *in == u'\n')
                ++in;
        } else {
            *out++ = c;
        }
    }
    result.truncate(out - result.constData());
    return result;
}

bool EditorText::KeptAsIs(QStringView text)
{
    const QChar* in = text.data();
    const QChar* end = in + text.size();
    for (; in != end; ++in) {
        const char16_t c = in->unicode();
        if (c > u'\r') {
            // The box's own block breaks: a paragraph separator and the marks of a frame.
            if (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1)
                return false;
        } else if (c == u'\r') {
            if (in + 1 == end || in[1] != u'\n')
                return false;
            ++in;
        } else if (c == u'\n') {
            return false;
        }
    }
    return true;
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

// An extra selection holds a cursor, which the document moves for every
// line it inserts: they go before the old text does, not after.
void EditorText::SetWholeText(QPlainTextEdit& textBox, const QString& text)
{
    textBox.setExtraSelections({});
    textBox.setPlainText(WithWidgetBreaks(text));
}

void EditorText::ReplaceWholeText(QPlainTextEdit& textBox, const QString& text)
{
    textBox.setExtraSelections({});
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
    if (place <= 0)
        return 0;
    // The last block that begins at or before place holds it.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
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
