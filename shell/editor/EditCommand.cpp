#include "shell/editor/EditCommand.h"

#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"
#include "shell/common/ShellTexts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {
// Qt's clipboard text breaks lines with LF and turns them into the
// desktop's own breaks where that needs another.
void PutSelectionOnClipboard(const QPlainTextEdit& textBox)
{
    QString text = EditorText::SelText(textBox);
    QGuiApplication::clipboard()->setText(text.replace(EditorText::LineBreak, QStringLiteral("\n")));
}

// Selects text found at found, or says with a beep that it is not there.
void ShowFound(QPlainTextEdit& textBox, const QString& text, qsizetype found, Host& host)
{
    if (found < 0) {
        host.SoundBeep();
        host.ShowMessageBox(ShellTexts::NotFound(text), MsgStyle::Exclamation);
        return;
    }
    // A hidden editor (run mode) cannot take the focus; it is only selected.
    if (!textBox.isHidden())
        textBox.setFocus();
    EditorText::SetSelection(textBox, qint32(found), qint32(text.size()));
}
}

QString FindText(QPlainTextEdit& textBox, Host& host, int left, int top)
{
    const QString answer = host.PromptForText(ShellTexts::FindPrompt, ShellTexts::FindTitle, left, top);
    if (!answer.isEmpty())
        ShowFound(textBox, answer, EditorText::WholeText(textBox).indexOf(answer, 0, Qt::CaseSensitive), host);
    return answer;
}

void FindAgain(QPlainTextEdit& textBox, const QString& text, Host& host)
{
    const QString whole = EditorText::WholeText(textBox);
    const qsizetype after = qsizetype(EditorText::SelStart(textBox)) + EditorText::SelLength(textBox);
    qsizetype found = whole.indexOf(text, after, Qt::CaseSensitive);
    if (found < 0)
        found = whole.indexOf(text, 0, Qt::CaseSensitive);
    ShowFound(textBox, text, found, host);
}

void EditCommand(QPlainTextEdit& textBox, const QString& word, Host& host)
{
    if (word == EditWord::Cut) {
        PutSelectionOnClipboard(textBox);
        EditorText::ReplaceSelection(textBox, QString());
    } else if (word == EditWord::Copy) {
        PutSelectionOnClipboard(textBox);
    } else if (word == EditWord::Paste) {
        EditorText::ReplaceSelection(textBox, QGuiApplication::clipboard()->text());
    } else if (word == EditWord::SelectAll) {
        EditorText::SetSelection(textBox, 0, qint32(EditorText::WholeText(textBox).size()));
    } else if (word == EditWord::Find) {
        FindText(textBox, host, ShellTexts::FindLeft, ShellTexts::FindTop);
    }
}
