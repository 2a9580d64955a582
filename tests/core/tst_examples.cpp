// The shipped examples: each names itself for the Examples menu in lines
// that run nothing, runs without an error, and draws its golden picture.

#include "engine/Keywords.h"
#include "files/ExampleCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Both the examples folder and the golden pictures are found from this one root. QZ_SOURCE_DIR has
// to be a string literal supplied by the build, because QStringLiteral accepts nothing else.
const QDir Source(QStringLiteral(QZ_SOURCE_DIR));

QString ExamplesFolder()
{
    return Source.filePath(QStringLiteral("examples"));
}
}

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data fills a
// table, and the slot of the same name without that ending then runs once for each row of it.
class tst_examples : public QObject {
    Q_OBJECT

private slots:
    void atLeastTenAreListedByTitle();
    void foldersStartBesideTheProgram();
    void describeReadsTheHeader_data();
    void describeReadsTheHeader();
    void readGivesTheEditorsLineBreaks();
    void eachRunsCleanAndDrawsItsGolden_data();
    void eachRunsCleanAndDrawsItsGolden();
    void listIsInTeachingOrder();
    void noLineStartsFromTheCorner();
};

void tst_examples::atLeastTenAreListedByTitle()
{
    const QList<Example> examples = ExampleCatalogue::List({ExamplesFolder()});
    QVERIFY2(examples.size() >= 10, qPrintable(QString::number(examples.size())));
    QStringList titles;
    for (const Example& example : examples) {
        QVERIFY2(!example.description.isEmpty(), qPrintable(example.path));
        QVERIFY(QFileInfo(example.path).isFile());
        titles.append(example.title);
    }
    // The titles come from the examples' own headers, not from their file names, so rewording a
    // Title line breaks this check even when the program is untouched. The failure message is the
    // title that was not found.
    for (const char* wanted : {"A face", "A bar chart", "A starry night", "A traffic light", "A quiz", "A spiral",
                               "A house", "A countdown", "Rings", "Hello world"})
        QVERIFY2(titles.contains(QString::fromLatin1(wanted)), wanted);
}

// An empty or missing folder is passed over for the next.
void tst_examples::foldersStartBesideTheProgram()
{
    // value(0) gives an empty string when the list is empty, so that case ends as a failed
    // comparison and not as an index out of range.
    QCOMPARE(ExampleCatalogue::Folders(QStringLiteral("/opt/qz/bin")).value(0), QStringLiteral("/opt/qz/bin/examples"));
    QTemporaryDir empty;
    // Three cases in one list: a folder that was never made, one that exists but holds nothing,
    // and the real one. The result must come from the third.
    const QList<Example> examples = ExampleCatalogue::List({empty.filePath(QStringLiteral("none")), empty.path(), ExamplesFolder()});
    QVERIFY(!examples.isEmpty());
    QVERIFY(examples[0].path.startsWith(ExamplesFolder()));
}

void tst_examples::describeReadsTheHeader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("example");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("both lines") << "#BEGIN\r\nTitle: A face\r\nAbout: eyes and a smile\r\nBeep;\r\n" << true << "A face"
                                << "eyes and a smile";
    QTest::newRow("no description") << "#BEGIN\r\nTitle: Dots\r\nPlot(1,1);\r\n" << true << "Dots" << "";
    QTest::newRow("no title") << "#BEGIN\r\nAbout: x\r\nBeep;\r\n" << false << "" << "";
    QTest::newRow("too short") << "#BEGIN\r\n" << false << "" << "";
}

void tst_examples::describeReadsTheHeader()
{
    QFETCH(QString, text);
    QFETCH(bool, example);
    QFETCH(QString, title);
    QFETCH(QString, description);
    const auto described = ExampleCatalogue::Describe(text);
    QCOMPARE(described.has_value(), example);
    // The comparison above has already left the function if the row and the result disagree, so
    // the optional holds a value whenever this branch reads it.
    if (example) {
        QCOMPARE(described->title, title);
        QCOMPARE(described->description, description);
    }
}

void tst_examples::readGivesTheEditorsLineBreaks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lf.qz"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The lone byte E9 is no valid UTF-8. It must come back as U+00E9, and each bare line feed as
    // CR LF, so one comparison below covers both the decoding and the line breaks.
    file.write("#BEGIN\nTitle: LF\n\xe9\n");
    file.close();
    const Result<QString> read = ExampleCatalogue::Read(path);
    QVERIFY2(!read.Failed(), qPrintable(read.Why().Reason()));
    QCOMPARE(*read, QStringLiteral("#BEGIN\r\nTitle: LF\r\n\u00e9\r\n"));
    const Result<QString> missing = ExampleCatalogue::Read(dir.filePath(QStringLiteral("none.qz")));
    QVERIFY(missing.Failed());
    QVERIFY(missing.Why().Reason().contains(QStringLiteral("none.qz")));
}

