/*
 * Paints the canvas at the current zoom, shows earlier steps of a finished run, and tells which
 * line drew the point under the mouse. What paintEvent draws comes from a past step's picture,
 * from the canvas's own image, or from the drawing record replayed at the wanted scale, with short
 * replays done at once and long ones handed to a FineRedraw. RunBegins and RunEnded bracket a run,
 * and stepping back works only once RunEnded has found a whole history. The state that ties it
 * together is shownStep: -1 means the live drawing, 0 or more a step that has been gone back to.
 */
#include "shell/canvas/CanvasView.h"

#include "shell/common/Accessibility.h"
#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/FineRedraw.h"
#include "shell/canvas/StepPictures.h"
#include "shell/common/ShellTexts.h"
#include "shell/common/ZoomValue.h"
#include "statements/CanvasDesign.h"
#include "statements/DrawingWords.h"
#include "statements/DrawingReplay.h"
#include "statements/ImageCanvas.h"
#include "statements/NearestStroke.h"
#include "statements/OperationReach.h"
#include "statements/RunHistory.h"

#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSlider>

#include <algorithm>
#include <utility>

namespace {
// The most of a line a reader is told with a step: a line can be long.
constexpr qsizetype SpokenCharacters = 200;

// A step's words for a reader, its line's text cut at SpokenCharacters.
QString SpokenStep(int step, int last, int line, QStringView text)
{
    return ShellTexts::StepWords(step, last, line, text.left(SpokenCharacters));
}
}

// The three helpers answer later, through the callbacks given here. By then the step, the zoom or
// the drawing may have changed, so the picture callbacks first check that the result still fits
// what is on view and drop it if not.
CanvasView::CanvasView(const ImageCanvas& canvas, const ZoomValue& zoom, QWidget* parent)
    : QWidget(parent), canvas(canvas), zoomValue(zoom), label(new QLabel(this)), notice(new QLabel(this)),
      controls(new CanvasControls(*this)),
      redraw(new FineRedraw([this](FineRedraw::Picture picture) {
          TakeFine(std::move(picture.image), picture.ratio, picture.generation, picture.drawn);
      }, this)),
      pictures(new StepPictures(
          [this](int step, const QImage& picture) {
              if (step != shownStep)
                  return;
              shownPicture = picture;
              shownPictureStep = step;
              update();
          },
          [this](std::shared_ptr<const OwnerMap> owners, const RunTimeline* of) {
              if (!history)
                  return;
              history->TakeOwners(std::move(owners), of);
              if (!label->isHidden())
                  ShowReadout();
              // A double-click made before the owners were known left its point here. The exchange
              // clears it as it is read, so it is answered once; (-1, -1) means that no click is
              // waiting.
              const QPoint wanted = std::exchange(lineWantedAt, QPoint(-1, -1));
              const int line = wanted.x() >= 0 ? LineNear(wanted) : 0;
              if (line > 0)
                  emit LineWanted(line);
          },
          this)),
      stepRedraw(new FineRedraw([this](FineRedraw::Picture picture) {
          // stepRedrawFor holds the step the worker was started for. A picture for another step,
          // or for a scale the zoom has since left, is dropped.
          if (stepRedrawFor != shownStep || picture.ratio != Ratio())
              return;
          stepFine = std::move(picture.image);
          stepRatio = picture.ratio;
          stepFineStep = stepRedrawFor;
          update();
      }, this))
{
    Accessibility::GiveRole<CanvasView, QAccessible::Graphic, &CanvasView::Description>();
    // The image covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, moves arrive only while a button is down, and both the readout and the
    // timeline at the foot depend on plain moves.
    setMouseTracking(true);
    label->setObjectName(QStringLiteral("Readout"));
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(2);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setAutoFillBackground(true);
    // The mouse passes through, so the canvas keeps following it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    notice->setObjectName(QStringLiteral("Notice"));
    notice->setAccessibleName(QStringLiteral("Run notice"));
    notice->setTextFormat(Qt::PlainText);
    notice->setFrameStyle(QFrame::Box | QFrame::Plain);
    notice->setMargin(2);
    notice->setBackgroundRole(QPalette::ToolTipBase);
    notice->setForegroundRole(QPalette::ToolTipText);
    notice->setAutoFillBackground(true);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->hide();
    // ShowStep sets the slider in turn, but through SetStep, which blocks its signals, so the two
    // do not call each other in a loop.
    connect(controls, &CanvasControls::StepChosen, this, &CanvasView::ShowStep);
    rest.setSingleShot(true);
    rest.setInterval(RestMs);
    connect(&rest, &QTimer::timeout, this, &CanvasView::ShowReadout);
    connect(&zoom, &ZoomValue::Changed, this, &CanvasView::FollowZoom);
    hint.setSingleShot(true);
    hint.setInterval(ShellTexts::HintMs);
    connect(&hint, &QTimer::timeout, this, &CanvasView::EndHint);
}

