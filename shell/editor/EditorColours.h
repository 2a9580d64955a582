#pragma once

#include "engine/KeywordSpans.h"

#include <QColor>
#include <array>

class QPalette;

// The editor's own colours, chosen from its palette: the light set on a
// light page, the dark set on a dark one, each moved just far enough to
// stand at least Contrast::Readable against the page (the palette's Base).
// The canvas keeps the program's colours: they are the drawing.
struct EditorColours {
    // The keyword looks, in KeywordSpan::Kind's order.
    std::array<QColor, KeywordSpan::End + 1> keyword;
    // The gutter: line numbers, the caret's line number, the rule beside them.
    QColor number;
    QColor currentNumber;
    QColor rule;
    // A mark that points at a line an error named, and the tint behind that
    // line (the text's own colour stays readable on it).
    QColor errorMark;
    QColor errorLine;
    // The tint behind a line the canvas was double-clicked for: blue, never
    // the error's red.
    QColor jumpLine;

    static EditorColours ForPalette(const QPalette& palette);
    // Whether the page is darker than the text.
    static bool IsDark(const QPalette& palette);
};
