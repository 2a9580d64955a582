#pragma once

#include "statements/Canvas.h"

#include <functional>

// The canvas of a check: it draws nothing and keeps only the colours and
// whether anything shows yet, so that it can tell when something is drawn
// that cannot be seen, or lands off the canvas. It starts from the colours
// it is given, those the next run starts from.
class CheckCanvas : public Canvas {
public:
    enum Sight {
        HiddenText,         // text in the background's colour
        HiddenShape,        // a point or circle in the background's colour
        HiddenLine,         // a line in the background's colour
        ShownLine,          // a line that shows (after a hidden one: that one moved the pen)
        TextInLeftColour,   // the run's first text, white from a Stop, on the first background
        OffPoint,           // a point off the canvas; x, y in pixels
        OffCircle,          // a circle whose outline misses the canvas; x, y, radius in pixels
        OffLineEnd,         // a line that ends off the canvas; x, y in pixels
        BackWipes,          // a new background over something that showed
        TwipsPoint,         // every point, circle and text place, as the program gave it: x, y in twips
        TwipsCircle,        // x, y, radius in twips
        TwipsText,          // text at a place of its own: x, y in twips
        ZeroRadius,         // a circle of radius 0
    };
    struct Seen {
        Sight sight;
        double x = 0, y = 0, radius = 0;
        Colour back = 0;    // the background at that moment
    };
    CheckCanvas(Colour fore, Colour back, std::function<void(const Seen&)> told);

    void Clear() override { shown = false; }
    void Print(QStringView text) override;
    void SetPoint(float x, float y, Colour colour) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void SetFontSize(float) override {}
    void SetForeColour(Colour colour) override { fore = colour; foreChosen = true; }
    void SetBackColour(Colour colour) override;
    void SetCurrentX(float x) override { placeX = x; placed = true; }
    void SetCurrentY(float y) override { placeY = y; placed = true; }
    DrawingContext& Context() override { return context; }

    // Something has shown since the run began, cleared or not since.
    bool EverShown() const { return everShown; }

    // Whether two colour values look the same on the canvas.
    static bool SameColour(Colour a, Colour b);

private:
    class LineContext : public DrawingContext {
    public:
        explicit LineContext(CheckCanvas& canvas) : canvas(canvas) {}
        bool LineTo(qint32 x, qint32 y) override;

    private:
        CheckCanvas& canvas;
    };

    void Tell(Sight sight, double x = 0, double y = 0, double radius = 0) { told({sight, x, y, radius, back}); }

    std::function<void(const Seen&)> told;
    Colour fore;
    Colour back;
    bool foreChosen = false;
    bool leftColourTold = false;
    void Shows() { shown = everShown = true; }

    bool shown = false;   // something shows since the last clear or background
    bool everShown = false;
    bool placed = false;  // text has a place of its own for the next Print
    double placeX = 0, placeY = 0;
    LineContext context{*this};
};
