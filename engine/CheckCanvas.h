#pragma once

#include "statements/Canvas.h"

#include <functional>

// The canvas of a check: it draws nothing and keeps only the colours, so
// that it can tell when something is drawn that cannot be seen. It starts
// as a fresh workbench's canvas does.
class CheckCanvas : public Canvas {
public:
    enum Sight {
        HiddenText,         // text in the background's colour
        HiddenShape,        // a point or circle in the background's colour
        TextInLeftColour,   // the run's first text, before it chose a text colour or a background
    };
    explicit CheckCanvas(std::function<void(Sight)> told);

    void Clear() override {}
    void Print(QStringView text) override;
    void SetPoint(float, float, Colour colour) override { Shape(colour); }
    void Circle(float, float, float, Colour colour) override { Shape(colour); }
    void SetFontSize(float) override {}
    void SetForeColour(Colour colour) override { fore = colour; foreChosen = true; }
    void SetBackColour(Colour colour) override { back = colour; }
    void SetCurrentX(float) override {}
    void SetCurrentY(float) override {}
    DrawingContext& Context() override { return context; }

private:
    class NoContext : public DrawingContext {
    public:
        bool LineTo(qint32, qint32) override { return true; }
    };

    void Shape(Colour colour);

    std::function<void(Sight)> told;
    Colour fore;
    Colour back;
    bool foreChosen = false;
    bool leftColourTold = false;
    NoContext context;
};
