// The window with long programs (100 KB, 1 MB, 5 MB), each operation
// beside the same operation on a plain QPlainTextEdit of the editor's
// place, font and scroll bars, their samples alternating:
//
//   open       Open Project of the file over the sample, until painted;
//              the floor reads the same file and sets it as the plain text;
//              a second floor replaces the plain box's text as one edit
//              that Undo takes back, as Open does
//   reopen     the same over the same program with a mark on every line
//   highlight  a change of palette, so every line in view is marked again,
//              until painted; the floor repaints after the same change
//   keystroke  a letter or its backspace in the middle of the text, with
//              its paint, marks on every line
//   check      the longest the window's thread is held from the end of a
//              typing pause until the marks are placed; the floor is the
//              plain text box handing out its text
//   recovery   the recovery copy written after a typing pause, timed so;
//              its floor the plain box's text written through a QSaveFile
//   stop, save Stop Compile after a run (putting the document back, the
//              check due) and Save Project, each one call on the window's
//              thread, timed as its longest stretch between two turns of
//              the event loop (Save waits on one while its file is written
//              aside); their floors are the plain box's document swap and
//              its text written through a QSaveFile
//
// Goals: open and reopen at most 1.2 times their floors; keystroke, check,
// stop, save and the recovery copy each hold the window's thread at most
// 50 ms at 5 MB.
//
//   bench_bigeditor [--samples N] [--sizes 102400,1048576,5242880]

#include "bench/BenchTiming.h"
#include "bench/BenchWindow.h"
#include "bench/LoopTiming.h"
#include "host/widgets/QtHost.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/editor/SourceEditor.h"
#include "shell/window/RecoveryKeeper.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr double OpenGoal = 1.2;
constexpr double HoldGoalMs = 50.0;

class PathDialogs : public FileDialogs {
public:
    QString OpenDialog() override { return openPath + QChar(0); }
    QString SaveDialog() override { return savePath + QChar(0); }
    QString openPath, savePath;
};

// Boxes recorded; work awaited as the workbench's window awaits it.
class BenchHost : public RecordingHost {
public:
    void Await(const std::function<void()>& work) override { window.Await(work); }

private:
    QtHost window;
};

struct Window {
    BenchHost host;
    PathDialogs dialogs;
    BenchWindow::NoLauncher launcher;
    std::unique_ptr<Form1> form = std::make_unique<Form1>(host, dialogs, launcher);
    SourceEditor& editor() { return *form->Text1(); }
};

// The plain box the workbench's editor is measured against.
std::unique_ptr<QPlainTextEdit> PlainBox(const SourceEditor& like)
{
    auto box = std::make_unique<QPlainTextEdit>();
    box->setFont(like.font());
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->resize(like.size());
    box->show();
    return box;
}

// Alternating samples of two timed works, each after its own set-up.
std::pair<double, double> Pair(int samples, const std::function<void()>& setUpA, const std::function<void()>& a,
                               const std::function<void()>& setUpB, const std::function<void()>& b)
{
    std::vector<double> timesA, timesB;
    for (int s = 0; s <= samples; ++s) {
        setUpA();
        const double msA = Ms(a);
        setUpB();
        const double msB = Ms(b);
        if (s) {   // the first of each is the warm-up
            timesA.push_back(msA);
            timesB.push_back(msB);
        }
    }
    return {Median(timesA), Median(timesB)};
}

void Ratio(const std::string& name, double figure, double floor, double goal)
{
    Figure((name + ".ms").c_str(), figure);
    Figure((name + ".floor_ms").c_str(), floor);
    const double ratio = figure / floor;
    std::printf("ratio.%s_vs_plain: %.3f (goal at most %.1f: %s)\n", name.c_str(), ratio, goal,
                ratio <= goal ? "held" : "MISSED");
}

void Hold(const std::string& name, double ms, double floor, bool goal)
{
    Figure((name + ".max_hold_ms").c_str(), ms);
    Figure((name + ".floor_ms").c_str(), floor);
    std::printf("ratio.%s_vs_plain: %.3f\n", name.c_str(), ms / floor);
    if (goal)
        std::printf("%s.goal: at most %.0f ms: %s\n", name.c_str(), HoldGoalMs, ms <= HoldGoalMs ? "held" : "MISSED");
}

