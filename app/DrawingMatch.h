#pragma once

#include "app/StrokeDrawing.h"

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>
#include <optional>

// How close a drawing came to the model's, as a teacher's eye judges it:
// a pixel drawn within Tolerance pixels of one the other drawing drew, of
// the same sort (a text's against texts, the rest against the rest), is
// drawn by both, a little less the further it is; colour is judged apart.
// Strokes weigh by their length (a text by its width), so a big heading
// weighs what a line as long does. The shape figure is what both drew over
// what either drew:
//     credit of what both drew / (what both drew + what one drew alone)
// 100 % when neither drew anything, 0 % when only one did. The colour
// figure is the share of what both drew that has the other's ink within
// the tolerance too. A different background is told beside the figures,
// never counted in them.
struct DrawingMatch {
    static constexpr int Tolerance = 3;   // canvas pixels
    // A pixel's credit falls from 1 where the other drew the same pixel to
    // 1 - Tolerance / CreditFalls at the tolerance's edge.
    static constexpr double CreditFalls = 60;

    // The difference picture's colours: drawn by the pupil alone, by the
    // model alone, by both in the same colour, by both in another colour;
    // white where neither drew.
    static constexpr QRgb OnlyPupil = 0xff1f6fd6;
    static constexpr QRgb OnlyModel = 0xffe0531f;
    static constexpr QRgb Both = 0xff9a9a9a;
    static constexpr QRgb OtherColour = 0xffb03cc8;
    static constexpr QRgb Neither = 0xffffffff;

    double percent = 100;                  // the shape
    std::optional<double> colourPercent;   // none when nothing was drawn by both
    bool sameBackground = true;
    QRgb pupilBackground = 0, modelBackground = 0;
    // The commonest wrong colour: the model's ink and the pupil's where
    // both drew in different colours.
    std::optional<std::pair<QRgb, QRgb>> wrongColour;

    // How each stroke of one drawing fared against the other drawing.
    struct StrokeMatch {
        double weight = 0;
        double matched = 0;   // of its weight, drawn within the tolerance by the other
        double sameInk = 0;   // of that, in the same ink
        qint32 counterpart = -1;   // the other's stroke most often nearest, -1 for none
        QRgb counterpartInk = 0;   // the commonest ink of the other's near its pixels
        double Matched() const { return weight > 0 ? matched / weight : 0; }
        double SameInk() const { return matched > 0 ? sameInk / matched : 1; }
    };
    QList<StrokeMatch> model, pupil;   // by stroke index

    // The figures as the page and the summary show them: one decimal.
    QString Shown() const;
    QString ColourShown() const;
};

// Both drawings at the canvas's size. The difference picture has its size.
DrawingMatch MatchDrawings(const StrokeDrawing& pupil, const StrokeDrawing& model, QImage* difference = nullptr);
