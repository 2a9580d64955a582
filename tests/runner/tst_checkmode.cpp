// qzpp-run --check as an editor's error list calls it: golden files of
// its output and exit status, usage and file errors, and that it draws and
// writes nothing.

#include "RunnerProcess.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

// Runs qzpp-run with --check as a child process and compares its output, error stream and exit
// status with golden files or expected lines. The tests expect status 0 when there are at most
// notes, 1 when an error is predicted, and 2 for usage, file or write failures. initTestCase has
// to come first, as Qt Test ensures, because it sets the paths the other tests use.
class tst_checkmode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void severalFilesInTurn();
    void fixesAreLinesAScriptCanApply();
    void usageAndFileErrors_data();
    void usageAndFileErrors();
    void writesNothing();
    void aFullOutputIsAFailure();

private:
    using Result = RunnerResult;
    // Halves the helper's default limit to 60 seconds. A run that times out comes back as status
    // -1 with empty streams, which matches none of the statuses 0, 1 and 2.
    Result Run(const QStringList& args, const QString& workingDir) { return RunRunner(args, workingDir, 60000); }

    QString runner;
    QString goldenDir;
    // Used by writesNothing alone, which relies on finding no files in it but its own. The folder
    // is removed with the test object.
    QTemporaryDir scratch;
};

void tst_checkmode::initTestCase()
{
    runner = RunnerPath();
    goldenDir = QStringLiteral(QZ_SOURCE_DIR "/tests/golden/check");
    // A failure here makes Qt Test skip the test functions, so a missing runner is reported once,
    // with its path.
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    QVERIFY(scratch.isValid());
}

void tst_checkmode::golden_data()
{
    QTest::addColumn<QString>("program");
    const QStringList programs = QDir(goldenDir).entryList({QStringLiteral("*.qz")});
    // entryList gives an empty list for a missing folder, so this minimum keeps a wrong path from
    // passing with no rows.
    QVERIFY(programs.size() >= 4);
    for (const QString& name : programs)
        QTest::newRow(qPrintable(name)) << name;
}

void tst_checkmode::golden()
{
    QFETCH(QString, program);
    QFile expected(goldenDir + u'/' + QFileInfo(program).completeBaseName() + QStringLiteral(".check"));
    QVERIFY2(expected.open(QIODevice::ReadOnly), qPrintable(expected.fileName()));
    // Running inside the golden folder lets the program be passed as a bare name, so no machine's
    // path gets into the output.
    const Result result = Run({QStringLiteral("--check"), program}, goldenDir);
    QCOMPARE(result.err, QString());
    // The exit status is appended as a last line such as "# exit 1", so one comparison covers both
    // it and the output.
    QCOMPARE(result.out + QStringLiteral("# exit %1\n").arg(result.exitCode), QString::fromUtf8(expected.readAll()));
}

// Each file is checked as in a fresh workbench, in the order given; one
// predicted error anywhere makes the status 1.
void tst_checkmode::severalFilesInTurn()
{
    // The option stands between the files to show that its position does not matter. All three
    // lines expected below come from done-when.qz, as clean.qz prints nothing.
    const Result result = Run({QStringLiteral("clean.qz"), QStringLiteral("--check"), QStringLiteral("done-when.qz"),
                               QStringLiteral("clean.qz")},
                              goldenDir);
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].startsWith(QStringLiteral("done-when.qz:2:9: note: ")));
    QCOMPARE(lines[1], QStringLiteral("done-when.qz:3:9: error: Expected ; not found At Line 3"));
    QCOMPARE(lines[2], QStringLiteral("done-when.qz:3:9: note: End the statement with \";\": Mode(12);"));
    // Notes alone leave the status at 0.
    const Result clean = Run({QStringLiteral("--check"), QStringLiteral("clean.qz"), QStringLiteral("notes-only.qz")},
                             goldenDir);
    QCOMPARE(clean.exitCode, 0);
}

