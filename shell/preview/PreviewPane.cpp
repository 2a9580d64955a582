/*
 * Shows the picture of a preview run with two lines of text under it. SetPicture and SetGhost each
 * store their image and then rebuild the overlay and the lines before asking for a repaint, so
 * either may be called first. Place has to run again after a zoom change: painting asks the zoom
 * afresh, but the labels are laid out only there.
 */
#include "shell/preview/PreviewPane.h"

#include "shell/preview/GhostPicture.h"
#include "shell/preview/PreviewTexts.h"
#include "shell/common/ClientLayout.h"
#include "shell/common/ZoomValue.h"
#include "statements/CanvasDesign.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

namespace {
// The canvas stands one design step below the pane's top.
constexpr int CanvasTop = 15;   // twips

QLabel* Line(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAccessibleName(name);
    label->setTextFormat(Qt::PlainText);
    label->setIndent(2);
    return label;
}
}

PreviewPane::PreviewPane(const ZoomValue& zoom, QWidget* parent)
    : QWidget(parent), zoom(zoom), counts(Line(this, PreviewTexts::CountsName)), note(Line(this, PreviewTexts::NoteName))
{
    setObjectName(QStringLiteral("Preview"));
    setAccessibleName(PreviewTexts::PaneName);
    // It stands over the toolbar's and the rule's right ends.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
}

QRect PreviewPane::CanvasRect() const
{
    const int percent = zoom.Percent();
    return QRect(0, ClientLayout::Pixels(CanvasTop, percent), ClientLayout::Pixels(CanvasDesign::Width, percent),
                 ClientLayout::Pixels(CanvasDesign::Height, percent));
}

double PreviewPane::Ratio() const
{
    // At 150 percent on a screen with a device pixel ratio of 2 this gives 3.
    return zoom.Percent() / 100.0 * devicePixelRatioF();
}

void PreviewPane::Place(QRect rect)
{
    setGeometry(rect);
    const QRect canvas = CanvasRect();
    // QRect::bottom() is the last row inside the rectangle: a canvas from row 20 with height 300
    // ends at 319, and the lines begin at 320.
    const int below = canvas.bottom() + 1;
    // The division rounds down and the note takes the odd pixel: 41 left gives 20 and 21. The
    // floor of 1 keeps this height positive when rect is hardly taller than the canvas.
    const int lineHeight = std::max(1, (rect.height() - below) / 2);
    counts->setGeometry(0, below, rect.width(), lineHeight);
    note->setGeometry(0, below + lineHeight, rect.width(), rect.height() - below - lineHeight);
    // The note is shortened to its label's width, so a new width needs it shortened again.
    ShowNotes();
    update();
}

void PreviewPane::SetPicture(PreviewPicture taken)
{
    picture = std::move(taken);
    ++shown;
    MakeOverlay();
    ShowNotes();
    update();
}

void PreviewPane::SetGhost(const QImage& previous)
{
    ghostPicture = previous;
    MakeOverlay();
    ShowNotes();
    update();
}

void PreviewPane::MakeOverlay()
{
    // Clearing the overlay here keeps an old ghost from lying over a later picture.
    if (ghostPicture.isNull() || picture.image.isNull()) {
        ghost = QImage();
        return;
    }
    ghost = GhostPicture::Overlay(ghostPicture, picture.image, picture.background);
}

QString PreviewPane::CountsLine() const
{
    return counts->text();
}

QString PreviewPane::NoteLine() const
{
    return note->text();
}

void PreviewPane::ShowNotes()
{
    if (picture.image.isNull()) {
        counts->clear();
        note->clear();
        return;
    }
    counts->setText(PreviewTexts::Counts(picture.counts.boxes, picture.counts.beeps, picture.counts.pauseMs));
    // An error that stopped the run goes before one merely reported; changes show only without
    // either, and with a ghost set.
    QString text;
    if (picture.stoppedByError)
        text = PreviewTexts::StopsAt(picture.stopLine, picture.stopText);
    else if (picture.errorLine > 0)
        text = PreviewTexts::ErrorAt(picture.errorLine, picture.errorText);
    else if (!ghostPicture.isNull())
        text = picture.changes;
    // NoteLine returns this shortened text; the tooltip keeps the whole.
    note->setText(note->fontMetrics().elidedText(text, Qt::ElideRight, std::max(0, note->width() - 4)));
    note->setToolTip(text);
}

QImage PreviewPane::ShownAt1x() const
{
    // Painting on the copy leaves picture.image as it was. Without a picture the overlay is null
    // too, so no painter is opened on a null image.
    QImage shownImage = picture.image.convertToFormat(QImage::Format_RGB32);
    if (!ghost.isNull()) {
        QPainter painter(&shownImage);
        painter.drawImage(0, 0, ghost);
    }
    return shownImage;
}

void PreviewPane::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (picture.image.isNull())
        return;
    QPainter painter(this);
    const QRect target = CanvasRect();
    painter.setClipRect(target);
    // The fine image serves only at the ratio it was made for. After a zoom change the 1x image is
    // stretched until a new picture comes.
    const double ratio = Ratio();
    if (ratio == 1)
        painter.drawImage(target.topLeft(), picture.image);
    else if (!picture.fine.isNull() && picture.ratio == ratio)
        painter.drawImage(QRectF(target), picture.fine, QRectF(picture.fine.rect()));
    else
        painter.drawImage(QRectF(target), picture.image, QRectF(picture.image.rect()));
    if (!ghost.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(target), ghost, QRectF(ghost.rect()));
    }
    // Repaints of the same picture find the two equal and stay silent. Pictures that replace each
    // other between paints give one signal: painted 3 and shown 5 emits 5 alone.
    if (painted != shown) {
        painted = shown;
        emit PicturePainted(painted);
    }
}
