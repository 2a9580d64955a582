// The run's history: what keeping it costs a large drawing, and how fast
// the picture after a step and the owner of a pixel come back.
//
//   bench_history [--samples N] [--pictures N]
//
// The drawing is the large-drawing workload (DrawWorkload.h), run with
// its steps told as the driver tells them, on an image canvas without a
// history (the floor) and with one; then the picture after steps drawn
// from a fixed pseudo-random sequence, and the owner of pixels likewise.

#include "bench/BenchTiming.h"
#include "bench/DrawWorkload.h"
#include "bench/QuietHost.h"
#include "engine/Keywords.h"
#include "engine/RunDriver.h"
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"
#include "statements/ModPas.h"
#include "statements/RunHistory.h"
#include "statements/SystemColours.h"

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Goals {
    // The history reads the canvas's record and keeps a picture now and
    // then; the owner map is made after the run.
    static constexpr double RunWithVsWithout = 1.1;   // time, at most
    static constexpr double PictureMs = 50.0;         // the slowest picture, at most
};

// Tells the canvas of each statement step, numbered from 1.
class StepTeller : public RunWatch {
public:
    explicit StepTeller(Canvas& canvas) : canvas(canvas) {}
    void StepStarts(int lineNumber, int keyword) override
    {
        if (keyword != Keyword::Begin)
            canvas.StepBegins(++steps, lineNumber);
    }

private:
    Canvas& canvas;
    int steps = 0;
};

// A run as the window makes one: a new driver and statement state, and
// the history, when kept, begun on the canvas's colour.
void Run(const QString& source, ImageCanvas& canvas, RunHistory* history)
{
    QuietHost host;
    RunDriver driver;
    ModPas modPas;
    canvas.KeepHistory(history);
    if (history) {
        // As the window keeps it for a run it does not watch: the owners
        // are made after the run.
        history->SetOwnersAsDrawn(false);
        history->Begin(SystemColours::ResolveRgb(canvas.BackColour()));
    }
    StepTeller teller(canvas);
    driver.TCompile(source, canvas, host, modPas, &teller);
    if (history)
        history->End();
    KeepAlive(canvas.Image().constBits());
    if (host.errors != 0) {
        std::fprintf(stderr, "the workload reported an error\n");
        std::exit(1);
    }
}

void Verdict(const char* name, double value, double goal)
{
    Figure(name, value);
    std::printf("%s.goal: at most %g, %s\n", name, goal, value <= goal ? "held" : "MISSED");
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

int IntArgument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    return fallback;
}
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int samples = std::max(1, IntArgument(argc, argv, "--samples", 7));
    const int pictures = std::max(1, IntArgument(argc, argv, "--pictures", 400));
    const QString source = DrawWorkload::Program();

    // Feeding: the same run with and without the history, alternating.
    RunHistory history;
    const auto [without, with] = MedianSecondsOfPair(
        [&] { ImageCanvas canvas; Run(source, canvas, nullptr); },
        [&] { ImageCanvas canvas; Run(source, canvas, &history); }, samples, 0.0);
    Figure("run_without_history.seconds", without);
    Figure("run_with_history.seconds", with);
    Verdict("ratio.with_vs_without", with / without, Goals::RunWithVsWithout);

    ImageCanvas canvas;
    Run(source, canvas, &history);
    const double pictureMb = double(CanvasDesign::PixelWidth) * CanvasDesign::PixelHeight * 4 / (1 << 20);
    Figure("history.steps", history.Steps());
    Figure("history.whole", history.Whole());
    Figure("history.record_mb", double(history.Bytes()) / (1 << 20));
    Figure("history.checkpoints", double(history.Checkpoints()));
    Figure("history.checkpoints_mb", double(history.Checkpoints()) * pictureMb);
    // The mask and the owner map.
    Figure("history.fixed_mb", 2 * pictureMb);
    Figure("check.same_picture", history.PictureAfter(history.Steps()) == canvas.Image());
    // The owner map, as the window's worker makes it after the run.
    {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<OwnerMap> owners = history.Timeline()->Owners();
        owners->Done();
        Figure("owners_after_run.seconds", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        history.TakeOwners(std::shared_ptr<const OwnerMap>(std::move(owners)), history.Timeline().get());
    }

    // Pictures after steps from a fixed sequence, each call timed alone.
    using Clock = std::chrono::steady_clock;
    std::uint32_t state = 2024;
    auto next = [&](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % bound);
    };
    std::vector<double> ms;
    for (int i = 0; i < pictures; ++i) {
        const int step = next(std::uint32_t(history.Steps())) + 1;
        const auto start = Clock::now();
        const QImage picture = history.PictureAfter(step);
        KeepAlive(picture.constBits());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    Figure("picture_after.median_ms", Median(ms));
    Figure("picture_after.p90_ms", Percentile(ms, 0.9));
    Verdict("picture_after.max_ms", Percentile(ms, 1.0), Goals::PictureMs);

    const int lookUps = 1'000'000;
    long long owned = 0;
    const auto start = Clock::now();
    for (int i = 0; i < lookUps; ++i)
        owned += history.OwnerAt(QPoint(next(CanvasDesign::PixelWidth), next(CanvasDesign::PixelHeight))) > 0;
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count() / lookUps;
    KeepAlive(owned);
    Figure("owner_at.ns", ns);
    Figure("owner_at.owned_share", double(owned) / lookUps);
    return 0;
}
