#pragma once

#include <QFont>
#include <QPointF>
#include <QRgb>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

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
    QStringView text; // both held by whoever hands the operation on
    const QFont* font;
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

    DrawingRecord();
    ~DrawingRecord();
    DrawingRecord(const DrawingRecord&) = delete;
    DrawingRecord& operator=(const DrawingRecord&) = delete;

    void Restart(QRgb background);
    // Keeps a copy of the operation, a text's characters and font with it.
    void Add(const Drawn::Operation& operation);

    QRgb Background() const { return background; }
    std::size_t Size() const { return count; }
    bool Empty() const { return count == 0; }
    // The operation at i; a text's view and font stay valid until the next
    // fill.
    Drawn::Operation At(std::size_t i) const;
    bool Whole() const { return whole; }
    // Not whole for the number of its operations, rather than their bytes.
    bool TooMany() const { return tooMany; }
    // Why the record is not whole, for the user; empty while it is.
    QString LimitReason() const;
    // Changes at every fill, so that a view drawing the record step by step
    // knows when to start again.
    quint64 Generation() const { return generation; }
    // Memory counted against MaxBytes.
    std::size_t Bytes() const { return bytes; }
    // The record as it stands, for a reader on another thread: it shares
    // the steps kept so far and their texts' characters, which are never
    // written again, and holds fonts of its own. What this record keeps
    // next, or a fill, leaves the copy as it is.
    std::shared_ptr<const DrawingRecord> Copy() const;

    // One kept operation: its kind and colour beside the largest payload,
    // a circle's three doubles. A text's characters and font are kept in
    // tables beside the steps.
    struct Step {
        enum Kind : quint8 { Dot, Line, Circle, Text };
        Kind kind;
        QRgb rgb;
        union {
            struct { qint32 x, y; } dot;
            struct { qint32 x0, y0, x1, y1; } line;
            struct { double cx, cy, r; } circle;
            struct { double x, y; quint32 text, font; } text;
        };
    };

private:
    // Steps are kept in blocks that never move, so that keeping one more
    // never copies those before it; a copy shares them.
    static constexpr std::size_t StepsPerBlock = 2048;

    void Forget();

    QRgb background = 0;
    std::vector<std::shared_ptr<Step[]>> blocks;
    std::size_t count = 0;
    std::vector<QString> texts;
    std::deque<QFont> fonts;    // never moved, as At hands out their address
    std::size_t bytes = 0;
    bool whole = true;
    bool tooMany = false;
    quint64 generation = 0;
};
