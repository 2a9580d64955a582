// The runner's copies of a drawing and its class mode: --scale and --svg,
// and --each, which runs every file in a workbench of its own and writes
// its picture, its events and a contact sheet of them all.

#include "RunnerProcess.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
using Result = RunnerResult;

// One ellipse and one text, the counts svgIsWrittenBesideThePng looks for in the SVG.
const QByteArray House = "#BEGIN\r\nBkColour=clCyan;\r\nDrawEllipse(3000,1500,900);\r\nTextOut(house);\r\n";
// Sets state that a later run in the same workbench would inherit.
const QByteArray Big = "#BEGIN\r\nMode(30);\r\nTextColour=clRed;\r\nTextOut(big);\r\n";
// Sets neither mode nor colour, so its text would show whatever Big left behind. ClassFiles puts
// it straight after Big for that reason.
const QByteArray After = "#BEGIN\r\nTextOut(plain);\r\nDrawLine(200,100);\r\n";
const QByteArray Faulty = "#BEGIN\r\nPlot(30,30);\r\nTextOut(x)\r\nBeep;\r\n";
}

// Drives the runner as a separate process and judges it by exit status, standard output, standard
// error and the files it leaves. Qt Test calls initTestCase first and feeds each _data slot's rows
// to the slot of the same name. The tests share one scratch folder that is not emptied between
// them, so a new test needs output names of its own.
class tst_runnerdrawings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void scaledPngIsThatManyTimesTheSize_data();
    void scaledPngIsThatManyTimesTheSize();
    void optionsTakeTheirValueAfterAnEqualsSign();
    void helpListsTheDrawingOptions();
    void wrongScaleIsRefused_data();
    void wrongScaleIsRefused();
    void svgIsWrittenBesideThePng();
    void copiesThatCannotBeWrittenSayWhy_data();
    void copiesThatCannotBeWrittenSayWhy();
    void copyPastASizeLimitKeepsTheOldFile_data();
    void copyPastASizeLimitKeepsTheOldFile();
    void pastTheBoundTheCopySaysSo();
    void eachRunsEveryFileOnItsOwn();
    void eachPastASizeLimitKeepsTheOldOutputs();
    void indexListsEveryFileAndLinksItsPicture();
    void oneJobAndFourGiveTheSameFiles();

private:
    Result Run(const QStringList& args);
    QString Write(const QString& name, const QByteArray& bytes);
    QStringList ClassFiles();

    // Filled by initTestCase. The size-limit tests need the path itself, because they start
    // prlimit and hand it the runner as an argument.
    QString runner;
    // Lives as long as the test object and is removed with it. Files of one test are still there
    // for the next.
    QTemporaryDir scratch;
};

void tst_runnerdrawings::initTestCase()
{
    runner = RunnerPath();
    // A failure here makes Qt Test skip every test, so a runner that was not built is reported
    // once, with its path.
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    QVERIFY(scratch.isValid());
}

Result tst_runnerdrawings::Run(const QStringList& args)
{
    // Relative names such as x.png in wrongScaleIsRefused are later looked for in this same
    // folder.
    return RunRunner(args, scratch.path());
}

QString tst_runnerdrawings::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch.filePath(name);
    // Lets a name bring its folders along, as class/other/house.qz does; QFile would not make
    // them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A file that cannot be opened or takes too few bytes gives an empty path. The size-limit
    // tests check for that before they rely on the old bytes being there.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A class: four programs, one in a folder of its own with a name that is
// already taken, one with an error, and one that cannot be read.
QStringList tst_runnerdrawings::ClassFiles()
{
    // Several tests call ClassFiles on the same scratch folder. The pipe is therefore made only
    // when it is not there yet, since mkfifo fails on a name that exists; the programs are simply
    // written again.
    const QString unreadable = scratch.filePath(QStringLiteral("class/unreadable.qz"));
    QDir().mkpath(QFileInfo(unreadable).path());
    // A pipe: no program can be read from it, and reading it would wait.
    if (!QFileInfo::exists(unreadable) && ::mkfifo(QFile::encodeName(unreadable).constData(), 0600) != 0)
        qFatal("cannot make %s", qPrintable(unreadable));
    // The order is part of the contract: callers take files[4] as the unreadable one and list the
    // expected output names by position. The two house.qz share a base name, so the later one's
    // outputs become house-2.
    return {Write(QStringLiteral("class/house.qz"), House), Write(QStringLiteral("class/big.qz"), Big),
            Write(QStringLiteral("class/after.qz"), After), Write(QStringLiteral("class/faulty.qz"), Faulty),
            unreadable, Write(QStringLiteral("class/other/house.qz"), After)};
}

