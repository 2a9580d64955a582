#include "shell/preview/LivePreview.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/SourceEditor.h"
#include "shell/preview/CanvasGhost.h"
#include "shell/preview/ColourSwatches.h"
#include "shell/preview/NumberDrag.h"
#include "shell/preview/GhostPicture.h"
#include "shell/preview/LineChanges.h"
#include "shell/preview/PreviewPane.h"
#include "shell/preview/PreviewTexts.h"
#include "shell/preview/PreviewWorker.h"
#include "shell/common/ClientLayout.h"
#include "shell/common/ZoomValue.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <utility>
#include <QWidget>

LivePreview::LivePreview(Window window, QObject* parent)
    : QObject(parent),
      window(std::move(window)),
      finder(this->window.keywordTable),
      numbers(new NumberDrag(this->window.editor, finder, [this] { RunNow(); })),
      swatches(new ColourSwatches(this->window.editor, finder)),
      pane(new PreviewPane(this->window.zoom, &this->window.client)),
      worker(new PreviewWorker([this](PreviewPicture picture, quint64) { Take(std::move(picture)); }, this)),
      ghost(new CanvasGhost(this->window.canvas)),
      previewItem(&this->window.previewItem),
      previousRunItem(&this->window.previousRunItem),
      previewCaption(previewItem->text())
{
    pane->hide();
    // The window's click turns them on and off; a click it drops (during a
    // run) leaves their marks as they were.
    for (QAction* item : {previewItem, previousRunItem}) {
        item->setCheckable(true);
        item->setChecked(false);
        connect(item, &QAction::triggered, this, [this] {
            previewItem->setChecked(on);
            previousRunItem->setChecked(ghostOn);
        });
    }
    pause.setSingleShot(true);
    pause.setInterval(PauseMs);
    connect(&pause, &QTimer::timeout, this, &LivePreview::RunNow);
    connect(&this->window.editor, &SourceEditor::OwnTextChanged, this, &LivePreview::TextChanged);
    // After the window's own parts, the pane among them, have followed it.
    connect(&this->window.zoom, &ZoomValue::Changed, this, &LivePreview::FollowZoom);
    // A step the timeline goes back to is not the drawing the ghost was made for.
    connect(this->window.canvas.Controls(), &CanvasControls::StepChosen, this, [this](int step) {
        ghost->setVisible(!ghost->Overlay().isNull() && step >= this->window.canvas.Controls()->Steps());
    });
}

LivePreview::~LivePreview() = default;

void LivePreview::Nudge(int direction)
{
    numbers->Nudge(direction, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
}

void LivePreview::OpenPalette()
{
    swatches->OpenAtCaret();
}

bool LivePreview::Running() const
{
    return worker->Running();
}

int LivePreview::ClientWidth() const
{
    return ClientLayout::Width + (on ? CanvasDesign::Width : 0);
}

void LivePreview::SetOn(bool wanted)
{
    previewItem->setChecked(wanted);
    if (wanted == on)
        return;
    on = wanted;
    if (!on) {
        pause.stop();
        worker->Forget();
        previewItem->setText(previewCaption);
    }
    if (on)
        askedZoom = window.zoom.Percent();
    Resize();
    if (on && !running)
        RunNow();
}

// The window grows to the right, or shrinks back, its left edge where it
// was while the screen allows; at a zoom the screen cannot hold it at,
// the largest that it can, which the item names. Off, the zoom asked for
// before comes back where it fits.
void LivePreview::Resize()
{
    window.place();
    QWidget* top = window.client.window();
    const QPoint at = top->pos();
    top->adjustSize();
    if (const QScreen* screen = top->screen()) {
        const QRect free = screen->availableGeometry();
        const QSize frame = top->frameGeometry().size();
        top->move(std::max(free.left(), std::min(at.x(), free.right() + 1 - frame.width())), at.y());
    }
    window.zoomTo(askedZoom);
    const int percent = window.zoom.Percent();
    previewItem->setText(on && percent < askedZoom ? PreviewTexts::PreviewAtSize(previewCaption, percent)
                                                   : previewCaption);
}

void LivePreview::Place()
{
    using ClientLayout::Pixels;
    pane->setVisible(on);
    if (!on)
        return;
    const int percent = window.zoom.Percent();
    window.client.setFixedWidth(Pixels(ClientWidth(), percent));
    const int left = Pixels(ClientLayout::Width, percent);
    pane->Place(QRect(left, 0, window.client.width() - left, window.client.height()));
    pane->raise();
}

void LivePreview::FollowZoom()
{
    if (on && !running && pane->Picture().ratio != pane->Ratio())
        RunNow();
}

void LivePreview::TextChanged()
{
    if (on && !running)
        pause.start();
}

void LivePreview::RunNow()
{
    pause.stop();
    if (!on || running || window.editor.DocumentSetAside())
        return;
    worker->Start(EditorText::WholeText(window.editor), window.startOf(), pane->Ratio(),
                  ghostOn && haveLast ? lastSource : QString());
}

void LivePreview::Take(PreviewPicture picture)
{
    pane->SetPicture(std::move(picture));
    emit PictureTaken();
}

void LivePreview::RunBegins()
{
    running = true;
    pause.stop();
    worker->Forget();
    ghost->Show(QImage());
    ShowGhosts();
}

void LivePreview::RunEnded(const QImage& picture, QRgb background, const QString& source)
{
    beforePicture = std::exchange(lastPicture, picture);
    beforeSource = std::exchange(lastSource, source);
    lastBackground = background;
    haveBefore = haveLast;
    haveLast = true;
    ShowGhosts();
}

void LivePreview::SourceBack()
{
    running = false;
    stripShown = false;
    ghost->Show(QImage());
    ShowGhosts();
    RunNow();
}

void LivePreview::SetGhostOn(bool wanted)
{
    previousRunItem->setChecked(wanted);
    if (wanted == ghostOn)
        return;
    ghostOn = wanted;
    ShowGhosts();
    RunNow();
}

// After a run, the run before under it; beside the editor, the last run
// under the preview.
void LivePreview::ShowGhosts()
{
    // While a run is on view the pane keeps the drawing from before it,
    // without a ghost: the lines it named were changed before this run.
    pane->SetGhost(ghostOn && haveLast && !running ? lastPicture : QImage());
    CanvasControls* controls = window.canvas.Controls();
    if (running && ghostOn && haveBefore) {
        ghost->Show(GhostPicture::Overlay(beforePicture, lastPicture, lastBackground));
        controls->ShowMessage(ChangesText(ChangedLines(beforeSource, lastSource)));
        stripShown = true;
    } else if (running) {
        ghost->Show(QImage());
        if (std::exchange(stripShown, false))
            controls->HideStrip();
    }
}
