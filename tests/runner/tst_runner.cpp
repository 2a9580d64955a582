/*
 * Runs the runner executable as a child process and checks what comes back: exit status, standard
 * output, standard error and the PNG it wrote. A test writes its programs into the scratch folder
 * with Write, starts the runner with Run and compares the RunnerResult. The slots ending in _data
 * fill the tables from which the tests of the same name fetch their rows. The scratch folder is
 * shared by every row and test, so a file stays there until a later Write of the same name
 * replaces it.
 */
#include "RunnerProcess.h"
#include "packaging/AppIdentity.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The headless runner as a user calls it: golden programs with their
// expected output beside them, the options, and the exit status.
class tst_runner : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls the private slots in the order declared. initTestCase runs once before the
    // rest, and a slot named X_data is not a test but is called to fill the table of X.
    void initTestCase();
    void golden_data();
    void golden();
    void usageAndFileErrors_data();
    void usageAndFileErrors();
    void runsInTurnAsOneWorkbench();
    void lineBreaksAsTheEditorHoldsThem_data();
    void lineBreaksAsTheEditorHoldsThem();
    void pngIsTheCanvasAfterTheLastRun();
    void helpAndVersionPrintAndExitZero_data();
    void helpAndVersionPrintAndExitZero();
    void unknownOptionShowsTheUsage_data();
    void unknownOptionShowsTheUsage();
    void encodingReadsTheBytes_data();
    void encodingReadsTheBytes();
    void textsAreJsonInUtf8();

private:
    using Result = RunnerResult;
    // Without a working folder the runner starts in scratch, so a bare name such as "a.qz" in the
    // arguments means the file Write made there. golden() passes the source folder instead.
    Result Run(const QStringList& args, const QString& workingDir = QString())
    {
        return RunRunner(args, workingDir.isEmpty() ? scratch.path() : workingDir, 60000);
    }
    QString Write(const QString& name, const QByteArray& bytes);

    // Set and checked in initTestCase; Run does not pass it on.
    QString runner;
    // Deleted with everything in it when the test object goes.
    QTemporaryDir scratch;
};

void tst_runner::initTestCase()
{
    runner = RunnerPath();
    // A failed check in initTestCase makes Qt Test skip all the other tests, so a runner that was
    // not built gives one clear failure with its path.
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    QVERIFY(scratch.isValid());
}

QString tst_runner::Write(const QString& name, const QByteArray& bytes)
{
    QFile file(scratch.filePath(name));
    // QVERIFY cannot stand here, since it returns without a value and this method returns a
    // string. A short write counts as a failure too, and qFatal ends the whole test program.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    // The file is closed as the function returns, so the bytes are written out before the caller
    // starts the runner.
    return file.fileName();
}

// One row for each program in either folder. The expected output lies in tests/golden for both, so
// examples/a.qz and tests/golden/a.qz would share tests/golden/a.out.
void tst_runner::golden_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("expected");
    const QDir source(QStringLiteral(QZ_SOURCE_DIR));
    const QDir golden(source.filePath(QStringLiteral("tests/golden")));
    for (const QString& dir : {QStringLiteral("examples"), QStringLiteral("tests/golden")}) {
        for (const QString& name : QDir(source.filePath(dir)).entryList({QStringLiteral("*.qz")})) {
            const QString expected = golden.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".out"));
            // The program's path stays relative to the source folder, which golden() makes the
            // working folder, so it is the same wherever the tree lies.
            QTest::newRow(qPrintable(name)) << dir + u'/' + name << expected;
        }
    }
}

void tst_runner::golden()
{
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QFile file(expected);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(expected));
    const Result result = Run({QStringLiteral("--no-delay"), program}, QStringLiteral(QZ_SOURCE_DIR));
    // The exit status is compared as a last line of the text. An expected file for a clean run
    // must therefore end in "# exit 0" and a line break.
    QCOMPARE(result.out + QStringLiteral("# exit %1\n").arg(result.exitCode), QString::fromUtf8(file.readAll()));
}

void tst_runner::usageAndFileErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no file") << QStringList{};
    QTest::newRow("options only") << QStringList{"--raw", "--no-delay"};
    QTest::newRow("unknown option") << QStringList{"--fast", "a.qz"};
    QTest::newRow("png without a name") << QStringList{"a.qz", "--png"};
    // Relative names are looked up in scratch: this one is never written there, and "." in the
    // next row is scratch itself.
    QTest::newRow("missing file") << QStringList{"does-not-exist.qz"};
    QTest::newRow("a folder") << QStringList{"."};
    QTest::newRow("png into a missing folder") << QStringList{"--png", "no/such/dir/x.png", "a.qz"};
    QTest::newRow("unknown encoding") << QStringList{"--encoding", "latin9", "a.qz"};
    QTest::newRow("encoding without a name") << QStringList{"a.qz", "--encoding"};
    QTest::newRow("unknown short option") << QStringList{"-x", "a.qz"};
}

