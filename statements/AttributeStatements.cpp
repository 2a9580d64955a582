#include "statements/ModPas.h"

#include "engine/Diagnostics.h"
#include "engine/NumberReading.h"
#include "engine/Scanning.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "statements/AttributeTables.h"
#include "statements/CanvasDesign.h"
#include "statements/StatementTexts.h"

void ModPas::ResetCanvas(Canvas& canvas)
{
    textX = 0;
    textY = 0;
    canvas.SetFontSize(CanvasDesign::FontSize);
    canvas.SetForeColour(AttributeTables::White);
}

void ModPas::SetMode(qint16 mode, Canvas& canvas, Host& host)
{
    if (const auto points = AttributeTables::FontSizeOfMode(mode))
        canvas.SetFontSize(*points);
    else
        host.ShowMessageBox(StatementTexts::ModeNotSupported(mode), MsgStyle::Information);
}

void ModPas::SetColour(QStringView colourText, qint32 target, Canvas& canvas, Host& host)
{
    if (const auto colour = AttributeTables::ColourByName(colourText))
        drawColour = *colour;
    else
        host.ShowMessageBox(StatementTexts::ColourNotSupported(colourText.toString()), MsgStyle::Information);

    // An unknown name still applies the colour that was current.
    if (target == TextTarget)
        canvas.SetForeColour(drawColour);
    else if (target == BackTarget)
        canvas.SetBackColour(drawColour);
}

// The head of a position text is all but its last character (the ";" as a
// rule), blanks trimmed. An empty head, or no head at all, is a missing
// value; a number that leaves the 16-bit range is an invalid one. Either
// keeps the position as it was.
bool ModPas::ReadPosition(QStringView positionText, int lineNumber, Host& host, qint16& target)
{
    const auto head = DropLast(positionText);
    if (!head || TrimBlanks(*head).isEmpty()) {
        ReportError(host, ErrorCode::NoValue, lineNumber);
        return false;
    }
    const auto value = RoundTo16(ReadNumber(TrimBlanks(*head)));
    if (!value) {
        ReportError(host, ErrorCode::InvalidValue, lineNumber);
        return false;
    }
    target = *value;
    return true;
}

void ModPas::SetTextX(QStringView positionText, int lineNumber, Host& host)
{
    ReadPosition(positionText, lineNumber, host, textX);
}

void ModPas::SetTextY(QStringView positionText, int lineNumber, Host& host)
{
    ReadPosition(positionText, lineNumber, host, textY);
}

void ModPas::DoDelay(qint16 count, Host& host)
{
    // The driver lets only 0 to MaxDelay through; the bound is kept here
    // too, since count * 100 must stay a 16-bit number.
    if (count > 0 && count <= MaxDelay)
        host.Sleep(count * 100);
}
