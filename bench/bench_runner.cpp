// qzpp-run as a user runs it, on generated sources written to a scratch
// folder: its time, and its peak resident memory (from wait4) over the
// source's size in bytes, beside the peak of a run of a two-line source
// (the fixed amount: the toolkit, the fonts, the canvas).
//
//   bench_runner [--errors 10,100] [--sparse 100,1024]
//
// errors: "#BEGIN" and then one-line errors, "ShowMessage;" lines that each
// report a box and go on: one JSON line a box, written to /dev/null
// through a pipe the benchmark reads. sparse: lines of a thousand
// characters without statements, a point every thousand lines, a beep at
// the end; a 1024 MB source shows that a source of a GiB runs whole (its
// beep is there), in time linear in its size.

#include "bench/BenchTiming.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr qint64 Mega = 1024 * 1024;

struct Outcome {
    int exitCode = -1;
    qint64 lines = 0;
    double seconds = 0;
    long peakKb = 0;
};

// Runs the runner on path, reading its output through a pipe.
Outcome RunRunner(const std::string& runner, const std::string& path)
{
    Outcome outcome;
    int fds[2];
    if (pipe(fds) != 0)
        return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string noDelay = "--no-delay";
    std::string file = path;
    std::string program = runner;
    char* argv[] = {program.data(), noDelay.data(), file.data(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, runner.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return outcome;
    }
    static char buffer[1 << 16];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        for (ssize_t i = 0; i < n; ++i)
            outcome.lines += buffer[i] == '\n';
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.peakKb = usage.ru_maxrss;
    return outcome;
}

QByteArray ErrorsProgram(qint64 bytes)
{
    const QByteArray line("ShowMessage;\r\n");
    QByteArray text("#BEGIN\r\n");
    text.reserve(bytes);
    while (text.size() + line.size() <= bytes)
        text += line;
    return text;
}

// Written a line at a time: a GiB is never held by the benchmark.
bool WriteSparse(const QString& path, qint64 bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray filler = QByteArray(1022, 'x') + "\r\n";
    qint64 written = file.write("#BEGIN\r\n");
    for (qint64 line = 1; written + filler.size() <= bytes; ++line) {
        const QByteArray next = line % 1000 == 0 ? "Plot(" + QByteArray::number(line / 1000 % 7000) + ",15);\r\n" : filler;
        if (file.write(next) != next.size())
            return false;
        written += next.size();
    }
    // The last line beeps: a run that lost any of the text would not.
    return file.write("Beep;\r\n") == 7 && file.flush();
}

bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QList<qint64> Sizes(const QStringList& args, const QString& option, QList<qint64> sizes)
{
    const qsizetype at = args.indexOf(option);
    if (at < 0 || at + 1 >= args.size())
        return sizes;
    sizes.clear();
    for (const QString& part : args[at + 1].split(u',', Qt::SkipEmptyParts))
        sizes.append(part.toLongLong());
    return sizes;
}

void Report(const std::string& label, qint64 bytes, const Outcome& outcome, long fixedKb)
{
    const double sourceKb = double(bytes) / 1024.0;
    Figure((label + ".exit").c_str(), outcome.exitCode);
    Figure((label + ".lines_out").c_str(), double(outcome.lines));
    Figure((label + ".seconds").c_str(), outcome.seconds);
    Figure((label + ".MB_per_s").c_str(), double(bytes) / Mega / outcome.seconds);
    Figure((label + ".peak_kb").c_str(), double(outcome.peakKb));
    Figure((label + ".peak_over_source").c_str(), double(outcome.peakKb) / sourceKb);
    const double beyondFixed = double(outcome.peakKb - fixedKb) / sourceKb;
    std::printf("%s.peak_less_fixed_over_source: %.4g (goal at most 3: %s)\n", label.c_str(), beyondFixed,
                beyondFixed <= 3 ? "held" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const std::string runner = QZ_BINARY_DIR "/qzpp-run";
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const QString path = scratch.filePath(QStringLiteral("source.qz"));

    if (!WriteBytes(path, "#BEGIN\r\nBeep;\r\n"))
        return 1;
    const Outcome tiny = RunRunner(runner, path.toStdString());
    Figure("runner.fixed_peak_kb", double(tiny.peakKb));

    for (const qint64 mb : Sizes(args, QStringLiteral("--errors"), {10, 100})) {
        if (!WriteBytes(path, ErrorsProgram(mb * Mega)))
            return 1;
        Report("runner.errors." + std::to_string(mb) + "MB", mb * Mega, RunRunner(runner, path.toStdString()), tiny.peakKb);
    }
    QList<double> perMb;
    const QList<qint64> sparse = Sizes(args, QStringLiteral("--sparse"), {100, 1024});
    for (const qint64 mb : sparse) {
        if (!WriteSparse(path, mb * Mega))
            return 1;
        const Outcome outcome = RunRunner(runner, path.toStdString());
        Report("runner.sparse." + std::to_string(mb) + "MB", mb * Mega, outcome, tiny.peakKb);
        perMb.append(outcome.seconds / double(mb));
    }
    if (perMb.size() == 2) {
        const double ratio = perMb[1] / perMb[0];
        std::printf("linearity.runner.sparse_%lldMB_vs_%lldMB: %.4g (goal at most 1.2: %s)\n",
                    qlonglong(sparse[1]), qlonglong(sparse[0]), ratio, ratio <= 1.2 ? "held" : "MISSED");
    }
    return 0;
}
