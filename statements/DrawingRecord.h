#pragma once

#include <QFont>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <deque>
#include <variant>

// The operations that make a picture, in the surface's pixels, each as the
// canvas drew it: what was cut or left out then is not here.
namespace Drawn {
struct Dot {          // a square of the draw width, its top-left pixel here
    qint32 x, y;
    QRgb rgb;
};
struct Line {         // LineTo's pixels, from the start, the end excluded
    qint32 x0, y0, x1, y1;
    QRgb rgb;
};
struct Circle {       // an outline of the draw width
    double cx, cy, r;
    QRgb rgb;
};
struct Text {         // the part of a text that can reach the surface
    QPointF baseline;
    QString text;
    QFont font;
    QRgb rgb;
};
using Operation = std::variant<Dot, Line, Circle, Text>;
}

// What was drawn since the surface was last filled: the fill's colour and
// the operations in order. Replayed at scale 1 it gives the canvas's image
// pixel for pixel; at other scales and on vectors it draws the same shapes
// finer. It keeps at most MaxOperations operations or MaxBytes of memory;
// past either it is no longer whole, and keeps nothing more until the
// next fill.
class DrawingRecord {
public:
    static constexpr std::size_t MaxOperations = 1'000'000;
    static constexpr std::size_t MaxBytes = std::size_t(96) << 20;

    void Restart(QRgb background);
    void Add(Drawn::Operation operation);

    QRgb Background() const { return background; }
    const std::deque<Drawn::Operation>& Operations() const { return operations; }
    bool Whole() const { return whole; }
    // Why the record is not whole, for the user; empty while it is.
    QString LimitReason() const;
    // Changes at every fill, so that a view drawing the record step by step
    // knows when to start again.
    quint64 Generation() const { return generation; }

private:
    QRgb background = 0;
    std::deque<Drawn::Operation> operations;
    std::size_t bytes = 0;
    bool whole = true;
    bool tooMany = false;
    quint64 generation = 0;
};
