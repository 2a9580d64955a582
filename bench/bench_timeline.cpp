// The window's own run against the runner's, and its timeline afterwards.
//
//   bench_timeline [--sizes 1000,100000,1000000] [--kind mixed|large] [--picks 200] [--lefts 150]
//
// For each size, a program of that many drawing statements (`mixed`: points,
// circles and texts in turn, the colour changing every 1,000; `large`:
// circles of 100 to 260 pixels' radius) is compiled in the window
// (offscreen unless QT_QPA_PLATFORM says otherwise) and run by
// `qzpp-run --png` as a whole process. Beside each other: their processor
// time (the window's from Compile until the run has ended, every thread of
// the process; the runner's whole process, its start and its PNG too) and
// their memory (the window's growth over the run, after a run of a
// two-line program, against the runner's peak less that of the two-line
// program; the window's again once its owner map is
// made, as the owners' worker may have begun it by the run's end). Then the
// owner map the window makes after the run on a worker (until the readout
// can name lines), the timeline shown at steps from a fixed pseudo-random sequence (the window's
// thread in ShowStep, and the time until the step's own picture is on view),
// and Left pressed at a key's repeat rate, 25 a second, from the end (then
// Right from the start): how long each held the window's thread and how
// many had their picture on view before the next came.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "ProcessMemory.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
struct Goals {
    static constexpr double CpuVsRunner = 1.2;      // at most; the aim 1.1
    static constexpr double MemoryVsRunner = 1.5;   // at most
    static constexpr double StepMs = 16;            // 95th percentile, at most
};

