#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
struct WorkProgress;

// Work too long for the window's thread (Save Drawing As, Print Drawing),
// run on a thread of its own while the window waits on an event loop: it
// paints and answers all through, and the run-time gate lets only Stop act
// (Esc, Shift+F5, the Stop button and Stop Compile) and closing, which
// stops the work first and closes once it has ended. How far it has come
// is shown every ShowEveryMs.
class LongWork : public QObject {
public:
    static constexpr int ShowEveryMs = 100;

    // canvas keeps its mouse, stopButton its clicks; window is closed after
    // the work when a close came meanwhile.
    LongWork(QWidget* canvas, QWidget& window);

    void SetStopButton(QWidget* button) { stopButton = button; }
    // Runs work to its end or its stop, showing shown(percent) as it goes;
    // true when it ran to its end.
    bool Run(const std::function<void(WorkProgress& progress)>& work, const std::function<void(int percent)>& shown);
    bool Running() const { return progress != nullptr; }
    void RequestStop();
    // A close asked meanwhile: the work stops, then the window closes.
    void RequestClose();

private:
    QPointer<QWidget> canvas;
    QWidget& window;
    QPointer<QWidget> stopButton;
    WorkProgress* progress = nullptr;
    bool closeAfter = false;
};
