#pragma once

#include "engine/KeywordFinder.h"
#include "shell/preview/PreviewStart.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

class CanvasControls;
class CanvasGhost;
class CanvasView;
class ColourSwatches;
class NumberDrag;
class PreviewPane;
class PreviewWorker;
class QAction;
class QWidget;
class SourceEditor;
struct PreviewPicture;
class ZoomValue;

// Live Preview and Show Previous Run, for the session: both off at every
// start. On, the window's client area grows to the right by the canvas's
// width and the pane there shows what the editor's text draws: after each
// pause in typing the text is run on a worker (PreviewWorker), on a fresh
// canvas in the state the next Compile starts from, with boxes, beeps and
// pauses counted, not carried out. Compile, Stop and run mode are as ever;
// meanwhile the pane keeps the drawing from before the run. Off, the
// window is as designed and nothing runs in the background.
//
// Show Previous Run puts the run before's drawing faintly under the
// canvas's after a run (the strip naming the lines changed since), and the
// last run's under the preview's.
class LivePreview : public QObject {
    Q_OBJECT
public:
    struct Window {
        QWidget& client;                      // the pane's parent, widened while it shows
        SourceEditor& editor;
        const QStringList& keywordTable;      // the driver's, which finds the statements
        CanvasView& canvas;
        std::function<PreviewStart()> startOf; // the state the next Compile starts from
        const ZoomValue& zoom;                // the window's zoom, which the pane is drawn at
        std::function<void()> place;          // every control placed again (Place among them)
        std::function<void(int)> zoomTo;      // the largest zoom up to this one that the screen holds
        QAction& previewItem;                 // checked while on
        QAction& previousRunItem;
    };
    LivePreview(Window window, QObject* parent);
    ~LivePreview() override;

    // At most this long after the last keystroke the preview's run starts.
    static constexpr int PauseMs = 120;
    // The pause before a preview run, PauseMs unless set: a test that
    // waits for the picture, not for the pause, sets 0.
    void SetPause(int ms) { pause.setInterval(ms); }

    QAction* PreviewItem() const { return previewItem; }
    QAction* PreviousRunItem() const { return previousRunItem; }
    // One canvas pixel on the number at the caret, up (+1) or down (-1);
    // ten while Shift is held.
    void Nudge(int direction);
    // The palette for the colour name on the caret's line.
    void OpenPalette();
    NumberDrag* Numbers() const { return numbers; }
    ColourSwatches* Swatches() const { return swatches; }

    void SetOn(bool on);
    bool On() const { return on; }
    void SetGhostOn(bool on);
    bool GhostOn() const { return ghostOn; }

    // The client area's width in twips: the design's, and the canvas's
    // beside it while the preview shows.
    int ClientWidth() const;
    // Places the pane by the window's zoom, once the client area has its
    // design size; widens the client area while on.
    void Place();

    // Compile begins, and ends with picture drawn from source.
    void RunBegins();
    void RunEnded(const QImage& picture, QRgb background, const QString& source);
    // Stop Compile: the user's text is back, and the next Compile starts
    // from the state the run left.
    void SourceBack();

    // The text is run now, without waiting for the pause (a drag of a number).
    void RunNow();
    bool Pending() const { return pause.isActive(); }
    bool Running() const;
    PreviewPane* Pane() const { return pane; }
    CanvasGhost* Ghost() const { return ghost; }

signals:
    // A preview's picture is in the pane (not yet painted).
    void PictureTaken();

private:
    void TextChanged();
    void Take(PreviewPicture picture);
    void ShowGhosts();
    void Resize();
    // A new zoom: a preview on view is drawn again at its scale.
    void FollowZoom();

    Window window;
    KeywordFinder finder;
    NumberDrag* numbers;
    ColourSwatches* swatches;
    PreviewPane* pane;
    PreviewWorker* worker;
    CanvasGhost* ghost;
    QAction* previewItem;
    QAction* previousRunItem;
    QString previewCaption;
    QTimer pause;
    bool on = false;
    int askedZoom = 100;    // the zoom before the preview came on
    bool ghostOn = false;
    bool running = false;   // a Compile is under way or on view
    bool stripShown = false; // the strip names the lines changed
    // The last run's picture and source, and the run's before it.
    QImage lastPicture;
    QString lastSource;
    QRgb lastBackground = 0;
    QImage beforePicture;
    QString beforeSource;
    bool haveLast = false;
    bool haveBefore = false;
};
