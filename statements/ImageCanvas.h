#pragma once

#include "statements/Canvas.h"
#include "statements/DrawingRecord.h"
#include "statements/PixelPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

class RunHistory;

// The canvas on a backing image of 498 by 261 pixels, so that drawing
// persists whatever the window does, with the record of what made the
// picture beside it. The view shows Image(), or the record drawn finer.
class ImageCanvas : public Canvas {
public:
    ImageCanvas();

    void Clear() override;
    void Print(QStringView text) override;
    void SetPoint(float x, float y, Colour colour) override;
    void Circle(float x, float y, float radius, Colour colour) override;
    void SetFontSize(float points) override;
    void SetForeColour(Colour colour) override;
    void SetBackColour(Colour colour) override;
    void SetCurrentX(float x) override;
    void SetCurrentY(float y) override;
    DrawingContext& Context() override { return context; }
    void StepBegins(int step, int line) override;

    // Feeds history, when given, with every step and fill from here on,
    // and with the picture now and then; it reads the operations from this
    // canvas's record. nullptr, the default, keeps none and costs nothing.
    // The image is the same either way.
    void KeepHistory(RunHistory* history);

    // The picture as it stands; any painter at work on it is ended first.
    const QImage& Image() const;
    const DrawingRecord& Record() const { return record; }
    float CurrentX() const { return currentX; }
    float CurrentY() const { return currentY; }
    float FontSize() const { return float(font.pointSizeF()); }
    Colour ForeColour() const { return foreColour; }
    Colour BackColour() const { return backColour; }
    const QFont& Font() const { return font; }
    // Where the next LineTo starts, in pixels.
    qint32 PenX() const { return context.X(); }
    qint32 PenY() const { return context.Y(); }

private:
    class ImageContext : public DrawingContext {
    public:
        explicit ImageContext(ImageCanvas& canvas) : canvas(canvas) {}
        bool LineTo(qint32 x, qint32 y) override;
        void MoveTo(qint32 x, qint32 y) { penX = x; penY = y; }
        qint32 X() const { return penX; }
        qint32 Y() const { return penY; }

    private:
        ImageCanvas& canvas;
        qint32 penX = 0;
        qint32 penY = 0;
    };

    void Draw(const Drawn::Operation& operation);
    void Fill();
    void MakeImage() const;

    mutable QImage image;   // none until drawn on or read
    QRgb filled = 0;        // the colour of the picture's last fill
    QImage measure;
    DrawingRecord record;
    RunHistory* history = nullptr;
    mutable PixelPainter pixels{image};
    QFont font;
    QFontMetricsF metrics;
    Colour foreColour;
    Colour backColour;
    float currentX = 0;
    float currentY = 0;
    ImageContext context{*this};
};
