// The checker as the editor uses it: a check of a 32,765-character program
// alone, and with its marks placed in the window's editor; beside them the
// floor, the same program run alone on a canvas that draws nothing.
//
//   bench_check [--samples N]

#include "bench/BenchTiming.h"
#include "bench/BenchWindow.h"
#include "bench/NullCanvas.h"
#include "bench/ProgramText.h"
#include "bench/QuietHost.h"
#include "checker/ProgramChecker.h"
#include "engine/RunSession.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"

#include <QApplication>
#include <cstring>
#include <string>

namespace {

constexpr qsizetype Characters = 32765;
constexpr double GoalMs = 10.0;

void Measure(const char* name, const QString& program, BenchWindow& window, int samples)
{
    SourceEditor& editor = *window.form->Text1();
    EditorText::SetWholeText(editor, program);
    const auto [runSeconds, checkSeconds] = MedianSecondsOfPair(
        [&] {
            NullCanvas canvas;
            QuietHost host;
            RunSession session(canvas, host);
            session.Run(program);
            KeepAlive(canvas.Calls());
        },
        [&] { KeepAlive(CheckProgram(program).size()); }, samples);
    const auto [marksSeconds, again] = MedianSecondsOfPair(
        [&] {
            editor.Marks()->CheckNow();
            QCoreApplication::processEvents();   // the underlines and the gutter painted
        },
        [&] { KeepAlive(CheckProgram(program).size()); }, samples);
    (void)again;
    const std::string prefix = std::string("check.") + name;
    Figure((prefix + ".findings").c_str(), double(CheckProgram(program).size()));
    Figure((prefix + ".floor_run_ms").c_str(), runSeconds * 1e3);
    Figure((prefix + ".check_ms").c_str(), checkSeconds * 1e3);
    Figure((prefix + ".check_and_marks_ms").c_str(), marksSeconds * 1e3);
    std::printf("%s.goal: under %.0f ms: %s\n", prefix.c_str(), GoalMs, marksSeconds * 1e3 < GoalMs ? "held" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int samples = 15;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--samples") == 0)
            samples = std::max(1, std::atoi(argv[i + 1]));

    BenchWindow window;
    window.form->show();
    QCoreApplication::processEvents();
    Measure("generated", GenerateProgram(Characters), window, samples);
    Measure("noisy", NoisyProgram(Characters), window, samples);
    return 0;
}
