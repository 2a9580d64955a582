// Start-up time and peak memory of the workbench against a minimal Qt
// Widgets program, both on the X server in DISPLAY (run it under Xvfb:
// bench/run-startup.sh does). Each launch is timed from just before the
// process starts until its window of the expected title is mapped; then
// the process is killed and its peak resident memory read. Launches
// alternate; medians after a warm-up launch of each. The start-up goal is
// held against the minimal window with a line of text, since the workbench
// cannot show text without setting up the fonts; the bare window is
// measured beside it, to show what that set-up costs. The memory goal is
// held against the bare window.
//
//   bench_startup [--samples N] [--program PATH] [--title TEXT]
//                 [--floor PATH] [--floor-title TEXT] [--smaps FOLDER]
//
// --smaps keeps each launch's memory map as it stood when the window was
// mapped (/proc/PID/smaps, the process stopped to read it) in FOLDER, as
// ROUND-PROGRAM.smaps, to see where the peak goes.

#include "WindowWatch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Program {
    std::string path;
    std::string title;
    std::vector<std::string> arguments;
    std::vector<double> ms;
    std::vector<double> rssKb;
};

struct Launch {
    bool shown = false;
    double ms = 0;
    double rssKb = 0;
};

// The map of a stopped process, copied to path.
void KeepMap(pid_t child, const std::string& path)
{
    std::ifstream map("/proc/" + std::to_string(child) + "/smaps");
    std::ofstream kept(path);
    kept << map.rdbuf();
    if (!kept.flush())
        std::fprintf(stderr, "bench_startup: cannot write %s\n", path.c_str());
}

Launch LaunchOnce(WindowWatch& watch, const Program& program, const std::string& mapPath)
{
    using Clock = std::chrono::steady_clock;
    Launch launch;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        std::vector<const char*> argv = {program.path.c_str(), "-platform", "xcb"};
        for (const std::string& argument : program.arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);
        execv(argv[0], const_cast<char* const*>(argv.data()));
        _exit(127);
    }
    if (child < 0)
        return launch;
    launch.shown = watch.WaitForMapped(program.title, std::chrono::seconds(20));
    launch.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    int status = 0;
    if (!mapPath.empty() && kill(child, SIGSTOP) == 0) {
        while (waitpid(child, &status, WUNTRACED) < 0 && errno == EINTR) {
        }
        KeepMap(child, mapPath);
    }
    kill(child, SIGKILL);
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    launch.rssKb = double(usage.ru_maxrss);
    return launch;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Verdict(const char* name, double value, double goal)
{
    std::printf("%s: %.4g (goal at most %.4g: %s)\n", name, value, goal, value <= goal ? "held" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    int samples = 15;
    std::string mapFolder;
    Program floor{QZ_FLOOR_PROGRAM, "Minimal window", {}, {}, {}};
    Program floorText{QZ_FLOOR_PROGRAM, "Minimal window", {"--text"}, {}, {}};
    Program subject{QZ_BINARY_DIR "/qzpp", "ZU++ Derazozo Didi 2", {}, {}, {}};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--samples")
            samples = std::max(1, std::atoi(argv[i + 1]));
        else if (option == "--program")
            subject.path = argv[i + 1];
        else if (option == "--title")
            subject.title = argv[i + 1];
        else if (option == "--floor")
            floor.path = floorText.path = argv[i + 1];
        else if (option == "--floor-title")
            floor.title = floorText.title = argv[i + 1];
        else if (option == "--smaps")
            mapFolder = argv[i + 1];
    }

    WindowWatch watch;
    if (!watch.Connected()) {
        std::fprintf(stderr, "bench_startup: no X server in DISPLAY\n");
        return 1;
    }
    for (Program* program : {&floor, &subject}) {
        if (access(program->path.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_startup: %s is not there\n", program->path.c_str());
            return 1;
        }
    }

    std::printf("samples: %d\n", samples);
    for (int round = -1; round < samples; ++round) {
        for (Program* program : {&floor, &floorText, &subject}) {
            const char* name = program == &floor ? "window" : program == &floorText ? "text" : "qzpp";
            const std::string mapPath
                = mapFolder.empty() || round < 0 ? std::string()
                                                 : mapFolder + "/" + std::to_string(round) + "-" + name + ".smaps";
            const Launch launch = LaunchOnce(watch, *program, mapPath);
            if (!launch.shown) {
                std::fprintf(stderr, "bench_startup: no window \"%s\" from %s\n", program->title.c_str(),
                             program->path.c_str());
                return 1;
            }
            if (round >= 0) {   // round -1 is the warm-up
                program->ms.push_back(launch.ms);
                program->rssKb.push_back(launch.rssKb);
            }
        }
    }

    const double floorMs = Median(floor.ms), subjectMs = Median(subject.ms);
    const double floorKb = Median(floor.rssKb), subjectKb = Median(subject.rssKb);
    const double textMs = Median(floorText.ms), textKb = Median(floorText.rssKb);
    std::printf("floor_minimal_window.startup_ms: %.4g\n", floorMs);
    std::printf("minimal_window_with_text.startup_ms: %.4g\n", textMs);
    std::printf("qzpp.startup_ms: %.4g\n", subjectMs);
    std::printf("ratio.startup_vs_floor: %.4g\n", subjectMs / floorMs);
    Verdict("ratio.startup_vs_window_with_text", subjectMs / textMs, 1.2);
    std::printf("floor_minimal_window.peak_rss_kb: %.0f\n", floorKb);
    std::printf("minimal_window_with_text.peak_rss_kb: %.0f\n", textKb);
    std::printf("qzpp.peak_rss_kb: %.0f\n", subjectKb);
    Verdict("ratio.peak_memory_vs_floor", subjectKb / floorKb, 1.3);
    std::printf("ratio.peak_memory_vs_window_with_text: %.4g\n", subjectKb / textKb);
    return 0;
}