QSize CanvasView::sizeHint() const
{
    // A canvas of 400 by 300 at 150 percent asks for 600 by 450.
    return canvas.Image().size() * zoomValue.Percent() / 100;
}

QString CanvasView::Description() const
{
    return DrawingWords::Of(canvas.Record());
}

int CanvasView::Zoom() const
{
    return zoomValue.Percent();
}

void CanvasView::FollowZoom()
{
    // A redraw already under way for the new scale and this drawing is left to finish. The old
    // fine picture is kept as well, because Fine can show it rescaled until the new one is ready.
    if (!redraw->RunningFor(Ratio(), canvas.Record().Generation()))
        redraw->Forget();
    HideReadout();
    updateGeometry();
    update();
}

QPoint CanvasView::CanvasPixel(QPoint point) const
{
    // Rounds down on both sides of zero, where plain integer division would round towards it. At
    // 200 percent, 3 gives 1 and -1 gives -1, so a point just outside the left edge is not taken
    // for pixel 0.
    auto down = [this](int v) { return v >= 0 ? v * 100 / zoomValue.Percent() : -((-v * 100 + zoomValue.Percent() - 1) / zoomValue.Percent()); };
    return QPoint(down(point.x()), down(point.y()));
}

double CanvasView::Ratio() const
{
    // Screen pixels for each canvas pixel: 150 percent on a screen with a device pixel ratio of 2
    // gives 3.
    return zoomValue.Percent() / 100.0 * devicePixelRatioF();
}

// Tells whether the picture on view is the final one for this scale, rather than a coarser one
// shown while a worker draws. The live drawing also has to hold every operation recorded so far,
// so the answer can turn false again as a run goes on.
bool CanvasView::Settled() const
{
    const DrawingRecord& record = canvas.Record();
    const double ratio = Ratio();
    if (shownStep >= 0 && !shownPicture.isNull())
        return ratio == 1 || (stepFineStep == shownStep && stepRatio == ratio && !stepFine.isNull());
    if (ratio == 1 || !record.Whole())
        return true;
    return !redraw->Running() && !fine.isNull() && fineRatio == ratio && fineGeneration == record.Generation()
           && fineDrawn == record.Size();
}

