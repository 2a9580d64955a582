#pragma once

#include <QList>

struct EditorColours;
class ProblemMarks;

// One line number in the gutter: the line as the run driver counts it, and
// where its block stands, in viewport pixels.
struct GutterRow {
    int number;
    int top;
    int height;
    bool current;  // the caret's line

    bool operator==(const GutterRow&) const = default;
};

// What the line-number strip reads from the text it numbers: its rows, its
// width, the colours and the marks. The editor gives them; the strip knows
// nothing else of it.
class GutterLines {
public:
    static constexpr int GutterLeftPadding = 4;
    static constexpr int GutterRightPadding = 6;
    static constexpr int GutterMinDigits = 2;

    // Wide enough for the highest line number, never narrower than GutterMinDigits.
    virtual int GutterWidth() const = 0;
    // The numbered rows that meet the viewport between top and bottom.
    virtual QList<GutterRow> GutterRows(int top, int bottom) const = 0;
    // The colours of the marks, the numbers and the rule, from the palette.
    virtual const EditorColours& Colours() const = 0;
    virtual ProblemMarks* Marks() const = 0;

protected:
    ~GutterLines() = default;
};
