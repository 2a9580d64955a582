// A teacher's class run, as qzpp-run --each --out-dir OUT CLASS gives it:
// a folder of pupils' files in subfolders, marked against a model; its page,
// its summary and its pictures; and every way it could be turned against
// its user or stalled: links and pipes in OUT, an input as an output, a
// pipe as a source, a program that never ends, a signal to the batch, a
// run that dies.

#include "RunnerProcess.h"
#include "support/ChildProcesses.h"
#include "support/CsvReader.h"
#include "support/TestFiles.h"

#include "app/DrawingMatch.h"
#include "app/OutputFolder.h"
#include "app/RunnerOptions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Draws three things and opens no box. The tests build on that: three drawing steps in the
// summary, and "no" under the boxes column for a pupil whose program opens some.
const QByteArray Model = "#BEGIN\r\nTitle: A house\r\nBkColour=clCyan;\r\nTextColour=clRed;\r\n"
                         "DrawEllipse(3000,1500,900);\r\nPlot(600,600);\r\nTextOut(home);\r\n";
// The model's first half: the same background, the circle and the point.
const QByteArray Half = "#BEGIN\r\nTitle: Half a house\r\nBkColour=clCyan;\r\nTextColour=clRed;\r\n"
                        "DrawEllipse(3000,1500,900);\r\n";
// It sets no background, so its canvas keeps the default #c0c0c0 beside the model's #00ffff. That
// makes it the case where two pictures differ in background though nothing was drawn.
const QByteArray Blank = "#BEGIN\r\n";
// The title and first message carry markup and an ampersand, so a text that reaches the page
// unescaped shows up. Delay counts tenths of a second: Delay=2 is expected as a pause of 200 ms.
const QByteArray Boxes = "#BEGIN\r\nTitle: <b>Boxes</b> & more\r\nShowMessage(Hello <i>there</i> & welcome 64);\r\n"
                         "ShowMessage(Second);\r\nBeep;\r\nBeep;\r\nDelay=2;\r\n";
const QByteArray Faulty = "#BEGIN\r\nPlot(30,30);\r\nDrawEllipse(3000,,900);\r\nTextOut(x)\r\n";
// Hundreds of pauses of 32.7 seconds: it would take hours.
const QByteArray Endless = "#BEGIN\r\nTitle: Never ends\r\nBkColour=clWhite;\r\nPlot(300,300);\r\n" +
                           QByteArray("Delay=327;\r\n").repeated(300);

// The figure is the resident peak of the largest single descendant, not a sum, and it covers
// processes that have ended and been waited for. It never goes down again, so a bound on one run
// holds only if no bigger process was waited for earlier.
qint64 ChildrenPeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// A process that has been waited for has no status file any more. The read then gives nothing, and
// that counts as not alive.
bool Alive(pid_t pid)
{
    // A zombie is not running; its status line says so.
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    const QByteArray status = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    return !status.isEmpty() && !status.contains("State:\tZ");
}

// Every file under folder, relative to it, hidden ones too, but for the
// class run's marker.
QStringList Everything(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(it.next());
        if (name != OutputFolder::MarkerName)
            found << name;
    }
    found.sort();
    return found;
}

} // namespace

class tst_classrun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // First: the peak of every process the test has waited for is measured.
    void theBatchHoldsNoRunsEventsInMemory();
    void aFolderIsAClassMarkedAgainstTheModel();
    void cardsTellEverythingEscaped();
    void summaryOpensInASpreadsheet();
    void matchOrdersTheClass();
    void differencePictureShowsWhoDrewWhat();
    void aNeverEndingProgramTimesOutWithItsEvents();
    void aPageThatCannotBeWrittenKeepsTheOldOne_data();
    void aPageThatCannotBeWrittenKeepsTheOldOne();
    void outputsInThePlaceOfALinkOrPipeAreRefused_data();
    void outputsInThePlaceOfALinkOrPipeAreRefused();
    void anInputAsAnOutputIsRefusedBeforeAnythingRuns();
    void anOutputFolderThatIsAFileSaysWhy();
    void sourcesThatAreNotPlainFilesAreRefusedAtOnce_data();
    void sourcesThatAreNotPlainFilesAreRefusedAtOnce();
    void badOptionsRunNothing();
    void cardsShowTheDrawingAtItsScale();
    void aSignalEndsTheChildrenAndKeepsFilesWhole_data();
    void aSignalEndsTheChildrenAndKeepsFilesWhole();
    void aRunKilledByASignalNamesIt();
    void fewDescriptorsRunFewerAtOnceOrSayWhy();

private:
    // Writes under scratch and gives back the full path. The name may hold subfolders, and a name
    // used twice means the same file, so tests keep to their own prefixes.
    QString File(const QString& name, const QByteArray& bytes);
    // The fixture class, run once: CLASS/ with amira (a copy of the model),
    // ben (a blank canvas, half the drawing), cleo (boxes, errors), a link
    // and a pipe; OUT/ its outputs.
    void RunClass();

    // Everything except the work folders of two tests is made in here, and it is deleted with the
    // test object.
    QTemporaryDir scratch;
    // classDir also serves as the mark that the fixture has been made: while it is empty, RunClass
    // still has its work to do.
    QString classDir, outDir, task;
    RunnerResult classRun;
};

