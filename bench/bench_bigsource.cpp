// Sources of 10 MB and 100 MB run as the workbench runs them: through a
// session, on the image canvas, with a host that records its boxes and
// pauses. Prints the time of a run beside the time of cutting the same text
// into lines, the time per MB at 100 MB against that at 10 MB, and the
// peak memory of the run as a multiple of the source's own.
//
//   bench_bigsource [--sizes 10,100] [--kind sparse|dense|both]
//
// sparse: lines of a thousand characters without statements, a point every
// thousand lines; dense: the engine benchmark's program, every statement
// in turn.

#include "bench/BenchTiming.h"
#include "bench/LineSplit.h"
#include "bench/ProcessMemory.h"
#include "bench/ProgramText.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QGuiApplication>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

constexpr double Mega = 1024.0 * 1024.0;

QString SparseProgram(qsizetype characters)
{
    const QString filler = QString(1022, u'x') + QStringLiteral("\r\n");
    QString text = QStringLiteral("#BEGIN\r\n");
    text.reserve(characters);
    for (qsizetype line = 1; characters - text.size() >= 2 * filler.size(); ++line)
        text += line % 1000 == 0 ? QStringLiteral("Plot(%1,15);\r\n").arg(line / 1000 % 7000) : filler;
    text += QString(characters - text.size() - 2, u'x') + QStringLiteral("\r\n");
    return text;
}

struct Result {
    double runSeconds = 0;
    double splitSeconds = 0;
};

Result Measure(const std::string& kind, qsizetype mb)
{
    const qsizetype characters = mb * qsizetype(Mega);
    const std::string label = "bigsource." + kind + "." + std::to_string(mb) + "MB";
    const long before = ProcessMemory::ResidentKb();
    const QString source = kind == "sparse" ? SparseProgram(characters) : GenerateProgram(characters);
    const double sourceKb = double(source.size()) * sizeof(QChar) / 1024.0;

    Result result;
    const auto splitStart = std::chrono::steady_clock::now();
    KeepAlive(SplitLines(source));
    result.splitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - splitStart).count();

    ProcessMemory::ResetPeak();
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    const auto start = std::chrono::steady_clock::now();
    session.Run(source);
    result.runSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long peak = ProcessMemory::PeakKb();

    Figure((label + ".lines").c_str(), double(CountLines(source)));
    Figure((label + ".reports").c_str(), double(host.ErrorCodes().size()));
    Figure((label + ".ms_per_run").c_str(), result.runSeconds * 1e3);
    Figure((label + ".MB_per_s").c_str(), double(mb) / result.runSeconds);
    Figure((label + ".floor_split_ms").c_str(), result.splitSeconds * 1e3);
    Figure((label + ".source_kb").c_str(), sourceKb);
    Figure((label + ".peak_rss_over_source").c_str(), double(peak - before) / sourceKb);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QList<qsizetype> sizes = {10, 100};
    QStringList kinds = {"sparse", "dense"};
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--sizes") {
            sizes.clear();
            for (const QString& part : args[i + 1].split(u',', Qt::SkipEmptyParts))
                sizes.append(part.toLongLong());
        } else if (args[i] == u"--kind" && args[i + 1] != u"both") {
            kinds = {args[i + 1]};
        }
    }

    for (const QString& kind : kinds) {
        std::map<qsizetype, Result> results;
        for (qsizetype mb : sizes)
            results[mb] = Measure(kind.toStdString(), mb);
        if (results.count(10) && results.count(100)) {
            const std::string name = "linearity.bigsource." + kind.toStdString() + "_100MB_vs_10MB";
            const double ratio = (results[100].runSeconds / 100) / (results[10].runSeconds / 10);
            std::printf("%s: %.4g (goal at most 1.2: %s)\n", name.c_str(), ratio, ratio <= 1.2 ? "held" : "MISSED");
        }
    }
    return 0;
}