void tst_runnerdrawings::scaledPngIsThatManyTimesTheSize_data()
{
    QTest::addColumn<int>("scale");
    // 1 and 8 are the ends of the accepted range; wrongScaleIsRefused tries 0 and 9 just beyond
    // them.
    QTest::newRow("1") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("8") << 8;
}

void tst_runnerdrawings::scaledPngIsThatManyTimesTheSize()
{
    QFETCH(int, scale);
    const QString program = Write(QStringLiteral("house.qz"), House);
    const QString png = scratch.filePath(QStringLiteral("house-%1.png").arg(scale));
    const Result result = Run({QStringLiteral("--scale"), QString::number(scale), QStringLiteral("--png"), png, program});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.err.isEmpty());
    // At scale 8 this asks for 3984 by 2088. A picture that is missing or cannot be decoded loads
    // as a null image of size 0 by 0, so it fails here too.
    QCOMPARE(QImage(png).size(), QSize(498, 261) * scale);
}

void tst_runnerdrawings::optionsTakeTheirValueAfterAnEqualsSign()
{
    const QString program = Write(QStringLiteral("house.qz"), House);
    const QString png = scratch.filePath(QStringLiteral("equals.png")), svg = scratch.filePath(QStringLiteral("equals.svg"));
    const Result result = Run({QStringLiteral("--scale=3"), QStringLiteral("--png=") + png, QStringLiteral("--svg=") + svg, program});
    QCOMPARE(result.exitCode, 0);
    // Three times 498 by 261.
    QCOMPARE(QImage(png).size(), QSize(1494, 783));
    QVERIFY(Contents(svg).contains("<svg"));
    const QString out = scratch.filePath(QStringLiteral("equals"));
    // With --each the picture's name comes from the program, house.qz giving house.png in the
    // output folder, and --scale applies without any --png.
    QCOMPARE(Run({QStringLiteral("--each"), QStringLiteral("--out-dir=") + out, QStringLiteral("--scale=2"), program}).exitCode, 0);
    QCOMPARE(QImage(QDir(out).filePath(QStringLiteral("house.png"))).size(), QSize(996, 522));
}

void tst_runnerdrawings::helpListsTheDrawingOptions()
{
    const Result result = Run({QStringLiteral("--help")});
    QCOMPARE(result.exitCode, 0);
    for (const char* option : {"--scale <N>", "--svg <OUT.svg>", "--each", "--out-dir <DIR>", "-j <N>"})
        QVERIFY2(result.out.contains(QString::fromLatin1(option)), option);
}

void tst_runnerdrawings::wrongScaleIsRefused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nought") << QStringList{"--scale", "0", "--png", "x.png"};
    QTest::newRow("nine") << QStringList{"--scale", "9", "--png", "x.png"};
    // Starts with a valid number, so a parser that stops at the first odd character would let it
    // through.
    QTest::newRow("not a number") << QStringList{"--scale", "2x", "--png", "x.png"};
    QTest::newRow("no png") << QStringList{"--scale", "2"};
    QTest::newRow("no value") << QStringList{"--png", "x.png", "--scale"};
}

void tst_runnerdrawings::wrongScaleIsRefused()
{
    QFETCH(QStringList, args);
    const QString program = Write(QStringLiteral("house.qz"), House);
    // The program goes first so that in the "no value" row --scale stays the last argument. Behind
    // it, the program's path would be read as the scale.
    args.insert(0, program);
    const Result result = Run(args);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.err.startsWith(u"qzpp-run: "));
    QVERIFY(result.out.isEmpty());
    // Together with the empty standard output this shows that the refusal comes before anything is
    // run or written.
    QVERIFY(!QFile::exists(scratch.filePath(QStringLiteral("x.png"))));
}