void CanvasView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const double zoom = zoomValue.Percent() / 100.0;
    const double ratio = zoom * devicePixelRatioF();
    const QRect area = event->rect();
    // The area to repaint, in canvas pixels: at 200 percent, a view area 100 wide starting at x 40
    // is read from x 20, 50 wide.
    const QRectF source(area.x() / zoom, area.y() / zoom, area.width() / zoom, area.height() / zoom);
    if (shownStep >= 0 && !shownPicture.isNull()) {
        if (const QImage* crisp = ratio == 1 ? nullptr : StepPicture(ratio)) {
            // Crisp picture pixels for each pixel of the view, which comes to the device pixel
            // ratio: with a ratio of 3 at 150 percent, k is 2.
            const double k = ratio / zoom;
            painter.drawImage(QRectF(area), *crisp, QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k));
            return;
        }
        // Without smoothing, the enlarged pixels keep hard edges until the crisp picture replaces
        // them.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(area), shownPicture, source);
        return;
    }
    if (ratio == 1) {
        painter.drawImage(area, canvas.Image(), area);
        return;
    }
    // A record that is not whole cannot give the full drawing when replayed, so the canvas's image
    // is scaled instead.
    if (!canvas.Record().Whole()) {
        painter.drawImage(QRectF(area), canvas.Image(), source);
        return;
    }
    // The scale returned belongs to the picture and may differ from the one asked for. When the
    // canvas's image is returned at 200 percent, scale is 1 and k is 0.5, so half as many picture
    // pixels are read as view pixels are painted.
    const auto [picture, scale] = Fine(ratio);
    // The picture's pixels per pixel of the view.
    const double k = scale / zoom;
    painter.drawImage(QRectF(area), *picture, QRectF(area.x() * k, area.y() * k, area.width() * k, area.height() * k));
}

// Returns the best picture there is now together with its scale, and starts the worker if a better
// one needs it. The pointer is to fine or to the canvas's image, so it is for use at once, before
// either changes.
std::pair<const QImage*, double> CanvasView::Fine(double ratio)
{
    const DrawingRecord& record = canvas.Record();
    const quint64 generation = record.Generation();
    if (redraw->Running() && !redraw->RunningFor(ratio, generation))
        redraw->Forget();
    // A picture is current when it has this scale and this generation and holds no more operations
    // than the record. It may hold fewer, and is then taken on from where it stopped.
    const bool current = !fine.isNull() && fineRatio == ratio && fineGeneration == generation && fineDrawn <= record.Size();
    // A short drawing is replayed whole right here, so it is sharp in this very paint. The
    // background goes in before the operations, which are drawn over it.
    if (!current && record.Size() <= InlineOperations) {
        fine = DrawingReplay::BlankAt(ratio, record.Background());
        fineRatio = ratio;
        fineGeneration = generation;
        QPainter painter(&fine);
        DrawingReplay::Fill(painter, record, ratio);
        DrawingReplay::Draw(painter, record, ratio);
        fineDrawn = record.Size();
        return {&fine, fineRatio};
    }
    if (current) {
        // The drawing as it stood after fineDrawn operations, taken on here
        // or by the worker.
        const std::size_t behind = record.Size() - fineDrawn;
        // The subtraction above cannot wrap, since current requires fineDrawn to be no more than
        // the record's size. With 500 operations drawn and 520 recorded, only the last 20 are
        // replayed. While the worker runs the picture is left as it is, and the paint after its
        // result catches up.
        if (behind > 0 && !redraw->Running()) {
            if (behind <= InlineOperations) {
                QPainter painter(&fine);
                DrawingReplay::Draw(painter, record, ratio, fineDrawn);
                fineDrawn = record.Size();
            } else {
                // The worker begins with the picture so far and its count, so only the operations
                // after fineDrawn have to be drawn.
                redraw->Start(record, ratio, fine, fineDrawn);
            }
        }
        return {&fine, fineRatio};
    }
    if (!redraw->Running())
        redraw->Start(record, ratio, QImage(), 0);
    // Meanwhile the drawing at the scale it was last drawn at, or the canvas's image.
    if (!fine.isNull() && fineGeneration == generation && fineDrawn <= record.Size())
        return {&fine, fineRatio};
    return {&canvas.Image(), 1.0};
}

