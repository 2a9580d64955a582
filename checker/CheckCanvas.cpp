#include "checker/CheckCanvas.h"

#include "statements/CanvasDesign.h"
#include "statements/SystemColours.h"

#include <cmath>

namespace {
constexpr double PixelsPerTwip = 1.0 / CanvasDesign::TwipsPerPixel;
constexpr double Width = CanvasDesign::PixelWidth;
constexpr double Height = CanvasDesign::PixelHeight;
constexpr double Reach = CanvasDesign::DrawWidth;
constexpr Colour White = 0xFFFFFF;
}

CheckCanvas::CheckCanvas(Colour fore, Colour back, std::function<void(const Seen&)> told)
    : told(std::move(told)), fore(fore), back(back)
{
}

bool CheckCanvas::SameColour(Colour a, Colour b)
{
    return a == b || SystemColours::Resolve(a).rgb() == SystemColours::Resolve(b).rgb();
}

void CheckCanvas::Print(QStringView text)
{
    if (placed)
        Tell(TwipsText, placeX, placeY);
    placed = false;
    if (text.isEmpty())
        return;
    if (SameColour(fore, back)) {
        Tell(HiddenText);
        return;
    }
    // The text colour a Stop leaves is white, which hardly shows on the
    // first background; told once, for the first text that uses it.
    if (!foreChosen && !leftColourTold && SameColour(fore, White) && back == CanvasDesign::BackColour)
        Tell(TextInLeftColour);
    leftColourTold = true;
    Shows();
}

// A dot of the draw width at the point's pixel and those right and below,
// as the image canvas sets it.
void CheckCanvas::SetPoint(float x, float y, Colour colour)
{
    Tell(TwipsPoint, x, y);
    const double px = std::floor(x * PixelsPerTwip);
    const double py = std::floor(y * PixelsPerTwip);
    if (!(px + Reach > 0 && py + Reach > 0 && px < Width && py < Height))
        Tell(OffPoint, px, py);
    else if (SameColour(colour, back))
        Tell(HiddenShape);
    else
        Shows();
}

// The outline misses the canvas when its box lies outside it, or when the
// whole canvas lies inside the ring.
void CheckCanvas::Circle(float x, float y, float radius, Colour colour)
{
    Tell(TwipsCircle, x, y, radius);
    if (radius == 0)
        Tell(ZeroRadius);
    const double cx = x * PixelsPerTwip;
    const double cy = y * PixelsPerTwip;
    const double r = std::abs(double(radius)) * PixelsPerTwip;
    const double reach = r + Reach;
    const double farX = std::max(std::abs(cx), std::abs(cx - Width));
    const double farY = std::max(std::abs(cy), std::abs(cy - Height));
    const double inner = r - Reach;
    const bool outside = !(cx + reach >= 0 && cy + reach >= 0 && cx - reach <= Width && cy - reach <= Height);
    const bool around = inner > 0 && farX * farX + farY * farY < inner * inner;
    if (outside || around)
        Tell(OffCircle, cx, cy, r);
    else if (SameColour(colour, back))
        Tell(HiddenShape);
    else
        Shows();
}

void CheckCanvas::SetBackColour(Colour colour)
{
    if (shown)
        Tell(BackWipes);
    back = colour;
    shown = false;
}

bool CheckCanvas::LineContext::LineTo(qint32 x, qint32 y)
{
    if (x < 0 || y < 0 || x >= Width || y >= Height) {
        canvas.Tell(OffLineEnd, x, y);
    } else if (SameColour(canvas.fore, canvas.back)) {
        canvas.Tell(HiddenLine);
    } else {
        canvas.Tell(ShownLine);
        canvas.Shows();
    }
    return true;
}
