#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// A colour value: red in the low byte, then green, then blue. 0x80000000
// plus n stands for the desktop's display colour n (see SystemColours.h).
using Colour = quint32;

// The pixel-addressed drawing context of a canvas. Its current position and
// pen persist between requests; a new context starts at 0,0.
class DrawingContext {
public:
    virtual ~DrawingContext() = default;
    // A line from the current position to the pixel (x, y) with the
    // context's pen, the end point excluded; the position is then (x, y).
    virtual bool LineTo(qint32 x, qint32 y) = 0;
};

// What programs ask of the drawing surface. Positions and sizes are twips
// (1/1440 inch, 15 to a pixel), origin top-left, y downwards.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Fills the surface with the back colour; current position 0,0.
    virtual void Clear() = 0;
    // Draws text at the current position in the fore colour and font, then
    // moves the position to the left edge, one text line lower.
    virtual void Print(QStringView text) = 0;
    // A dot of the draw width; the current position becomes the point.
    virtual void SetPoint(float x, float y, Colour colour) = 0;
    // An unfilled outline; the current position becomes the centre.
    virtual void Circle(float x, float y, float radius, Colour colour) = 0;
    virtual void SetFontSize(float points) = 0;
    virtual void SetForeColour(Colour colour) = 0;
    // Erases the whole surface to the new colour.
    virtual void SetBackColour(Colour colour) = 0;
    virtual void SetCurrentX(float x) = 0;
    virtual void SetCurrentY(float y) = 0;
    virtual DrawingContext& Context() = 0;

    // Told before each statement the run carries out, numbered from 1 over
    // the run, with its source line: whatever is drawn or filled from here
    // on belongs to that step. A surface that keeps no history ignores it.
    virtual void StepBegins(int step, int line) { (void)step; (void)line; }
};

// The free form under which programs reach the context.
inline bool LineTo(DrawingContext& context, qint32 x, qint32 y) { return context.LineTo(x, y); }
