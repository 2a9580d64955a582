// Every example block of Help.txt runs here, each in a fresh workbench, and
// must do what its Outcome lines say. Drawings are held to a PNG under
// tests/golden named help-NAME.png. To write those pictures anew after a
// change of the examples or of the drawing, run this test with
// QZ_WRITE_GOLDENS=1 in the environment, then look at every picture it wrote.

#include "GuideExamples.h"
#include "GuideOutcome.h"
#include "engine/RunSession.h"
#include "files/AtomicFile.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

Q_DECLARE_METATYPE(GuideExample)

namespace {

const QString GuidePath = QStringLiteral(QZ_SOURCE_DIR "/Help.txt");
const QString GoldenDir = QStringLiteral(QZ_SOURCE_DIR "/tests/golden");

QString Guide()
{
    QFile file(GuidePath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString GoldenPath(const QString& name)
{
    return GoldenDir + QStringLiteral("/help-") + name + QStringLiteral(".png");
}

bool Regenerating()
{
    return qEnvironmentVariableIntValue("QZ_WRITE_GOLDENS") == 1;
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class tst_guideexamples : public QObject {
    Q_OBJECT

private slots:
    void everyBlockCanBeRead();
    void unreadableBlocksAreFaults_data();
    void unreadableBlocksAreFaults();
    void aBlockIsReadWhole();
    void nestedBlockKeepsItsDepth();
    void examplesRunAsTheGuideSays_data();
    void examplesRunAsTheGuideSays();
    void everyGuidePictureHasItsExample();
};

void tst_guideexamples::everyBlockCanBeRead()
{
    const QString guide = Guide();
    QVERIFY2(!guide.isEmpty(), qPrintable(GuidePath));
    const GuideReading reading = GuideExamples::Read(guide);
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(u'\n')));
    QVERIFY(!reading.examples.isEmpty());
}

void tst_guideexamples::unreadableBlocksAreFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a program outside a block") << "Try this:\n\n    #BEGIN\n    Beep;\n";
    QTest::newRow("no Outcome") << "Example: one\n    #BEGIN\n    Beep;\n\nText.\n";
    QTest::newRow("no outcome lines") << "Example: one\n    #BEGIN\nOutcome:\n\n";
    QTest::newRow("an outcome line of no form") << "Example: one\n    #BEGIN\nOutcome:\n    a beep\n";
    QTest::newRow("box without quotes") << "Example: one\n    #BEGIN\nOutcome:\n    box Hello\n";
    QTest::newRow("nothing with an event") << "Example: one\n    #BEGIN\n    Beep;\nOutcome:\n    nothing\n    beep\n";
    QTest::newRow("two drawings") << "Example: one\n    #BEGIN\nOutcome:\n    draws: a\n    draws: b\n";
    QTest::newRow("draws without words") << "Example: one\n    #BEGIN\nOutcome:\n    draws:\n";
    QTest::newRow("a name in capitals") << "Example: One\n    #BEGIN\nOutcome:\n    nothing\n";
    QTest::newRow("no name") << "Example:\n    #BEGIN\nOutcome:\n    nothing\n";
    QTest::newRow("a name used twice")
        << "Example: one\n    #BEGIN\nOutcome:\n    nothing\n\nExample: one\n    #BEGIN\nOutcome:\n    nothing\n";
    QTest::newRow("a program line too shallow") << "Example: one\n    #BEGIN\n  Beep;\nOutcome:\n    beep\n";
    QTest::newRow("a blank line before Outcome") << "Example: one\n    #BEGIN\n\nOutcome:\n    nothing\n";
    QTest::newRow("Outcome too deep") << "Example: one\n    #BEGIN\n  Outcome:\n    nothing\n";
    QTest::newRow("Outcome alone") << "Outcome:\n    nothing\n";
    QTest::newRow("an example inside a program")
        << "Example: one\n    #BEGIN\nExample: two\n    #BEGIN\nOutcome:\n    nothing\n";
}

void tst_guideexamples::unreadableBlocksAreFaults()
{
    QFETCH(QString, text);
    const GuideReading reading = GuideExamples::Read(text);
    QVERIFY(!reading.faults.isEmpty());
}

void tst_guideexamples::aBlockIsReadWhole()
{
    const GuideReading reading = GuideExamples::Read(QStringLiteral(
        "Some words.\r\n"
        "Example: boxes-2\r\n"
        "    #BEGIN\r\n"
        "        ShowMessage(\"Hi\");\r\n"
        "\r\n"
        "    Beep;\r\n"
        "Outcome:\r\n"
        "    box \"Say \"Hi\"\" style 64\r\n"
        "    error 9 line 3\r\n"
        "    draws: a dot\r\n"
        "    delay 500\r\n"
        "\r\n"
        "    #BEGIN shown as a quote after the block is no program.\r\n"));
    QVERIFY2(reading.faults.size() == 1 && reading.faults[0].startsWith(u"line 13:"),
             qPrintable(reading.faults.join(u'\n')));
    QCOMPARE(reading.examples.size(), 1);
    const GuideExample& example = reading.examples[0];
    QCOMPARE(example.name, QStringLiteral("boxes-2"));
    QCOMPARE(example.line, 2);
    QCOMPARE(example.program, (QStringList{"#BEGIN", "    ShowMessage(\"Hi\");", "", "Beep;"}));
    QCOMPARE(example.events, (QStringList{"box \"Say \"Hi\"\" style 64", "error 9 line 3", "delay 500"}));
    QCOMPARE(example.drawing, QStringLiteral("a dot"));
    QCOMPARE(GuideExamples::Source(example.program),
             QStringLiteral("#BEGIN\r\n    ShowMessage(\"Hi\");\r\n\r\nBeep;\r\n"));
}

void tst_guideexamples::nestedBlockKeepsItsDepth()
{
    const GuideReading reading = GuideExamples::Read(QStringLiteral(
        "Beep;\n"
        "    Example: beep-once\n"
        "        #BEGIN\n"
        "        Beep; Beep;\n"
        "    Outcome:\n"
        "        beep\n"
        "        nothing more\n"));
    QCOMPARE(reading.examples.size(), 0);
    QCOMPARE(reading.faults.size(), 1);
    const GuideReading good = GuideExamples::Read(QStringLiteral(
        "    Example: beep-once\n        #BEGIN\n        Beep; Beep;\n    Outcome:\n        beep\n"));
    QVERIFY(good.faults.isEmpty());
    QCOMPARE(good.examples.size(), 1);
    QCOMPARE(good.examples[0].program, (QStringList{"#BEGIN", "Beep; Beep;"}));
    QCOMPARE(good.examples[0].events, QStringList{"beep"});
}

void tst_guideexamples::examplesRunAsTheGuideSays_data()
{
    QTest::addColumn<GuideExample>("example");
    for (const GuideExample& example : GuideExamples::Read(Guide()).examples)
        QTest::newRow(qPrintable(example.name)) << example;
}

void tst_guideexamples::examplesRunAsTheGuideSays()
{
    QFETCH(GuideExample, example);
    ImageCanvas canvas;
    const QImage fresh = canvas.Image();
    RecordingHost host;
    RunSession session(canvas, host);
    session.Run(GuideExamples::Source(example.program));

    QCOMPARE(GuideOutcome::Of(host.Events()).join(u'\n'), example.events.join(u'\n'));

    const QImage drawn = canvas.Image().convertToFormat(QImage::Format_RGB32);
    if (example.drawing.isEmpty()) {
        QVERIFY2(drawn == fresh.convertToFormat(QImage::Format_RGB32),
                 "the example draws: give it a draws: line");
        return;
    }
    const QString golden = GoldenPath(example.name);
    if (Regenerating()) {
        const QString failure = AtomicFile::Write(golden, Png(drawn));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        qInfo("wrote %s", qPrintable(golden));
    }
    const QImage expected(golden);
    QVERIFY2(!expected.isNull(), qPrintable(golden + QStringLiteral(" is missing; write it with QZ_WRITE_GOLDENS=1")));
    QVERIFY2(drawn == expected.convertToFormat(QImage::Format_RGB32),
             qPrintable(QStringLiteral("the drawing differs from ") + golden));
}

void tst_guideexamples::everyGuidePictureHasItsExample()
{
    QStringList drawn;
    for (const GuideExample& example : GuideExamples::Read(Guide()).examples)
        if (!example.drawing.isEmpty())
            drawn.append(QStringLiteral("help-") + example.name + QStringLiteral(".png"));
    const QStringList pictures = QDir(GoldenDir).entryList({QStringLiteral("help-*.png")}, QDir::Files);
    for (const QString& picture : pictures)
        QVERIFY2(drawn.contains(picture), qPrintable(picture + QStringLiteral(" belongs to no example")));
}

QTEST_MAIN(tst_guideexamples)
#include "tst_guideexamples.moc"
