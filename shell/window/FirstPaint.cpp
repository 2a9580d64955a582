#include "shell/window/FirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
// Lives as the widget's child until the first paint has gone through.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget& widget, std::function<void()> work) : QObject(&widget), work(std::move(work))
    {
        widget.installEventFilter(this);
    }

protected:
    // The work is posted, so it runs after the paint and the rest of its
    // update have reached the screen.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !posted) {
            posted = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, [work = std::move(work)] { work(); });
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> work;
    bool posted = false;
};
}

void AfterFirstPaint(QWidget& widget, std::function<void()> work)
{
    new PaintWatch(widget, std::move(work));
}
