/*
 * Runs the checker over one document and keeps its findings as text cursors that can be shown,
 * looked up and stepped through. An edit restarts the pause, the end of the pause calls CheckNow,
 * and Place turns the findings into marks, shows the underlines and emits Changed. Place sorts the
 * marks by start, and the searches in BlockKinds, NextProblem and PreviousProblem depend on that
 * order. While the editor shows another document a due check is only remembered, and DocumentBack
 * makes it later.
 */
#include "shell/ProblemMarks.h"

#include "shell/EditorColours.h"
#include "shell/EditorText.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace {
int Start(const ProblemMarks::Mark& mark) { return mark.span.selectionStart(); }
int End(const ProblemMarks::Mark& mark) { return mark.span.selectionEnd(); }
}

ProblemMarks::ProblemMarks(QPlainTextEdit& editor, Show show)
    : QObject(&editor), editor(editor), show(std::move(show)), document(*editor.document())
{
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, &ProblemMarks::CheckNow);
    // Each change only starts the pause again; the check waits for its end.
    // A change of looks alone (removed and added both 0) is no edit.
    connect(&document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if (removed || added)
            pause.start();
    });
}

QColor ProblemMarks::Colour(Finding::Kind kind, const QPalette& palette)
{
    return kind == Finding::Error ? EditorColours::ForPalette(palette).errorMark : palette.color(QPalette::Link);
}

void ProblemMarks::CheckNow()
{
    // A direct call stands in for the check that was waiting, so the same text is not checked
    // twice.
    pause.stop();
    if (editor.document() != &document) {
        checkOnReturn = true;
        return;
    }
    checkOnReturn = false;
    // Kept so that DocumentBack can tell whether a run has changed the start since these marks
    // were made.
    checkedFrom = startOf ? startOf() : CheckStart{};
    Place(CheckProgram(EditorText::WholeText(document), checkedFrom));
}

void ProblemMarks::DocumentBack()
{
    if (checkOnReturn || (startOf && startOf() != checkedFrom))
        CheckNow();
    else
        ShowUnderlines();
}

void ProblemMarks::Recolour()
{
    // With another document on view nothing is drawn here; DocumentBack draws the underlines later
    // and reads the palette then.
    if (editor.document() == &document)
        ShowUnderlines();
}

// The editor's text holds every line break as CR LF, so the driver's line n
// is block n - 1 and a column counts characters of that block.
void ProblemMarks::Place(const QList<Finding>& findings)
{
    marks.clear();
    marks.reserve(findings.size());
    for (const Finding& finding : findings) {
        const QTextBlock block = document.findBlockByNumber(finding.line - 1);
        // A finding on a line the document does not have is dropped.
        if (!block.isValid())
            continue;
        // A block's length counts its closing separator, which is no character of the line.
        const int lineLength = block.length() - 1;
        int start = std::min(finding.column - 1, lineLength);
        // Both values are cut to the line. With 10 characters, column 9 and length 5 give start 8
        // and length 2; column 11 and length 0 give start 10 and length 0, which the step below
        // turns into the last character.
        int length = std::min(finding.length, lineLength - start);
        // A place between two characters (where a ";" goes) is marked on
        // the character before it, so that it shows and can be pointed at.
        if (length == 0 && start > 0) {
            --start;
            length = 1;
        }
        QTextCursor span(block);
        span.setPosition(block.position() + start);
        span.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
        marks.append({span, finding.kind, finding.text});
    }
    // Stable, so findings that start at the same place keep the checker's order.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return Start(a) < Start(b); });
    ShowUnderlines();
    emit Changed();
}

void ProblemMarks::ShowUnderlines()
{
    // The colours are read at each call, so a new palette needs no new check.
    const QColor error = Colour(Finding::Error, editor.palette());
    const QColor note = Colour(Finding::Note, editor.palette());
    QList<QTextEdit::ExtraSelection> underlines;
    underlines.reserve(marks.size());
    for (const Mark& mark : marks) {
        QTextEdit::ExtraSelection underline;
        underline.cursor = mark.span;
        underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underline.format.setUnderlineColor(mark.kind == Finding::Error ? error : note);
        underlines.append(underline);
    }
    show(std::move(underlines));
}

QString ProblemMarks::TextAt(int position) const
{
    QStringList texts;
    // Both ends count, so a span from 4 to 7 answers for 4, 5, 6 and 7. An empty span, as on an
    // empty line, is left out here but still counts in TextOfBlock and BlockKinds.
    for (const Mark& mark : marks)
        if (Start(mark) <= position && position <= End(mark) && Start(mark) < End(mark))
            texts.append(mark.text);
    return texts.join(u'\n');
}

QString ProblemMarks::TextOfBlock(int blockNumber) const
{
    QStringList errors, notes;
    for (const Mark& mark : marks)
        if (mark.span.block().blockNumber() == blockNumber)
            (mark.kind == Finding::Error ? errors : notes).append(mark.text);
    return (errors + notes).join(u'\n');
}

QList<std::pair<int, Finding::Kind>> ProblemMarks::BlockKinds(int firstBlock, int lastBlock) const
{
    QList<std::pair<int, Finding::Kind>> kinds;
    const QTextBlock first = editor.document()->findBlockByNumber(firstBlock);
    if (!first.isValid())
        return kinds;
    // Marks stay in the order of the text as it changes, so the first one
    // in view is found by halves.
    auto mark = std::lower_bound(marks.begin(), marks.end(), first.position(),
                                 [](const Mark& m, int position) { return Start(m) < position; });
    for (; mark != marks.end(); ++mark) {
        const int block = mark->span.block().blockNumber();
        if (block > lastBlock)
            break;
        // Marks of one block stand next to each other, so only the last entry can be for the same
        // block. An error replaces a note there, and a note never replaces an error.
        if (!kinds.isEmpty() && kinds.last().first == block) {
            if (mark->kind == Finding::Error)
                kinds.last().second = Finding::Error;
        } else {
            kinds.append({block, mark->kind});
        }
    }
    return kinds;
}

// Puts the caret at the mark's start, which drops any selection, and shows its text below the
// caret if the editor is visible. The result is always true, so the callers can pass it on.
bool ProblemMarks::MoveTo(const Mark& mark)
{
    QTextCursor caret = editor.textCursor();
    caret.setPosition(Start(mark));
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
    if (editor.isVisible())
        QToolTip::showText(editor.viewport()->mapToGlobal(editor.cursorRect().bottomLeft()), mark.text,
                           editor.viewport());
    return true;
}

bool ProblemMarks::NextProblem()
{
    if (marks.isEmpty())
        return false;
    const int caret = editor.textCursor().position();
    // Strictly after the caret, or a second call would stay on the same mark. With starts 5, 5 and
    // 12, a caret at 5 goes to 12 and then round to 5.
    const auto next = std::find_if(marks.begin(), marks.end(), [caret](const Mark& m) { return Start(m) > caret; });
    return MoveTo(next != marks.end() ? *next : marks.first());
}

bool ProblemMarks::PreviousProblem()
{
    if (marks.isEmpty())
        return false;
    const int caret = editor.textCursor().position();
    const auto previous = std::find_if(marks.rbegin(), marks.rend(), [caret](const Mark& m) { return Start(m) < caret; });
    return MoveTo(previous != marks.rend() ? *previous : marks.last());
}