void tst_examples::eachRunsCleanAndDrawsItsGolden_data()
{
    QTest::addColumn<QString>("name");
    // The row is labelled with the file name but carries the name without its ending: face.qz
    // gives "face", from which the test builds both examples/face.qz and tests/golden/face.png.
    for (const QString& name : QDir(ExamplesFolder()).entryList({QStringLiteral("*.qz")}, QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << QFileInfo(name).completeBaseName();
}

// The header holds no keyword, so it runs nothing; the run reports no
// error (exit 0); the picture is the golden one, pixel for pixel.
void tst_examples::eachRunsCleanAndDrawsItsGolden()
{
    QFETCH(QString, name);
    const QString program = QDir(ExamplesFolder()).filePath(name + QStringLiteral(".qz"));
    QFile file(program);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 3);
    // Index 0 is the #BEGIN line, so 1 and 2 are the title and the description. A keyword counts
    // even inside a longer word: a description with "Beeper" in it would beep.
    for (int i = 1; i <= 2; ++i)
        for (const QString& keyword : Keyword::Texts())
            QVERIFY2(!QString::fromLatin1(lines[i]).contains(keyword), lines[i].constData());

    QTemporaryDir scratch;
    const QString png = scratch.filePath(QStringLiteral("out.png"));
    QProcess runner;
    runner.start(QStringLiteral(QZ_BINARY_DIR "/qzpp-run"), {QStringLiteral("--no-delay"), QStringLiteral("--png"), png, program});
    QVERIFY(runner.waitForFinished(60000));
    QCOMPARE(runner.exitStatus(), QProcess::NormalExit);
    QVERIFY2(runner.exitCode() == 0, runner.readAllStandardOutput().constData());
    const QImage drawn(png);
    const QImage golden(Source.filePath(QStringLiteral("tests/golden/%1.png").arg(name)));
    // Two null images compare as equal, so without this check a missing golden would pass together
    // with a run that drew no file.
    QVERIFY(!golden.isNull());
    // Both sides go to one pixel format first, so a difference in how the two PNG files store
    // their colours is not taken for a difference in the picture.
    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), golden.convertToFormat(QImage::Format_RGB32));
}

namespace {
// Skips the three header lines. The split is on CR LF, so a file with bare line feeds would count
// as a single line and give an empty body, as does a file that cannot be opened.
QStringList BodyLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n")).mid(3);
}
}

// Each next example brings the fewest statements new to a pupil who took
// those before it, then is the shortest: the sample first, the message
// boxes of the quiz next, the rings of 17 lines long before the spiral of
// 41.
void tst_examples::listIsInTeachingOrder()
{
    const QStringList order = {"sample.qz", "quiz.qz",   "rings.qz",    "starry.qz",  "face.qz",
                               "house.qz",  "spiral.qz", "barchart.qz", "traffic.qz", "countdown.qz"};
    QStringList listed;
    for (const Example& example : ExampleCatalogue::List({ExamplesFolder()}))
        listed.append(QFileInfo(example.path).fileName());
    // The whole list is compared, so a new example must be given its place here as well.
    QCOMPARE(listed, order);
}

// The pen starts at the canvas's corner: an example's first line is drawn
// in the background's colour, so it only moves the pen there.
void tst_examples::noLineStartsFromTheCorner()
{
    // Follows the latest colour lines down to the first DrawLine and compares their values as
    // text, the ";" included. An example without DrawLine passes, and later lines are not looked
    // at.
    for (const Example& example : ExampleCatalogue::List({ExamplesFolder()})) {
        QString back, pen;
        for (const QString& line : BodyLines(example.path)) {
            if (line.startsWith(QStringLiteral("BkColour=")))
                back = line.mid(9);
            if (line.startsWith(QStringLiteral("TextColour=")))
                pen = line.mid(11);
            if (line.contains(QStringLiteral("DrawLine"))) {
                QVERIFY2(!back.isEmpty() && pen == back, qPrintable(example.title + QStringLiteral(": ") + line));
                break;
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_examples)
#include "tst_examples.moc"
