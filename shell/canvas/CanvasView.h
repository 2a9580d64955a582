#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <utility>

class CanvasControls;
class FineRedraw;
class ImageCanvas;
class QLabel;
class RunHistory;
class StepPictures;
class ZoomValue;

// PCode on the screen: it shows the canvas's backing image and nothing
// else, so the drawing survives whatever covers the window. On a screen of
// more than one device pixel to a pixel, or at a zoom, it shows the
// canvas's record drawn at the zoom times the screen's resolution instead,
// kept and drawn on step by step as the record grows; at 100 % on a plain
// screen it shows the image pixel for pixel. A record too long to draw
// between two turns of the event loop is drawn on a worker (FineRedraw):
// meanwhile the picture already there is shown at the new size, and the
// crisp one as soon as it is whole, unless the scale or the drawing has
// changed since. The program's canvas keeps its
// size whatever the zoom: the readout names its pixels and twips. When the
// mouse rests on it for a moment, a one-line readout near the mouse tells the
// point under it in the statements' units; it follows the mouse, stays
// inside the canvas (so inside the window), and goes when the mouse leaves.
//
// After a run its timeline steps back through it: at the foot, shown while
// the mouse is near the foot or after Home, End, Left or Right, the drawing
// as it stood after any step, with the strip naming that step's line. The
// readout ends with the line that last painted the pixel under the mouse;
// a double-click on a painted pixel asks for that line.
class CanvasView : public QWidget {
    Q_OBJECT
public:
    // The view is drawn at zoom's percent and follows its changes.
    CanvasView(const ImageCanvas& canvas, const ZoomValue& zoom, QWidget* parent);
    QSize sizeHint() const override;

    static constexpr int RestMs = 500;
    // How near the foot the mouse brings the timeline, in pixels.
    static constexpr int FootZone = 28;
    // From the mouse to the readout's top-left corner, while there is room.
    static constexpr QPoint ReadoutOffset{14, 18};

    // The view's size in percent; the view's own size is set by its owner.
    int Zoom() const;
    // The canvas's pixel under a point of the view.
    QPoint CanvasPixel(QPoint point) const;
    // Whether what is on view is the drawing at the view's scale, whole:
    // no redraw is under way or wanted.
    bool Settled() const;
    // Operations drawn on the window's thread at most, at a paint; a
    // longer stretch of the record goes to the worker.
    static constexpr std::size_t InlineOperations = 256;

    // The readout's text for a pixel of the canvas, from its top-left.
    static QString Readout(QPoint pixel);
    // The same, with the line that painted the pixel when one did.
    QString ReadoutWithLine(QPoint pixel) const;

    // The run's history, which the timeline and the readout's line read,
    // and the text of a source line, for the strip.
    void SetHistory(RunHistory* history, std::function<QStringView(int line)> lineText);
    // A run has begun or ended: the timeline is hidden, then offers its steps.
    void RunBegins();
    void RunEnded();
    // The step the timeline shows; -1 for the whole drawing.
    int ShownStep() const { return shownStep; }
    // Shows the drawing as it stood after step (0 to the run's last), or the
    // whole drawing for the last; the strip names the step's line.
    void ShowStep(int step);
    // The source line that last painted the pixel; 0 when none did, or
    // while the owners of a long run's pixels are still being made.
    int LineAt(QPoint pixel) const;
    bool LinesKnown() const;
    // Whether the picture of the step on view is the one shown, not the one
    // before while the step's is being made.
    bool StepPictureShown() const { return shownStep < 0 || shownPictureStep == shownStep; }
    // The line aimed at from a point of the view: that of the nearest
    // stroke within NearestStroke::Reach pixels of the view, the last
    // painted at equal distance; else that of what painted the pixel under
    // it (the background's fill), 0 for none.
    int LineNear(QPointF point) const;
    // A watched run is about to carry out step: the strip names it, clear
    // of what the steps before it drew last.
    void ShowWatchedStep(int step, int line, QStringView text);
    // The strip's row moved off what step drew (its fills aside).
    void PlaceRowClearOf(int step);
    // The first run of a session that can be stepped through shows the
    // timeline and the hint for a moment.
    bool HintShown() const { return hint.isActive(); }
    // No hint from now on: the timeline has been found (a key of its own
    // does this too). The hint that shows goes at once.
    void ForgoHint();
    // What the readout shows now; empty while it is hidden.
    QString ShownReadout() const;
    // The readout as placed, in the view's pixels; empty while hidden.
    QRect ReadoutRect() const;
    const QTimer& RestTimer() const { return rest; }
    // The rest before the readout shows, RestMs unless set: a test that
    // waits for the readout, not for the rest, sets 0.
    void SetRest(int ms) { rest.setInterval(ms); }
    // How long the first run's timeline hint stays, ShellTexts::HintMs
    // unless set: a test that waits for it to go sets 0.
    void SetHintTime(int ms) { hint.setInterval(ms); }

    // A one-line notice in the canvas's bottom-left corner ("Stopped at
    // line 4"); the empty text hides it. It is the view's own, never the
    // drawing's.
    void SetNotice(const QString& text);
    QString Notice() const;
    CanvasControls* Controls() const { return controls; }
    const ImageCanvas& Canvas() const { return canvas; }
    // What a screen reader hears of the drawing: what the record holds.
    QString Description() const;

    // Whether the readout appears at all (the canvas menu's Show Coordinates).
    void SetReadoutOn(bool on);
    bool ReadoutOn() const { return readoutOn; }
    // Held back while a menu, dialog or box is open (ReadoutGuard).
    void SetReadoutHeld(bool on);

signals:
    // A double-click on a pixel that a statement painted.
    void LineWanted(int line);
    // The worker's picture of the record of generation at ratio is on view.
    void FinePictureTaken(double ratio, quint64 generation);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The zoom has changed: the picture is drawn again at its scale.
    void FollowZoom();
    void ShowReadout();
    void HideReadout();
    // The scale the view draws the record at: the zoom times the device
    // pixel ratio.
    double Ratio() const;
    // The picture to show for the record at ratio, and its own scale: the
    // record drawn at ratio, as far as it is drawn, brought up to date here
    // when that is quick, else by the worker; while the worker draws a new
    // scale or drawing, the picture already there.
    std::pair<const QImage*, double> Fine(double ratio);
    void TakeFine(QImage image, double ratio, quint64 generation, std::size_t drawn);
    // The step shown at ratio, as crisp as the whole drawing: drawn here
    // when short, else by a worker, meanwhile the 1x picture.
    const QImage* StepPicture(double ratio);
    void EndHint();

    const ImageCanvas& canvas;
    const ZoomValue& zoomValue;
    QImage fine;
    double fineRatio = 0;
    quint64 fineGeneration = 0;
    std::size_t fineDrawn = 0;
    QLabel* label;
    QLabel* notice;
    CanvasControls* controls;
    FineRedraw* redraw;
    RunHistory* history = nullptr;
    StepPictures* pictures;
    int shownPictureStep = -1;
    QPoint lineWantedAt{-1, -1};   // a double-click that waits for the owners, in the view
    std::function<QStringView(int)> lineText;
    bool steppable = false;
    int shownStep = -1;
    QImage shownPicture;
    QImage stepFine;             // the shown step at stepRatio, once drawn
    double stepRatio = 0;
    int stepFineStep = -1;
    FineRedraw* stepRedraw;
    int stepRedrawFor = -1;
    QTimer hint;
    bool hintGiven = false;
    QTimer rest;
    QPoint mouse;
    bool readoutOn = true;
    bool readoutHeld = false;
};
