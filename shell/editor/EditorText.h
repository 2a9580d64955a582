#pragma once

#include <QString>
#include <QtGlobal>

class QPlainTextEdit;
class QTextDocument;

// The editor's text as the project format holds it: every line break is a
// CR LF, two characters, and selection starts and lengths count it so. The
// widget keeps a break as one character; these functions translate.
namespace EditorText {
inline const QString LineBreak = QStringLiteral("\r\n");

// The whole text, character for character (no-break spaces stay what they are).
QString WholeText(const QPlainTextEdit& textBox);
QString WholeText(const QTextDocument& document);
// Replaces the whole text; CR LF, a lone CR and a lone LF each break a line.
void SetWholeText(QPlainTextEdit& textBox, const QString& text);
// The same, as one edit of the box's own history: Ctrl+Z brings back what
// it held before. The caret goes to the start of the text. (The workbench's
// editor replaces its program quicker, SourceEditor::ReplaceText.)
void ReplaceWholeText(QPlainTextEdit& textBox, const QString& text);

// text with each of its breaks as the widget's own, one LF.
QString WithWidgetBreaks(const QString& text);
// Whether the editor given text (SetWholeText) gives it back as it was:
// every break is a CR LF, and no other character is one the editor takes
// for a break.
bool KeptAsIs(QStringView text);

qint32 SelStart(const QPlainTextEdit& textBox);
qint32 SelLength(const QPlainTextEdit& textBox);
// start and length count CR LF as two; a place between a CR and its LF
// stands for the end of that line. Places beyond the text are its end.
void SetSelection(QPlainTextEdit& textBox, qint32 start, qint32 length);

// The selected text with its breaks as CR LF.
QString SelText(const QPlainTextEdit& textBox);
// Puts text in place of the selection; its breaks are read as SetWholeText reads them.
void ReplaceSelection(QPlainTextEdit& textBox, const QString& text);

// A widget position as a place in the whole text, and back.
qint32 ToTextPlace(const QTextDocument& document, int position);
int ToPosition(const QTextDocument& document, qint64 place);
}
