#pragma once

#include <QString>
#include <QStringList>

class ImageCanvas;

// The runner's copies of the drawing beyond the plain PNG: --scale N (1 to
// 8) for --png, and --svg OUT. They are taken from the command line before
// the rest of it is read; a scaled PNG is then written here, not by the
// runner's own --png.
class DrawingOutputs {
public:
    static constexpr int MaxScale = 8;
    // Its part of the runner's --help.
    static inline const QString Help = QStringLiteral(
        "\nThe drawing's other copies:\n"
        "  --scale <N>        With --png: the picture N times as large (1 to 8), its\n"
        "                     circles and texts drawn at that size.\n"
        "  --svg <OUT.svg>    Write the drawing as SVG.\n");

    // The arguments less those handled here. On a wrong one, error says why.
    QStringList Take(const QStringList& arguments, QString& error);
    // Writes what was asked, each file whole or not at all. A copy made
    // from the picture because the record is past its bound is said on
    // standard error. False, with a line on standard error, on a failure.
    bool Write(const ImageCanvas& canvas) const;

private:
    int scale = 1;
    QString png;
    QString svg;
};
