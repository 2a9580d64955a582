/*
 * Plays a list of recorded calls onto a canvas, first to last, so that a colour or position set by
 * one entry is in place for the next. An entry's kind decides which of its fields are read.
 */
#include "bench/CanvasTape.h"

void Replay(const std::vector<CanvasCall>& calls, Canvas& target)
{
    for (const CanvasCall& call : calls) {
        switch (call.kind) {
        case CanvasCall::Clear: target.Clear(); break;
        case CanvasCall::Print: target.Print(call.text); break;
        case CanvasCall::SetPoint: target.SetPoint(call.a, call.b, call.colour); break;
        case CanvasCall::Circle: target.Circle(call.a, call.b, call.c, call.colour); break;
        case CanvasCall::FontSize: target.SetFontSize(call.a); break;
        case CanvasCall::ForeColour: target.SetForeColour(call.colour); break;
        case CanvasCall::BackColour: target.SetBackColour(call.colour); break;
        case CanvasCall::CurrentX: target.SetCurrentX(call.a); break;
        case CanvasCall::CurrentY: target.SetCurrentY(call.a); break;
        // Goes through the canvas's context, and takes x and y, not a and b.
        case CanvasCall::LineTo: target.Context().LineTo(call.x, call.y); break;
        }
    }
}