// Qt Test calls this before the other slots, and a failure here skips them all. A runner that was
// not built is therefore reported once, with its path, and not by every test in turn.
void tst_classrun::initTestCase()
{
    QVERIFY2(QFileInfo(RunnerPath()).isExecutable(), qPrintable(RunnerPath()));
    QVERIFY(scratch.isValid());
}

QString tst_classrun::File(const QString& name, const QByteArray& bytes)
{
    // QVERIFY cannot be used in this function, since on failure it returns without a value. A
    // fixture that cannot be written ends the whole program instead.
    const QString path = scratch.filePath(name);
    if (!WriteFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_classrun::RunClass()
{
    // Each test that needs the class calls this first, so any of them can be run alone from the
    // command line. After the first call it returns at once, and the tests must leave OUT as they
    // found it.
    if (!classDir.isEmpty())
        return;
    task = File(QStringLiteral("task.qz"), Model);
    File(QStringLiteral("class/amira/house.qz"), Model);
    File(QStringLiteral("class/ben/blank.qz"), Blank);
    // The ending in capitals is deliberate: the file must still be taken for a program, while
    // notes.txt beside the folders must be passed over.
    File(QStringLiteral("class/ben/half.QZ"), Half);
    File(QStringLiteral("class/cleo/boxes.qz"), Boxes);
    File(QStringLiteral("class/cleo/faulty.qz"), Faulty);
    File(QStringLiteral("class/notes.txt"), "not a program");
    classDir = scratch.filePath(QStringLiteral("class"));
    // The link points to a good program, so a refusal can only come from its being a link and not
    // from what it holds.
    QVERIFY(QFile::link(task, QDir(classDir).filePath(QStringLiteral("cleo/link.qz"))));
    QCOMPARE(::mkfifo(QFile::encodeName(QDir(classDir).filePath(QStringLiteral("pipe.qz"))).constData(), 0600), 0);
    outDir = scratch.filePath(QStringLiteral("marks"));
    // --no-delay skips the waiting but not the reckoning: the pause of boxes.qz is still expected
    // in its card and its summary row.
    classRun = RunRunner({"--each", "--out-dir", outDir, "--expect", task, "--no-delay", "-j", "3", classDir}, scratch.path());
}

// A million boxes: the run writes each straight into its own file, and the
// batch reads them back a line at a time.
void tst_classrun::theBatchHoldsNoRunsEventsInMemory()
{
    constexpr int Boxes = 1000000;
    constexpr qint64 BoundKb = 200 * 1024;
    const QString program = File(QStringLiteral("million/boxes.qz"),
                                 "#BEGIN\r\n" + QByteArray("ShowMessage(a box of its own);\r\n").repeated(Boxes));
    const QString out = scratch.filePath(QStringLiteral("million-out"));
    // A sanitizer build keeps freed memory aside to catch late uses of it;
    // that memory is the checker's, not the run's.
    QProcess batch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + u':') + QStringLiteral("quarantine_size_mb=0"));
    batch.setProcessEnvironment(environment);
    batch.start(RunnerPath(), {"--each", "--out-dir", out, "--no-delay", program});
    QVERIFY(batch.waitForFinished(300000));
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), 0);
    // The events stop at their bound, and a last line says how many more.
    const QByteArray events = Contents(QDir(out).filePath(QStringLiteral("boxes.jsonl")));
    QCOMPARE(events.count('\n'), RunnerOptions::ClassEventLines + 1);
    const QByteArray left = QByteArray::number(Boxes + 1 - RunnerOptions::ClassEventLines);
    QVERIFY(events.endsWith("{\"event\":\"more\",\"lines\":" + left + ",\"boxes\":" + left
                            + ",\"errors\":0,\"beeps\":0,\"pauseMs\":0}\n"));
    const QJsonArray rows =
        QJsonDocument::fromJson(Contents(QDir(out).filePath(QStringLiteral("summary.json")))).object().value("files").toArray();
    // The page counts them all, those left out too.
    QCOMPARE(rows[0].toObject().value("boxes").toInt(), Boxes);
    const qint64 peak = ChildrenPeakKb();
    QVERIFY2(peak > 0 && peak < BoundKb, qPrintable(QStringLiteral("peak %1 kB").arg(peak)));
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))));
    QVERIFY(page.contains(QStringLiteral("and %1 more").arg(Boxes - 10)));
}

