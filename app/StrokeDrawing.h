#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

// A drawing at the canvas's size with, for every pixel drawn, the stroke
// that shows there: the statement (its step) that painted it last, so that
// what was drawn over counts as it shows. The match and its feedback read
// drawings this way, the model's and each pupil's alike.
struct StrokeDrawing {
    // What a statement draws, as a marker judges it: a text is matched
    // only against texts, the rest against the rest.
    enum Kind : quint8 { Line, Circle, Dot, Text, Unknown };

    struct Stroke {
        int line = 0;            // the source line, from 1
        Kind kind = Unknown;
        QRgb ink = 0;            // the commonest colour among its pixels that show
        qint64 pixels = 0;       // its pixels that show
        double weight = 0;       // what it weighs in the match, see PixelWeight
        int left = 0, top = 0, right = -1, bottom = -1;   // the box its pixels fill
        double cx = 0, cy = 0;   // the middle of its pixels
    };

    QImage picture;                // RGB32, the canvas's size
    QRgb background = 0;           // the colour of its last fill
    std::vector<qint32> owner;     // per pixel, row by row: an index into strokes, -1 where nothing shows
    QList<Stroke> strokes;         // every stroke with a pixel that shows, in the order of the run
    bool knowsStrokes = false;     // false: one stroke of unknown kind stands for every pixel

    bool Drawn(int x, int y) const { return owner[std::size_t(y) * picture.width() + x] >= 0; }
    const Stroke* StrokeAt(int x, int y) const
    {
        const qint32 i = owner[std::size_t(y) * picture.width() + x];
        return i >= 0 ? &strokes[i] : nullptr;
    }
    // How much one pixel of a stroke counts: 1 for lines, circles and dots;
    // a text counts as a line as long as the text is wide, so that its
    // glyphs' many pixels do not outweigh the rest of the drawing.
    double PixelWeight(const Stroke& stroke) const
    {
        return stroke.pixels > 0 ? stroke.weight / double(stroke.pixels) : 0;
    }
};

// Runs source as a fresh workbench does (boxes answered, no pause waited
// for) on a canvas that keeps its history, and reads the drawing's strokes
// from it. Nothing when the history cannot hold the run (too much drawn).
std::optional<StrokeDrawing> ReadStrokeDrawing(const QString& source);
// A picture alone, for a run that was not read stroke by stroke (one that
// timed out): every drawn pixel one stroke of its own colour, weight 1.
StrokeDrawing PictureDrawing(const QImage& picture, QRgb background);

// The colour of most of the picture's pixels: the background of a picture
// whose program could not be run here.
QRgb CommonestColour(const QImage& picture);
