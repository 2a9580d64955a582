#include "statements/DrawingSvg.h"

#include "statements/CanvasDesign.h"
#include "statements/DrawingReplay.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

QByteArray DrawingSvg(const QImage& picture, const DrawingRecord& record)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    const QSize size(CanvasDesign::PixelWidth, CanvasDesign::PixelHeight);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(CanvasDesign::Dpi);
    QPainter painter(&generator);
    if (record.Whole()) {
        DrawingReplay::Fill(painter, record, 1);
        DrawingReplay::Draw(painter, record, 1);
    } else {
        painter.drawImage(QPoint(0, 0), picture);
    }
    painter.end();
    return buffer.data();
}
