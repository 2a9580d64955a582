#pragma once

#include "statements/Canvas.h"

#include <QString>
#include <vector>

// One canvas call as the interpreter made it.
struct CanvasCall {
    enum Kind { Clear, Print, SetPoint, Circle, FontSize, ForeColour, BackColour, CurrentX, CurrentY, LineTo };
    Kind kind;
    float a = 0, b = 0, c = 0;
    Colour colour = 0;
    qint32 x = 0, y = 0;
    QString text = {};
};

// A canvas that keeps every call it is given, so that the same drawing can
// later be made straight on another canvas without the interpreter.
class TapeCanvas : public Canvas {
public:
    void Clear() override { calls.push_back({CanvasCall::Clear}); }
    void Print(QStringView text) override { calls.push_back({CanvasCall::Print, 0, 0, 0, 0, 0, 0, text.toString()}); }
    void SetPoint(float x, float y, Colour colour) override { calls.push_back({CanvasCall::SetPoint, x, y, 0, colour}); }
    void Circle(float x, float y, float r, Colour colour) override { calls.push_back({CanvasCall::Circle, x, y, r, colour}); }
    void SetFontSize(float points) override { calls.push_back({CanvasCall::FontSize, points}); }
    void SetForeColour(Colour colour) override { calls.push_back({CanvasCall::ForeColour, 0, 0, 0, colour}); }
    void SetBackColour(Colour colour) override { calls.push_back({CanvasCall::BackColour, 0, 0, 0, colour}); }
    void SetCurrentX(float x) override { calls.push_back({CanvasCall::CurrentX, x}); }
    void SetCurrentY(float y) override { calls.push_back({CanvasCall::CurrentY, y}); }
    DrawingContext& Context() override { return context; }

    std::vector<CanvasCall> calls;

private:
    class TapeContext : public DrawingContext {
    public:
        explicit TapeContext(TapeCanvas& canvas) : canvas(canvas) {}
        bool LineTo(qint32 x, qint32 y) override
        {
            canvas.calls.push_back({CanvasCall::LineTo, 0, 0, 0, 0, x, y});
            return true;
        }

    private:
        TapeCanvas& canvas;
    };

    TapeContext context{*this};
};

// Makes the recorded calls, in order, on the target.
void Replay(const std::vector<CanvasCall>& calls, Canvas& target);