void tst_classrun::aFolderIsAClassMarkedAgainstTheModel()
{
    RunClass();
    // The worst of them: the link and the pipe, refused with their reasons.
    QCOMPARE(classRun.exitCode, 2);
    QVERIFY2(classRun.err.contains(QStringLiteral("cleo/link.qz: it is a symbolic link")), qPrintable(classRun.err));
    QVERIFY2(classRun.err.contains(QStringLiteral("pipe.qz: it is a pipe, not a plain file")), qPrintable(classRun.err));
    QCOMPARE(Everything(outDir),
             QStringList({"amira", "amira/house-diff.png", "amira/house.jsonl", "amira/house.png", "ben", "ben/blank-diff.png",
                          "ben/blank.jsonl", "ben/blank.png", "ben/half-diff.png", "ben/half.jsonl", "ben/half.png",
                          "by-match.html", "cleo", "cleo/boxes-diff.png", "cleo/boxes.jsonl", "cleo/boxes.png",
                          "cleo/faulty-diff.png", "cleo/faulty.jsonl", "cleo/faulty.png", "index.html", "summary.csv",
                          "summary.json", "task.jsonl", "task.png"}));
    // Each picture is the one a runner of its own draws.
    const QString alone = scratch.filePath(QStringLiteral("alone.png"));
    QCOMPARE(RunRunner({"--no-delay", "--png", alone, QDir(classDir).filePath("cleo/faulty.qz")}, scratch.path()).exitCode, 1);
    QCOMPARE(QImage(QDir(outDir).filePath("cleo/faulty.png")), QImage(alone));

    const QString page = QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("index.html"))));
    // One grid of cards in name order, the model's first, each headed by
    // the pupil's name under its folder as a label; the class's own files
    // by their names.
    QCOMPARE(page.count(QStringLiteral("<div class=\"sheet\">")), 1);
    QVERIFY(!page.contains(QStringLiteral("<h2")));
    QStringList order;
    const QRegularExpression card(QStringLiteral("<article class=\"card[^\"]*\" id=\"([^\"]*)\">\n"
                                                 "<p class=\"group\">([^<]*)</p>\n<h3>([^<]*)</h3>"));
    for (auto m = card.globalMatch(page); m.hasNext();) {
        const auto match = m.next();
        order << QStringLiteral("%1 | %2 | %3").arg(match.captured(1), match.captured(2), match.captured(3));
    }
    QCOMPARE(order, QStringList({"task | what the class is marked against | The model", "amira/house | amira | amira",
                                 "ben/blank | ben | ben", "ben/half | ben | ben", "cleo/boxes | cleo | cleo",
                                 "cleo/faulty | cleo | cleo", "cleo/link | cleo | cleo",
                                 "pipe | the class's own folder | pipe"}));
    QVERIFY(page.contains(QStringLiteral("<p class=\"counts\">7 files &middot; 1 with errors &middot; 2 not run</p>")));
    QVERIFY(page.contains(QStringLiteral("<a href=\"by-match.html\">sorted by match</a>")));
    // Links stay relative and in the class's own folders.
    const QRegularExpression link(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    for (auto m = link.globalMatch(page); m.hasNext();) {
        const QString target = m.next().captured(1);
        QVERIFY2(!target.contains(u':') && !target.startsWith(u'/') && !target.contains(QStringLiteral("..")), qPrintable(target));
        QVERIFY2(QFileInfo::exists(QDir(outDir).filePath(target)), qPrintable(target));
    }
    QVERIFY(!page.contains(QStringLiteral("<script")));
}

void tst_classrun::cardsTellEverythingEscaped()
{
    RunClass();
    const QString page = QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("index.html"))));
    const auto card = [&](const QString& id) {
        const qsizetype start = page.indexOf(QStringLiteral("id=\"%1\"").arg(id));
        return start < 0 ? QString() : page.mid(start, page.indexOf(QStringLiteral("</article>"), start) - start);
    };
    const QString boxes = card(QStringLiteral("cleo/boxes"));
    // The title is the program's Title: line under the pupil's name, every
    // text escaped; boxes are named by their icons.
    QVERIFY2(boxes.contains(QStringLiteral("<h3>cleo</h3>\n<p class=\"title\">&lt;b&gt;Boxes&lt;/b&gt; &amp; more</p>")), qPrintable(boxes));
    QVERIFY(boxes.contains(QStringLiteral("<p class=\"path\">%1").arg(QDir(classDir).filePath("cleo/boxes.qz").toHtmlEscaped())));
    QVERIFY(boxes.contains(QStringLiteral("<li><span class=\"style\">question box</span> <b>QZ++</b>: Hello &lt;i&gt;there&lt;/i&gt; &amp; welcome </li>")));
    QVERIFY(boxes.contains(QStringLiteral("<li><span class=\"style\">plain box</span> <b>QZ++</b>: Second</li>")));
    QVERIFY(boxes.contains(QStringLiteral("no errors &middot; 1 note &middot; 1 question box, 1 plain box &middot; 2 beeps &middot; pauses 0.2 s in all")));
    // The checker's note on the card, as the editor marks it.
    QVERIFY2(boxes.contains(QStringLiteral("<li class=\"note\">Line 3: The 4 at the end picks the box's icon, a question mark.")), qPrintable(boxes));
    QVERIFY(boxes.contains(QStringLiteral("width=\"498\" height=\"261\"")));
    QVERIFY(!page.contains(QStringLiteral("<i>there")));

    // Errors with their lines' text, the source folded with the error lines marked.
    const QString faulty = card(QStringLiteral("cleo/faulty"));
    QVERIFY2(faulty.contains(QStringLiteral("<h3>cleo</h3>\n<p class=\"title\">faulty</p>")), qPrintable(faulty));
    QVERIFY(faulty.contains(QStringLiteral("<span class=\"bad\">2 errors</span>")));
    QVERIFY(faulty.contains(QStringLiteral("<li class=\"bad\">Expected ; not found At Line 4: <code>TextOut(x)</code></li>")));
    QVERIFY(faulty.contains(QStringLiteral("<details><summary>Source, 4 lines</summary><pre>")));
    QVERIFY(faulty.contains(QStringLiteral("<span class=\"err\"><span class=\"n\">4</span>TextOut(x)</span>")));
    QVERIFY(faulty.contains(QStringLiteral("<span class=\"n\">2</span>Plot(30,30);\n")));

    QVERIFY(card(QStringLiteral("pipe")).contains(QStringLiteral("Not run: cannot read")));
    // The model's card, without a match of its own.
    const QString model = card(QStringLiteral("task"));
    QVERIFY(model.contains(QStringLiteral("<h3>The model</h3>\n<p class=\"title\">A house</p>")));
    QVERIFY(!model.contains(QStringLiteral("match")));
}

