#pragma once

#include <QImage>
#include <QRgb>

// How close a drawing came to the model's. A pixel is drawn in a picture
// when its colour is not that picture's own background (the colour of its
// last fill); the match is the pixels drawn in both in the same colour over
// those drawn in either, 100 % when neither draws anything. A different
// background is told beside the figure, never counted in it.
struct DrawingMatch {
    // The difference picture's colours: drawn by the pupil alone, by the
    // model alone, by both; white where neither drew.
    static constexpr QRgb OnlyPupil = 0xff1f6fd6;
    static constexpr QRgb OnlyModel = 0xffe0531f;
    static constexpr QRgb Both = 0xff9a9a9a;
    static constexpr QRgb Neither = 0xffffffff;

    double percent = 100;
    bool sameBackground = true;
    qint64 drawnInBoth = 0;    // in the same colour
    qint64 drawnInEither = 0;

    // percent as the page and the summary show it: one decimal.
    QString Shown() const;
};

// Pictures of one size (the class's scale); a larger one's extra pixels
// count as drawn in it alone when drawn. The difference picture is the
// larger size.
DrawingMatch MatchDrawings(const QImage& pupil, QRgb pupilBackground, const QImage& model, QRgb modelBackground,
                           QImage* difference);

// The colour of most of the picture's pixels.
QRgb CommonestColour(const QImage& picture);
