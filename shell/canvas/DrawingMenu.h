#pragma once

#include <QObject>
#include <functional>

class CanvasView;
class DrawingDialog;
class Host;
class ImageCanvas;
class LongWork;
class QAction;
class QWidget;

// The canvas's own menu, on a right click while it shows a run's drawing:
// Copy Drawing, Save Drawing As, Print Drawing and Show Coordinates.
class DrawingMenu : public QObject {
public:
    // proposed gives the path Save Drawing As proposes (the project's name
    // in its folder, or a name in the dialogs' folder). Saving and printing
    // are drawn through work, off the window's thread, their progress on
    // the canvas's notice.
    DrawingMenu(CanvasView& view, const ImageCanvas& canvas, DrawingDialog& dialog, Host& host,
                std::function<QString()> proposed, QWidget& window, LongWork& work);

    QAction* ShowCoordinates() const { return showCoordinates; }

private:
    void Copy();
    void Save();
    void Print();

    // Carries work out through LongWork, its progress line made by line.
    void Carry(const std::function<void(struct WorkProgress&)>& work, const std::function<QString(int)>& line);

    CanvasView& view;
    LongWork& longWork;
    const ImageCanvas& canvas;
    DrawingDialog& dialog;
    Host& host;
    std::function<QString()> proposed;
    QWidget& window;
    QAction* showCoordinates;
};
