#include "statements/ModPas.h"

#include "engine/Diagnostics.h"
#include "engine/Scanning.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <array>

void ModPas::DoTextOut(QStringView text, Canvas& canvas)
{
    // Two separate tests: a 0 in either means no pending position. The
    // position is not used up, so later texts start at the same place.
    if (textX != 0 && textY != 0) {
        canvas.SetCurrentX(textX);
        canvas.SetCurrentY(textY);
    }
    canvas.Print(text);
}

void ModPas::ShowMsg(QStringView text, Host& host)
{
    // The style digit is the last character; 1 to 4 pick the icon.
    static constexpr std::array<int, 5> StyleOfDigit = {
        0, MsgStyle::Critical, MsgStyle::Exclamation, MsgStyle::Information, MsgStyle::Question};

    const QStringView tail = TrimBlanks(text.right(1));
    if (!CheckNumber(tail)) {
        host.ShowMessageBox(text.toString(), MsgStyle::OkOnly);
        return;
    }
    const int digit = tail.back().unicode() - u'0';
    if (digit < 1 || digit > 4) {
        ReportError(host, ErrorCode::InvalidBoxStyle, 0);
        return;
    }
    // The digit and the character before it go, whatever that is. A text
    // that is the digit alone shows an empty box of its style.
    host.ShowMessageBox(text.chopped(std::min<qsizetype>(2, text.size())).toString(), StyleOfDigit[digit]);
}