void tst_runner::usageAndFileErrors()
{
    QFETCH(QStringList, args);
    // The rows that name a.qz have a good program, so the exit status can come from nothing but
    // the wrong option or target.
    Write(QStringLiteral("a.qz"), "#BEGIN\r\nBeep;\r\n");
    const Result result = Run(args);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.err.count(u'\n'), 1);
    QVERIFY(result.err.startsWith(QStringLiteral("qzpp-run: ")));
}

void tst_runner::runsInTurnAsOneWorkbench()
{
    // The first run starts the program and leaves a blue back colour; the
    // second needs no "#BEGIN", starts on a clear blue canvas and prints in
    // white, as after a Stop.
    const QString first = Write(QStringLiteral("first.qz"), "#BEGIN\r\nBkColour=clBlue;\r\nDelay=3;\r\n");
    // Mode(16) makes the text large enough to leave plenty of white for the pixel count below.
    const QString second = Write(QStringLiteral("second.qz"), "Mode(16);\r\nTextOut(WWWWWWWW);\r\nBeep;\r\n");
    const QString png = scratch.filePath(QStringLiteral("two.png"));
    const Result result = Run({"--no-delay", "--png", png, first, second});
    QCOMPARE(result.exitCode, 0);
    // Delay=3 is reported as 300 ms although --no-delay is given: the option leaves the event in
    // the output.
    const QStringList expected{
        QStringLiteral("{\"event\":\"run\",\"file\":\"%1\"}").arg(first),
        QStringLiteral("{\"event\":\"delay\",\"ms\":300}"),
        QStringLiteral("{\"event\":\"run\",\"file\":\"%1\"}").arg(second),
        QStringLiteral("{\"event\":\"beep\"}"),
    };
    QCOMPARE(result.out.split(u'\n', Qt::SkipEmptyParts), expected);
    const QImage image(png);
    // This point lies well away from the text, so it shows the blue that the first program set and
    // the second did not.
    QCOMPARE(image.pixel(400, 200), 0xFF0000FFu);
    // White pixels are counted in the top left 200 by 30, with a low threshold, because the exact
    // shape of the letters depends on the font.
    int white = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            white += image.pixel(x, y) == 0xFFFFFFFFu;
    QVERIFY(white > 100);
}

// With raw false the breaks are made into CR LF before the run; with raw true the bytes stay as
// they are. In "#BEGIN\rBeep;\r" the character after the CR is then passed over as if it were the
// LF, which leaves "eep;" and no beep.
void tst_runner::lineBreaksAsTheEditorHoldsThem_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<int>("beeps");
    QTest::newRow("LF only, as the editor") << QByteArray("#BEGIN\nBeep;\n") << false << 1;
    QTest::newRow("LF only, raw: no CR, nothing runs") << QByteArray("#BEGIN\nBeep;\n") << true << 0;
    QTest::newRow("CR only, as the editor") << QByteArray("#BEGIN\rBeep;\r") << false << 1;
    QTest::newRow("CR only, raw: the B is lost") << QByteArray("#BEGIN\rBeep;\r") << true << 0;
    QTest::newRow("CR LF either way") << QByteArray("#BEGIN\r\nBeep;\r\n") << true << 1;
    // No break is added at the end: the last line has none, so its Beep does not run, yet the exit
    // status is still 0.
    QTest::newRow("no last break either way") << QByteArray("#BEGIN\r\nBeep;") << false << 0;
}

void tst_runner::lineBreaksAsTheEditorHoldsThem()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, raw);
    QFETCH(int, beeps);
    const QString file = Write(QStringLiteral("breaks.qz"), bytes);
    const Result result = Run(raw ? QStringList{"--raw", file} : QStringList{file});
    QCOMPARE(result.exitCode, 0);
    // The quotes are part of the search, so the word in a path would not be counted.
    QCOMPARE(result.out.count(QStringLiteral("\"beep\"")), beeps);
}

void tst_runner::pngIsTheCanvasAfterTheLastRun()
{
    const QString file = Write(QStringLiteral("dot.qz"), "#BEGIN\r\nTextColour=clRed;\r\nPlot(150,300);\r\n");
    const QString png = scratch.filePath(QStringLiteral("dot.png"));
    QCOMPARE(Run({"--png", png, file}).exitCode, 0);
    const QImage image(png);
    QCOMPARE(image.size(), QSize(498, 261));
    // Fifteen program units make one pixel: 150 / 15 = 10 across and 300 / 15 = 20 down.
    QCOMPARE(image.pixel(10, 20), 0xFFFF0000u);
    QCOMPARE(image.pixel(0, 0), 0xFFC0C0C0u);
}

void tst_runner::helpAndVersionPrintAndExitZero_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("starts");
    QTest::newRow("--help") << "--help" << "Usage: qzpp-run [options] FILE [FILE ...]\n";
    QTest::newRow("-h") << "-h" << "Usage: qzpp-run [options] FILE [FILE ...]\n";
    // The expected text is built from AppIdentity::Version, so a new version needs no change here.
    QTest::newRow("--version") << "--version" << QStringLiteral("qzpp-run %1\n").arg(QLatin1String(AppIdentity::Version));
}