// Gives the past step's picture at this scale, or null while a worker is still drawing it;
// paintEvent then enlarges the step's ordinary picture. One picture is kept, for the step and
// scale last drawn.
const QImage* CanvasView::StepPicture(double ratio)
{
    if (stepFineStep == shownStep && stepRatio == ratio && !stepFine.isNull())
        return &stepFine;
    const RunHistory::Stage stage = history ? history->StageAfter(shownStep) : RunHistory::Stage{};
    // A stage names the operations from first up to, but not including, end, and the background
    // beneath them. With no record the picture is the background alone. This test also guards the
    // use of stage.record further down.
    if (!stage.record || stage.end - stage.first <= InlineOperations) {
        stepFine = DrawingReplay::BlankAt(ratio, stage.background);
        if (stage.record && stage.end > stage.first) {
            QPainter painter(&stepFine);
            DrawingReplay::Draw(painter, *stage.record, ratio, stage.first, stage.end);
        }
        stepRatio = ratio;
        stepFineStep = shownStep;
        return &stepFine;
    }
    // Each repaint comes through here, so a worker already busy with this step must not be started
    // over. The step is noted before Start because the callback compares it with shownStep.
    if (stepRedrawFor != shownStep || !stepRedraw->Running()) {
        stepRedrawFor = shownStep;
        stepRedraw->Start(*stage.record, ratio, DrawingReplay::BlankAt(ratio, stage.background), stage.first, stage.end);
    }
    return nullptr;
}

// A picture from the worker is taken while it is for the scale and the
// drawing on view, and further on than the one there.
void CanvasView::TakeFine(QImage image, double ratio, quint64 generation, std::size_t drawn)
{
    const DrawingRecord& record = canvas.Record();
    if (ratio != Ratio() || generation != record.Generation() || drawn > record.Size() || !record.Whole())
        return;
    if (!fine.isNull() && fineRatio == ratio && fineGeneration == generation && fineDrawn >= drawn)
        return;
    fine = std::move(image);
    fineRatio = ratio;
    fineGeneration = generation;
    fineDrawn = drawn;
    // The repaint goes through Fine again, which adds whatever was recorded while the worker was
    // drawing.
    update();
    emit FinePictureTaken(ratio, generation);
}

QString CanvasView::Readout(QPoint pixel)
{
    const int twips = CanvasDesign::TwipsPerPixel;
    // At 15 twips to a pixel, pixel (10, 20) reads as 150 and 300 twips.
    return ShellTexts::PointReadout(pixel.x() * twips, pixel.y() * twips, pixel.x(), pixel.y());
}

QString CanvasView::ReadoutWithLine(QPoint pixel) const
{
    const int line = LineAt(pixel);
    return line > 0 ? ShellTexts::ReadoutLine(Readout(pixel), line) : Readout(pixel);
}

bool CanvasView::LinesKnown() const
{
    return history && history->OwnersKnown();
}

// Takes a canvas pixel and looks at that pixel alone, with no search around it. The result is 0
// when there is no history or no step owns the pixel; owning steps count from 1.
int CanvasView::LineAt(QPoint pixel) const
{
    if (!history)
        return 0;
    const int step = history->OwnerAt(pixel);
    return step > 0 ? history->LineOf(step) : 0;
}

// Takes a point of the view, unlike LineAt. A stroke close to the point wins, with the zoom passed
// on to the search; failing that, the owner of the pixel under the point is used. 0 means no line.
int CanvasView::LineNear(QPointF point) const
{
    if (!history)
        return 0;
    const auto strokeAt = [this](int x, int y) { return history->StrokeAt(QPoint(x, y)); };
    int step = NearestStroke::Find(strokeAt, point, zoomValue.Percent() / 100.0);
    if (step <= 0)
        step = history->OwnerAt(CanvasPixel(point.toPoint()));
    return step > 0 ? history->LineOf(step) : 0;
}

void CanvasView::ShowWatchedStep(int step, int line, QStringView text)
{
    Q_UNUSED(step);
    controls->ShowStrip(line, text);
    // The row is kept clear of what LastDrawnStep drew, not of step, which goes unused. Without a
    // history, 0 is passed and the row goes to the top.
    PlaceRowClearOf(history ? history->LastDrawnStep() : 0);
}

