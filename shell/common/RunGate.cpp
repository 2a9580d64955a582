#include "shell/common/RunGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace {

bool IsStopKey(const QKeyEvent& key)
{
    const auto modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Escape && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_F5 && modifiers == Qt::ShiftModifier);
}

bool Within(QObject* object, const QWidget* widget)
{
    for (auto* w = qobject_cast<QWidget*>(object); w && widget; w = w->parentWidget())
        if (w == widget)
            return true;
    return false;
}

// The program's box that is waiting for its answer, when the input is for it.
QWidget* BoxOf(QObject* watched)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && Within(watched, modal) ? modal : nullptr;
}

// Answers a box as its Esc would, by handing it an Esc.
void AnswerAsEscape(QWidget* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &press);
    QCoreApplication::sendEvent(box, &release);
}

} // namespace

RunGate::RunGate(QWidget* canvas, QWidget* stopButton, Handlers handlers)
    : canvas(canvas), stopButton(stopButton), handlers(std::move(handlers))
{
    qApp->installEventFilter(this);
}

RunGate::~RunGate()
{
    qApp->removeEventFilter(this);
}

bool RunGate::eventFilter(QObject* watched, QEvent* event)
{
    // A window hands its input on to its widgets, where it is judged; an
    // action's shortcut is the window's only while a box is up.
    if (!watched->isWidgetType())
        return event->type() == QEvent::Shortcut && !QApplication::activeModalWidget();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return Key(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return Mouse(watched, event);
    default:
        return false;
    }
}

bool RunGate::Key(QObject* watched, QEvent* event)
{
    auto* key = static_cast<QKeyEvent*>(event);
    if (QWidget* box = BoxOf(watched)) {
        if (event->type() == QEvent::KeyPress && IsStopKey(*key) && key->key() == Qt::Key_F5) {
            handlers.stop();
            AnswerAsEscape(box);
            return true;
        }
        return false;
    }
    // No shortcut fires during a run: the key comes as a key press instead.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
        if (IsStopKey(*key))
            handlers.stop();
        else if (handlers.viewKey && handlers.viewKey(*key))
            return true;
        else if (handlers.runKey)
            handlers.runKey(key->key());
    }
    return true;
}

bool RunGate::Mouse(QObject* watched, QEvent* event)
{
    if (BoxOf(watched))
        return false;
    if (Within(watched, stopButton) || qobject_cast<QMenuBar*>(watched) || qobject_cast<QMenu*>(watched))
        return false;
    // The canvas's own controls and its double-click; not its menu.
    if (Within(watched, canvas) && event->type() != QEvent::ContextMenu)
        return false;
    return true;
}
