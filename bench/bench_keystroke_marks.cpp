// A keystroke in the window's editor holding a 30,000-character program:
// the key's press and release, and the paint it causes, as the event loop
// handles them. A character is typed and taken back in turn, so the text
// keeps its size. The problem marks are placed first, so the keystroke
// meets them all (bench_keystroke types where the typing never pauses long
// enough for a check).
//
//   bench_keystroke_marks [--samples N]

#include "bench/BenchTiming.h"
#include "bench/BenchWindow.h"
#include "bench/LoopTiming.h"
#include "bench/ProgramText.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <cstring>
#include <string>

namespace {

constexpr qsizetype Characters = 30000;
constexpr double GoalMs = 5.0;

void Measure(const char* name, const QString& program, BenchWindow& window, int samples)
{
    SourceEditor& editor = *window.form->Text1();
    EditorText::SetWholeText(editor, program);
    QTextCursor caret(editor.document()->findBlockByNumber(editor.blockCount() / 2));
    caret.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(caret);
    editor.centerCursor();
    long long marks = 0;
    editor.Marks()->CheckNow();
    marks = editor.Marks()->Marks().size();
    QCoreApplication::processEvents();
    bool typed = false;
    auto keystroke = [&] {
        if (typed)
            Key(editor, Qt::Key_Backspace, QString());
        else
            Key(editor, Qt::Key_X, QStringLiteral("x"));
        typed = !typed;
    };
    std::vector<double> times;
    for (int s = 0; s < samples; ++s)
        times.push_back(SampleSeconds(keystroke, 20));
    const double ms = Median(times) * 1e3;
    const std::string prefix = std::string("keystroke_marks.") + name;
    Figure((prefix + ".marks").c_str(), double(marks));
    Figure((prefix + ".ms").c_str(), ms);
    std::printf("%s.goal: under %.0f ms: %s\n", prefix.c_str(), GoalMs, ms < GoalMs ? "held" : "MISSED");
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
