#pragma once

#include "statements/CanvasDesign.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

// The language's keywords, in the order each line tests them. The index is
// the keyword's number; "#BEGIN" counts only on line 1 and "END." is kept in
// the table but never runs. No keyword is a substring of another. A new
// keyword is a number here and a row below; the driver's steps are indexed
// by the same number and say so at compile time when one is missing.
namespace Keyword {
enum Index {
    Begin = 0,
    TextOut = 1,
    Mode = 2,
    TextColour = 3,
    ShowMessage = 4,
    Plot = 5,
    Beep = 6,
    Cls = 7,
    DrawLine = 8,
    End = 9,
    BkColour = 10,
    CurrentX = 11,
    CurrentY = 12,
    DrawEllipse = 13,
    Delay = 14,
    Count = 15
};

// How a statement is written: a marker line, the keyword and ';'
// (Beep;), its argument in brackets (TextOut(Hello!);), or after '='
// (TextColour=clRed;).
enum class Form { Marker, Bare, Brackets, Equals };
// What a statement's argument is: a text, a size, a colour name, numbers
// (a shape's), a position (twips from the canvas's edge), a count of
// tenths of a second; none for the bare statements and the markers.
enum class Argument { None, Text, Size, Colour, Numbers, Position, Tenths };
// What a statement paints on the canvas, if anything.
enum class Shape { None, Text, Point, Line, Circle, Everything };
// What its numbers count: twips (15 a pixel), device pixels, or tenths of
// a second.
enum class Units { None, Twips, Pixels, Tenths };

// One row per keyword, indexed by its number: every fact about it that
// more than one part of the system reads.
//   text         as the keyword table spells it (and the guide heads its section);
//   does         what its statement does, in a note's words ("" for the markers);
//   form         how its statement is written (the checker's mends and notes);
//   argument     what its argument is (the checker's notes of each kind);
//   draws        it changes the picture: Watch It Draw waits before it;
//   shape        what it paints (the checker's notes of hidden shapes and colours);
//   units        what its numbers count;
//   unitsPerPixel how many of them one canvas pixel is when one drags them in
//                the editor (0 for none);
//   spellings    words from other languages and words a beginner reaches for
//                that mean it, in small letters, blank-separated.
// The driver's steps (RunDriver.cpp) are indexed by the same number. Adding
// a keyword: its number and row here, its step and handler, its canvas
// operation if it paints something new, its guide section, its tests.
struct Row {
    Index index;
    const char* text;
    const char* does;
    Form form;
    Argument argument;
    bool draws;
    Shape shape;
    Units units;
    int unitsPerPixel;
    const char* spellings;
};

inline constexpr int Twips = CanvasDesign::TwipsPerPixel;
inline constexpr std::array<Row, Count> Rows = {{
    {Begin, "#BEGIN", "", Form::Marker, Argument::None, false, Shape::None, Units::None, 0, ""},
    {TextOut, "TextOut", "prints text on the canvas", Form::Brackets, Argument::Text, true, Shape::Text, Units::None, 0,
     "print println write writeln printtext"},
    {Mode, "Mode", "changes the text size", Form::Brackets, Argument::Size, false, Shape::None, Units::None, 0, "fontsize textsize"},
    {TextColour, "TextColour", "changes the text colour", Form::Equals, Argument::Colour, false, Shape::None, Units::None, 0,
     "textcolor color colour forecolor forecolour fontcolor fontcolour"},
    {ShowMessage, "ShowMessage", "shows a message box", Form::Brackets, Argument::Text, false, Shape::None, Units::None, 0,
     "msgbox messagebox alert showmsg message"},
    {Plot, "Plot", "draws a point", Form::Brackets, Argument::Numbers, true, Shape::Point, Units::Twips, Twips,
     "pset point dot drawpoint pixel setpixel"},
    {Beep, "Beep", "beeps", Form::Bare, Argument::None, false, Shape::None, Units::None, 0, "sound bell"},
    {Cls, "Cls", "clears the canvas", Form::Bare, Argument::None, true, Shape::Everything, Units::None, 0, "clear clearscreen clrscr"},
    {DrawLine, "DrawLine", "draws a line", Form::Brackets, Argument::Numbers, true, Shape::Line, Units::Pixels, 1, "line lineto drawto"},
    {End, "END.", "", Form::Marker, Argument::None, false, Shape::None, Units::None, 0, ""},
    {BkColour, "BkColour", "changes the background colour", Form::Equals, Argument::Colour, true, Shape::Everything, Units::None, 0,
     "bkcolor backcolour backcolor background backgroundcolour backgroundcolor bgcolor bgcolour"},
    {CurrentX, "CurrentX", "sets where text starts across", Form::Equals, Argument::Position, false, Shape::None, Units::Twips, Twips, ""},
    {CurrentY, "CurrentY", "sets where text starts down", Form::Equals, Argument::Position, false, Shape::None, Units::Twips, Twips, ""},
    {DrawEllipse, "DrawEllipse", "draws a circle", Form::Brackets, Argument::Numbers, true, Shape::Circle, Units::Twips, Twips,
     "circle drawcircle ellipse"},
    {Delay, "Delay", "pauses", Form::Equals, Argument::Tenths, false, Shape::None, Units::Tenths, 1, "sleep wait pause"},
}};

constexpr bool RowsStandAtTheirNumbers()
{
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].index != int(i))
            return false;
    return true;
}
static_assert(RowsStandAtTheirNumbers(), "each keyword's row stands at its number");