// Takes the first row, in the order RowTops gives them, that no operation of the step touches. A
// step that drew nothing is clear of them all, so the row goes to the top.
void CanvasView::PlaceRowClearOf(int step)
{
    const std::vector<Drawn::Operation> drawn = history && step > 0 ? history->OperationsOf(step) : std::vector<Drawn::Operation>();
    const double zoom = zoomValue.Percent() / 100.0;
    for (const int top : controls->RowTops()) {
        const QRect row = controls->RowAt(top);
        // Rows are in view pixels and operations in canvas ones. At 200 percent, a row from 80 to
        // 100 covers 40 to 50 on the canvas.
        const QRectF area(row.x() / zoom, row.y() / zoom, row.width() / zoom, row.height() / zoom);
        if (std::none_of(drawn.begin(), drawn.end(),
                         [&](const Drawn::Operation& operation) { return OperationReach::Touches(operation, area); })) {
            controls->SetRowTop(top);
            return;
        }
    }
    // Every row touches the step's drawing, so the row falls back to the top.
    controls->SetRowTop(0);
}

// The history is held as a bare pointer and is not taken over here, so it has to stay valid until
// another call replaces it. Null is allowed, and the methods that use it check for that.
void CanvasView::SetHistory(RunHistory* history, std::function<QStringView(int)> lineText)
{
    this->history = history;
    this->lineText = std::move(lineText);
}

// Clears what belongs to the run before: the step on view, its pictures, the worker's task and the
// waiting double-click, whose point would otherwise be answered with a line of the new run.
void CanvasView::RunBegins()
{
    hint.stop();
    steppable = false;
    shownStep = -1;
    shownPicture = QImage();
    pictures->Forget();
    lineWantedAt = QPoint(-1, -1);
    stepFine = QImage();
    stepFineStep = -1;
    stepRedraw->Forget();
    controls->SetRowTop(0);
    controls->ShowTimeline(false);
    controls->HideStrip();
}

void CanvasView::RunEnded()
{
    // Steps can be shown only if the history kept the run whole. Otherwise the slider gets the
    // range 0 to 0, and ShowStep gives the reason instead of a picture.
    steppable = history && history->Whole();
    controls->SetSteps(steppable ? history->Steps() : 0);
    shownStep = -1;
    shownPicture = QImage();
    // The flag is true while the history has no owners yet. They arrive through the constructor's
    // callback, which also answers a double-click made in the meantime.
    if (history)
        pictures->Start(history->Timeline(), !history->OwnersKnown());
    stepFine = QImage();
    stepFineStep = -1;
    if (steppable && history->Steps() > 0) {
        const int last = history->Steps();
        const int line = history->LineOf(last);
        controls->SetStep(last, SpokenStep(last, last, line, lineText ? lineText(line) : QStringView()));
    }
    Accessibility::DrawingChanged(*this);
    if (steppable && history->Steps() > 0 && !hintGiven) {
        hintGiven = true;
        // The timeline is shown before RowTops is asked, because the foot row moves up above it
        // only while it shows. The second top is that foot row; a view too low for two rows has
        // only the first.
        controls->ShowTimeline(true);
        controls->ShowMessage(ShellTexts::TimelineHint);
        // Just above the timeline, where it points.
        const QList<int> tops = controls->RowTops();
        controls->SetRowTop(tops.size() > 1 ? tops[1] : tops.first());
        hint.start();
    }
}

// Marks the hint as given, so that a later RunEnded will not show it, and ends one that is on
// view.
void CanvasView::ForgoHint()
{
    hintGiven = true;
    if (hint.isActive())
        EndHint();
}

// The hint goes, and the timeline with it, unless a step back is on view
// or the keyboard or the mouse is at it.
void CanvasView::EndHint()
{
    hint.stop();
    if (shownStep >= 0)
        return;
    controls->HideStrip();
    controls->SetRowTop(0);
    // The zone at the foot grows with the zoom: at 200 percent it is FootZone times two in view
    // pixels.
    const bool nearFoot = underMouse() && mouse.y() >= height() - FootZone * zoomValue.Percent() / 100;
    if (!nearFoot && !controls->Timeline()->hasFocus() && !controls->Timeline()->underMouse())
        controls->ShowTimeline(false);
}

