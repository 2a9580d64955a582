#pragma once

#include "statements/Canvas.h"

#include <QStringList>

// A canvas that writes each call as one short line, so a test can compare
// what a program asked of the surface with a list.
class RecordingCanvas : public Canvas {
public:
    RecordingCanvas() : calls(ownLog) {}
    // Writes into log, which others may share to keep one order of events.
    explicit RecordingCanvas(QStringList& log) : calls(log) {}

    void Clear() override { Log(QStringLiteral("clear")); penX = penY = 0; }
    void Print(QStringView text) override { Log(QStringLiteral("print %1").arg(text)); }
    void SetPoint(float x, float y, Colour colour) override
    {
        Log(QStringLiteral("point %1 %2 %3").arg(x).arg(y).arg(colour, 0, 16));
    }
    void Circle(float x, float y, float radius, Colour colour) override
    {
        Log(QStringLiteral("circle %1 %2 %3 %4").arg(x).arg(y).arg(radius).arg(colour, 0, 16));
    }
    void SetFontSize(float points) override { Log(QStringLiteral("font %1").arg(points)); }
    void SetForeColour(Colour colour) override { Log(QStringLiteral("fore %1").arg(colour, 0, 16)); }
    void SetBackColour(Colour colour) override { Log(QStringLiteral("back %1").arg(colour, 0, 16)); }
    void SetCurrentX(float x) override { Log(QStringLiteral("x %1").arg(x)); }
    void SetCurrentY(float y) override { Log(QStringLiteral("y %1").arg(y)); }
    DrawingContext& Context() override { return context; }

    QStringList ownLog;
    QStringList& calls;

private:
    class PenContext : public DrawingContext {
    public:
        explicit PenContext(RecordingCanvas& canvas) : canvas(canvas) {}
        bool LineTo(qint32 x, qint32 y) override
        {
            canvas.Log(QStringLiteral("line %1 %2 %3 %4").arg(canvas.penX).arg(canvas.penY).arg(x).arg(y));
            canvas.penX = x;
            canvas.penY = y;
            return true;
        }

    private:
        RecordingCanvas& canvas;
    };

    void Log(const QString& call) { calls.append(call); }

    qint32 penX = 0;
    qint32 penY = 0;
    PenContext context{*this};
};