void tst_runnerdrawings::svgIsWrittenBesideThePng()
{
    const QString program = Write(QStringLiteral("house.qz"), House);
    const QString svg = scratch.filePath(QStringLiteral("house.svg"));
    const QString png = scratch.filePath(QStringLiteral("house.png"));
    const Result result = Run({QStringLiteral("--svg"), svg, QStringLiteral("--png"), png, program});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QImage(png).size(), QSize(498, 261));
    QXmlStreamReader reader(Contents(svg));
    int circles = 0, texts = 0;
    // Reads to the end even once both shapes are found, so the whole file is checked for being
    // well formed. atEnd is also true after a parse error, which ends the loop and leaves hasError
    // to report it.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Each comparison adds 0 or 1. An ellipse may be written as either element, so both count.
        circles += reader.name() == u"circle" || reader.name() == u"ellipse";
        texts += reader.name() == u"text";
    }
    QVERIFY(!reader.hasError());
    QCOMPARE(circles, 1);
    QCOMPARE(texts, 1);
}

void tst_runnerdrawings::copiesThatCannotBeWrittenSayWhy_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("scaled png") << QStringLiteral("--png");
    QTest::newRow("svg") << QStringLiteral("--svg");
}

void tst_runnerdrawings::copiesThatCannotBeWrittenSayWhy()
{
    QFETCH(QString, option);
    // The device opens like a file but refuses each write with ENOSPC, which gives a full disk
    // without filling one.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    const QString program = Write(QStringLiteral("house.qz"), House);
    // Both copies are asked for in each row and only the one under test goes to the full device,
    // so the message must name the copy that failed while the other has a good path.
    const Result full = Run({QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--png"),
                             option == u"--png" ? QStringLiteral("/dev/full") : scratch.filePath(QStringLiteral("ok.png")),
                             QStringLiteral("--svg"),
                             option == u"--svg" ? QStringLiteral("/dev/full") : scratch.filePath(QStringLiteral("ok.svg")),
                             program});
    QCOMPARE(full.exitCode, 2);
    QVERIFY2(full.err.startsWith(u"qzpp-run: cannot write /dev/full: "), qPrintable(full.err));
    QVERIFY(full.err.contains(u"No space left on device"));
    // A folder that is not there: the line names the file, and no folder is made.
    QStringList args{option, scratch.filePath(QStringLiteral("no/such/copy")), program};
    // The scale is added for the PNG only. With --svg alone it would be refused for want of a
    // --png, also with status 2, and the missing folder would never be tried.
    if (option == u"--png")
        args = QStringList{QStringLiteral("--scale"), QStringLiteral("2")} + args;
    const Result missing = Run(args);
    QCOMPARE(missing.exitCode, 2);
    QVERIFY(missing.err.contains(scratch.filePath(QStringLiteral("no/such/copy"))));
    // Looks at the topmost missing folder, so making even a part of the path is caught.
    QVERIFY(!QFileInfo::exists(scratch.filePath(QStringLiteral("no"))));
}

void tst_runnerdrawings::copyPastASizeLimitKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("scaled png") << QStringLiteral("--png");
    QTest::newRow("svg") << QStringLiteral("--svg");
}

// Under a file-size limit (EFBIG once SIGXFSZ is ignored) the copy never
// replaces the file that was there, and nothing is left beside it.
void tst_runnerdrawings::copyPastASizeLimitKeepsTheOldFile()
{
    QFETCH(QString, option);
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        QSKIP("prlimit is not installed");
    const QString program = Write(QStringLiteral("house.qz"), House);
    const QString folder = scratch.filePath(QStringLiteral("limited"));
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("old.copy"));
    // These 31 bytes fit under the limit of 100 set below, and differ from anything a copy could
    // hold.
    const QByteArray old("an earlier copy, not to be lost");
    QVERIFY(!Write(QStringLiteral("limited/old.copy"), old).isEmpty());
    QStringList args{option, target, program};
    if (option == u"--png")
        args = QStringList{QStringLiteral("--scale"), QStringLiteral("2")} + args;
    QProcess process;
    // prlimit sets the limit on itself and then becomes the runner, so the test process keeps its
    // own. The limit counts for files and not for pipes, so the error message still gets through.
    process.start(QStringLiteral("prlimit"), QStringList{"--fsize=100", "--", runner} + args);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // Death by SIGXFSZ would show as a crash exit; a normal one means the runner met the failed
    // write itself.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.startsWith(QStringLiteral("qzpp-run: cannot write %1: ").arg(target)), qPrintable(err));
    QVERIFY2(err.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(err));
    QCOMPARE(Contents(target), old);
    // Hidden entries are listed too, since a leftover temporary file may have a name that starts
    // with a dot.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"old.copy"});
}