void tst_runner::helpAndVersionPrintAndExitZero()
{
    QFETCH(QString, option);
    QFETCH(QString, starts);
    const Result result = Run({option});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());
    QVERIFY2(result.out.startsWith(starts), qPrintable(result.out));
    // The version text lists no options, so this check is for the two help rows.
    if (option != u"--version") {
        for (const char* listed : {"--png", "--no-delay", "--raw", "--encoding", "--version"})
            QVERIFY2(result.out.contains(QLatin1String(listed)), listed);
    }
}

void tst_runner::unknownOptionShowsTheUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("long") << QStringList{"--fast", "a.qz"};
    QTest::newRow("short") << QStringList{"-x", "a.qz"};
    QTest::newRow("no file") << QStringList{"--raw"};
}

void tst_runner::unknownOptionShowsTheUsage()
{
    QFETCH(QStringList, args);
    Write(QStringLiteral("a.qz"), "#BEGIN\r\nBeep;\r\n");
    const Result result = Run(args);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // usageAndFileErrors allows --fast and -x just one line break on standard error, so a usage
    // spread over several lines would fail there.
    QVERIFY2(result.err.contains(QStringLiteral("Usage: qzpp-run [options] FILE [FILE ...]")), qPrintable(result.err));
}

void tst_runner::encodingReadsTheBytes_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("text");
    // As windows-1252 each of the six bytes is one character, 0x82 giving U+201A. As UTF-8 the
    // same bytes are three characters: two bytes, three bytes and one.
    QTest::newRow("windows-1252 by default") << QStringList{} << QStringLiteral("\u00C3\u00A9\u00E2\u201A\u00AC!");
    QTest::newRow("windows-1252 asked for") << QStringList{"--encoding", "windows-1252"}
                                            << QStringLiteral("\u00C3\u00A9\u00E2\u201A\u00AC!");
    QTest::newRow("utf-8") << QStringList{"--encoding", "utf-8"} << QStringLiteral("\u00E9\u20AC!");
    QTest::newRow("UTF-8 in capitals") << QStringList{"--encoding", "UTF-8"} << QStringLiteral("\u00E9\u20AC!");
    QTest::newRow("utf-8 with raw breaks") << QStringList{"--raw", "--encoding=utf-8"} << QStringLiteral("\u00E9\u20AC!");
}

// The bytes of "é€!" in UTF-8, shown by a box.
void tst_runner::encodingReadsTheBytes()
{
    QFETCH(QStringList, options);
    QFETCH(QString, text);
    // The "!" also ends the escape \xAC. A hex digit in its place, such as "a", would be read as
    // part of the escape.
    const QString file = Write(QStringLiteral("utf8.qz"), "#BEGIN\r\nShowMessage(\xC3\xA9\xE2\x82\xAC!);\r\n");
    const Result result = Run(options + QStringList{file});
    QCOMPARE(result.exitCode, 0);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // This must come before lines[1] is read: a failed comparison leaves the test, so the index
    // cannot run past the end.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], QStringLiteral("{\"event\":\"message\",\"style\":0,\"title\":\"QZ++\",\"text\":\"%1\"}").arg(text));
}

// Controls and every surrogate half escaped, the rest in UTF-8 as it is:
// one to three bytes a character.
void tst_runner::textsAreJsonInUtf8()
{
    // The file name holds a quote and a backslash so that the path in the run event needs escaping
    // as well as the text.
    const QString file = Write(QStringLiteral("quote\"and\\.qz"),
                               QStringLiteral("#BEGIN\r\nShowMessage(b\\c\td\u0001\u007F\u00E9\u07FF\u0800\u20AC"
                                              "\U0001F600\uFFFD z);\r\n").toUtf8());
    const Result result = Run({"--encoding", "utf-8", file});
    QCOMPARE(result.exitCode, 0);
    // A doubled backslash before u stands for an escape in the output, a single one for the
    // character itself: U+0001 is escaped, U+007F is not. U+1F600 becomes the pair d83d, de00. In
    // the path the backslashes are doubled before the quotes are escaped; the other way round, the
    // backslash added for a quote would be doubled too.
    const QString expected = QStringLiteral(
        "{\"event\":\"run\",\"file\":\"%1\"}\n"
        "{\"event\":\"message\",\"style\":0,\"title\":\"QZ++\",\"text\":\"b\\\\c\\td\\u0001\u007F\u00E9\u07FF\u0800\u20AC"
        "\\ud83d\\ude00\uFFFD z\"}\n")
        .arg(QString(file).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")));
    QCOMPARE(result.out, expected);
}

// The guiless main makes a QCoreApplication, so the test needs no display; QImage can read a PNG
// without one.
QTEST_GUILESS_MAIN(tst_runner)
#include "tst_runner.moc"
