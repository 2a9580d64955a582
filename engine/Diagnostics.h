#pragma once

#include <QString>

class Host;

// The error codes of the language. Their texts live in Diagnostics.cpp.
namespace ErrorCode {
enum : int {
    NoProgramStart = 1,     // line 1 lacks "#BEGIN"
    NoSemicolon = 2,
    ModeWithoutValue = 3,
    ColourWithoutEquals = 4,
    NoOpenBracket = 5,
    NoCloseBracket = 6,
    NoComma = 7,
    NoValue = 8,
    InvalidValue = 9,
    NoEnd = 10,             // has a text, but nothing reports it
    NoEquals = 11,
    InvalidEllipse = 12,
    InvalidBoxStyle = 13,
};
}

// The box text of a code: its fixed text, then the line number for codes 1
// to 12. Empty for codes outside 1 to 13.
QString ErrorText(int code, int lineNumber);

// Shows the code's box (style 0, or 64 for code 13; the application title)
// and returns when it is closed. Other codes show nothing. Only reports:
// whether the run goes on is the caller's affair.
void ReportError(Host& host, int code, int lineNumber);
