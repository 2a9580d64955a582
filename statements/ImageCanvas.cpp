#include "statements/ImageCanvas.h"

#include "statements/CanvasDesign.h"
#include "statements/RunHistory.h"
#include "statements/SystemColours.h"
#include "statements/VisibleText.h"

#include <cmath>

namespace {
constexpr double PixelsPerTwip = 1.0 / CanvasDesign::TwipsPerPixel;

// Dots per metre for which the image reports exactly the design dpi, so
// that a font's points turn into the same pixels on every machine.
constexpr int DotsPerMetre = 3780;

constexpr int Width = CanvasDesign::PixelWidth;
constexpr int Height = CanvasDesign::PixelHeight;

// An image of no size that reports the picture's dpi: fonts are measured
// on it, so the picture itself need not be there.
QImage Measure()
{
    QImage measure(1, 1, QImage::Format_RGB32);
    measure.setDotsPerMeterX(DotsPerMetre);
    measure.setDotsPerMeterY(DotsPerMetre);
    return measure;
}

// Shapes whose pixel coordinates leave this bound cannot touch the surface
// and are not handed to the painter, whose arithmetic they would overflow.
constexpr double FarAway = 1.0e7;

// The painter draws the visible arc of a circle faithfully up to radii of
// about 1e15 pixels. Past this bound a single-precision radius in twips is
// itself uncertain by thousands of pixels, so no arc could be placed right.
constexpr double HugeRadius = 1.0e12;

QFont DesignFont()
{
    QFont font(QString::fromLatin1(CanvasDesign::FontFamily));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(CanvasDesign::FontBold);
    font.setPointSizeF(CanvasDesign::FontSize);
    return font;
}
}

ImageCanvas::ImageCanvas()
    : measure(Measure()),
      font(DesignFont()),
      metrics(font),
      foreColour(CanvasDesign::ForeColour),
      backColour(CanvasDesign::BackColour)
{
    metrics = QFontMetricsF(font, &measure);
    Fill();
}

const QImage& ImageCanvas::Image() const
{
    pixels.End();
    MakeImage();
    return image;
}

// The picture is made when it is first drawn on or read: until then it is
// all of one colour, and a workbench that runs no program keeps none.
void ImageCanvas::MakeImage() const
{
    if (!image.isNull())
        return;
    image = QImage(Width, Height, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetre);
    image.setDotsPerMeterY(DotsPerMetre);
    image.fill(filled);
}

void ImageCanvas::Fill()
{
    pixels.End();
    const QColor colour = SystemColours::Resolve(backColour);
    filled = colour.rgb();
    if (!image.isNull())
        image.fill(colour);
    // The history takes what the record holds before it starts again.
    if (history)
        history->Fill(colour.rgb());
    record.Restart(colour.rgb());
}

void ImageCanvas::KeepHistory(RunHistory* kept)
{
    if (history)
        history->Follow(nullptr);
    history = kept;
    if (history)
        history->Follow(&record);
}

void ImageCanvas::Draw(const Drawn::Operation& operation)
{
    MakeImage();
    pixels.Draw(operation);
    record.Add(operation);
    if (history && history->WantsPicture())
        history->KeepPicture(Image());
}

void ImageCanvas::StepBegins(int step, int line)
{
    if (history)
        history->StepBegins(step, line);
}

void ImageCanvas::Clear()
{
    Fill();
    currentX = 0;
    currentY = 0;
    // The context's pen goes home with the rest: a cleared surface starts
    // every path at the corner.
    context.MoveTo(0, 0);
}

void ImageCanvas::Print(QStringView text)
{
    const double x = currentX * PixelsPerTwip;
    const double y = currentY * PixelsPerTwip;
    if (std::abs(x) < FarAway && std::abs(y) < FarAway && !text.isEmpty()) {  // false for NaN too
        const qsizetype reaching = ReachingLength(text, metrics, x, Width);
        if (reaching > 0)
            Draw(Drawn::Text{QPointF(x, y + metrics.ascent()), text.left(reaching), &font,
                             SystemColours::ResolveRgb(foreColour)});
    }
    currentX = 0;
    currentY = float(currentY + metrics.height() * CanvasDesign::TwipsPerPixel);
}

void ImageCanvas::SetPoint(float x, float y, Colour colour)
{
    currentX = x;
    currentY = y;
    const double px = std::floor(x * PixelsPerTwip);
    const double py = std::floor(y * PixelsPerTwip);
    if (!std::isfinite(px) || !std::isfinite(py) || std::abs(px) > FarAway || std::abs(py) > FarAway)
        return;
    // A dot of the draw width: the point's pixel and those right and below.
    const int reach = CanvasDesign::DrawWidth;
    if (px + reach <= 0 || py + reach <= 0 || px >= Width || py >= Height)
        return;
    Draw(Drawn::Dot{qint32(px), qint32(py), SystemColours::ResolveRgb(colour)});
}

void ImageCanvas::Circle(float x, float y, float radius, Colour colour)
{
    currentX = x;
    currentY = y;
    const double cx = x * PixelsPerTwip;
    const double cy = y * PixelsPerTwip;
    const double r = std::abs(double(radius)) * PixelsPerTwip;
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r))
        return;
    const double reach = r + CanvasDesign::DrawWidth;
    // Nothing to draw when the outline misses the surface entirely: its box
    // lies outside it, or the whole surface lies inside the ring.
    if (cx + reach < 0 || cy + reach < 0 || cx - reach > Width || cy - reach > Height)
        return;
    const double farX = std::max(std::abs(cx), std::abs(cx - Width));
    const double farY = std::max(std::abs(cy), std::abs(cy - Height));
    const double inner = r - CanvasDesign::DrawWidth;
    if (inner > 0 && farX * farX + farY * farY < inner * inner)
        return;
    if (r > HugeRadius)
        return;
    Draw(Drawn::Circle{cx, cy, r, SystemColours::ResolveRgb(colour)});
}

void ImageCanvas::SetFontSize(float points)
{
    font.setPointSizeF(points);
    metrics = QFontMetricsF(font, &measure);
}

void ImageCanvas::SetForeColour(Colour colour)
{
    foreColour = colour;
}

void ImageCanvas::SetBackColour(Colour colour)
{
    backColour = colour;
    Fill();
}

void ImageCanvas::SetCurrentX(float x)
{
    currentX = x;
}

void ImageCanvas::SetCurrentY(float y)
{
    currentY = y;
}

bool ImageCanvas::ImageContext::LineTo(qint32 x, qint32 y)
{
    // A line wholly beside the surface draws nothing and is not kept.
    const int w = Width, h = Height;
    const bool beside = (penX < 0 && x < 0) || (penY < 0 && y < 0) || (penX >= w && x >= w) || (penY >= h && y >= h);
    if (!beside)
        canvas.Draw(Drawn::Line{penX, penY, x, y, SystemColours::ResolveRgb(canvas.foreColour)});
    penX = x;
    penY = y;
    return true;
}