void tst_classrun::summaryOpensInASpreadsheet()
{
    RunClass();
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("summary.csv")))));
    // The header, the model and the seven files of the class. The two that were refused have rows
    // as well.
    QCOMPARE(rows.size(), 9);
    QCOMPARE(rows[0].mid(0, 3), (QStringList{"path", "title", "status"}));
    QHash<QString, QStringList> byName;
    // Rows are kept by file name without folder, which works because no two files of the fixture
    // share a name. The width is compared first, since fields are found by the header's positions.
    for (const QStringList& row : rows.mid(1)) {
        QCOMPARE(row.size(), rows[0].size());
        byName.insert(QFileInfo(row[0]).fileName(), row);
    }
    // An unknown file or column gives an empty string and no failure. When an empty field is
    // expected, as for "the model" of house.qz, another check must show that the column exists.
    const auto field = [&](const char* file, const char* column) {
        return byName.value(QLatin1String(file)).value(rows[0].indexOf(QLatin1String(column)));
    };
    QCOMPARE(field("task.qz", "status"), QStringLiteral("ran"));
    QCOMPARE(field("task.qz", "the model"), QStringLiteral("yes"));
    QCOMPARE(field("house.qz", "the model"), QString());
    QCOMPARE(field("faulty.qz", "status"), QStringLiteral("error"));
    // Several errors share one field, in the order of their lines, with a semicolon between them.
    QCOMPARE(field("faulty.qz", "error codes"), QStringLiteral("9 at line 3; 2 at line 4"));
    // The table holds the title as it was written. Escaping belongs to the page, and here it would
    // show up as stray text in a spreadsheet.
    QCOMPARE(field("boxes.qz", "title"), QStringLiteral("<b>Boxes</b> & more"));
    QCOMPARE(field("boxes.qz", "boxes"), QStringLiteral("2"));
    QCOMPARE(field("boxes.qz", "beeps"), QStringLiteral("2"));
    QCOMPARE(field("boxes.qz", "pause ms"), QStringLiteral("200"));
    QCOMPARE(field("house.qz", "drawing steps"), QStringLiteral("3"));
    QCOMPARE(field("pipe.qz", "status"), QStringLiteral("not run"));
    QCOMPARE(field("link.qz", "status"), QStringLiteral("not run"));

    const QJsonArray files =
        QJsonDocument::fromJson(Contents(QDir(outDir).filePath(QStringLiteral("summary.json")))).object().value("files").toArray();
    // One fewer than the rows of the table, as there is no header: the model and seven files.
    QCOMPARE(files.size(), 8);
    for (const QJsonValue& value : files) {
        const QJsonObject row = value.toObject();
        if (row.value("path").toString().endsWith(QStringLiteral("faulty.qz"))) {
            QCOMPARE(row.value("errors").toArray().size(), 2);
            QCOMPARE(row.value("errors").toArray()[1].toObject().value("code").toInt(), 2);
        }
    }
}

void tst_classrun::matchOrdersTheClass()
{
    RunClass();
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("summary.csv")))));
    const qsizetype column = rows[0].indexOf(QStringLiteral("match %"));
    const qsizetype boxesColumn = rows[0].indexOf(QStringLiteral("boxes as the model's"));
    QHash<QString, double> match;
    for (const QStringList& row : rows.mid(1))
        if (!row[column].isEmpty())
            match.insert(QFileInfo(row[0]).fileName(), row[column].toDouble());
    QCOMPARE(match.value("house.qz"), 100.0);
    QCOMPARE(match.value("blank.qz"), 0.0);
    QVERIFY2(match.value("half.QZ") > 40 && match.value("half.QZ") < 100, qPrintable(QString::number(match.value("half.QZ"))));
    QVERIFY(!match.contains(QStringLiteral("pipe.qz")));
    for (const QStringList& row : rows.mid(1))
        if (row[0].endsWith(QStringLiteral("boxes.qz")))
            QCOMPARE(row[boxesColumn], QStringLiteral("no"));
        else if (row[0].endsWith(QStringLiteral("house.qz")))
            QCOMPARE(row[boxesColumn], QStringLiteral("yes"));

    // The page by match: the model, then the copy, the half, the rest.
    const QString page = QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("by-match.html"))));
    QStringList order;
    const QRegularExpression card(QStringLiteral("<article class=\"card[^\"]*\" id=\"([^\"]*)\""));
    for (auto m = card.globalMatch(page); m.hasNext();)
        order << m.next().captured(1);
    QCOMPARE(order.mid(0, 3), QStringList({"task", "amira/house", "ben/half"}));
    QCOMPARE(order.size(), 8);
    QVERIFY(page.contains(QStringLiteral("<a href=\"index.html\">in name order</a>")));
    // A blank canvas on another background: told beside the figure.
    QVERIFY(QString::fromUtf8(Contents(QDir(outDir).filePath(QStringLiteral("index.html"))))
                .contains(QStringLiteral("background #c0c0c0, the model's clCyan")));
}

