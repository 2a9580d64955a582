#include "shell/canvas/ReadoutGuard.h"

#include "shell/canvas/CanvasView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ReadoutGuard::ReadoutGuard(CanvasView& view) : QObject(&view), view(&view)
{
    qApp->installEventFilter(this);
}

bool ReadoutGuard::SomethingOpen()
{
    return QApplication::activePopupWidget() || QApplication::activeModalWidget();
}

// A window that shows holds the readout back at once; one that goes is
// counted out once it is gone, when the application no longer names it.
bool ReadoutGuard::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            const bool opens = type == QEvent::Show
                               && (widget->windowType() == Qt::Popup || widget->isModal()
                                   || widget->windowModality() != Qt::NonModal);
            if (opens && view)
                view->SetReadoutHeld(true);
            else
                QTimer::singleShot(0, this, &ReadoutGuard::Update);
        }
    }
    return QObject::eventFilter(watched, event);
}

void ReadoutGuard::Update()
{
    if (view)
        view->SetReadoutHeld(SomethingOpen());
}
