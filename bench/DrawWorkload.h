#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// The drawing workload of the runner's speed figure: 50,000 points, 50,000
// circles and 10,000 texts at places from a fixed pseudo-random sequence,
// the colour changing every 1,000 shapes. The same sequence gives the
// program's text and, for the floor, the shapes themselves.
namespace DrawWorkload {
inline constexpr int Points = 50'000;
inline constexpr int Circles = 50'000;
inline constexpr int Texts = 10'000;

struct Shape {
    enum Kind { Point, Circle, Text } kind;
    int x, y, r;        // twips
    int colour;         // index into the colour names
};

inline constexpr const char* ColourNames[] = {"clRed", "clBlue", "clGreen", "clBlack", "clMagenta"};
inline constexpr unsigned ColourRgb[] = {0xFF0000, 0x0000FF, 0x00FF00, 0x000000, 0xFF00FF};

inline void ForEachShape(const std::function<void(const Shape&)>& visit)
{
    std::uint32_t state = 12345;
    auto next = [&](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    const int total = Points + Circles + Texts;
    for (int i = 0; i < total; ++i) {
        const Shape::Kind kind = i % 11 == 10 ? Shape::Text : (i % 2 == 0 ? Shape::Point : Shape::Circle);
        visit(Shape{kind, next(7470), next(3915), 15 * (1 + next(60)), i / 1000 % 5});
    }
}

// The workload as a program.
inline QString Program()
{
    QString text = QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\n");
    int colour = -1;
    ForEachShape([&](const Shape& s) {
        if (s.colour != colour) {
            colour = s.colour;
            text += QStringLiteral("TextColour=%1;\r\n").arg(QLatin1String(ColourNames[colour]));
        }
        switch (s.kind) {
        case Shape::Point: text += QStringLiteral("Plot(%1,%2);\r\n").arg(s.x).arg(s.y); break;
        case Shape::Circle: text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(s.x).arg(s.y).arg(s.r); break;
        case Shape::Text:
            text += QStringLiteral("CurrentX=%1;\r\nCurrentY=%2;\r\nTextOut(text %3);\r\n").arg(s.x).arg(s.y).arg(s.r);
            break;
        }
    });
    return text;
}
}