void tst_classrun::differencePictureShowsWhoDrewWhat()
{
    RunClass();
    const QImage model(QDir(outDir).filePath(QStringLiteral("task.png")));
    const QImage copy(QDir(outDir).filePath(QStringLiteral("amira/house-diff.png")));
    const QImage blank(QDir(outDir).filePath(QStringLiteral("ben/blank-diff.png")));
    QCOMPARE(copy.size(), model.size());
    // Counts the pixels of each colour. The keys show which colours occur at all and the values
    // how large each area is.
    QHash<QRgb, int> inCopy, inBlank;
    for (int y = 0; y < model.height(); ++y)
        for (int x = 0; x < model.width(); ++x) {
            ++inCopy[copy.pixel(x, y)];
            ++inBlank[blank.pixel(x, y)];
        }
    // A copy: only grey where drawn; a blank: only the model's colour.
    QCOMPARE(QSet<QRgb>(inCopy.keyBegin(), inCopy.keyEnd()), QSet<QRgb>({DrawingMatch::Both, DrawingMatch::Neither}));
    QCOMPARE(QSet<QRgb>(inBlank.keyBegin(), inBlank.keyEnd()), QSet<QRgb>({DrawingMatch::OnlyModel, DrawingMatch::Neither}));
    // Both numbers are the area the model draws: all of it shared by the copy, all of it missing
    // from the blank. They agree only if the background is left out, since the blank's background
    // differs from the model's.
    QCOMPARE(inCopy.value(DrawingMatch::Both), inBlank.value(DrawingMatch::OnlyModel));
    QVERIFY(inCopy.value(DrawingMatch::Both) > 100);
}

// The run is ended as Stop ends it, and what it did until then is kept.
void tst_classrun::aNeverEndingProgramTimesOutWithItsEvents()
{
    const QString endless = File(QStringLiteral("slow/endless.qz"), Endless);
    const QString quick = File(QStringLiteral("slow/quick.qz"), Half);
    const QString out = scratch.filePath(QStringLiteral("slow-out"));
    const RunnerResult result = RunRunner({"--each", "--out-dir", out, "--timeout", "0.5", endless, quick}, scratch.path(), 60000);
    // A time limit is the pupil's program's doing, not the run's: 1.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("timed out after 0.5 s: the run of %1").arg(endless)), qPrintable(result.err));
    const QByteArray events = Contents(QDir(out).filePath(QStringLiteral("endless.jsonl")));
    QVERIFY(events.startsWith("{\"event\":\"run\""));
    QVERIFY(events.endsWith('\n'));
    const QList<QStringList> rows = ReadCsv(QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("summary.csv")))));
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[1][2], QStringLiteral("timed out"));
    QCOMPARE(rows[2][2], QStringLiteral("ran"));
    // A picture it left is whole.
    const QString png = QDir(out).filePath(QStringLiteral("endless.png"));
    if (QFileInfo::exists(png))
        QVERIFY(!QImage(png).isNull());
    QVERIFY(QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))))
                .contains(QStringLiteral("Timed out after 0.5 s")));
}

void tst_classrun::aPageThatCannotBeWrittenKeepsTheOldOne_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("unwritten");
    QTest::addColumn<bool>("allKept");
    QTest::newRow("no byte may be written") << 0 << OutputFolder::MarkerName << true;
    // Enough for the marker, the events, the picture and the summaries,
    // not for the page.
    QTest::newRow("the page past the limit") << 2048 << QStringLiteral("index.html") << false;
}

// A size limit on every file the run and its children write (inherited,
// with SIGXFSZ ignored): the second run fails and says why; the old page
// stays as it was, byte for byte, and with nothing written at all, the
// whole folder does.
void tst_classrun::aPageThatCannotBeWrittenKeepsTheOldOne()
{
    QFETCH(int, limit);
    QFETCH(QString, unwritten);
    QFETCH(bool, allKept);
    const QTemporaryDir work;
    const QString out = QDir(work.path()).filePath(QStringLiteral("out"));
    const QString input = QDir(work.path()).filePath(QStringLiteral("house.qz"));
    QVERIFY(WriteFile(input, Model));
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", input}, work.path(), 30000).exitCode, 0);
    const auto snapshot = [&out] {
        QMap<QString, QByteArray> files;
        for (const QString& name : Everything(out))
            files.insert(name, QFileInfo(QDir(out).filePath(name)).isFile() ? Contents(QDir(out).filePath(name)) : QByteArray());
        return files;
    };
    const QMap<QString, QByteArray> before = snapshot();
    QVERIFY(before.contains(QStringLiteral("index.html")));
    QVERIFY(WriteFile(input, Boxes));
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = rlim_t(limit);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const RunnerResult result = RunRunner({"--each", "--out-dir", out, "--no-delay", input}, work.path(), 30000);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("cannot write %1: File too large").arg(QDir(out).filePath(unwritten))),
             qPrintable(result.err));
    const QMap<QString, QByteArray> after = snapshot();
    QCOMPARE(after.value(QStringLiteral("index.html")), before.value(QStringLiteral("index.html")));
    if (allKept)
        QVERIFY(after == before);
}

