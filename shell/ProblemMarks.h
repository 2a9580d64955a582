#pragma once

#include "engine/ProgramChecker.h"

#include <QList>
#include <QObject>
#include <QTextEdit>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPalette;

// The checker's findings on the editor's text. When typing pauses for
// PauseMs the whole text is checked once (never on each keystroke) and every
// finding becomes a mark: a wavy underline under its span, red for an
// error and the palette's link colour for a note, a mark in the gutter and
// its text on hover. A mark holds a text cursor of the document, so it
// follows edits until the next check puts fresh marks in its place.
class ProblemMarks : public QObject {
    Q_OBJECT
public:
    static constexpr int PauseMs = 300;

    struct Mark {
        QTextCursor span;   // its selection is the finding's span
        Finding::Kind kind;
        QString text;
    };

    // The marks belong to the editor's document as it is now, the user's;
    // while another stands in its place (a run), no check is made.
    // show puts the underlines on view (the editor's extra selections).
    using Show = std::function<void(QList<QTextEdit::ExtraSelection>)>;
    ProblemMarks(QPlainTextEdit& editor, Show show);

    // The user's document is on view again: its marks are shown again, and
    // a check is made when one fell due meanwhile or the run changed the
    // colours the next one starts from.
    void DocumentBack();
    // The palette changed: the underlines take its colours.
    void Recolour();

    // The colours the next Compile starts from, asked at each check; a
    // fresh workbench's until this is given.
    using StartOf = std::function<CheckStart()>;
    void CheckFrom(StartOf startOf) { this->startOf = std::move(startOf); }

    // Checks the text now, as the end of a pause would.
    void CheckNow();
    bool CheckPending() const { return pause.isActive(); }

    // In the order of the text.
    const QList<Mark>& Marks() const { return marks; }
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

    // An error's mark in the editor's error colour, a note's in the link colour.
    static QColor Colour(Finding::Kind kind, const QPalette& palette);

signals:
    // New marks are in place.
    void Changed();

private:
    void Place(const QList<Finding>& findings);
    void ShowUnderlines();
    bool MoveTo(const Mark& mark);

    QPlainTextEdit& editor;
    Show show;
    QTextDocument& document;
    StartOf startOf;
    CheckStart checkedFrom;   // the colours the marks were made for
    bool checkOnReturn = false;
    QTimer pause;
    QList<Mark> marks;
};
