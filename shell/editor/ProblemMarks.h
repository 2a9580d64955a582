#pragma once

#include "shell/editor/MarkPlaces.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <functional>

class BackgroundCheck;
class QMenu;
class QPainter;
class QPlainTextEdit;
class QPalette;

// The checker's findings on the editor's text. When typing pauses for
// PauseMs the whole text is checked once (never on each keystroke), on a
// copy and off the window's thread, and every finding becomes a mark: a
// wavy underline under its span, red for an error and the palette's link
// colour for a note, a mark in the gutter and its text on hover. A mark is
// a pair of positions that follows edits until the next check puts fresh
// marks in its place; only the marks of the lines in view are underlined,
// so a text with a mark on every line costs no more than one in view.
// Findings are taken only for the text they were made from: an edit, or a
// change of what a check starts from, while a check runs drops its result.
class ProblemMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 300;
    // The pause before a check, PauseMs unless set: a test that waits for
    // the marks, not for the pause, sets 0.
    void SetPause(int ms) { pause.setInterval(ms); }

    using Mark = ProblemMark;

    // The marks belong to the editor's document as it is now, the user's;
    // while another stands in its place (a run), no check is made.
    // show puts the underlines on view (the editor's extra selections).
    using Show = std::function<void(QList<QTextEdit::ExtraSelection>)>;
    ProblemMarks(QPlainTextEdit& editor, Show show);

    // The user's document is on view again: its marks are shown again, and
    // a check is started when one fell due meanwhile or the run changed the
    // colours the next one starts from. text, when not null, is the whole
    // text the document holds (EditorText::WholeText), which the check then
    // reads rather than take it out of the document again.
    void DocumentBack(QString text = QString());
    // The editor shows another of the user's documents (an Open, or Undo
    // of one): the marks follow it, the old ones dropped as by a change of
    // the whole text.
    void DocumentReplaced();
    // The palette changed: the underlines take its colours.
    void Recolour();

    // The colours the next Compile starts from, asked at each check; a
    // fresh workbench's until this is given. A check's findings count only
    // while they are unchanged.
    using StartOf = std::function<CheckStart()>;
    void CheckFrom(StartOf startOf) { this->startOf = std::move(startOf); }

    // Checks the text now, on this thread; a check under way is dropped.
    void CheckNow();
    // What the end of a pause does: a copy of the text checked off the
    // window's thread, its marks placed when it comes back. text, when not
    // null, is the document's whole text, already taken out.
    void CheckInBackground(QString text = QString());
    bool CheckPending() const { return pause.isActive(); }
    // A check has been started whose findings have not come back yet.
    bool CheckRunning() const;

    // In the order of the text.
    const QList<Mark>& Marks() const { return marks; }
    // A mark's span as a selection of the document.
    QTextCursor Span(const Mark& mark) const;
    // The texts of the marks whose span holds the place, one a line.
    QString TextAt(int position) const;
    // The texts of the marks in a block, one a line; an error first.
    QString TextOfBlock(int blockNumber) const;
    // The strongest mark of each block from first to last, by block number.
    QList<std::pair<int, Finding::Kind>> BlockKinds(int firstBlock, int lastBlock) const;

    // The caret to the start of the next (or previous) mark, round from the
    // end to the start; false when there is none.
    bool NextProblem();
    bool PreviousProblem();

    // mark is one of Marks().
    // A mark's fix, when it has one and it holds: the text has not changed
    // since the check, and the program with the fix checks without that
    // finding and with nothing new on its line (checked when first asked).
    std::optional<QString> FixOf(const Mark& mark) const;
    // The fix made: that line replaced, as one step of undo. False when
    // the mark's fix does not hold.
    bool ApplyFix(const Mark& mark);
    // The fix of the mark at the caret, or else of the first mark of the
    // caret's line that has one.
    bool FixCaretLine();
    // Puts "Change to: ..." first in menu for each fix of the marks at
    // position; nothing when none holds.
    void AddFixItems(QMenu& menu, int position);
    static QString FixCaption(const QString& fixed);
    // The places where a ";" goes at the end of a line, in view, drawn as
    // a wavy line one character wide; painter paints on the viewport.
    void PaintPlaces(QPainter& painter) const;

    // An error's mark in the editor's error colour, a note's in the link colour.
    static QColor Colour(Finding::Kind kind, const QPalette& palette);

signals:
    // New marks are in place.
    void Changed();

private:
    void FollowDocument();
    void Place(QList<Mark> placed);
    void Follow(int position, int removed, int added);
    void Checked(QList<Mark> placed, quint64 stamp);
    CheckStart Start() const { return startOf ? startOf() : CheckStart{}; }
    // The underlines of the marks in view; only when those change, unless forced.
    void ShowInView(bool force = false);
    std::pair<qsizetype, qsizetype> MarksInView() const;
    QList<Mark>::const_iterator FirstFrom(int position) const;
    bool MoveTo(const Mark& mark);

    QPlainTextEdit& editor;
    Show show;
    QTextDocument* document;   // the user's
    QMetaObject::Connection following;
    StartOf startOf;
    CheckStart checkedFrom;   // the colours the newest check started from
    BackgroundCheck* background;
    bool checkOnReturn = false;
    // Counts the edits of the text, so a check knows what it was made for.
    quint64 edits = 0;
    QTimer pause;
    QList<Mark> marks;
    quint64 marksFor = 0;   // the edit the marks were made for
    mutable QHash<qsizetype, bool> fixHolds;   // by mark, since the marks were placed
    std::pair<qsizetype, qsizetype> shown{-1, -1};
};
