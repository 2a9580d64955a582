/*
 * Puts operations onto an image it refers to but does not own. Dots and lines set pixels directly,
 * while circles and texts share a QPainter begun on demand. The caller ends that painter before
 * using the image elsewhere, and the next circle or text begins a new one.
 */
#include "statements/PixelPainter.h"

#include "statements/CanvasDesign.h"
#include "statements/LinePixels.h"

#include <QPainter>

PixelPainter::PixelPainter(QImage& image) : image(image) {}

PixelPainter::~PixelPainter() = default;

QPainter& PixelPainter::Painter()
{
    if (!painter) {
        image.detach();    // never begun on a picture shared with a copy
        painter = std::make_unique<QPainter>(&image);
        painter->setBrush(Qt::NoBrush);
    }
    return *painter;
}

void PixelPainter::End()
{
    // Destroying the QPainter ends it; with none begun, this does nothing.
    painter.reset();
}

void PixelPainter::Draw(const Drawn::Operation& operation)
{
    // Pixels are written while the painter may be active: it paints into
    // the image's own memory, and the image is never shared meanwhile.
    if (const auto* dot = std::get_if<Drawn::Dot>(&operation)) {
        for (int dy = 0; dy < CanvasDesign::DrawWidth; ++dy)
            for (int dx = 0; dx < CanvasDesign::DrawWidth; ++dx)
                if (image.rect().contains(dot->x + dx, dot->y + dy))
                    image.setPixel(dot->x + dx, dot->y + dy, dot->rgb);
    } else if (const auto* line = std::get_if<Drawn::Line>(&operation)) {
        const QRgb rgb = line->rgb;
        // The walk visits only pixels inside the image, so no bounds test is needed as for dots.
        ForEachLinePixel(line->x0, line->y0, line->x1, line->y1, image.width(), image.height(),
                         [&](int px, int py) { image.setPixel(px, py, rgb); });
    } else if (const auto* circle = std::get_if<Drawn::Circle>(&operation)) {
        QPainter& p = Painter();
        // Set for each circle, because the kept painter still holds the pen of the last circle or
        // text.
        p.setPen(QPen(QColor::fromRgb(circle->rgb), CanvasDesign::DrawWidth));
        p.drawEllipse(QPointF(circle->cx, circle->cy), circle->r, circle->r);
    } else if (const auto* text = std::get_if<Drawn::Text>(&operation)) {
        QPainter& p = Painter();
        p.setFont(text->font);
        p.setPen(QColor::fromRgb(text->rgb));
        p.drawText(text->baseline, text->text);
    }
}
