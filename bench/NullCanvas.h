#pragma once

#include "statements/Canvas.h"

// A canvas that draws nothing. It only counts the calls, so that the
// interpreter's own cost can be seen apart from any drawing.
class NullCanvas : public Canvas {
public:
    void Clear() override { ++calls; }
    void Print(QStringView text) override { calls += 1 + (text.size() & 1); }
    void SetPoint(float, float, Colour) override { ++calls; }
    void Circle(float, float, float, Colour) override { ++calls; }
    void SetFontSize(float) override { ++calls; }
    void SetForeColour(Colour) override { ++calls; }
    void SetBackColour(Colour) override { ++calls; }
    void SetCurrentX(float) override { ++calls; }
    void SetCurrentY(float) override { ++calls; }
    DrawingContext& Context() override { return context; }

    long long Calls() const { return calls + context.lines; }

private:
    class NullContext : public DrawingContext {
    public:
        bool LineTo(qint32, qint32) override { ++lines; return true; }
        long long lines = 0;
    };

    long long calls = 0;
    NullContext context;
};
