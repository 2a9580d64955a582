/*
 * Pins a one-line label inside the editor's lower edge. Say keeps the full text and Place fits it,
 * again on each editor resize while there is text, so a widened editor regains what was cut.
 */
#include "shell/window/RecoveryNote.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {
constexpr int Inset = 4;
}

RecoveryNote::RecoveryNote(QPlainTextEdit& editor) : QLabel(&editor), editor(editor)
{
    setObjectName(QStringLiteral("RecoveryNote"));
    setAccessibleName(QStringLiteral("Recovery note"));
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    editor.installEventFilter(this);
}

void RecoveryNote::Say(const QString& text)
{
    line = text;
    setToolTip(text);
    setAccessibleDescription(text);
    Place();
    setVisible(!text.isEmpty());
}

QString RecoveryNote::Said() const
{
    // isHidden, unlike isVisible, still counts a note shown before its window is.
    return isHidden() ? QString() : line;
}

bool RecoveryNote::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &editor && event->type() == QEvent::Resize && !line.isEmpty())
        Place();
    return QLabel::eventFilter(watched, event);
}

// Inside the editor's frame, above its horizontal scroll bar when that
// shows.
void RecoveryNote::Place()
{
    const QRect inside = editor.contentsRect();
    const QScrollBar* bar = editor.horizontalScrollBar();
    const int foot = bar && bar->isVisible() ? bar->height() : 0;
    // An inside 300 wide with a one-pixel frame leaves 300 - 8 - 6 = 286 for the text.
    const int room = std::max(0, inside.width() - 2 * Inset - 2 * (margin() + frameWidth()));
    setText(fontMetrics().elidedText(line, Qt::ElideMiddle, room));
    adjustSize();
    // bottom() is the last row inside, hence the + 1: exactly Inset rows stay free below.
    move(inside.left() + Inset, inside.bottom() - foot - height() - Inset + 1);
    raise();
}