// What the compiler can hold of the rows: only the markers are written as
// markers and do nothing; what paints a shape draws; numbers dragged in the
// editor have units.
constexpr bool RowsAgree()
{
    for (const Row& row : Rows) {
        const bool marker = row.index == Begin || row.index == End;
        if ((row.form == Form::Marker) != marker || (marker && (row.draws || *row.does)))
            return false;
        if (row.shape != Shape::None && !row.draws)
            return false;
        if (row.unitsPerPixel > 0 && row.units == Units::None)
            return false;
        if ((row.argument == Argument::None) != (row.form == Form::Marker || row.form == Form::Bare))
            return false;
    }
    return true;
}
static_assert(RowsAgree(), "a keyword's facts agree with each other");

// The keyword table: every keyword's text, in the order each line tests them.
inline const QStringList& Texts()
{
    static const QStringList texts = [] {
        QStringList all;
        for (const Row& row : Rows)
            all.append(QLatin1String(row.text));
        return all;
    }();
    return texts;
}

// What the keyword's statement does; empty for the markers.
constexpr const char* Does(int index) { return Rows[std::size_t(index)].does; }

// The statement keywords that run, in the order a line tests them.
constexpr bool IsStatement(int index) { return Rows[std::size_t(index)].form != Form::Marker; }
constexpr const Row& Of(int index) { return Rows[std::size_t(index)]; }

template <auto fact, auto value>
constexpr std::size_t CountWhere()
{
    std::size_t count = 0;
    for (const Row& row : Rows)
        count += row.*fact == value;
    return count;
}
// The keywords whose row holds value as fact, in the order a line tests them.
template <auto fact, auto value>
constexpr std::array<int, CountWhere<fact, value>()> Where()
{
    std::array<int, CountWhere<fact, value>()> keywords{};
    std::size_t i = 0;
    for (const Row& row : Rows)
        if (row.*fact == value)
            keywords[i++] = row.index;
    return keywords;
}
// The keywords whose argument is of kind, in the order a line tests them.
template <Argument kind>
constexpr auto With() { return Where<&Row::argument, kind>(); }
// The keywords whose statements are written in form, in the same order.
template <Form form>
constexpr auto With() { return Where<&Row::form, form>(); }
}