void CaretToMiddle(QPlainTextEdit& box)
{
    QTextCursor caret(box.document()->findBlockByNumber(box.blockCount() / 2));
    caret.movePosition(QTextCursor::EndOfBlock);
    box.setTextCursor(caret);
    box.centerCursor();
    Paint();
}

void WaitForMarks(ProblemMarks& marks)
{
    while (marks.CheckRunning() || marks.CheckPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// The longest single stretch of the window's thread from a pause's end to
// the marks: the copy handed to the worker, then each turn of the loop.
double CheckHold(ProblemMarks& marks)
{
    double longest = Ms([&] { marks.CheckInBackground(); });
    while (marks.CheckRunning())
        longest = std::max(longest, Ms([] { QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5); }));
    return longest;
}

void Measure(qsizetype characters, int samples, const QString& folder)
{
    const std::string size = std::to_string(characters >= 1 << 20 ? characters >> 20 : characters >> 10)
                             + (characters >= 1 << 20 ? "MB" : "KB");
    const QString program = NoisyProgram(characters);
    const QString path = folder + QStringLiteral("/big.qz");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(program.toLatin1()) != program.size())
            qFatal("cannot write %s", qPrintable(path));
    }
    Window window;
    window.dialogs.openPath = path;
    window.dialogs.savePath = folder + QStringLiteral("/saved.qz");
    window.form->KeepRecoveryCopies(folder + QStringLiteral("/recovery"));
    window.form->show();
    Paint();
    SourceEditor& editor = window.editor();
    ProblemMarks& marks = *editor.Marks();
    auto plain = PlainBox(editor);
    const QString sample = EditorText::WholeText(editor);

    const auto open = [&] { window.form->Click(MenuItem::mnuOpen); Paint(); };
    const auto plainOpen = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        plain->setPlainText(QString::fromLatin1(file.readAll()));
        Paint();
    };
    const auto [openMs, openFloor] = Pair(samples,
        [&] { EditorText::SetWholeText(editor, sample); marks.CheckNow(); Paint(); }, open,
        [&] { plain->setPlainText(sample); Paint(); }, plainOpen);
    Ratio("open." + size, openMs, openFloor, OpenGoal);
    // The same plain box replacing its text as one edit that Undo takes
    // back, as Open does: what Qt's own undo record costs.
    const auto plainUndoable = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        QTextCursor cursor(plain->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(QString::fromLatin1(file.readAll()));
        Paint();
    };
    const auto [openAgain, undoableFloor] = Pair(samples,
        [&] { EditorText::SetWholeText(editor, sample); marks.CheckNow(); Paint(); }, open,
        [&] { plain->setPlainText(sample); Paint(); }, plainUndoable);
    Figure(("open." + size + ".undoable_floor_ms").c_str(), undoableFloor);
    std::printf("ratio.open.%s_vs_plain_undoable: %.3f\n", size.c_str(), openAgain / undoableFloor);

    qsizetype marked = 0;
    const auto [reopenMs, reopenFloor] = Pair(samples,
        [&] { open(); marks.CheckNow(); marked = marks.Marks().size(); Paint(); }, open,
        [&] { plainOpen(); }, plainOpen);
    Figure(("reopen." + size + ".marks").c_str(), double(marked));
    Ratio("reopen." + size, reopenMs, reopenFloor, OpenGoal);

    // Marks on every line from here on.
    open();
    marks.CheckNow();
    Paint();
    const QPalette light = editor.palette();
    QPalette dark = light;
    dark.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::Text, QColor(0xD4, 0xD4, 0xD4));
    bool darkNow = false;
    const auto [highlightMs, highlightFloor] = Pair(samples, [] {},
        [&] { editor.setPalette(darkNow ? light : dark); darkNow = !darkNow; Paint(); }, [] {},
        [&] { plain->setPalette(darkNow ? dark : light); Paint(); });
    editor.setPalette(light);
    Hold("highlight." + size, highlightMs, highlightFloor, false);

    CaretToMiddle(editor);
    CaretToMiddle(*plain);
    bool typed = false;
    std::vector<double> keys, plainKeys;
    for (int k = 0; k < 40; ++k) {
        keys.push_back(Ms([&] { Key(editor, typed ? Qt::Key_Backspace : Qt::Key_X, typed ? QString() : QStringLiteral("x")); }));
        plainKeys.push_back(Ms([&] { Key(*plain, typed ? Qt::Key_Backspace : Qt::Key_X, typed ? QString() : QStringLiteral("x")); }));
        typed = !typed;
    }
    Hold("keystroke." + size, *std::max_element(keys.begin(), keys.end()),
         *std::max_element(plainKeys.begin(), plainKeys.end()), true);
    WaitForMarks(marks);

    std::vector<double> holds, copies;
    for (int s = 0; s < samples; ++s) {
        holds.push_back(CheckHold(marks));
        copies.push_back(Ms([&] { KeepAlive(plain->toPlainText().size()); }));
    }
    Hold("check." + size, *std::max_element(holds.begin(), holds.end()), Median(copies), true);
    Figure(("check." + size + ".marks").c_str(), double(marks.Marks().size()));

    std::vector<double> stops, swaps;
    QTextDocument other;
    other.setDocumentLayout(new QPlainTextDocumentLayout(&other));
    for (int s = 0; s < samples; ++s) {
        // What is timed is Stop, with a check due, as after any edit before
        // Compile; the run itself is the program's own time.
        window.form->Click(MenuItem::mnuComp);
        marks.CheckInBackground();
        Paint();
        stops.push_back(Ms([&] { window.form->Click(MenuItem::mnuStopComp); Paint(); }));
        WaitForMarks(marks);
        QTextDocument* own = plain->document();
        own->setParent(plain.get());
        plain->setDocument(&other);
        Paint();
        swaps.push_back(Ms([&] { plain->setDocument(own); Paint(); }));
    }
    Hold("stop." + size, *std::max_element(stops.begin(), stops.end()), Median(swaps), true);

    std::vector<double> saves, wholeSaves, plainSaves;
    for (int s = 0; s < samples; ++s) {
        QFile::remove(window.dialogs.savePath);
        double stretch = 0;
        wholeSaves.push_back(Ms([&] { stretch = LongestStretch([&] { window.form->Click(MenuItem::mnuSave); }); }));
        saves.push_back(stretch);
        plainSaves.push_back(Ms([&] {
            QSaveFile file(window.dialogs.savePath + QStringLiteral(".plain"));
            file.open(QIODevice::WriteOnly);
            file.write(plain->toPlainText().toLatin1());
            file.commit();
        }));
    }
    if (QFile(window.dialogs.savePath).size() != program.size())
        std::printf("save.%s.check: the saved file is %lld bytes\n", size.c_str(), QFile(window.dialogs.savePath).size());
    Figure(("save." + size + ".whole_ms").c_str(),
           *std::max_element(wholeSaves.begin(), wholeSaves.end()));
    Hold("save." + size, *std::max_element(saves.begin(), saves.end()), Median(plainSaves), true);

    // The recovery copy a typing pause brings, written as the window writes it.
    RecoveryKeeper keeper(folder + QStringLiteral("/recovery"), window.editor(),
                          [&window] { return EditorText::WholeText(window.editor().OwnDocument()); }, QString(),
                          window.host, nullptr);
    std::vector<double> recoveries, plainCopies;
    for (int s = 0; s < samples; ++s) {
        recoveries.push_back(LongestStretch([&] { keeper.KeepNow(); }));
        plainCopies.push_back(Ms([&] {
            QSaveFile file(folder + QStringLiteral("/copy.plain"));
            file.open(QIODevice::WriteOnly);
            file.write(plain->toPlainText().toUtf8());
            file.commit();
        }));
    }
    Hold("recovery." + size, *std::max_element(recoveries.begin(), recoveries.end()), Median(plainCopies), true);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int samples = 5;
    QList<qsizetype> sizes{100 << 10, 1 << 20, 5 << 20};
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--samples") == 0)
            samples = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--sizes") == 0) {
            sizes.clear();
            for (const QString& size : QString::fromLatin1(argv[i + 1]).split(u','))
                sizes.append(size.toLongLong());
        }
    }
    QTemporaryDir folder;
    for (const qsizetype size : sizes)
        Measure(size, samples, folder.path());
    return 0;
}