void tst_classrun::outputsInThePlaceOfALinkOrPipeAreRefused_data()
{
    // planted is the name put into OUT before the run, kind is what is put there, and says is the
    // part of the message that must name it.
    QTest::addColumn<QString>("planted");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("the page a link to a file outside") << "index.html" << "link" << "index.html is a symbolic link";
    QTest::newRow("a picture a dangling link") << "house.png" << "dangling" << "house.png is a symbolic link";
    QTest::newRow("the events a pipe") << "house.jsonl" << "pipe" << "house.jsonl is not a plain file";
    QTest::newRow("the summary a folder") << "summary.csv" << "folder" << "summary.csv is not a plain file";
    QTest::newRow("a pupil's folder a link outside") << "amira" << "folder link" << "amira is a symbolic link";
    QTest::newRow("another user's file") << "house.png" << "other user's" << "house.png belongs to another user";
}

void tst_classrun::outputsInThePlaceOfALinkOrPipeAreRefused()
{
    QFETCH(QString, planted);
    QFETCH(QString, kind);
    QFETCH(QString, says);
    const QTemporaryDir work;
    const QString out = QDir(work.path()).filePath(QStringLiteral("out"));
    const QString outside = QDir(work.path()).filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(outside));
    const QString victim = QDir(outside).filePath(QStringLiteral("victim"));
    QVERIFY(WriteFile(victim, "the user's own file"));
    QVERIFY(WriteFile(QDir(work.path()).filePath("class/amira/house.qz"), Model));
    QVERIFY(WriteFile(QDir(work.path()).filePath("house.qz"), Model));
    const QString input = planted == u"amira" ? QDir(work.path()).filePath("class") : QDir(work.path()).filePath("house.qz");
    // The folder is a class run's own, from a run before.
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", input}, work.path(), 30000).exitCode, 0);
    const QString at = QDir(out).filePath(planted);
    if (QFileInfo(at).isDir())
        QVERIFY(QDir(at).removeRecursively());
    else
        QVERIFY(QFile::remove(at));
    const QStringList before = Everything(out) << planted;
    if (kind == u"link")
        QVERIFY(QFile::link(victim, at));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(QDir(outside).filePath(QStringLiteral("new")), at));
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    else if (kind == u"folder")
        QVERIFY(QDir().mkdir(at));
    else if (kind == u"other user's") {
        if (::geteuid() != 0)
            QSKIP("only the superuser can give a file to another user");
        QVERIFY(WriteFile(at, "their picture"));
        QCOMPARE(::chown(QFile::encodeName(at).constData(), 65534, 65534), 0);
    }
    else
        QVERIFY(QFile::link(outside, at));
    const RunnerResult result = RunRunner({"--each", "--out-dir", out, "--no-delay", input}, work.path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(says), qPrintable(result.err));
    QCOMPARE(result.err.count(u'\n'), 1);
    // Nothing ran, nothing was written through it or beside it.
    QStringList sorted = before;
    sorted.sort();
    QCOMPARE(Everything(out), sorted);
    QCOMPARE(Everything(outside), QStringList{"victim"});
    QCOMPARE(Contents(victim), QByteArray("the user's own file"));
}

void tst_classrun::anInputAsAnOutputIsRefusedBeforeAnythingRuns()
{
    const QTemporaryDir work;
    const QString out = QDir(work.path()).filePath(QStringLiteral("oi"));
    const QString picture = QDir(out).filePath(QStringLiteral("pic.png")), page = QDir(out).filePath(QStringLiteral("index.html"));
    const QString hardLink = QDir(work.path()).filePath(QStringLiteral("pic.qz"));
    QVERIFY(WriteFile(hardLink, Model));
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", hardLink}, work.path(), 30000).exitCode, 0);
    QVERIFY(QFile::remove(hardLink));
    QVERIFY(WriteFile(picture, Model));
    QVERIFY(WriteFile(page, Half));
    // Another name for the same file is the same file: pic.qz would write pic.png.
    QCOMPARE(::link(QFile::encodeName(picture).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QStringList before = Everything(out);
    for (const QStringList& inputs : {QStringList{picture, page}, QStringList{hardLink}}) {
        const RunnerResult result = RunRunner(QStringList{"--each", "--out-dir", out, "--no-delay"} + inputs, work.path(), 30000);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("%1 is one of the files to run").arg(picture)), qPrintable(result.err));
        QCOMPARE(Everything(out), before);
        QCOMPARE(Contents(picture), Model);
        QCOMPARE(Contents(page), Half);
    }
}

