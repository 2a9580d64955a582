// A keystroke in the editor of a 30,000-character program, with and without
// the recovery copy kept: each key is a real key event followed by the
// paint it causes. Prints the median, the 99th percentile and the slowest
// keystroke of each, and what the copy's write costs when the typing stops.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "ProgramText.h"

#include "files/FileDialogs.h"
#include "host/RecordingHost.h"
#include "shell/editor/EditorText.h"
#include "shell/window/Form1.h"
#include "shell/window/RecoveryKeeper.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {
constexpr qsizetype ProgramSize = 30000;
constexpr int Keystrokes = 2000;


struct Window {
    RecordingHost host;
    BenchWindow::NoDialogs dialogs;
    BenchWindow::NoLauncher launcher;
    Form1 form{host, dialogs, launcher};
    std::vector<double> times;

    explicit Window(const QString& recoveryFolder)
    {
        if (!recoveryFolder.isEmpty())
            form.KeepRecoveryCopies(recoveryFolder);
        EditorText::SetWholeText(*form.Text1(), GenerateProgram(ProgramSize));
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            std::fprintf(stderr, "the window did not show\n");
        QTextCursor middle(form.Text1()->document()->findBlockByNumber(form.Text1()->blockCount() / 2));
        middle.movePosition(QTextCursor::EndOfBlock);
        form.Text1()->setTextCursor(middle);
        form.Text1()->setFocus();
    }

    // A letter, or the backspace that takes it again, and the paint after it.
    void Keystroke(int n)
    {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        if (n % 2 == 0)
            QTest::keyClick(form.Text1(), Qt::Key_A);
        else
            QTest::keyClick(form.Text1(), Qt::Key_Backspace);
        QCoreApplication::processEvents();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
};

void Report(const char* name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::string prefix = std::string("keystroke.") + name;
    Figure((prefix + ".median_ms").c_str(), times[times.size() / 2]);
    Figure((prefix + ".p99_ms").c_str(), times[times.size() * 99 / 100]);
    Figure((prefix + ".max_ms").c_str(), times.back());
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    Window plain{QString()};
    Window kept{folder.path()};
    for (int n = 0; n < 20; ++n) {  // warm-up
        plain.Keystroke(n);
        kept.Keystroke(n);
    }
    plain.times.clear();
    kept.times.clear();
    for (int n = 0; n < Keystrokes; ++n) {
        plain.Keystroke(n);
        kept.Keystroke(n);
    }
    std::printf("program_characters: %lld\nkeystrokes: %d\n", static_cast<long long>(ProgramSize), Keystrokes);
    Report("without_recovery", plain.times);
    Report("with_recovery", kept.times);
    const double worst = *std::max_element(kept.times.begin(), kept.times.end());
    std::printf("goal.keystroke_under_5ms: %s\n", worst < 5.0 ? "held" : "MISSED");

    // The copy written when the typing stops: one whole-text copy and one file.
    QTest::keyClick(kept.form.Text1(), Qt::Key_B);
    auto write = [&] { kept.form.Recovery()->KeepNow(); };
    Figure("recovery_write.ms", 1000 * SampleSeconds(write, 50));
    return EXIT_SUCCESS;
}