QString Program(int statements, bool large)
{
    static const char* colours[] = {"clRed", "clBlue", "clGreen", "clBlack", "clMagenta"};
    QString text = QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\n");
    std::uint32_t state = 777;
    auto next = [&](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    for (int i = 0; i < statements; ++i) {
        if (i % 1000 == 0)
            text += QStringLiteral("TextColour=%1;\r\n").arg(QLatin1String(colours[i / 1000 % 5]));
        const int x = next(7470), y = next(3915);
        if (large)
            text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(x).arg(y).arg(1500 + next(2400));
        else if (i % 3 == 0)
            text += QStringLiteral("Plot(%1,%2);\r\n").arg(x).arg(y);
        else if (i % 3 == 1)
            text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(x).arg(y).arg(15 * (1 + next(60)));
        else
            text += QStringLiteral("CurrentX=%1;CurrentY=%2;TextOut(text %3);\r\n").arg(x).arg(y).arg(i);
    }
    return text;
}

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Child {
    double cpu = 0;
    long peakKb = 0;
};

Child RunRunner(const std::string& program, const std::string& png)
{
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    const pid_t pid = fork();
    if (pid == 0) {
        execl(runner.c_str(), runner.c_str(), "--no-delay", "--png", png.c_str(), program.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Child child;
    child.cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    child.peakKb = usage.ru_maxrss;
    return child;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

void Verdict(const std::string& name, double value, double goal)
{
    std::printf("%s: %.3g (goal at most %g: %s)\n", name.c_str(), value, goal, value <= goal ? "held" : "MISSED");
}

void Wait(const std::function<bool()>& until, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QList<int> sizes = {1000, 100000, 1000000};
    bool large = false;
    int picks = 200, lefts = 150;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& s : args[i + 1].split(u','))
                sizes.append(s.toInt());
        } else if (args[i] == QLatin1String("--kind")) {
            large = args[i + 1] == QLatin1String("large");
        } else if (args[i] == QLatin1String("--picks")) {
            picks = args[i + 1].toInt();
        } else if (args[i] == QLatin1String("--lefts")) {
            lefts = args[i + 1].toInt();
        }
    }
    QTemporaryDir folder;
    const std::string png = folder.filePath(QStringLiteral("out.png")).toStdString();
    const std::string tiny = folder.filePath(QStringLiteral("tiny.qz")).toStdString();
    {
        QFile file(QString::fromStdString(tiny));
        file.open(QIODevice::WriteOnly);
        file.write("#BEGIN\r\nPlot(10,10);\r\n");
    }
    const long runnerFixedKb = RunRunner(tiny, png).peakKb;

    BenchWindow window;
    Form1& form = *window.form;
    form.show();
    CanvasView& view = *form.PCode();
    std::printf("kind: %s\n", large ? "large circles" : "points, circles and texts");
    // The window's fixed amount, as the runner's: the two-line program run
    // first, so that what its first run sets up once is not counted as the
    // first size's.
    EditorText::SetWholeText(*form.Text1(), QStringLiteral("#BEGIN\r\nPlot(10,10);\r\n"));
    form.Click(MenuItem::mnuComp);
    Wait([&] { return view.LinesKnown(); }, 10);
    form.Click(MenuItem::mnuStopComp);
    Wait([] { return false; }, 0.2);
    for (const int size : sizes) {
        const QString program = Program(size, large);
        const std::string path = folder.filePath(QStringLiteral("p.qz")).toStdString();
        {
            QFile file(QString::fromStdString(path));
            file.open(QIODevice::WriteOnly);
            file.write(program.toLatin1());
        }
        const Child runner = RunRunner(path, png);

        EditorText::SetWholeText(*form.Text1(), program);
        // The check the new text brings, and the recovery copy, are done by then.
        Wait([] { return false; }, 0.5 + size / 40000.0);
        const long before = ProcessMemory::ResidentKb();
        const double cpu0 = CpuSeconds(RUSAGE_SELF);
        QElapsedTimer wall;
        wall.start();
        form.Click(MenuItem::mnuComp);
        const double runWall = wall.nsecsElapsed() / 1e9;
        const double runCpu = CpuSeconds(RUSAGE_SELF) - cpu0;
        const long after = ProcessMemory::ResidentKb();
        wall.restart();
        const double cpu1 = CpuSeconds(RUSAGE_SELF);
        Wait([&] { return view.LinesKnown(); }, 120);
        const double ownersWall = wall.nsecsElapsed() / 1e9;
        const double ownersCpu = CpuSeconds(RUSAGE_SELF) - cpu1;
        const long withOwners = ProcessMemory::ResidentKb();
        const std::string n = std::to_string(size);
        std::printf("compile.%s.window_cpu_seconds: %.3f (wall %.3f)\n", n.c_str(), runCpu, runWall);
        std::printf("compile.%s.runner_cpu_seconds: %.3f\n", n.c_str(), runner.cpu);
        Verdict("ratio.compile." + n + ".window_cpu_vs_runner", runCpu / runner.cpu, Goals::CpuVsRunner);
        std::printf("compile.%s.window_growth_kb: %ld (resident at the run's end %ld)\n", n.c_str(), after - before, after);
        std::printf("compile.%s.runner_less_fixed_kb: %ld (peak %ld)\n", n.c_str(), runner.peakKb - runnerFixedKb, runner.peakKb);
        Verdict("ratio.compile." + n + ".memory_vs_runner", double(after - before) / double(runner.peakKb - runnerFixedKb),
                Goals::MemoryVsRunner);
        std::printf("owners.%s.made_after_run_seconds: %.3f (cpu %.3f)\n", n.c_str(), ownersWall, ownersCpu);
        std::printf("owners.%s.window_growth_kb: %ld once they are made\n", n.c_str(), withOwners - before);
        Verdict("ratio.owners." + n + ".memory_vs_runner",
                double(withOwners - before) / double(runner.peakKb - runnerFixedKb), Goals::MemoryVsRunner);

        // Steps from a fixed sequence: the window's thread, then the picture.
        std::uint32_t state = 4242;
        std::vector<double> thread, shown;
        QElapsedTimer clock;
        const int last = view.Controls()->Steps();
        for (int i = 0; i < picks; ++i) {
            state = state * 1664525u + 1013904223u;
            const int k = int((state >> 8) % std::uint32_t(std::max(1, last)));
            clock.start();
            view.ShowStep(k);
            thread.push_back(clock.nsecsElapsed() / 1e6);
            Wait([&] { return view.StepPictureShown(); }, 30);
            shown.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf("step.%s.thread_median_ms: %.3g\n", n.c_str(), Median(thread));
        Verdict("step." + n + ".thread_p95_ms", Percentile(thread, 0.95), Goals::StepMs);
        std::printf("step.%s.thread_max_ms: %.3g\n", n.c_str(), Percentile(thread, 1.0));
        std::printf("step.%s.picture_on_view_median_ms: %.3g, p95 %.3g, max %.3g\n", n.c_str(), Median(shown),
                    Percentile(shown, 0.95), Percentile(shown, 1.0));

        // Left at 25 a second from the end.
        view.ShowStep(last);
        std::vector<double> leftThread;
        int inTime = 0;
        for (int i = 0; i < lefts && i < last; ++i) {
            clock.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), i > 0);
            QCoreApplication::sendEvent(&view, &press);
            leftThread.push_back(clock.nsecsElapsed() / 1e6);
            Wait([&] { return view.StepPictureShown(); }, 0.040 - clock.nsecsElapsed() / 1e9);
            inTime += view.StepPictureShown() && clock.nsecsElapsed() < 40'000'000;
            Wait([] { return false; }, 0.040 - clock.nsecsElapsed() / 1e9);
        }
        const int pressed = int(leftThread.size());
        std::printf("left.%s.thread_median_ms: %.3g, p95 %.3g, max %.3g\n", n.c_str(), Median(leftThread),
                    Percentile(leftThread, 0.95), Percentile(leftThread, 1.0));
        std::printf("left.%s.pictures_on_time: %d of %d (at 25 a second)\n", n.c_str(), inTime, pressed);
        std::printf("left.%s.step_reached: %d of %d back\n", n.c_str(), last - view.ShownStep(), pressed);
        // Right at 25 a second from the run's start.
        view.ShowStep(0);
        Wait([&] { return view.StepPictureShown(); }, 30);
        std::vector<double> rightThread;
        int rightInTime = 0;
        for (int i = 0; i < lefts && i < last; ++i) {
            clock.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), i > 0);
            QCoreApplication::sendEvent(&view, &press);
            rightThread.push_back(clock.nsecsElapsed() / 1e6);
            Wait([&] { return view.StepPictureShown(); }, 0.040 - clock.nsecsElapsed() / 1e9);
            rightInTime += view.StepPictureShown() && clock.nsecsElapsed() < 40'000'000;
            Wait([] { return false; }, 0.040 - clock.nsecsElapsed() / 1e9);
        }
        std::printf("right.%s.thread_median_ms: %.3g, p95 %.3g, max %.3g\n", n.c_str(), Median(rightThread),
                    Percentile(rightThread, 0.95), Percentile(rightThread, 1.0));
        std::printf("right.%s.pictures_on_time: %d of %d (at 25 a second)\n", n.c_str(), rightInTime,
                    int(rightThread.size()));
        std::printf("memory.%s.after_timeline_kb: %ld over before the run\n", n.c_str(), ProcessMemory::ResidentKb() - before);
        form.Click(MenuItem::mnuStopComp);
        Wait([] { return false; }, 0.2);
        std::fflush(stdout);
    }
    return 0;
}
