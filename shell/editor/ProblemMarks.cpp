#include "shell/editor/ProblemMarks.h"

#include "shell/editor/BackgroundCheck.h"
#include "shell/editor/EditorColours.h"
#include "shell/editor/EditorText.h"
#include "shell/window/TipText.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace {
// Lines underlined beyond the last one in view, so a scroll of a line or
// two finds its underlines already there.
constexpr int SpareLines = 4;

// A place after a change of the text: before it, kept; after what was
// taken away, moved by what changed; inside it, at the change's start. A
// place at the very point of an insertion moves past it, as a cursor does.
int Moved(int place, int position, int removed, int added)
{
    if (place < position)
        return place;
    if (place >= position + removed)
        return place + added - removed;
    return position;
}
}

ProblemMarks::ProblemMarks(QPlainTextEdit& editor, Show show)
    : QObject(&editor),
      editor(editor),
      show(std::move(show)),
      document(editor.document()),
      background(new BackgroundCheck([this](QList<Mark> placed, quint64 stamp) { Checked(std::move(placed), stamp); },
                                     this))
{
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, [this] { CheckInBackground(); });
    FollowDocument();
    // Scrolling and any new layout of the view bring other lines in.
    connect(&editor, &QPlainTextEdit::updateRequest, this, [this] { ShowInView(); });
}

QColor ProblemMarks::Colour(Finding::Kind kind, const QPalette& palette)
{
    return kind == Finding::Error ? EditorColours::ForPalette(palette).errorMark : palette.color(QPalette::Link);
}

bool ProblemMarks::CheckRunning() const
{
    return background->Running();
}

void ProblemMarks::CheckNow()
{
    pause.stop();
    background->Forget();
    if (editor.document() != document) {
        checkOnReturn = true;
        return;
    }
    checkOnReturn = false;
    const QString text = EditorText::WholeText(*document);
    checkedFrom = Start();
    Place(MarkPlaces(text, CheckProgram(text, checkedFrom)));
}

void ProblemMarks::CheckInBackground(QString text)
{
    pause.stop();
    if (editor.document() != document) {
        checkOnReturn = true;
        return;
    }
    checkOnReturn = false;
    checkedFrom = Start();
    background->Start(text.isNull() ? EditorText::WholeText(*document) : std::move(text), edits, checkedFrom);
}

// Findings made for another text are dropped: the edit that made it has
// started the pause again. Findings made from other colours are made again.
void ProblemMarks::Checked(QList<Mark> placed, quint64 stamp)
{
    if (stamp != edits)
        return;
    if (Start() != checkedFrom) {
        CheckInBackground();
        return;
    }
    Place(std::move(placed));
}

void ProblemMarks::DocumentBack(QString text)
{
    if (checkOnReturn || Start() != checkedFrom)
        CheckInBackground(std::move(text));
    ShowInView(true);
}

// Each change only starts the pause again; the check waits for its end.
// A change of looks alone (removed and added both 0) is no edit.
void ProblemMarks::FollowDocument()
{
    disconnect(following);
    following = connect(document, &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
        if (removed || added)
            Follow(position, removed, added);
    });
}

// As a change that takes the whole text away: the marks go with the old
// text, and the new one is checked after the pause.
void ProblemMarks::DocumentReplaced()
{
    document = editor.document();
    FollowDocument();
    ++edits;
    pause.start();
    marks.clear();
    ShowInView(true);
    emit Changed();
}

void ProblemMarks::Recolour()
{
    ShowInView(true);
}

// Every mark follows the edit in one walk of plain numbers. A change that
// takes the whole text away takes the marks with it.
void ProblemMarks::Follow(int position, int removed, int added)
{
    ++edits;
    pause.start();
    if (marks.isEmpty())
        return;
    const int lengthBefore = document->characterCount() - added + removed;
    if (position == 0 && removed >= lengthBefore - 1) {
        marks.clear();
        ShowInView(true);
        emit Changed();
        return;
    }
    for (Mark& mark : marks) {
        mark.start = Moved(mark.start, position, removed, added);
        mark.end = Moved(mark.end, position, removed, added);
    }
}

void ProblemMarks::Place(QList<Mark> placed)
{
    marks = std::move(placed);
    ShowInView(true);
    emit Changed();
}

QList<ProblemMarks::Mark>::const_iterator ProblemMarks::FirstFrom(int position) const
{
    return std::lower_bound(marks.begin(), marks.end(), position,
                            [](const Mark& m, int place) { return m.start < place; });
}