void CanvasView::ShowStep(int step)
{
    if (!history)
        return;
    // A running hint is stopped, or its timeout could hide the timeline that was just asked for.
    hint.stop();
    controls->ShowTimeline(true);
    if (!steppable) {
        // The picture stays; the strip says why it cannot go back.
        controls->ShowMessage(history->LimitReason());
        return;
    }
    const int last = history->Steps();
    // Callers may pass a step out of range: Left at step 0 asks for -1 and gets 0.
    step = std::clamp(step, 0, last);
    const int line = history->LineOf(step);
    const QStringView text = lineText && step > 0 ? lineText(line) : QStringView();
    controls->SetStep(step, SpokenStep(step, last, line, text));
    // The last step is the finished drawing itself, so the view goes back to the live picture and
    // the strip is no longer needed.
    if (step == last) {
        shownStep = -1;
        shownPicture = QImage();
        controls->HideStrip();
        controls->SetRowTop(0);
    } else {
        // A step whose picture is made on the worker shows the picture
        // before it until then.
        shownStep = step;
        const QImage picture = pictures->Picture(step);
        // An empty picture means it is still being made; the constructor's callback brings it
        // later. If no past step was on view, shownPicture is empty too and paintEvent goes on
        // showing the live drawing.
        if (!picture.isNull()) {
            shownPicture = picture;
            shownPictureStep = step;
        }
        if (step == 0)
            controls->ShowMessage(ShellTexts::BeforeTheFirstStep);
        else
            controls->ShowStrip(line, text);
        PlaceRowClearOf(step);
    }
    update();
}

