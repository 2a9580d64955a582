#pragma once

#include "shell/preview/NumberScrub.h"

#include <QObject>
#include <QTextCursor>
#include <functional>

class KeywordFinder;
class QPlainTextEdit;

// Numbers one drags in the editor: Ctrl and a drag sideways on a number
// among a statement's arguments changes it by the statement's units for a
// canvas pixel per screen pixel moved, ten times that with Shift; the whole
// drag is one undo step. Nudge does the same from the keyboard on the
// number at the caret, one step a key. After each change, changed is told.
class NumberDrag : public QObject {
public:
    NumberDrag(QPlainTextEdit& editor, const KeywordFinder& finder, std::function<void()> changed);

    // One canvas pixel up (+1) or down (-1) on the number at the caret;
    // false when the caret stands on none.
    bool Nudge(int direction, bool tenfold);
    bool Dragging() const { return dragging; }

    // The number at a place of the document, if one can be dragged there.
    std::optional<ScrubNumber> NumberAt(const QTextCursor& place) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False when the number already reads value.
    bool Put(qint64 value, bool joined);

    QPlainTextEdit& editor;
    // The editor's viewport as it was made: while the editor is destroyed,
    // its viewport's last events still come here, and the editor can no
    // longer be asked for it.
    QWidget* const viewport;
    const KeywordFinder& finder;
    std::function<void()> changed;
    bool dragging = false;
    bool edited = false;
    int startX = 0;
    ScrubNumber number;
    int blockPosition = 0;
    qsizetype shownLength = 0;
};