void tst_classrun::anOutputFolderThatIsAFileSaysWhy()
{
    const QString file = File(QStringLiteral("afile"), "a file");
    const QString program = File(QStringLiteral("one.qz"), Model);
    // The folder to make is once the plain file itself and once a path below it. Both must give
    // the system's text for "not a directory", taken from strerror so that the check holds in any
    // language.
    for (const QString& out : {file, file + QStringLiteral("/below")}) {
        const RunnerResult result = RunRunner({"--each", "--out-dir", out, program}, scratch.path());
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(QStringLiteral("cannot make the folder %1: %2").arg(out, QString::fromLocal8Bit(strerror(ENOTDIR)))),
                 qPrintable(result.err));
    }
}

void tst_classrun::sourcesThatAreNotPlainFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QStringList>("mode");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("says");
    const QStringList run{}, check{"--check"}, each{"--each", "--out-dir", "pipe-out"};
    // Three modes by two sources make six rows, and two more follow for a folder. There is no
    // folder row for --each, since a folder is what that mode takes as a class.
    for (const auto& [name, mode] : {std::pair{"run", run}, std::pair{"check", check}, std::pair{"each", each}}) {
        QTest::addRow("a pipe, %s", name) << mode << "pipe" << "it is a pipe, not a plain file";
        QTest::addRow("a device, %s", name) << mode << "/dev/zero" << "it is a device, not a plain file";
    }
    QTest::newRow("a folder, run") << run << "." << "it is a folder, not a project file";
    QTest::newRow("a folder, check") << check << "." << "it is a folder, not a project file";
}

// A pipe that nobody writes to would hold its reader for ever.
void tst_classrun::sourcesThatAreNotPlainFilesAreRefusedAtOnce()
{
    QFETCH(QStringList, mode);
    QFETCH(QString, source);
    QFETCH(QString, says);
    // Made by the first row that comes here and used again by the others, as scratch outlives the
    // rows.
    const QString pipe = scratch.filePath(QStringLiteral("source.qz"));
    if (!QFileInfo::exists(pipe))
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // "pipe" in the table is a word for the pipe made above. The other sources are paths and are
    // passed as they are; /dev/zero would never come to an end if it were read.
    const QString path = source == u"pipe" ? pipe : source;
    const RunnerResult result = RunRunner(QStringList(mode) << path, scratch.path(), 30000);
    QCOMPARE(result.exitCode, 2);
    QVERIFY2(result.err.contains(QStringLiteral("cannot read %1: %2").arg(path, says)), qPrintable(result.err));
}

void tst_classrun::badOptionsRunNothing()
{
    const QString program = File(QStringLiteral("bad/one.qz"), Model);
    const QString out = scratch.filePath(QStringLiteral("bad-out"));
    // A scale of 9, a timeout of 0 and an empty model name. All three rounds share one output
    // folder, because it must not exist after any of them: options are checked before anything is
    // made.
    for (const QStringList& wrong : {QStringList{"--scale", "9"}, QStringList{"--timeout", "0"}, QStringList{"--expect="}}) {
        const RunnerResult result = RunRunner(QStringList{"--each", "--out-dir", out} + wrong + QStringList{program}, scratch.path());
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err.count(u'\n'), 1);
        QVERIFY(result.err.contains(QStringLiteral("qzpp-run --help lists the options.")));
        QVERIFY(!QFileInfo::exists(out));
    }
}

void tst_classrun::cardsShowTheDrawingAtItsScale()
{
    const QString program = File(QStringLiteral("scaled/house.qz"), Model);
    const QString out = scratch.filePath(QStringLiteral("scaled-out"));
    QCOMPARE(RunRunner({"--each", "--out-dir", out, "--no-delay", "--scale", "2", program}, scratch.path()).exitCode, 0);
    QCOMPARE(QImage(QDir(out).filePath(QStringLiteral("house.png"))).size(), QSize(996, 522));
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))));
    QVERIFY(page.contains(QStringLiteral("width=\"996\" height=\"522\"")));
    QVERIFY(page.contains(QStringLiteral("minmax(678px, 1fr)")));
}

