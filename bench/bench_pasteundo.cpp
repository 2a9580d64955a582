// A big paste taken back in the window: what its marks cost afterwards.
//
//   bench_pasteundo [--sizes 1048576,4194304] [--base 1048576] [--keys 40]
//
// The window (offscreen unless QT_QPA_PLATFORM says otherwise) holds a
// program of `base` characters (1 MB) with a note on every line, its marks
// placed.
// A program of the given size, also a note on every line, is pasted in the
// middle and checked (its marks placed), then undone: the undo with its
// paint, then the slowest of `keys` keystrokes (a letter, its backspace,
// each with its paint) at the paste's place, then Open Project of the
// same `base` program until painted (the next, the goal's, and the
// median of five). Beside each, the same on a plain
// QPlainTextEdit of the editor's size, font and scroll bars. Goals: no
// keystroke over 5 ms beyond the plain box's, Open at most 1.2 times the
// plain box's.

#include "BenchTiming.h"
#include "BenchWindow.h"
#include "LoopTiming.h"

#include "shell/editor/EditorText.h"
#include "shell/editor/ProblemMarks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
class PathDialogs : public FileDialogs {
public:
    QString OpenDialog() override { return openPath + QChar(0); }
    QString SaveDialog() override { return QString(); }
    QString openPath;
};

struct Figures {
    double undo = 0, slowestKey = 0, open = 0, firstOpen = 0;
};

// The paste, its undo, the keys and the Open on one editor.
Figures Measure(QPlainTextEdit& box, const QString& body, int keys, const std::function<void()>& checked,
                const std::function<void()>& undo, const std::function<void()>& open)
{
    QTextCursor middle(box.document()->findBlockByNumber(box.blockCount() / 2));
    box.setTextCursor(middle);
    box.centerCursor();
    Paint();
    box.insertPlainText(body);
    checked();
    Paint();
    Figures figures;
    figures.undo = Ms([&] { undo(); Paint(); });
    box.setFocus();
    for (int i = 0; i < keys; ++i) {
        figures.slowestKey = std::max(figures.slowestKey, Ms([&] { Key(box, Qt::Key_A, QStringLiteral("a")); }));
        figures.slowestKey = std::max(figures.slowestKey, Ms([&] { Key(box, Qt::Key_Backspace, QString()); }));
    }
    // The first Open sees the marks of the undo's text; the later ones
    // their own text's. The median of five.
    std::vector<double> opens;
    for (int i = 0; i < 5; ++i)
        opens.push_back(Ms([&] { open(); Paint(); }));
    figures.firstOpen = opens.front();
    figures.open = Median(opens);
    return figures;
}
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QList<qsizetype> sizes = {1 << 20, 4 << 20};
    int keys = 40;
    qsizetype base = 1 << 20;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString& s : args[i + 1].split(u','))
                sizes.append(s.toLongLong());
        } else if (args[i] == QLatin1String("--base")) {
            base = args[i + 1].toLongLong();
        } else if (args[i] == QLatin1String("--keys")) {
            keys = args[i + 1].toInt();
        }
    }
    QTemporaryDir folder;
    const QString program = NoisyProgram(base);
    const QString path = folder.filePath(QStringLiteral("small.qz"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(program.toLatin1());
    }
    for (const qsizetype size : sizes) {
        const std::string name = std::to_string(size >> 20) + "MB";
        // The pasted lines, without the program's first line and last.
        QString body = NoisyProgram(size).mid(8);
        body.chop(body.size() - body.lastIndexOf(QStringLiteral("\r\n")) - 2);
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

        RecordingHost host;
        PathDialogs dialogs;
        dialogs.openPath = path;
        BenchWindow::NoLauncher launcher;
        Form1 form(host, dialogs, launcher);
        form.show();
        SourceEditor& editor = *form.Text1();
        ProblemMarks& marks = *editor.Marks();
        EditorText::SetWholeText(editor, program);
        marks.CheckNow();
        const auto waitForMarks = [&] {
            while (marks.CheckRunning() || marks.CheckPending())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        };
        const Figures window = Measure(editor, body, keys, waitForMarks, [&] { editor.undo(); },
                                       [&] { form.Click(MenuItem::mnuOpen); });
        const qsizetype marksAfter = marks.Marks().size();

        QPlainTextEdit plain;
        plain.setFont(editor.font());
        plain.setLineWrapMode(QPlainTextEdit::NoWrap);
        plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        plain.resize(editor.size());
        plain.show();
        plain.setPlainText(program);
        const Figures floor = Measure(plain, body, keys, [] {}, [&] { plain.undo(); }, [&] {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            plain.setPlainText(QString::fromLatin1(file.readAll()));
        });
        std::printf("paste.%s.undo_ms: %.2f (plain %.2f)\n", name.c_str(), window.undo, floor.undo);
        std::printf("paste.%s.slowest_keystroke_ms: %.2f (plain %.2f; goal at most 5 beyond it: %s)\n", name.c_str(),
                    window.slowestKey, floor.slowestKey, window.slowestKey <= floor.slowestKey + 5 ? "held" : "MISSED");
        std::printf("paste.%s.open_ms: median %.2f, first %.2f (plain %.2f, first %.2f)\n", name.c_str(), window.open,
                    window.firstOpen, floor.open, floor.firstOpen);
        // The goal is the next Open's, the first after the undo.
        const double first = window.firstOpen / floor.firstOpen;
        std::printf("ratio.paste.%s.next_open_vs_plain: %.3f (goal at most 1.2: %s); median of five %.3f\n",
                    name.c_str(), first, first <= 1.2 ? "held" : "MISSED", window.open / floor.open);
        std::printf("paste.%s.marks_after_open: %lld\n", name.c_str(), static_cast<long long>(marksAfter));
        std::fflush(stdout);
    }
    return 0;
}