void tst_runnerdrawings::pastTheBoundTheCopySaysSo()
{
    // One operation more than the 1000000 the message speaks of.
    const QString program = Write(QStringLiteral("many.qz"), "#BEGIN\r\n" + QByteArray("Plot(15,15);\r\n").repeated(1'000'001));
    const QString png = scratch.filePath(QStringLiteral("many.png"));
    const Result result = Run({QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("--png"), png, program});
    QCOMPARE(result.exitCode, 0);
    // Compares the whole of standard error: the notice is one line and comes with status 0, as the
    // copy is still made.
    QCOMPARE(result.err, QStringLiteral("qzpp-run: %1 was made from the 498 by 261 picture, enlarged, because the "
                                        "drawing holds more than 1000000 operations.\n").arg(png));
    // The enlarged picture keeps the size asked for, twice 498 by 261.
    QCOMPARE(QImage(png).size(), QSize(996, 522));
}

void tst_runnerdrawings::eachRunsEveryFileOnItsOwn()
{
    const QStringList files = ClassFiles();
    const QString out = scratch.filePath(QStringLiteral("marks"));
    const Result result = Run(QStringList{"--each", "--out-dir", out, "--no-delay", "-j", "2"} + files);
    // The worst of them: the unreadable file.
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("cannot read %1").arg(files[4])), qPrintable(result.err));
    QVERIFY(result.out.isEmpty());
    const QDir dir(out);
    // Five readable programs give two files each, and the run adds three of its own, 13 in all.
    // The unreadable one leaves neither picture nor events. Hidden files are not listed here.
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name),
             QStringList({"after.jsonl", "after.png", "big.jsonl", "big.png", "faulty.jsonl", "faulty.png",
                          "house-2.jsonl", "house-2.png", "house.jsonl", "house.png", "index.html", "summary.csv",
                          "summary.json"}));
    // Each is what a runner of its own gives: nothing carries over from
    // the file before it (the large red font of big.qz among them).
    const QStringList names{"house", "big", "after", "faulty", "", "house-2"};
    for (int i = 0; i < files.size(); ++i) {
        // The empty name stands at the unreadable file's place and keeps both lists in step.
        if (names[i].isEmpty())
            continue;
        const QString alone = scratch.filePath(QStringLiteral("alone.png"));
        // The same path is given as in the class run because the events name the file; another
        // path would make the bytes differ.
        const Result single = Run({QStringLiteral("--no-delay"), QStringLiteral("--png"), alone, files[i]});
        // Pictures are compared as decoded pixels, the events below byte for byte.
        QCOMPARE(QImage(dir.filePath(names[i] + ".png")), QImage(alone));
        QCOMPARE(Contents(dir.filePath(names[i] + ".jsonl")), single.outBytes);
    }
}

