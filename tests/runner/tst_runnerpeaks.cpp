// The runner's memory at its peak, each child measured alone (wait4): a
// run, a check and a run writing its drawing as SVG, on sources of a few
// megabytes, each within three times the source plus 60 MB, and a check
// never above the run of the same source (within a megabyte). Before, a
// check kept every finding until its end and an SVG was made whole in
// memory before a byte was written: many times the bound.

#include "RunnerProcess.h"
#include "bench/ProcessRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr long SameMemoryKb = 1024;

// A program that draws every kind of shape, in changing colours, with
// short lines, so that its SVG is large but its drawing stays whole.
QByteArray DrawingProgram(int shapes)
{
    static const char* const Colours[] = {"clRed", "clBlue", "clGreen", "clBlack", "clMagenta"};
    QByteArray program("#BEGIN\r\nBkColour=clWhite;\r\n");
    for (int i = 0; i < shapes; ++i) {
        if (i % 100 == 0)
            program += QByteArray("TextColour=") + Colours[(i / 100) % 5] + ";\r\n";
        switch (i % 4) {
        case 0:
            program += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(i * 37 % 7000).arg(i * 53 % 3800).arg(30 + i % 500).toLatin1();
            break;
        case 1:
            program += QStringLiteral("Plot(%1,%2);\r\n").arg(i * 41 % 7400).arg(i * 29 % 3900).toLatin1();
            break;
        case 2:
            program += QStringLiteral("DrawLine(%1,%2);\r\n").arg(200 + i % 7).arg(100 + i % 5).toLatin1();
            break;
        default:
            program += QStringLiteral("CurrentX=%1;\r\nCurrentY=%2;\r\nTextOut(Shape %3);\r\n")
                           .arg(i * 13 % 7000).arg(i * 17 % 3800).arg(i).toLatin1();
        }
    }
    return program;
}

long BoundKb(qint64 sourceBytes)
{
    return long(3 * sourceBytes / 1024 + 60 * 1024);
}

} // namespace

class tst_runnerpeaks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void peaksStayWithinTheBound_data();
    void peaksStayWithinTheBound();

private:
    ProcessFigures Measure(const QStringList& args);

    QString runner;
    QTemporaryDir scratch;
};

void tst_runnerpeaks::initTestCase()
{
    // A sanitizer build keeps a quarter of a gigabyte of its own and runs
    // many times slower: its peaks are the checker's, not the runner's.
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the runner's own peaks are measured in a build without sanitizers");
#endif
    runner = RunnerPath();
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    QVERIFY(scratch.isValid());
}

ProcessFigures tst_runnerpeaks::Measure(const QStringList& args)
{
    std::vector<std::string> command{runner.toStdString()};
    for (const QString& arg : args)
        command.push_back(arg.toStdString());
    return RunProcess(command);
}

void tst_runnerpeaks::peaksStayWithinTheBound_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<int>("exitStatus");
    // A box that is an error on every line: a finding each.
    QTest::newRow("an error on every line") << QByteArray("#BEGIN\r\n") + QByteArray("ShowMessage;\r\n").repeated(1'000'000) << 1;
    // A statement written twice on every line: a note each.
    QTest::newRow("a note on every line")
        << QByteArray("#BEGIN\r\n") + QByteArray("TextColour=clRed; TextColour=clRed;\r\n").repeated(400'000) << 0;
    QTest::newRow("a quarter of a million shapes") << DrawingProgram(250'000) << 0;
}

void tst_runnerpeaks::peaksStayWithinTheBound()
{
    QFETCH(QByteArray, program);
    QFETCH(int, exitStatus);
    const QString source = scratch.filePath(QStringLiteral("source.qz"));
    const QString svg = scratch.filePath(QStringLiteral("drawing.svg"));
    {
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(program) == program.size() && file.flush());
    }
    const long bound = BoundKb(program.size());
    const ProcessFigures run = Measure({QStringLiteral("--no-delay"), source});
    const ProcessFigures check = Measure({QStringLiteral("--check"), source});
    const ProcessFigures drawn = Measure({QStringLiteral("--no-delay"), QStringLiteral("--svg"), svg, source});
    const qint64 svgBytes = QFileInfo(svg).size();
    QFile::remove(svg);
    const QString figures = QStringLiteral("source %1 kB, bound %2 kB; run %3 kB, check %4 kB, SVG %5 kB (file %6 kB)")
                                .arg(program.size() / 1024).arg(bound).arg(run.peakKb).arg(check.peakKb)
                                .arg(drawn.peakKb).arg(svgBytes / 1024);
    QCOMPARE(run.exitStatus, exitStatus);
    QCOMPARE(drawn.exitStatus, exitStatus);
    QCOMPARE(check.exitStatus, exitStatus);
    QVERIFY2(svgBytes > 0, qPrintable(figures));
    QVERIFY2(run.peakKb > 0 && run.peakKb < bound, qPrintable(figures));
    QVERIFY2(drawn.peakKb > 0 && drawn.peakKb < bound, qPrintable(figures));
    // The same within a megabyte: the two processes' peaks differ by the
    // allocator's tens of kilobytes from one launch to the next, while a
    // check that kept its findings would stand tens of megabytes above.
    QVERIFY2(check.peakKb > 0 && check.peakKb <= run.peakKb + SameMemoryKb, qPrintable(figures));
}

QTEST_GUILESS_MAIN(tst_runnerpeaks)
#include "tst_runnerpeaks.moc"
