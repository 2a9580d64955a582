/*
 * Compares two pictures pixel by pixel and finds a picture's commonest colour. Both functions
 * first convert to 32-bit pixels, so that lines can be read as arrays of QRgb, and compare colours
 * without their alpha. MatchDrawings walks the area that covers both pictures, lets At stand in
 * the background where one ends, and fills the counts and the optional difference picture in the
 * same pass.
 */
#include "app/DrawingMatch.h"

#include <QHash>
#include <QString>
#include <algorithm>

namespace {
QRgb Plain(QRgb rgb) { return rgb & 0xffffff; }

// The pixel at x, y, or the background where the picture does not reach.
QRgb At(const QImage& image, int x, int y, QRgb background)
{
    // Only the upper bounds are tested; x and y must not be negative. The image must already be in
    // a 32-bit format for the cast below.
    if (x >= image.width() || y >= image.height())
        return background;
    return Plain(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
}
}

QString DrawingMatch::Shown() const
{
    // Rounded, so 99.96 shows as "100.0" although the match is not complete.
    return QString::number(percent, 'f', 1);
}

DrawingMatch MatchDrawings(const QImage& pupilImage, QRgb pupilBackground, const QImage& modelImage,
                           QRgb modelBackground, QImage* difference)
{
    const QImage pupil = pupilImage.convertToFormat(QImage::Format_RGB32);
    const QImage model = modelImage.convertToFormat(QImage::Format_RGB32);
    const int width = std::max(pupil.width(), model.width());
    const int height = std::max(pupil.height(), model.height());
    const QRgb pupilBack = Plain(pupilBackground), modelBack = Plain(modelBackground);
    DrawingMatch match;
    match.sameBackground = pupilBack == modelBack;
    // The new image starts with undefined contents; the loop below sets each pixel. A null pointer
    // skips the picture.
    if (difference)
        *difference = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = difference ? reinterpret_cast<QRgb*>(difference->scanLine(y)) : nullptr;
        for (int x = 0; x < width; ++x) {
            const QRgb p = At(pupil, x, y, pupilBack), m = At(model, x, y, modelBack);
            const bool byPupil = p != pupilBack, byModel = m != modelBack;
            // If 40 pixels are drawn alike in both and 70 in either, the match is 57.1 %. A pixel
            // both drew in different colours counts only here, though the difference picture shows
            // it as Both.
            match.drawnInEither += byPupil || byModel;
            match.drawnInBoth += byPupil && byModel && p == m;
            if (row)
                row[x] = byPupil && byModel ? DrawingMatch::Both
                       : byPupil            ? DrawingMatch::OnlyPupil
                       : byModel            ? DrawingMatch::OnlyModel
                                            : DrawingMatch::Neither;
        }
    }
    // With nothing drawn in either, percent keeps its starting value of 100 and the division by
    // zero is avoided.
    if (match.drawnInEither > 0)
        match.percent = 100.0 * double(match.drawnInBoth) / double(match.drawnInEither);
    return match;
}

QRgb CommonestColour(const QImage& image)
{
    const QImage picture = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, qint64> counts;
    QRgb commonest = 0;
    qint64 most = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The leader is kept while counting. On a tie the colour that reached the count first
            // stays, so A, B, B, A gives B. An empty picture gives 0.
            const qint64 n = ++counts[Plain(row[x])];
            if (n > most) {
                most = n;
                commonest = Plain(row[x]);
            }
        }
    }
    return commonest;
}
