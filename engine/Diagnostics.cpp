/*
 * Turns an error code into its fixed box text and shows it through the host. Both entry points put
 * the code through the same range check first, so an unknown code yields an empty text and reaches
 * neither the table nor the host.
 */
#include "engine/Diagnostics.h"

#include "host/Host.h"
#include "host/HostConstants.h"

#include <array>

namespace {
// Codes 1 to 13, in order; the spelling and the trailing blank of each are
// the language's own and are shown exactly so.
constexpr std::array<const char*, 13> Texts = {
    "Program with out PROGRAM at Line ",
    "Expected ; not found At Line ",
    "Expected Mode with out value At Line ",
    "Expected Text Colour without = At Line ",
    "Expected ( missing in Statement at Line ",
    "Expected ) missing in statement at line ",
    "Expected , missing in statement at line ",
    "Expected Value missing in function at line ",
    "Invaild data value entered at line ",
    "Expected END. not found at line ",
    "Expected = not found at line ",
    "Invaild Ellipse Data was entered at line ",
    "Invaild Mesaage Box Style const 1 to 3 are only allowed in this verision",
};

bool IsDefined(int code) { return code >= 1 && code <= int(Texts.size()); }
}

QString ErrorText(int code, int lineNumber)
{
    if (!IsDefined(code))
        return QString();
    QString text = QString::fromLatin1(Texts[code - 1]);
    if (code != ErrorCode::InvalidBoxStyle)
        text += QString::number(lineNumber);
    return text;
}

void ReportError(Host& host, int code, int lineNumber)
{
    if (!IsDefined(code))
        return;
    // The host hears of the error before the box opens, not after it is closed.
    host.ErrorReported(code, lineNumber);
    const int style = code == ErrorCode::InvalidBoxStyle ? MsgStyle::Information : MsgStyle::OkOnly;
    host.ShowMessageBox(ErrorText(code, lineNumber), style);
}
