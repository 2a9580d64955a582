// A long run in the window: how long the window's thread goes between two
// turns of its event loop while the program draws (goal: at most 50 ms),
// how soon Esc ends the run (goal: within 100 ms), and what the run costs
// in the window, with its history and its turns, against the same program
// on a bare canvas.
//
//   bench_runwindow [--circles N]

#include "BenchTiming.h"
#include "BenchWindow.h"

#include "engine/RunSession.h"
#include "shell/editor/EditorText.h"
#include "shell/run/RunConductor.h"
#include "statements/ImageCanvas.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <cstdio>

namespace {
QString Circles(int count)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\nTextOut(step %4);\r\n")
                    .arg(300 + i % 7000).arg(300 + i % 3500).arg(100 + i % 900).arg(i);
    return text;
}

double BareRunSeconds(const QString& program)
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    QElapsedTimer clock;
    clock.start();
    session.Run(program);
    return clock.nsecsElapsed() / 1e9;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    int circles = 20000;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--circles"))
            circles = args[i + 1].toInt();
    const QString program = Circles(circles);

    BenchWindow window;
    Form1& form = *window.form;
    form.show();

    // The longest gap between two turns of the window's event loop.
    QElapsedTimer sinceTurn;
    double longestGap = 0;
    QTimer turns;
    turns.setInterval(1);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (sinceTurn.isValid())
            longestGap = std::max(longestGap, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
    });

    EditorText::SetWholeText(*form.Text1(), program);
    QElapsedTimer run;
    QTimer::singleShot(0, [&] {
        turns.start();
        run.start();
        form.Click(MenuItem::mnuComp);
        turns.stop();
        QCoreApplication::quit();
    });
    app.exec();
    const double windowSeconds = run.nsecsElapsed() / 1e9;
    form.Click(MenuItem::mnuStopComp);
    const double bareSeconds = BareRunSeconds(program);

    // Esc half a second into a second run of the same program.
    EditorText::SetWholeText(*form.Text1(), program);
    QElapsedTimer sinceKey;
    QTimer::singleShot(500, [&] {
        sinceKey.start();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &form, &press);
    });
    QTimer::singleShot(0, [&] {
        form.Click(MenuItem::mnuComp);
        QCoreApplication::quit();
    });
    app.exec();
    const double stopMs = sinceKey.isValid() ? sinceKey.nsecsElapsed() / 1e6 : -1;

    std::printf("run.circles_and_texts: %d\n", circles);
    std::printf("run.window_seconds: %.4g\n", windowSeconds);
    std::printf("run.bare_canvas_seconds: %.4g\n", bareSeconds);
    std::printf("ratio.window_vs_bare: %.3g\n", windowSeconds / bareSeconds);
    std::printf("run.longest_gap_between_turns_ms: %.3g (goal at most 50: %s)\n", longestGap,
                longestGap <= 50 ? "held" : "MISSED");
    std::printf("stop.esc_to_run_end_ms: %.3g (goal at most 100: %s)\n", stopMs,
                stopMs >= 0 && stopMs <= 100 && form.Session().Stopped() ? "held" : "MISSED");
    return 0;
}
