// A zoom change over a large drawing: how long the window's thread goes
// between two turns of its event loop while the window grows and shrinks
// (100, 200, 300, back to 100 %) with the paints that follow (goal: at
// most 50 ms), and how soon the canvas shows the crisp picture at each
// size; beside it the same zoom changes over an empty canvas, the floor
// of the window's own relayout.
//
//   bench_zoomdraw [--sizes 10000,100000,1000000]
//
// Each drawing is a program of points, lines, circles and texts in turn
// at places from a fixed pseudo-random sequence, the colour changing
// every 1,000 shapes, run on the window's canvas.

#include "BenchWindow.h"

#include "engine/RunSession.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "statements/ImageCanvas.h"
#include "tests/support/OffscreenScreens.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

namespace {
constexpr double GoalMs = 50;
constexpr std::array<int, 3> Steps{200, 300, 100};
const char* const ColourNames[] = {"clRed", "clBlue", "clGreen", "clBlack", "clMagenta"};

QString Mixed(int operations)
{
    QString text = QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\n");
    std::uint32_t state = 12345;
    auto next = [&](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    for (int i = 0; i < operations; ++i) {
        if (i % 1000 == 0)
            text += QStringLiteral("TextColour=%1;\r\n").arg(QLatin1String(ColourNames[i / 1000 % 5]));
        const int x = next(7470), y = next(3915);
        switch (i % 4) {
        case 0: text += QStringLiteral("Plot(%1,%2);\r\n").arg(x).arg(y); break;
        // From where the last line ended, in the canvas's pixels.
        case 1: text += QStringLiteral("DrawLine(%1,%2);\r\n").arg(x / 15).arg(y / 15); break;
        case 2: text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(x).arg(y).arg(15 * (1 + next(60))); break;
        default:
            text += QStringLiteral("CurrentX=%1;\r\nCurrentY=%2;\r\nTextOut(text %3);\r\n").arg(x).arg(y).arg(i);
            break;
        }
    }
    return text + QStringLiteral("END.\r\n");
}

struct Change {
    double longestMs = 0;  // the longest stretch between two turns
    double crispMs = 0;    // from the change to the crisp picture, painted
};

// Zooms to percent and turns the event loop until the canvas has painted
// its crisp picture at that size, and a few turns beyond.
Change ZoomTo(Form1& form, int percent)
{
    CanvasView& view = *form.PCode();
    Change change;
    // A loop of its own: the application's quit would close the window.
    QEventLoop loop;
    QElapsedTimer sinceTurn, sinceChange;
    QTimer turns;
    turns.setInterval(1);
    int idleTurns = 0;
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (sinceTurn.isValid())
            change.longestMs = std::max(change.longestMs, sinceTurn.nsecsElapsed() / 1e6);
        sinceTurn.restart();
        if (!view.Settled() || !view.updatesEnabled()) {
            idleTurns = 0;
            return;
        }
        if (idleTurns == 0)
            change.crispMs = sinceChange.nsecsElapsed() / 1e6;
        if (++idleTurns == 20)
            loop.quit();
    });
    QTimer::singleShot(0, [&] {
        turns.start();
        sinceTurn.start();
        sinceChange.start();
        form.SetZoom(percent);
    });
    loop.exec();
    turns.stop();
    return change;
}

void Measure(Form1& form, const char* name)
{
    double worst = 0;
    for (const int percent : Steps) {
        const Change change = ZoomTo(form, percent);
        if (form.ZoomPercent() != percent)
            std::printf("%s.to_%d: the screen holds only %d %%\n", name, percent, form.ZoomPercent());
        std::printf("%s.to_%d.longest_stretch_ms: %.3g\n", name, percent, change.longestMs);
        std::printf("%s.to_%d.crisp_after_ms: %.4g\n", name, percent, change.crispMs);
        worst = std::max(worst, change.longestMs);
    }
    std::printf("%s.longest_stretch_ms: %.3g (goal at most %.0f: %s)\n", name, worst, GoalMs,
                worst <= GoalMs ? "held" : "MISSED");
}
}

int main(int argc, char** argv)
{
    // A screen that holds the window at every size.
    QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()
        && !UseOffscreenScreens(folder, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080}]})"))
        return 2;
    QApplication app(argc, argv);
    QList<int> sizes{10'000, 100'000, 1'000'000};
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i)
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& size : args[i + 1].split(u','))
                sizes.append(size.toInt());
        }

    BenchWindow window;
    Form1& form = *window.form;
    form.show();
    // The canvas in the editor's place, empty: the floor.
    EditorText::SetWholeText(*form.Text1(), QStringLiteral("#BEGIN\r\nEND.\r\n"));
    form.Click(MenuItem::mnuComp);
    ZoomTo(form, 100);
    Measure(form, "floor_empty");
    form.SetZoom(100);

    for (const int size : sizes) {
        // Run straight on the window's canvas, as a run of the window draws
        // it, without the run's pauses for the window.
        const QString program = Mixed(size);
        QElapsedTimer run;
        run.start();
        form.Session().Run(program);
        const DrawingRecord& record = form.Canvas().Record();
        const QByteArray name = "ops_" + QByteArray::number(size);
        std::printf("%s.record_operations: %zu (whole: %d)\n", name.constData(), record.Size(), int(record.Whole()));
        std::printf("%s.run_seconds: %.3g\n", name.constData(), run.nsecsElapsed() / 1e9);
        form.PCode()->update();
        ZoomTo(form, 100);
        Measure(form, name.constData());
        form.SetZoom(100);
        ZoomTo(form, 100);
    }
    return 0;
}
