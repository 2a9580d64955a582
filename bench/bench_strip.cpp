// The strip's words for one step, on lines of 100 to 5,000,000 characters:
// StripWords::Of (the words from the part of the line that can show)
// against eliding the whole line, its floor a line of 100 characters; the
// same words from both. Goal: at most 1 ms a step at any line length.

#include "bench/BenchTiming.h"
#include "shell/canvas/StripWords.h"
#include "shell/common/ShellTexts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QString>
#include <cstdio>

namespace {
constexpr int Width = 380;   // the strip beside the speed, at 100 %
constexpr double GoalMs = 1.0;

double Ms(auto work)
{
    const int repeats = RepeatsFor(work, 0.05);
    std::vector<double> samples;
    for (int i = 0; i < 7; ++i)
        samples.push_back(SampleSeconds(work, repeats));
    return Median(samples) * 1000;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QFontMetrics metrics(QApplication::font());
    std::printf("strip_width_px: %d\n", Width);
    const double floor = Ms([&] { KeepAlive(StripWords::Of(metrics, 12, QString(100, u'x'), Width)); });
    std::printf("floor.100_chars_ms: %.4f\n", floor);
    for (const qsizetype length : {qsizetype(1'000), qsizetype(100'000), qsizetype(1'000'000), qsizetype(5'000'000)}) {
        const QString line = QStringLiteral("TextOut(") + QString(length, u'x') + u')';
        QString fromPart, fromWhole;
        const double part = Ms([&] { KeepAlive(fromPart = StripWords::Of(metrics, 12, line, Width)); });
        const double whole = Ms([&] {
            KeepAlive(fromWhole = metrics.elidedText(ShellTexts::StripText(12, line), Qt::ElideRight, Width));
        });
        std::printf("strip.%lld_chars.part_ms: %.4f\n", qlonglong(length), part);
        std::printf("strip.%lld_chars.whole_line_ms: %.3f\n", qlonglong(length), whole);
        std::printf("strip.%lld_chars.same_words: %s\n", qlonglong(length), fromPart == fromWhole ? "yes" : "NO");
        if (fromPart != fromWhole)
            std::printf("strip.%lld_chars.words: \"%s\" against \"%s\"\n", qlonglong(length), qPrintable(fromPart.left(80)),
                        qPrintable(fromWhole.left(80)));
        std::printf("goal.strip.%lld_chars: %.4f of %.1f ms (%s)\n", qlonglong(length), part, GoalMs,
                    part <= GoalMs ? "held" : "MISSED");
    }
    return 0;
}
