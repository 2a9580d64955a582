// Save Drawing As in the window after a large run, as the canvas's menu
// carries it out (drawn on a worker from a copy of the record, the window
// waiting on an event loop), against the same drawing saved by the export
// called straight on the window's thread, as it was before the worker.
//
//   bench_saveas [--sizes 100000,1000000] [--scales 1,4]
//
// For each size a program of that many operations, circles and texts in
// turn (the colour changing every 1,000), is compiled in the window
// (offscreen unless QT_QPA_PLATFORM says otherwise); once the run's owners
// are made, the drawing is saved as PNG at each scale both ways, and each
// save is timed as the longest stretch the window's thread goes between two
// turns of its event loop (goal: at most 50 ms for the worker's), and whole.
// The two files are compared byte for byte.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "LoopTiming.h"

#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/editor/EditorText.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace {
constexpr double StretchGoalMs = 50;

class ScriptedDrawingDialog : public DrawingDialog {
public:
    QString SaveDrawingDialog(const QString&) override { return path; }
    int ChosenScale() const override { return scale; }
    QString path;
    int scale = 1;
};

// Circles of 15 to 900 twips' radius and short texts in turn.
QString Program(int operations)
{
    static const char* colours[] = {"clRed", "clBlue", "clGreen", "clBlack", "clMagenta"};
    QString text = QStringLiteral("#BEGIN\r\nBkColour=clWhite;\r\n");
    std::uint32_t state = 4711;
    auto next = [&](int bound) {
        state = state * 1664525u + 1013904223u;
        return int((state >> 8) % std::uint32_t(bound));
    };
    for (int i = 0; i < operations; ++i) {
        if (i % 1000 == 0)
            text += QStringLiteral("TextColour=%1;\r\n").arg(QLatin1String(colours[i / 1000 % 5]));
        const int x = next(7470), y = next(3915);
        if (i % 2 == 0)
            text += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(x).arg(y).arg(15 * (1 + next(60)));
        else
            text += QStringLiteral("CurrentX=%1;CurrentY=%2;TextOut(text %3);\r\n").arg(x).arg(y).arg(i);
    }
    return text;
}

void Wait(const std::function<bool()>& until, double seconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!until() && clock.elapsed() < seconds * 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QList<int> sizes = {100000, 1000000};
    QList<int> scales = {1, 4};
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        QList<int>* list = args[i] == QLatin1String("--sizes") ? &sizes
                           : args[i] == QLatin1String("--scales") ? &scales : nullptr;
        if (!list)
            continue;
        list->clear();
        for (const QString& s : args[i + 1].split(u','))
            list->append(s.toInt());
    }
    QTemporaryDir folder;
    RecordingHost host;
    BenchWindow::NoDialogs dialogs;
    BenchWindow::NoLauncher launcher;
    ScriptedDrawingDialog drawingDialog;
    Form1 form(host, dialogs, launcher, &drawingDialog);
    form.show();
    CanvasView& view = *form.PCode();
    QAction* save = view.findChild<QAction*>(QStringLiteral("SaveDrawing"));
    if (!save) {
        std::fprintf(stderr, "the canvas has no Save Drawing As\n");
        return 1;
    }
    bool allHeld = true;
    for (const int size : sizes) {
        EditorText::SetWholeText(*form.Text1(), Program(size));
        Wait([] { return false; }, 0.5 + size / 40000.0);
        form.Click(MenuItem::mnuComp);
        Wait([&] { return view.LinesKnown(); }, 300);
        const std::string n = std::to_string(size);
        std::printf("run.%s.operations: %zu (whole: %d)\n", n.c_str(), form.Canvas().Record().Size(),
                    int(form.Canvas().Record().Whole()));
        for (const int scale : scales) {
            const std::string at = n + "." + std::to_string(scale) + "x";
            const QString worker = folder.filePath(QStringLiteral("worker-%1-%2.png").arg(size).arg(scale));
            const QString direct = folder.filePath(QStringLiteral("direct-%1-%2.png").arg(size).arg(scale));
            drawingDialog.scale = scale;
            drawingDialog.path = worker;
            const qsizetype boxes = host.Messages().size();
            const Stretch onWorker = Timed([&] { save->trigger(); });
            drawingDialog.path = direct;
            const Stretch onThread = Timed([&] {
                DrawingExport::SaveAs(form.Canvas(), drawingDialog, host, direct);
            });
            const QByteArray workerBytes = Bytes(worker), directBytes = Bytes(direct);
            const bool held = onWorker.longestMs <= StretchGoalMs;
            allHeld = allHeld && held;
            std::printf("saveas.%s.worker_longest_stretch_ms: %.1f (goal at most %g: %s)\n", at.c_str(),
                        onWorker.longestMs, StretchGoalMs, held ? "held" : "MISSED");
            std::printf("saveas.%s.thread_longest_stretch_ms: %.1f\n", at.c_str(), onThread.longestMs);
            std::printf("saveas.%s.worker_seconds: %.2f\n", at.c_str(), onWorker.wholeSeconds);
            std::printf("saveas.%s.thread_seconds: %.2f\n", at.c_str(), onThread.wholeSeconds);
            std::printf("saveas.%s.bytes: %lld\n", at.c_str(), static_cast<long long>(workerBytes.size()));
            std::printf("check.%s.same_bytes: %d\n", at.c_str(),
                        int(!workerBytes.isEmpty() && workerBytes == directBytes));
            std::printf("check.%s.boxes: %lld\n", at.c_str(), static_cast<long long>(host.Messages().size() - boxes));
            std::fflush(stdout);
            QFile::remove(worker);
            QFile::remove(direct);
        }
        form.Click(MenuItem::mnuStopComp);
        Wait([] { return false; }, 0.2);
    }
    return allHeld ? 0 : 1;
}
