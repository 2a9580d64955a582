// qzpp-run drawing 50,000 points, 50,000 circles and 10,000 texts and
// writing the PNG, against bench_drawfloor drawing the same shapes with one
// QPainter and writing the PNG: both whole processes, samples alternating.
//
//   bench_drawrun [--samples 7] [--program-to PATH]
//
// --program-to writes the workload's program to PATH, for a profiler, and
// measures nothing.

#include "bench/BenchTiming.h"
#include "bench/DrawWorkload.h"
#include "bench/ProcessRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

// Exits with 2 when the program file cannot be written and with 1 when either child process fails.
// A missed goal or a differing picture is only printed and the status stays 0, so a caller must
// read the output to see it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int samples = 7;
    QString programTo;
    const QStringList args = app.arguments();
    // Arguments are taken as name and value pairs: an unknown name is skipped together with its
    // value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--samples"))
            samples = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--program-to"))
            programTo = args[i + 1];
    }
    QTemporaryDir dir;
    const QString program = programTo.isEmpty() ? dir.filePath(QStringLiteral("workload.qz")) : programTo;
    QFile file(program);
    const QByteArray text = DrawWorkload::Program().toLatin1();
    // The flush brings out a write error that buffering would otherwise hold back until the close.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(program));
        return 2;
    }
    file.close();
    if (!programTo.isEmpty())
        return 0;
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    const std::string floor = QZ_BINARY_DIR "/bench/bench_drawfloor";
    const std::string runPng = dir.filePath(QStringLiteral("run.png")).toStdString();
    const std::string floorPng = dir.filePath(QStringLiteral("floor.png")).toStdString();
    std::vector<double> runTimes, floorTimes;
    // With 7 samples the loop makes eight rounds, -1 to 6, and keeps seven times for each program.
    // The two run in turn within a round, so a slow spell of the machine falls on both.
    for (int s = -1; s < samples; ++s) {    // sample -1 is the warm-up
        const ProcessFigures r = RunProcess({runner, "--png", runPng, program.toStdString()});
        const ProcessFigures f = RunProcess({floor, floorPng});
        if (r.exitStatus != 0 || f.exitStatus != 0) {
            std::fprintf(stderr, "a run failed: %d, %d\n", r.exitStatus, f.exitStatus);
            return 1;
        }
        if (s >= 0) {
            runTimes.push_back(r.seconds);
            floorTimes.push_back(f.seconds);
        }
    }
    Figure("drawrun.floor_seconds", Median(floorTimes));
    Figure("drawrun.qzpp_run_seconds", Median(runTimes));
    // Each round writes over the same two PNG paths, so this compares the pictures of the last
    // round.
    const bool same = QImage(QString::fromStdString(runPng)) == QImage(QString::fromStdString(floorPng));
    std::printf("check.same_drawing: %d\n", same ? 1 : 0);
    const double ratio = Median(runTimes) / Median(floorTimes);
    // A floor of 2.0 s and a run of 2.1 s give 1.05, held; a run of 2.4 s gives 1.2, MISSED.
    std::printf("ratio.run_vs_floor: %.3g (%s)\n", ratio, ratio <= 1.1 ? "held" : "MISSED");
    return 0;
}
