// The interpreter's speed on generated programs of three sizes, each figure
// beside the floor it is held against in the same run: cutting the text into
// lines, and for the image canvas the same drawing made without the
// interpreter. Prints `name: value` lines; times are medians after a warm-up.
//
//   bench_engine [--samples N] [--sizes 32765,1048576,10485760] [--only null|image]
//
// --only measures one canvas and its floor alone, for a profiler.

#include "bench/BenchTiming.h"
#include "bench/CanvasTape.h"
#include "bench/LineSplit.h"
#include "bench/NullCanvas.h"
#include "bench/ProgramText.h"
#include "bench/QuietHost.h"
#include "engine/RunDriver.h"
#include "statements/ImageCanvas.h"
#include "statements/ModPas.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace {

constexpr double Mega = 1024.0 * 1024.0;   // characters in one MB of source

struct Goals {
    static constexpr double NullVsSplit = 0.25;   // throughput, at least
    static constexpr double ImageVsDirect = 1.3;  // time, at most
    static constexpr double Linearity = 1.2;      // time per MB, at most
};

// A run as the workbench makes one: a driver and statement state that are
// new, so that every run makes exactly the same calls.
void RunOnce(const QString& source, Canvas& canvas, Host& host)
{
    RunDriver driver;
    ModPas modPas;
    driver.TCompile(source, canvas, host, modPas);
}

std::string Label(qsizetype characters)
{
    if (characters % qsizetype(Mega) == 0)
        return std::to_string(characters / qsizetype(Mega)) + "MB";
    return std::to_string(characters);
}

void Print(const std::string& name, double value)
{
    Figure(name.c_str(), value);
}

void Verdict(const std::string& name, double value, double goal, bool atLeast)
{
    const bool held = atLeast ? value >= goal : value <= goal;
    std::printf("%s: %.4g (goal %s %.4g: %s)\n", name.c_str(), value, atLeast ? "at least" : "at most", goal,
                held ? "held" : "MISSED");
}

// Time, MB/s and lines/s of one measured thing.
void Throughput(const std::string& prefix, double seconds, qsizetype characters, qsizetype lines)
{
    Print(prefix + ".ms_per_run", seconds * 1e3);
    Print(prefix + ".MB_per_s", double(characters) / Mega / seconds);
    Print(prefix + ".lines_per_s", double(lines) / seconds);
}

struct SizeFigures {
    double split = 0, null = 0, direct = 0, image = 0;
};

struct Options {
    int samples = 7;
    QList<qsizetype> sizes = {32765, qsizetype(Mega), qsizetype(10 * Mega)};
    QString only;
    bool Wants(const char* part) const { return only.isEmpty() || only == QLatin1String(part); }
};

SizeFigures MeasureSize(qsizetype characters, const Options& options)
{
    const int samples = options.samples;
    const QString source = GenerateProgram(characters);
    const qsizetype lines = CountLines(source);
    const std::string label = Label(characters);
    Print("program." + label + ".characters", double(source.size()));
    Print("program." + label + ".lines", double(lines));

    // The program must run without a single box, beep apart.
    {
        QuietHost host;
        NullCanvas canvas;
        RunOnce(source, canvas, host);
        if (host.boxes || host.errors) {
            std::fprintf(stderr, "bench_engine: the generated program reported %lld boxes\n", host.boxes);
            std::exit(1);
        }
    }

    SizeFigures f;
    QuietHost host;
    if (options.Wants("null")) {
        NullCanvas nullCanvas;
        std::tie(f.split, f.null) = MedianSecondsOfPair([&] { KeepAlive(SplitLines(source)); },
                                                        [&] { RunOnce(source, nullCanvas, host); }, samples);
        KeepAlive(nullCanvas.Calls());
        Throughput("floor_split." + label, f.split, characters, lines);
        Throughput("null_canvas." + label, f.null, characters, lines);
        Verdict("ratio.null_throughput_vs_split." + label, f.split / f.null, Goals::NullVsSplit, true);
    }
    if (!options.Wants("image"))
        return f;

    TapeCanvas tape;
    RunOnce(source, tape, host);
    Print("floor_direct." + label + ".canvas_calls", double(tape.calls.size()));
    ImageCanvas direct, image;
    std::tie(f.direct, f.image) = MedianSecondsOfPair([&] { Replay(tape.calls, direct); },
                                                      [&] { RunOnce(source, image, host); }, samples);
    Throughput("floor_direct." + label, f.direct, characters, lines);
    Throughput("image_canvas." + label, f.image, characters, lines);
    Verdict("ratio.image_time_vs_direct." + label, f.image / f.direct, Goals::ImageVsDirect, false);

    // The two ways must have drawn the same picture.
    ImageCanvas viaInterpreter, viaReplay;
    RunOnce(source, viaInterpreter, host);
    Replay(tape.calls, viaReplay);
    Print("check.same_drawing." + label, viaInterpreter.Image() == viaReplay.Image() ? 1 : 0);
    return f;
}

QList<qsizetype> ParseSizes(const QString& list)
{
    QList<qsizetype> sizes;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts))
        sizes.append(part.toLongLong());
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    Options options;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == u"--samples")
            options.samples = std::max(1, args[i + 1].toInt());
        else if (args[i] == u"--sizes")
            options.sizes = ParseSizes(args[i + 1]);
        else if (args[i] == u"--only")
            options.only = args[i + 1];
    }
    Print("samples", options.samples);

    std::map<qsizetype, SizeFigures> figures;
    for (qsizetype size : options.sizes)
        figures[size] = MeasureSize(size, options);

    // Time per MB at 10 MB against time per MB at 1 MB.
    const qsizetype small = qsizetype(Mega), large = qsizetype(10 * Mega);
    if (figures.count(small) && figures.count(large) && options.only.isEmpty()) {
        const SizeFigures& a = figures[small];
        const SizeFigures& b = figures[large];
        const double scale = double(small) / double(large);
        Print("linearity.floor_split", b.split * scale / a.split);
        Verdict("linearity.null_canvas", b.null * scale / a.null, Goals::Linearity, false);
        Verdict("linearity.image_canvas", b.image * scale / a.image, Goals::Linearity, false);
        Print("linearity.floor_direct", b.direct * scale / a.direct);
    }
    return 0;
}
