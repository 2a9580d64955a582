#pragma once

#include <QObject>
#include <functional>

class CanvasView;
class DrawingDialog;
class Host;
class ImageCanvas;
class QAction;
class QWidget;

// The canvas's own menu, on a right click while it shows a run's drawing:
// Copy Drawing, Save Drawing As, Print Drawing and Show Coordinates.
class DrawingMenu : public QObject {
public:
    // proposed gives the path Save Drawing As proposes (the project's name
    // in its folder, or a name in the dialogs' folder).
    DrawingMenu(CanvasView& view, const ImageCanvas& canvas, DrawingDialog& dialog, Host& host,
                std::function<QString()> proposed, QWidget& window);

    QAction* ShowCoordinates() const { return showCoordinates; }

private:
    void Copy();
    void Save();
    void Print();

    const ImageCanvas& canvas;
    DrawingDialog& dialog;
    Host& host;
    std::function<QString()> proposed;
    QWidget& window;
    QAction* showCoordinates;
};
