#pragma once

#include "engine/RunDriver.h"
#include "statements/CanvasDesign.h"

// What the next Compile starts from: the driver (its "#BEGIN" flag), the
// canvas's colours and font size, and the drawing colour. A preview runs on
// a fresh canvas and statements put in this state, so that it draws what
// that Compile will. The pending text position is always 0, 0 then: Stop
// resets it, and a fresh workbench starts with it.
struct PreviewStart {
    RunDriver driver;
    Colour fore = CanvasDesign::ForeColour;
    Colour back = CanvasDesign::BackColour;
    Colour drawColour = 0;
    float fontSize = CanvasDesign::FontSize;

    bool operator==(const PreviewStart& other) const
    {
        return driver.ProgramStarted() == other.driver.ProgramStarted() && fore == other.fore && back == other.back
               && drawColour == other.drawColour && fontSize == other.fontSize;
    }
};