// The picture, the events and the contact sheet of a class run all go
// through the atomic writer: past a size limit the files of the run before
// stay as they were, nothing is left beside them, and the status says so.
void tst_runnerdrawings::eachPastASizeLimitKeepsTheOldOutputs()
{
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        QSKIP("prlimit is not installed");
    const QString program = Write(QStringLiteral("limited-class/house.qz"), House);
    const QStringList outputs{"house.jsonl", "house.png", "index.html"};
    const QString out = scratch.filePath(QStringLiteral("limited-marks"));
    // The class's outputs from a run before, each its old bytes.
    QCOMPARE(Run({"--each", "--out-dir", out, "--no-delay", program}).exitCode, 0);
    // Each file gets bytes that hold its own name, so a mix-up between outputs would show as well
    // as a rewrite.
    for (const QString& name : outputs)
        QVERIFY(!Write("limited-marks/" + name, "old " + name.toLatin1()).isEmpty());
    // Taken from the folder itself, hidden entries included, so whatever the first run left there
    // counts as expected and only a change made by the limited run fails.
    const QStringList before = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QProcess process;
    // Ten bytes is too little even for the folder's mark, so the run stops there, before house.qz
    // is started.
    process.start(QStringLiteral("prlimit"),
                  QStringList{"--fsize=10", "--", runner, "--each", "--out-dir", out, "--no-delay", "-j", "1", program});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY2(err.contains(QString::fromLocal8Bit(strerror(EFBIG))), qPrintable(err));
    // The first file the run writes is the folder's mark of what it will
    // write: past the limit, nothing runs.
    QVERIFY2(err.contains(QDir(out).filePath(QStringLiteral(".qzpp-class"))), qPrintable(err));
    for (const QString& name : outputs)
        QCOMPARE(Contents(QDir(out).filePath(name)), "old " + name.toLatin1());
    QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name), before);
}

void tst_runnerdrawings::indexListsEveryFileAndLinksItsPicture()
{
    const QStringList files = ClassFiles();
    const QString out = scratch.filePath(QStringLiteral("sheet"));
    // No -j here, so the sheet is checked with the runner's own choice of jobs. Status 2 comes
    // from the unreadable file, and the sheet is written all the same.
    QCOMPARE(Run(QStringList{"--each", "--out-dir", out, "--no-delay"} + files).exitCode, 2);
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))));
    // The unreadable file must be listed too. Paths are escaped as in the page, or a scratch path
    // with an ampersand would not be found.
    for (const QString& file : files)
        QVERIFY2(page.contains(QStringLiteral("<p class=\"path\">%1").arg(file.toHtmlEscaped())), qPrintable(file));
    // Every picture it shows is one that is there, in the order given.
    QStringList shown;
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    for (auto m = image.globalMatch(page); m.hasNext();)
        shown << m.next().captured(1);
    // Five pictures for six files: the unreadable one has none and is reported in words further
    // down.
    QCOMPARE(shown, QStringList({"house.png", "big.png", "after.png", "faulty.png", "house-2.png"}));
    QVERIFY(page.contains(QStringLiteral("<span class=\"bad\">1 error</span>")));
    QVERIFY(page.contains(QStringLiteral("<li class=\"bad\">Expected ; not found At Line 3: <code>TextOut(x)</code></li>")));
    QVERIFY(page.contains(QStringLiteral("Not run: cannot read %1").arg(files[4].toHtmlEscaped())));
    // Nothing from the network: no address but the files beside it.
    QVERIFY(!page.contains(u"http"));
}

void tst_runnerdrawings::oneJobAndFourGiveTheSameFiles()
{
    const QStringList files = ClassFiles();
    const QString one = scratch.filePath(QStringLiteral("one")), four = scratch.filePath(QStringLiteral("four"));
    QCOMPARE(Run(QStringList{"--each", "--out-dir", one, "--no-delay", "-j", "1"} + files).exitCode, 2);
    // Also covers -j with its value attached, where the other runs give it as a separate argument.
    QCOMPARE(Run(QStringList{"--each", "--out-dir", four, "--no-delay", "-j4"} + files).exitCode, 2);
    const QStringList names = QDir(one).entryList(QDir::Files, QDir::Name);
    QCOMPARE(QDir(four).entryList(QDir::Files, QDir::Name), names);
    // Ten files from the five readable programs plus index.html, summary.csv and summary.json.
    // Without this, two equally empty folders would pass.
    QCOMPARE(names.size(), 13);
    // Covers the sheet and the summaries too, so nothing in them may depend on the output folder's
    // name or on which job ends first.
    for (const QString& name : names)
        QVERIFY2(Contents(QDir(one).filePath(name)) == Contents(QDir(four).filePath(name)), qPrintable(name));
}

// QImage needs no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_runnerdrawings)
#include "tst_runnerdrawings.moc"
