#pragma once

#include <QString>
#include <QStringList>

// The language's keywords, in the order each line tests them. The index is
// the keyword's number; "#BEGIN" counts only on line 1 and "END." is kept in
// the table but never runs. No keyword is a substring of another, and the
// run driver's step table (RunDriver.cpp) must stay in step with this list.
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

inline const QStringList& Texts()
{
    static const QStringList texts = {
        QStringLiteral("#BEGIN"),   QStringLiteral("TextOut"),  QStringLiteral("Mode"),
        QStringLiteral("TextColour"), QStringLiteral("ShowMessage"), QStringLiteral("Plot"),
        QStringLiteral("Beep"),     QStringLiteral("Cls"),      QStringLiteral("DrawLine"),
        QStringLiteral("END."),     QStringLiteral("BkColour"), QStringLiteral("CurrentX"),
        QStringLiteral("CurrentY"), QStringLiteral("DrawEllipse"), QStringLiteral("Delay"),
    };
    return texts;
}

// The statement keywords that run, in the order a line tests them.
inline bool IsStatement(int index) { return index != Begin && index != End; }
}