// --fixes: each fix a line a script applies, replacing the line it names;
// the fixed file checks clean. A fix that would not hold is not printed.
void tst_checkmode::fixesAreLinesAScriptCanApply()
{
    // The empty last entry makes the join end the seventh line with CR LF.
    const QStringList lines = {"#BEGIN", "textout(Hi);", "Circle(100,100,50);", "ShowMessage('Hi');", "Delay=1.5;",
                               "\tPlot(1500,1500)", "TextColor=clPink;", ""};
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file is closed when the lambda returns, so the text is on disk before the runner starts.
    auto write = [&](const QStringList& text) {
        QFile file(folder.filePath(QStringLiteral("slips.qz")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.join(QStringLiteral("\r\n")).toLatin1());
    };
    write(lines);
    const Result result = Run({QStringLiteral("--check"), QStringLiteral("--fixes"), QStringLiteral("slips.qz")}, folder.path());
    QCOMPARE(result.exitCode, 1);
    // Captures the line number and the whole replacement text; error and note lines do not match
    // and are passed over.
    static const QRegularExpression fix(QStringLiteral("^slips\\.qz:(\\d+):\\d+: fix: (.*)$"));
    QStringList fixed = lines;
    QList<int> lineNumbers;
    for (const QString& line : result.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = fix.match(line);
        if (!m.hasMatch())
            continue;
        lineNumbers.append(m.captured(1).toInt());
        fixed[m.captured(1).toInt() - 1] = m.captured(2);
    }
    QCOMPARE(lineNumbers, (QList<int>{2, 3, 4, 5, 6}));
    QCOMPARE(fixed.mid(1, 5), (QStringList{"TextOut(Hi);", "DrawEllipse(1500,1500,750);", "ShowMessage(Hi);", "Delay=15;",
                                           "\tPlot(1500,1500);"}));
    write(fixed);
    const Result after = Run({QStringLiteral("--check"), QStringLiteral("slips.qz")}, folder.path());
    QCOMPARE(after.exitCode, 0);
    QCOMPARE(after.out.split(u'\n', Qt::SkipEmptyParts).size(), 1);   // TextColor=clPink; has none to offer
    QVERIFY(after.out.startsWith(QStringLiteral("slips.qz:7:1: note: \"TextColor\" is not a keyword")));
}

void tst_checkmode::usageAndFileErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{"--check"};
    QTest::newRow("an option of the runs") << QStringList{"--check", "--png", "x.png", "clean.qz"};
    QTest::newRow("unknown option") << QStringList{"--check", "--fast", "clean.qz"};
    // A readable file ahead of the missing one does not change the outcome: the status is still 2.
    QTest::newRow("missing file") << QStringList{"--check", "clean.qz", "does-not-exist.qz"};
    QTest::newRow("a folder") << QStringList{"--check", "."};
}

void tst_checkmode::usageAndFileErrors()
{
    QFETCH(QStringList, args);
    const Result result = Run(args, goldenDir);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // Exactly one newline means the failure is told in a single line, without a usage text after
    // it.
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY(result.err.startsWith(QStringLiteral("qzpp-run: ")));
}

// A program that draws, beeps and pauses: the check does none of it and
// leaves its folder as it was.
void tst_checkmode::writesNothing()
{
    QFile file(scratch.filePath(QStringLiteral("draws.qz")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#BEGIN\r\nTextColour=clRed;\r\nPlot(1500,1500);\r\nBeep;\r\nDelay=300;\r\nTextOut(done);\r\n");
    // Closing flushes the buffered text, so the child process reads the complete program.
    file.close();
    const Result result = Run({QStringLiteral("--check"), QStringLiteral("draws.qz")}, scratch.path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QString());
    // Hidden files are listed too, so even a dot file left behind would fail the comparison.
    QCOMPARE(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"draws.qz"});
}

void tst_checkmode::aFullOutputIsAFailure()
{
    // On Linux, writes to this device fail as if the disk were full; systems without it skip the
    // test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    // RunRunner captures standard output, so the process is set up by hand here to send it to the
    // device instead.
    QProcess process;
    process.setWorkingDirectory(goldenDir);
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    // done-when.qz is used because it produces output; clean.qz prints nothing, so no write could
    // fail.
    process.start(runner, {QStringLiteral("--check"), QStringLiteral("done-when.qz")});
    QVERIFY(process.waitForFinished(60000));
    // The program has a predicted error, which would give 1, but the failed write takes
    // precedence.
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.startsWith(QStringLiteral("qzpp-run: cannot write to standard output: ")), qPrintable(err));
}

// No application object is created; the blocking waitForFinished calls need no event loop.
QTEST_APPLESS_MAIN(tst_checkmode)
#include "tst_checkmode.moc"
