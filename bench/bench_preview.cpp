// The live preview: from the end of a typing pause to the new picture on
// the screen, for each example and for generated programs of 100 KB and
// 1 MB; from a move of a dragged number to its picture; the longest
// stretch the window's thread is held while one types, preview on and
// off, up to 5 MB; the memory a preview adds.
//
//   bench_preview [--samples N] [--examples DIR]

#include "bench/BenchTiming.h"
#include "bench/BenchWindow.h"
#include "bench/ProcessMemory.h"
#include "bench/ProgramText.h"
#include "shell/editor/EditorText.h"
#include "shell/preview/LivePreview.h"
#include "shell/preview/NumberDrag.h"
#include "shell/preview/PreviewPane.h"
#include "shell/preview/PreviewRun.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTimer>
#include <cstring>
#include <string>

namespace {

// Takes its values by copy, so the sort leaves the caller's samples in the order they were
// measured. At least one value is needed: both callers leave early when they have none.
double Percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    // Adding 0.5 before the cut rounds to the nearest rank. With 20 samples and p 0.95 that is
    // 0.95 * 19 + 0.5 = 18.55, index 18, the second slowest; with 3 samples it is 2.4, index 2,
    // the slowest.
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

// Runs the event loop until the pane has painted a picture after `before`.
bool WaitForPaint(PreviewPane& pane, quint64 before, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    bool painted = false;
    QEventLoop loop;
    // Only a paint signalled while this loop runs is seen, so callers read PicturesShown before
    // they ask for a picture and pass it as `before`. A late repaint of an older picture has a
    // count that is not greater and does not end the wait.
    const auto connection = QObject::connect(&pane, &PreviewPane::PicturePainted, &loop, [&](quint64 count) {
        if (count > before) {
            painted = true;
            loop.quit();
        }
    });
    // With the loop as its context, a timer still pending when the picture came is dropped with
    // the loop and cannot fire into a dead object.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return painted;
}

// From the end of the pause (the preview's run asked for) to the picture
// painted; the floor is the same run alone on this thread.
void Latency(const std::string& name, const QString& program, BenchWindow& window, int samples, double goalMs)
{
    LivePreview& preview = window.form->Preview();
    PreviewPane& pane = *preview.Pane();
    window.form->Text1()->ReplaceText(program);
    QCoreApplication::processEvents();
    // Lets the preview of the new text finish before timing starts. The result is not needed; if
    // no further picture comes, this costs the full timeout.
    WaitForPaint(pane, pane.PicturesShown());
    std::vector<double> times, floors;
    for (int s = 0; s < samples; ++s) {
        // Read before RunNow, so that the picture of this very run counts as a later one.
        const quint64 before = pane.PicturesShown();
        QElapsedTimer clock;
        clock.start();
        preview.RunNow();
        // A run without a picture gives up the whole program without printing figures; main goes
        // on to the next one.
        if (!WaitForPaint(pane, before)) {
            std::printf("%s: no picture\n", name.c_str());
            return;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The floor is taken right after each sample, so both medians come from the same stretch
        // of time on the machine.
        clock.restart();
        KeepAlive(RunPreview(program, PreviewStart{}, 1).image.width());
        floors.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double p95 = Percentile(times, 0.95);
    std::printf("latency.%s.median_ms: %.2f\nlatency.%s.p95_ms: %.2f\nlatency.%s.run_alone_median_ms: %.2f\n",
                name.c_str(), Median(times), name.c_str(), p95, name.c_str(), Median(floors));
    std::printf("latency.%s.goal: p95 at most %.0f ms: %s\n", name.c_str(), goalMs, p95 <= goalMs ? "held" : "MISSED");
}

// A Ctrl-drag on the number at column of statement's line: from each move
// to its picture painted.
void DragLatency(const QString& program, const QString& statement, int column, BenchWindow& window, int samples)
{
    SourceEditor& editor = *window.form->Text1();
    PreviewPane& pane = *window.form->Preview().Pane();
    editor.ReplaceText(program);
    QCoreApplication::processEvents();
    WaitForPaint(pane, pane.PicturesShown());
    const int line = editor.document()->find(statement).blockNumber() + 1;
    QTextCursor place(editor.document()->findBlockByNumber(line - 1));
    place.setPosition(place.position() + column);
    editor.setTextCursor(place);
    editor.ensureCursorVisible();
    QCoreApplication::processEvents();
    const QRect at = editor.cursorRect(place);
    // The caret's rectangle is in the viewport's coordinates; two pixels to its right lies on the
    // character after the caret rather than on the edge between two.
    const QPointF start(at.left() + 2, at.center().y());
    QWidget* viewport = editor.viewport();
    QMouseEvent press(QEvent::MouseButtonPress, start, viewport->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::ControlModifier);
    // sendEvent returns after the press has been handled, so Dragging can be asked at once.
    QCoreApplication::sendEvent(viewport, &press);
    if (!window.form->Preview().Numbers()->Dragging()) {
        std::printf("drag: no number at line %d, column %d: %s\n", line, column,
                    qPrintable(editor.document()->findBlockByNumber(line - 1).text()));
        return;
    }
    std::vector<double> times;
    for (int s = 1; s <= samples; ++s) {
        const quint64 before = pane.PicturesShown();
        // Offsets are from the press, not from the last move: +1, -2, +3, -4 and so on, so no two
        // moves land on the same place.
        const QPointF to = start + QPointF((s % 2) ? s : -s, 0);
        QElapsedTimer clock;
        clock.start();
        QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(viewport, &move);
        // After a timeout the samples so far are still reported, and the release below is still
        // sent, so the press does not stay open in the window that the typing runs use next.
        if (!WaitForPaint(pane, before))
            break;
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    QMouseEvent release(QEvent::MouseButtonRelease, start, viewport->mapToGlobal(start), Qt::LeftButton, Qt::NoButton,
                        Qt::ControlModifier);
    QCoreApplication::sendEvent(viewport, &release);
    if (times.empty())
        return;
    const double p95 = Percentile(times, 0.95);
    std::printf("drag.median_ms: %.2f\ndrag.p95_ms: %.2f\ndrag.goal: p95 at most 50 ms: %s\n", Median(times), p95,
                p95 <= 50 ? "held" : "MISSED");
}

// Keys typed with pauses long enough for each to bring a preview (or a
// check): the longest gap between the turns of the event loop, which a
// timer of 1 ms measures, and the time from the last key to the end.
double LongestStretch(BenchWindow& window, int keys)
{
    SourceEditor& editor = *window.form->Text1();
    QTextCursor caret(editor.document()->findBlockByNumber(editor.blockCount() / 2));
    caret.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(caret);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // The first tick has no earlier one to be measured from, so the start of the loop is not
        // counted. If the thread is then held for 40 ms, the next tick comes late and the gap
        // shows those 40 ms.
        if (last > 0)
            longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    QEventLoop loop;
    int typed = 0;
    QTimer typing;
    // The 80 ms beyond the pause let it run out between two keys; a shorter interval would keep
    // putting the preview off.
    typing.setInterval(LivePreview::PauseMs + 80);
    QObject::connect(&typing, &QTimer::timeout, [&] {
        // Odd turns take back the x of the turn before, so an even number of keys, such as main's
        // 8, leaves the text as it was.
        const bool back = typed % 2;
        QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_X, Qt::NoModifier,
                        back ? QString() : QStringLiteral("x"));
        QCoreApplication::sendEvent(&editor, &press);
        if (++typed == keys) {
            typing.stop();
            // The ticks go on for 1.5 s after the last key, so the work it causes is measured too.
            QTimer::singleShot(1500, &loop, &QEventLoop::quit);
        }
    });
    typing.start();
    loop.exec();
    return double(longest) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin when it is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int samples = 20;
    QString examples = QStringLiteral(QZ_SOURCE_DIR "/examples");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--samples") == 0)
            samples = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--examples") == 0)
            examples = QString::fromLocal8Bit(argv[i + 1]);
    }

    BenchWindow window;
    window.form->show();
    QCoreApplication::processEvents();
    window.form->Preview().SetOn(true);

    QString house;
    for (const QString& name : QDir(examples).entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name)) {
        QFile file(QDir(examples).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Brings either kind of line end to CR LF: a lone LF gains a CR, and a CR LF, which the
        // first step turns into CR CR LF, is put right by the second.
        const QString program = QString::fromLatin1(file.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n"));
        if (name == QStringLiteral("house.qz"))
            house = program;
        Latency("example." + name.toStdString(), program, window, samples, 100);
    }
    Latency("generated.100KB", GenerateProgram(100 * 1024), window, samples, 100);
    // A third of the samples, as each run is long: 20 gives 6, and never fewer than 3.
    Latency("generated.1MB", GenerateProgram(1024 * 1024), window, std::max(3, samples / 3), 1000);
    // Without a readable house.qz the drag is left out. Column 13 is one past the 12 characters of
    // "DrawEllipse(", so in a line that starts with the statement the caret stands between the 6
    // and the 3.
    if (!house.isEmpty())
        DragLatency(house, QStringLiteral("DrawEllipse(6300"), 13, window, samples);

    for (const qsizetype size : {qsizetype(100) * 1024, qsizetype(1) << 20, qsizetype(5) << 20}) {
        const QString program = GenerateProgram(size);
        const std::string prefix = "typing." + std::to_string(size / 1024) + "KB";
        for (const bool on : {false, true}) {
            window.form->Preview().SetOn(on);
            window.form->Text1()->ReplaceText(program);
            QCoreApplication::processEvents();
            // The text is loaded and its events handled before the peak is reset and the resident
            // size read, so the figure is the growth during typing, not the size of the program
            // itself.
            ProcessMemory::ResetPeak();
            const long rssBefore = ProcessMemory::ResidentKb();
            const double longest = LongestStretch(window, 8);
            const long peakAdded = ProcessMemory::PeakKb() - rssBefore;
            std::printf("%s.preview_%s.longest_stretch_ms: %.2f\n%s.preview_%s.peak_added_kb: %ld\n", prefix.c_str(),
                        on ? "on" : "off", longest, prefix.c_str(), on ? "on" : "off", peakAdded);
            // The run with the preview off has no goal; it is there to compare with.
            if (on)
                std::printf("%s.goal: at most 50 ms with the preview on: %s\n", prefix.c_str(), longest <= 50 ? "held" : "MISSED");
        }
    }
    return 0;
}
