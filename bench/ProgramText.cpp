/*
 * Builds a reproducible program text of a requested length and counts its lines. GenerateProgram
 * writes the header, then walks the statement cycle, each step drawing its values from one seeded
 * generator. The draws share that generator's state, so adding or reordering one shifts the values
 * that follow. The loop stops while there is still room for a filler line, which makes up the
 * remaining length.
 */
#include "bench/ProgramText.h"

#include <array>

namespace {

// A small linear congruential generator: reproducible and fast.
class Numbers {
public:
    explicit Numbers(quint32 seed) : state(seed) {}
    int Below(int bound)
    {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat with short periods, the lowest simply
        // alternating. The bound must be above zero.
        return int((state >> 8) % quint32(bound));
    }

private:
    quint32 state;
};

constexpr std::array<const char*, 9> ColourNames = {
    "clRed", "clBlue", "clGreen", "clBlack", "clYellow", "clWhite", "clDesktop", "clCyan", "clMagenta"};
constexpr std::array<int, 4> Modes = {10, 12, 13, 16};

// The statement of step `step` of the cycle; the cycle holds each
// statement once, a blank line and a line without keywords.
QString Statement(int step, Numbers& n)
{
    switch (step) {
    case 0: return QStringLiteral("TextOut(\"Hello %1\");").arg(n.Below(100000));
    case 1: return QStringLiteral("Mode(%1);").arg(Modes[n.Below(int(Modes.size()))]);
    case 2: return QStringLiteral("TextColour=%1;").arg(QLatin1String(ColourNames[n.Below(int(ColourNames.size()))]));
    case 3: return QStringLiteral("\tPlot(%1, %2);").arg(n.Below(7470)).arg(n.Below(3915));
    case 4: return QStringLiteral("Beep;");
    case 5: return QStringLiteral("DrawLine(%1,%2);").arg(n.Below(498)).arg(n.Below(261));
    case 6: return QStringLiteral("");
    case 7: return QStringLiteral("CurrentX=%1;").arg(1 + n.Below(7000));
    case 8: return QStringLiteral("CurrentY=%1;").arg(1 + n.Below(3900));
    case 9: return QStringLiteral("DrawEllipse(%1,%2,%3);").arg(n.Below(7470)).arg(n.Below(3915)).arg(n.Below(2000));
    case 10: return QStringLiteral("Delay=0;");
    case 11: return QStringLiteral("  a line without statements %1").arg(n.Below(1000));
    case 12: return QStringLiteral("BkColour=%1;").arg(QLatin1String(ColourNames[n.Below(int(ColourNames.size()))]));
    case 13: return QStringLiteral("Cls;");
    default: return QStringLiteral("END.");
    }
}
// Cases 0 to 13 plus the default; a smaller value would leave END. out.
constexpr int CycleLength = 15;
constexpr qsizetype LongestLine = 40;   // longer than any statement above

} // namespace

QString GenerateProgram(qsizetype characters, quint32 seed)
{
    Numbers numbers(seed);
    QString text;
    text.reserve(characters);
    text += QStringLiteral("#BEGIN\r\n");
    // The longest statement, case 11, has 31 characters, 33 with CR LF, so at least 44 - 33 = 11
    // remain after any pass.
    for (int step = 0; characters - text.size() >= LongestLine + 4; step = (step + 1) % CycleLength) {
        text += Statement(step, numbers);
        text += QStringLiteral("\r\n");
    }
    // The rest is one line without statements, so the length is exact.
    const qsizetype rest = characters - text.size();
    if (rest >= 2) {
        text += QString(rest - 2, u'x');
        text += QStringLiteral("\r\n");
    } else {
        // Reached only below 10 characters: 9 gives the header and one space, without a CR.
        text += QString(rest, u' ');
    }
    return text;
}

qsizetype CountLines(const QString& text)
{
    // Text after the last CR is not counted.
    return text.count(u'\r');
}
