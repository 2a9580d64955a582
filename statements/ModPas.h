#pragma once

#include "statements/Canvas.h"

#include <QStringView>

class Host;

// The statement handlers and the canvas state they share: the pending text
// position and the drawing colour. One object lives as long as the
// workbench. A handler reports its own errors and never tells the driver:
// the run goes on after it.
class ModPas {
public:
    // Targets of SetColour.
    static constexpr qint32 BackTarget = 0;
    static constexpr qint32 TextTarget = 1;

    qint16 TextX() const { return textX; }
    qint16 TextY() const { return textY; }
    Colour DrawColour() const { return drawColour; }
    void SetDrawColour(Colour colour) { drawColour = colour; }

    // What Stop resets: the pending position, the font size, the text colour.
    void ResetCanvas(Canvas& canvas);

    void SetMode(qint16 mode, Canvas& canvas, Host& host);
    void SetColour(QStringView colourText, qint32 target, Canvas& canvas, Host& host);
    void SetTextX(QStringView positionText, int lineNumber, Host& host);
    void SetTextY(QStringView positionText, int lineNumber, Host& host);
    // count tenths of a second, 0 to MaxDelay.
    void DoDelay(qint16 count, Host& host);
    static constexpr qint16 MaxDelay = 327;

    void DoTextOut(QStringView text, Canvas& canvas);
    void ShowMsg(QStringView text, Host& host);

    void DoPlot(QStringView line, int lineNumber, Canvas& canvas, Host& host);
    void DoDrawLine(QStringView line, int lineNumber, Canvas& canvas, Host& host);
    void DoEllipse(QStringView line, int lineNumber, Canvas& canvas, Host& host);

private:
    bool ReadPosition(QStringView positionText, int lineNumber, Host& host, qint16& target);

    qint16 textX = 0;
    qint16 textY = 0;
    Colour drawColour = 0;
};
