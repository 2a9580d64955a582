#pragma once

#include <QObject>
#include <QPointer>

class CanvasView;

// Holds the canvas's readout back while a menu, a dialog or a box is open
// anywhere in the application, so it is never drawn over them: it watches
// windows come and go, and asks the application what is open.
class ReadoutGuard : public QObject {
public:
    explicit ReadoutGuard(CanvasView& view);

    // A popup (a menu) or a modal window is open.
    static bool SomethingOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Update();

    QPointer<CanvasView> view;
};