// The marks of the blocks from the first in view to a few lines past the
// last, as indexes into the marks.
std::pair<qsizetype, qsizetype> ProblemMarks::MarksInView() const
{
    if (marks.isEmpty())
        return {0, 0};
    // The scroll bar counts lines, and every line is a block of its own
    // (the editor does not wrap), so the lines in view are counted, not
    // measured: measuring lays a line out.
    const int lines = editor.viewport()->height() / std::max(1, editor.fontMetrics().lineSpacing()) + 1 + SpareLines;
    QTextBlock block = document->findBlockByLineNumber(editor.verticalScrollBar()->value());
    if (!block.isValid())
        block = document->begin();
    const int from = block.position();
    QTextBlock last = block;
    for (int n = 0; block.isValid() && n < lines; ++n, block = block.next())
        last = block;
    const int to = last.position() + last.length();
    const auto first = FirstFrom(from);
    const auto end = std::lower_bound(first, marks.cend(), to, [](const Mark& m, int place) { return m.start < place; });
    return {first - marks.cbegin(), end - marks.cbegin()};
}

void ProblemMarks::ShowInView(bool force)
{
    if (editor.document() != document)
        return;
    const auto range = MarksInView();
    if (!force && range == shown)
        return;
    shown = range;
    const QColor error = Colour(Finding::Error, editor.palette());
    const QColor note = Colour(Finding::Note, editor.palette());
    QList<QTextEdit::ExtraSelection> underlines;
    underlines.reserve(range.second - range.first);
    for (qsizetype i = range.first; i < range.second; ++i) {
        QTextEdit::ExtraSelection underline;
        underline.cursor = Span(marks[i]);
        underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underline.format.setUnderlineColor(marks[i].kind == Finding::Error ? error : note);
        underlines.append(underline);
    }
    show(std::move(underlines));
}

QTextCursor ProblemMarks::Span(const Mark& mark) const
{
    QTextCursor span(document);
    span.setPosition(mark.start);
    span.setPosition(mark.end, QTextCursor::KeepAnchor);
    return span;
}

// A span lies within its line, so only the marks from the start of the
// place's line can hold it.
QString ProblemMarks::TextAt(int position) const
{
    QStringList texts;
    const QTextBlock block = document->findBlock(position);
    for (auto mark = FirstFrom(block.isValid() ? block.position() : 0); mark != marks.end() && mark->start <= position;
         ++mark)
        if (position <= mark->end && mark->start < mark->end)
            texts.append(mark->text);
    return texts.join(u'\n');
}

QString ProblemMarks::TextOfBlock(int blockNumber) const
{
    const QTextBlock block = document->findBlockByNumber(blockNumber);
    if (!block.isValid())
        return QString();
    QStringList errors, notes;
    const int end = block.position() + block.length();
    for (auto mark = FirstFrom(block.position()); mark != marks.end() && mark->start < end; ++mark)
        if (document->findBlock(mark->start).blockNumber() == blockNumber)
            (mark->kind == Finding::Error ? errors : notes).append(mark->text);
    return (errors + notes).join(u'\n');
}

QList<std::pair<int, Finding::Kind>> ProblemMarks::BlockKinds(int firstBlock, int lastBlock) const
{
    QList<std::pair<int, Finding::Kind>> kinds;
    const QTextBlock first = document->findBlockByNumber(firstBlock);
    if (!first.isValid())
        return kinds;
    // Marks stay in the order of the text as it changes, so the first one
    // in view is found by halves.
    for (auto mark = FirstFrom(first.position()); mark != marks.end(); ++mark) {
        const int block = document->findBlock(mark->start).blockNumber();
        if (block > lastBlock)
            break;
        if (!kinds.isEmpty() && kinds.last().first == block) {
            if (mark->kind == Finding::Error)
                kinds.last().second = Finding::Error;
        } else {
            kinds.append({block, mark->kind});
        }
    }
    return kinds;
}

bool ProblemMarks::MoveTo(const Mark& mark)
{
    QTextCursor caret = editor.textCursor();
    caret.setPosition(mark.start);
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
    if (editor.isVisible())
        QToolTip::showText(editor.viewport()->mapToGlobal(editor.cursorRect().bottomLeft()),
                           TipText(mark.text, editor), editor.viewport());
    return true;
}

bool ProblemMarks::NextProblem()
{
    if (marks.isEmpty())
        return false;
    const int caret = editor.textCursor().position();
    const auto next = std::upper_bound(marks.begin(), marks.end(), caret,
                                       [](int place, const Mark& m) { return place < m.start; });
    return MoveTo(next != marks.end() ? *next : marks.first());
}

bool ProblemMarks::PreviousProblem()
{
    if (marks.isEmpty())
        return false;
    const int caret = editor.textCursor().position();
    const auto after = FirstFrom(caret);
    return MoveTo(after != marks.begin() ? *(after - 1) : marks.last());
}
