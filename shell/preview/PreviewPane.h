#pragma once

#include "shell/preview/PreviewRun.h"

#include <QImage>
#include <QWidget>

class QLabel;
class ZoomValue;

// The live preview beside the editor: the drawing the editor's text makes,
// at the window's zoom, and under it two lines: what the run would have
// shown, sounded and waited for, and the error it met or the lines changed
// since the last run. With a ghost given, the last run's drawing shows
// faintly under the preview's (GhostPicture).
class PreviewPane : public QWidget {
    Q_OBJECT
public:
    // The pane is drawn at zoom's percent.
    PreviewPane(const ZoomValue& zoom, QWidget* parent);

    // Places the pane: the canvas's size at the zoom from the top-left, the
    // two lines below it, within rect.
    void Place(QRect rect);
    // The scale a picture for this pane is drawn at.
    double Ratio() const;

    void SetPicture(PreviewPicture picture);
    const PreviewPicture& Picture() const { return picture; }
    // The last run's picture under the preview's; a null image for none.
    // The note line then names the lines changed since that run.
    void SetGhost(const QImage& previous);
    bool GhostShown() const { return !ghost.isNull(); }
    // The picture as the pane shows it at 1x, ghost included: for tests.
    QImage ShownAt1x() const;

    QString CountsLine() const;
    QString NoteLine() const;
    QRect CanvasRect() const;
    // Pictures taken since the pane was made: each stands for one preview on view.
    quint64 PicturesShown() const { return shown; }

signals:
    // A new picture has been painted on the screen.
    void PicturePainted(quint64 count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowNotes();
    void MakeOverlay();

    const ZoomValue& zoom;
    PreviewPicture picture;
    QImage ghostPicture;
    QImage ghost;          // the overlay, empty without a ghost
    QLabel* counts;
    QLabel* note;
    quint64 shown = 0;
    quint64 painted = 0;
};