void CanvasView::keyPressEvent(QKeyEvent* event)
{
    const int last = history ? history->Steps() : 0;
    // The live drawing counts as the last step: after a run of 12 steps, Left goes to 11. Range
    // checks are left to ShowStep, which also does nothing without a history.
    const int now = shownStep < 0 ? last : shownStep;
    switch (event->key()) {
    case Qt::Key_Home: ShowStep(0); break;
    case Qt::Key_End: ShowStep(last); break;
    case Qt::Key_Left: ShowStep(now - 1); break;
    case Qt::Key_Right: ShowStep(now + 1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    // Pressing a step key counts as having had the hint, so later runs do not show it. Other keys
    // have already returned above.
    hintGiven = true;
    // From here on the timeline has the keys, and a reader follows it.
    if (steppable && controls->TimelineShown())
        controls->Timeline()->setFocus(Qt::OtherFocusReason);
    event->accept();
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // During a run that keeps no owners, they are made now: a double-click
    // asks for its line.
    if (history && !history->OwnersKnown() && !history->Timeline())
        history->KeepOwnersFromNow();
    // A line that is found is sent at once. If the owners are still unknown but the history has
    // its timeline, the point is kept until they arrive.
    const int line = LineNear(event->position());
    if (line > 0)
        emit LineWanted(line);
    else if (history && !history->OwnersKnown() && history->Timeline())
        lineWantedAt = event->position().toPoint();
    QWidget::mouseDoubleClickEvent(event);
}

QString CanvasView::ShownReadout() const
{
    return label->isHidden() ? QString() : label->text();
}

QRect CanvasView::ReadoutRect() const
{
    return label->isHidden() ? QRect() : label->geometry();
}

void CanvasView::SetNotice(const QString& text)
{
    // Compared before the label changes, and with Notice, which is empty while the label is
    // hidden. A repeated notice is thus not announced to a reader again.
    const bool changed = text != Notice();
    notice->setText(text);
    notice->adjustSize();
    // Above the foot, where the timeline shows.
    const int foot = controls->Timeline()->sizeHint().height();
    notice->move(4, height() - foot - notice->height() - 4);
    notice->setVisible(!text.isEmpty());
    if (changed)
        Accessibility::WordsChanged(*notice);
}

QString CanvasView::Notice() const
{
    return notice->isHidden() ? QString() : notice->text();
}

// Holding is separate from SetReadoutOn, and the readout shows only when it is on and not held.
// Letting go does not bring it back by itself; the next move of the mouse does.
void CanvasView::SetReadoutHeld(bool on)
{
    readoutHeld = on;
    if (on)
        HideReadout();
}

void CanvasView::SetReadoutOn(bool on)
{
    readoutOn = on;
    if (!on)
        HideReadout();
}

// Once shown, the readout follows every move; until then, a rest of the
// mouse brings it, so passing over the drawing leaves it uncovered.
void CanvasView::mouseMoveEvent(QMouseEvent* event)
{
    mouse = event->position().toPoint();
    // Near the foot the timeline shows; away from it, it goes, unless the
    // keys brought it or a step back is on view.
    if (history && history->Steps() > 0 && shownStep < 0 && !hint.isActive() && !controls->Timeline()->hasFocus())
        controls->ShowTimeline(mouse.y() >= height() - FootZone * zoomValue.Percent() / 100);
    // With a button held down, moves go on arriving after the mouse has left the view.
    if (!rect().contains(mouse)) {
        HideReadout();
    } else if (readoutOn) {
        // Each move starts the timer over, so the readout comes only after the mouse has been
        // still for RestMs.
        if (label->isHidden())
            rest.start();
        else
            ShowReadout();
    }
    QWidget::mouseMoveEvent(event);
}

void CanvasView::leaveEvent(QEvent* event)
{
    HideReadout();
    if (shownStep < 0 && !controls->Timeline()->underMouse() && !hint.isActive() && !controls->Timeline()->hasFocus())
        controls->ShowTimeline(false);
    QWidget::leaveEvent(event);
}

void CanvasView::resizeEvent(QResizeEvent* event)
{
    controls->Place();
    QWidget::resizeEvent(event);
}

void CanvasView::hideEvent(QHideEvent* event)
{
    HideReadout();
    // Work for a hidden view is dropped. The next paint finds no worker running, and Fine starts
    // one again if it is needed.
    redraw->Forget();
    QWidget::hideEvent(event);
}

// Below and right of the mouse while that fits, else on the other side,
// and never past the canvas's edges.
void CanvasView::ShowReadout()
{
    // Checked here because the timer may fire after the readout was switched off or held.
    if (!readoutOn || readoutHeld || !rect().contains(mouse))
        return;
    const int line = LineNear(mouse);
    const QString readout = Readout(CanvasPixel(mouse));
    label->setText(line > 0 ? ShellTexts::ReadoutLine(readout, line) : readout);
    // One line while it fits across the canvas, else wrapped to its width.
    label->setWordWrap(false);
    label->adjustSize();
    if (label->width() > width()) {
        label->setWordWrap(true);
        label->resize(width(), label->heightForWidth(width()));
    }
    const QSize size = label->size();
    int x = mouse.x() + ReadoutOffset.x();
    int y = mouse.y() + ReadoutOffset.y();
    // In a view 400 wide with the mouse at x 390, a label 100 wide would pass the edge, so it goes
    // to 290 less the offset.
    if (x + size.width() > width())
        x = mouse.x() - ReadoutOffset.x() - size.width();
    if (y + size.height() > height())
        y = mouse.y() - ReadoutOffset.y() / 2 - size.height();
    // A label larger than the view would make the upper bound negative, and std::clamp needs it no
    // lower than the lower one; the max keeps it at 0.
    x = std::clamp(x, 0, std::max(0, width() - size.width()));
    y = std::clamp(y, 0, std::max(0, height() - size.height()));
    label->move(x, y);
    label->show();
    label->raise();
}

void CanvasView::HideReadout()
{
    // Stopped along with hiding, or a rest already being timed would bring the readout back.
    rest.stop();
    label->hide();
}
