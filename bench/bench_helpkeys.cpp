// The help keys in the window's editor holding a 30,000-character program:
// the first F1, which builds the help window from Help.txt, later F1s at
// different words, and F3 (Find Again) through the whole text. Each is a
// real key event followed by the paint it causes.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "ProgramText.h"

#include "files/FileDialogs.h"
#include "host/RecordingHost.h"
#include "shell/editor/EditorText.h"
#include "shell/window/Form1.h"
#include "shell/help/HelpWindow.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>

#include <chrono>
#include <cstdlib>

namespace {
constexpr qsizetype ProgramSize = 30000;
constexpr int Presses = 200;


// Gives the milliseconds from sending the key until the pending events are handled. processEvents
// stands inside the timed stretch because a repaint is normally only queued by the key; without it
// the paint would go unmeasured.
double PressMs(QWidget* target, Qt::Key key)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    QTest::keyClick(target, key);
    QCoreApplication::processEvents();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty; with 200 times
// the median is element 100, the upper of the two middle ones.
void Report(const char* name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::string prefix = std::string(name);
    Figure((prefix + ".median_ms").c_str(), times[times.size() / 2]);
    Figure((prefix + ".max_ms").c_str(), times.back());
}
}

int main(int argc, char** argv)
{
    // The platform must be set before QApplication is constructed, which reads it. A value already
    // in the environment wins, so the benchmark can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The host, dialogs and launcher are declared before the form, so they are destroyed after it.
    RecordingHost host;
    BenchWindow::NoDialogs dialogs;
    BenchWindow::NoLauncher launcher;
    Form1 form(host, dialogs, launcher);
    EditorText::SetWholeText(*form.Text1(), GenerateProgram(ProgramSize));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        std::fprintf(stderr, "the window did not show\n");
    form.activateWindow();
    form.Text1()->setFocus();

    Figure("f1.first_ms", PressMs(form.Text1(), Qt::Key_F1));
    // Without this check the later figures would time presses that open no help.
    if (!form.HelpWindowShown()) {
        std::fprintf(stderr, "no help window: is Help.txt beside the benchmark?\n");
        return EXIT_FAILURE;
    }
    std::vector<double> f1;
    const int blocks = form.Text1()->blockCount();
    for (int n = 0; n < Presses; ++n) {
        QTextCursor caret(form.Text1()->document()->findBlockByNumber((n * 37) % blocks));
        caret.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 2);
        form.Text1()->setTextCursor(caret);
        // The help window may have become the active one, so the form is activated again before
        // each press, outside the timed stretch.
        form.activateWindow();
        f1.push_back(PressMs(form.Text1(), Qt::Key_F1));
    }
    form.activateWindow();
    // The search text is queued before the Find command is clicked, and that search is the one the
    // F3 presses repeat.
    host.QueueText(QStringLiteral(");"));
    form.Click(MenuItem::mnuFindTxt);
    std::vector<double> f3;
    for (int n = 0; n < Presses; ++n)
        f3.push_back(PressMs(form.Text1(), Qt::Key_F3));
    std::printf("program_characters: %lld\npresses: %d\n", static_cast<long long>(ProgramSize), Presses);
    Report("f1.later", f1);
    Report("f3", f3);
    return EXIT_SUCCESS;
}
