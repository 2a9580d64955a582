#include "engine/CheckCanvas.h"

#include "statements/CanvasDesign.h"
#include "statements/SystemColours.h"

namespace {
bool SameColour(Colour a, Colour b)
{
    return a == b || SystemColours::Resolve(a).rgb() == SystemColours::Resolve(b).rgb();
}
}

CheckCanvas::CheckCanvas(std::function<void(Sight)> told)
    : told(std::move(told)), fore(CanvasDesign::ForeColour), back(CanvasDesign::BackColour)
{
}

void CheckCanvas::Print(QStringView text)
{
    if (text.isEmpty())
        return;
    if (!foreChosen) {
        // The text colour is whatever the workbench held before the run:
        // after a Stop, white, which hardly shows on the first background.
        if (!leftColourTold && back == CanvasDesign::BackColour)
            told(TextInLeftColour);
        leftColourTold = true;
    } else if (SameColour(fore, back)) {
        told(HiddenText);
    }
}

void CheckCanvas::Shape(Colour colour)
{
    if (SameColour(colour, back))
        told(HiddenShape);
}
