#include "shell/editor/ProblemMarks.h"

#include "shell/editor/BackgroundCheck.h"
#include "shell/editor/EditorColours.h"
#include "shell/editor/EditorText.h"
#include "shell/common/TipText.h"
#include "checker/FixCheck.h"

#include <QMenu>
#include <QPainter>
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

// Every mark follows the edit in one walk of plain numbers, and the marks
// of what it took away are dropped. A change that takes the whole text
// away takes the marks with it.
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
    // A mark whose whole span the edit took away goes with it: moved to
    // the edit's place instead, the marks of a big paste undone would pile
    // up there, all in view at once.
    const qsizetype before = marks.size();
    const int gone = position + removed;
    marks.removeIf([&](const Mark& mark) {
        return removed > 0 && mark.start >= position && mark.end <= gone
               && (mark.start < mark.end || (mark.start > position && mark.start < gone));
    });
    for (Mark& mark : marks) {
        mark.start = Moved(mark.start, position, removed, added);
        mark.end = Moved(mark.end, position, removed, added);
    }
    if (marks.size() != before) {
        ShowInView(true);
        emit Changed();
    }
}

void ProblemMarks::Place(QList<Mark> placed)
{
    marks = std::move(placed);
    marksFor = edits;
    fixHolds.clear();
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
    bool places = false;
    for (qsizetype i = range.first; i < range.second; ++i) {
        if (marks[i].start == marks[i].end) {
            places = true;   // drawn by PaintPlaces, at the next paint of the view
            continue;
        }
        QTextEdit::ExtraSelection underline;
        underline.cursor = Span(marks[i]);
        underline.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        underline.format.setUnderlineColor(marks[i].kind == Finding::Error ? error : note);
        underlines.append(underline);
    }
    show(std::move(underlines));
    if (places || force)
        editor.viewport()->update();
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
        if (position <= mark->end && (mark->start < mark->end || position == mark->start))
            texts.append(mark->Shown());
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
            (mark->kind == Finding::Error ? errors : notes).append(mark->Shown());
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
                           TipText(mark.Shown(), editor), editor.viewport());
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

std::optional<QString> ProblemMarks::FixOf(const Mark& mark) const
{
    if (!mark.fix || marksFor != edits || editor.document() != document)
        return std::nullopt;
    const qsizetype index = &mark - marks.constData();
    if (index < 0 || index >= marks.size())
        return std::nullopt;
    auto known = fixHolds.constFind(index);
    if (known == fixHolds.constEnd()) {
        // The findings of the mark's line are the marks of that line.
        auto asFinding = [](const Mark& m) { return Finding{m.line, 0, 0, m.kind, m.text, m.code, m.mend, m.fix}; };
        QList<Finding> line;
        const QTextBlock block = document->findBlockByNumber(mark.line - 1);
        const int end = block.position() + block.length();
        for (auto other = FirstFrom(block.position()); other != marks.end() && other->start < end; ++other)
            if (other->line == mark.line)
                line.append(asFinding(*other));
        known = fixHolds.insert(index, FixHolds(EditorText::WholeText(*document), asFinding(mark), line, checkedFrom));
    }
    return *known ? mark.fix : std::nullopt;
}

// The line is the document's block of the driver's line as checked; the
// text is as it was then, as no edit came since.
bool ProblemMarks::ApplyFix(const Mark& mark)
{
    const auto fixed = FixOf(mark);
    const QTextBlock block = document->findBlockByNumber(mark.line - 1);
    if (!fixed || !block.isValid())
        return false;
    QTextCursor line(block);
    line.beginEditBlock();
    line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    line.insertText(*fixed);
    line.endEditBlock();
    editor.setTextCursor(line);
    return true;
}

bool ProblemMarks::FixCaretLine()
{
    if (editor.document() != document)
        return false;
    const QTextCursor caret = editor.textCursor();
    const QTextBlock block = caret.block();
    const Mark* chosen = nullptr;
    const int end = block.position() + block.length();
    for (auto mark = FirstFrom(block.position()); mark != marks.end() && mark->start < end; ++mark) {
        if (!FixOf(*mark))
            continue;
        const bool atCaret = mark->start <= caret.position() && caret.position() <= mark->end;
        if (!chosen || atCaret)
            chosen = &*mark;
        if (atCaret)
            break;
    }
    return chosen && ApplyFix(*chosen);
}

QString ProblemMarks::FixCaption(const QString& fixed)
{
    QString shown = fixed;
    shown.replace(u'\t', u' ');
    shown = shown.trimmed();
    if (shown.size() > 60)
        shown = shown.first(57) + QStringLiteral("...");
    // An "&" in the line is no access key.
    shown.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("Change to: ") + shown;
}

void ProblemMarks::AddFixItems(QMenu& menu, int position)
{
    QList<QAction*> items;
    QStringList offered;
    const QTextBlock block = document->findBlock(position);
    for (auto mark = FirstFrom(block.isValid() ? block.position() : 0); mark != marks.end() && mark->start <= position;
         ++mark) {
        if (position > mark->end)
            continue;
        const auto fixed = FixOf(*mark);
        if (!fixed || offered.contains(*fixed))
            continue;
        offered.append(*fixed);
        auto* item = new QAction(FixCaption(*fixed), &menu);
        const Mark chosen = *mark;
        const qsizetype index = mark - marks.begin();
        connect(item, &QAction::triggered, this, [this, index, chosen] {
            if (index < marks.size() && marks[index].start == chosen.start && marks[index].text == chosen.text)
                ApplyFix(marks[index]);
        });
        items.append(item);
    }
    if (items.isEmpty())
        return;
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().first();
    menu.insertActions(first, items);
    if (first)
        menu.insertSeparator(first);
}

void ProblemMarks::PaintPlaces(QPainter& painter) const
{
    if (editor.document() != document || shown.first < 0)
        return;
    const QColor error = Colour(Finding::Error, editor.palette());
    const QColor note = Colour(Finding::Note, editor.palette());
    const int width = std::max(4, editor.fontMetrics().horizontalAdvance(u'x'));
    for (qsizetype i = shown.first; i < shown.second && i < marks.size(); ++i) {
        const Mark& mark = marks[i];
        if (mark.start != mark.end)
            continue;
        QTextCursor place(document);
        place.setPosition(std::min(mark.start, document->characterCount() - 1));
        const QRect rect = editor.cursorRect(place);
        // A wave as the underlines' own: up and down every two pixels.
        const int y = rect.bottom() - 1;
        QPolygon wave;
        for (int x = 0; x <= width; x += 2)
            wave << QPoint(rect.left() + 1 + x, y - ((x / 2) % 2 == 0 ? 0 : 2));
        painter.setPen(QPen(mark.kind == Finding::Error ? error : note, 1));
        painter.drawPolyline(wave);
    }
}