void tst_classrun::aSignalEndsTheChildrenAndKeepsFilesWhole_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_classrun::aSignalEndsTheChildrenAndKeepsFilesWhole()
{
    QFETCH(int, signal);
    // The signal's number is part of both folder names, so the second row does not find the
    // outputs of the first.
    const QString folder = QStringLiteral("stopped%1/").arg(signal);
    QStringList files{File(folder + QStringLiteral("done.qz"), Model)};
    for (int i = 0; i < 4; ++i)
        files << File(folder + QStringLiteral("endless%1.qz").arg(i), Endless);
    const QString out = scratch.filePath(QStringLiteral("stopped-out%1").arg(signal));
    QProcess batch;
    // With two at a time, done.qz and one endless file start together, and the next endless one
    // takes the place of done.qz. Two files are still waiting when the signal comes. The pauses
    // are left on, or the endless programs would end by themselves.
    batch.start(RunnerPath(), QStringList{"--each", "--out-dir", out, "-j", "2"} + files);
    QVERIFY(batch.waitForStarted());
    // The finished file is in place and two endless ones are running.
    QList<pid_t> children;
    // The list is filled again at each look, so after the wait it holds the two pids that are
    // checked once the batch has ended.
    QVERIFY(QTest::qWaitFor([&] {
        children = ChildrenOf(batch.processId());
        return QFileInfo::exists(QDir(out).filePath(QStringLiteral("done.png"))) && children.size() == 2;
    }, 30000));
    QCOMPARE(::kill(pid_t(batch.processId()), signal), 0);
    QVERIFY(batch.waitForFinished(30000));
    // The batch must catch the signal, clear up and leave by itself; dying of it would be a crash
    // exit. The code follows the shell's custom: 128 + 15 = 143 for SIGTERM, 128 + 2 = 130 for
    // SIGINT.
    QCOMPARE(batch.exitStatus(), QProcess::NormalExit);
    QCOMPARE(batch.exitCode(), 128 + signal);
    for (const pid_t child : children)
        QVERIFY2(!Alive(child), qPrintable(QString::number(child)));
    // What finished is there, whole; nothing half-made is left beside it.
    QCOMPARE(Everything(out), QStringList({"done.jsonl", "done.png", "index.html", "summary.csv", "summary.json"}));
    QVERIFY(!QImage(QDir(out).filePath(QStringLiteral("done.png"))).isNull());
    const QString page = QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))));
    QVERIFY(page.contains(QStringLiteral("the class run was stopped before its end")));
    // The two that were running and the two that had not started are told in the same words.
    QCOMPARE(page.count(QStringLiteral("Not run: the class run was stopped")), 4);
}

void tst_classrun::aRunKilledByASignalNamesIt()
{
    const QString endless = File(QStringLiteral("killed/endless.qz"), Endless);
    const QString out = scratch.filePath(QStringLiteral("killed-out"));
    QProcess batch;
    batch.start(RunnerPath(), QStringList{"--each", "--out-dir", out, endless});
    QVERIFY(batch.waitForStarted());
    QList<pid_t> children;
    // The signal must go to the run and not to the batch, so its pid is needed first. With one
    // file there is one child, and the wait makes sure that children[0] exists.
    QVERIFY(QTest::qWaitFor([&] { return (children = ChildrenOf(batch.processId())).size() == 1; }, 30000));
    QCOMPARE(::kill(children[0], SIGSEGV), 0);
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 2);
    // The message names the run, the signal's number and the system's own text for it, asked from
    // strsignal here so that both sides use the same wording.
    const QString said = QString::fromUtf8(batch.readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("the run of %1 was killed by signal %2 (%3)")
                               .arg(endless).arg(SIGSEGV).arg(QString::fromLocal8Bit(strsignal(SIGSEGV)))),
             qPrintable(said));
    QVERIFY(QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html")))).contains(QStringLiteral("killed by signal 11")));
}

// With descriptors for a few runs at once, the class runs a few at once;
// with too few for any, each file says why it did not run.
void tst_classrun::fewDescriptorsRunFewerAtOnceOrSayWhy()
{
    // prlimit lowers the limit and then becomes the runner, so the exit code and standard error
    // read below are the runner's own.
    if (QStandardPaths::findExecutable(QStringLiteral("prlimit")).isEmpty())
        QSKIP("prlimit is not installed");
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << File(QStringLiteral("descriptors/p%1.qz").arg(i), Half);
    // 24 descriptors are too few for the eight runs asked for with -j 8, yet all twelve files must
    // be done. 10 are too few for even one run.
    for (const auto& [limit, runs] : {std::pair{"--nofile=24", true}, std::pair{"--nofile=10", false}}) {
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's own checks of memory open pipes: with no
        // descriptor left they fail, and it reports a fault that is not there.
        if (!runs)
            continue;
#endif
        const QString out = scratch.filePath(QStringLiteral("descriptors-out%1").arg(runs));
        QProcess batch;
        batch.start(QStringLiteral("prlimit"),
                    QStringList{limit, "--", RunnerPath(), "--each", "--out-dir", out, "--no-delay", "-j", "8"} + files);
        QVERIFY(batch.waitForFinished(60000));
        const QString said = QString::fromUtf8(batch.readAllStandardError());
        QCOMPARE(batch.exitCode(), runs ? 0 : 2);
        const QString page = QString::fromUtf8(Contents(QDir(out).filePath(QStringLiteral("index.html"))));
        // No model is given, so a file that ran has one picture on the page: twelve, or none when
        // nothing could start. The page itself is written in both cases.
        QCOMPARE(page.count(QStringLiteral("<img ")), runs ? files.size() : 0);
        if (!runs) {
            for (const QString& file : files)
                QVERIFY2(said.contains(QStringLiteral("could not start the run of %1: ").arg(file)), qPrintable(said));
            // The loop before this one shows that no file is passed over in silence. This one
            // looks at the reason given, and leaves lines about other things alone.
            for (const QString& line : said.split(u'\n'))
                if (line.contains(QStringLiteral("could not start the run of")))
                    QVERIFY2(line.contains(QStringLiteral("too many open files"), Qt::CaseInsensitive), qPrintable(line));
        }
    }
}

// A core application without a display is enough here, for QImage, QProcess and qWaitFor work
// without one. The moc file is included below because the class is declared in this source file
// and not in a header.
QTEST_GUILESS_MAIN(tst_classrun)
#include "tst_classrun.moc"
