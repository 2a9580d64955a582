// Every example block of Help.txt runs here, each in a fresh workbench, and
// must do what its "What happens:" sentences say. Drawings are held to a PNG
// under tests/golden named help-NAME.png, NAME the drawing's description. To write those pictures anew after a
// change of the examples or of the drawing, run this test with
// QZ_WRITE_GOLDENS=1 in the environment, then look at every picture it wrote.

#include "GuideExamples.h"
#include "GuideOutcome.h"
#include "engine/RunSession.h"
#include "files/AtomicFile.h"
#include "support/NoFailure.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

// Registers GuideExample with Qt's meta type system, so that it can travel inside a QVariant as a
// column of a data table.
Q_DECLARE_METATYPE(GuideExample)

namespace {

const QString GuidePath = QStringLiteral(QZ_SOURCE_DIR "/Help.txt");
const QString GoldenDir = QStringLiteral(QZ_SOURCE_DIR "/tests/golden");

// A guide that cannot be opened comes back as an empty string. everyBlockCanBeRead turns that into
// a failure which names the path.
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

// An unset or non-numeric variable reads as 0, so a plain run only compares the pictures and
// writes none.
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
    // A guide in which no block was recognised would have no faults either, so at least one
    // example is required.
    QVERIFY(!reading.examples.isEmpty());
}

// The rows hand small texts to the reader, and the test asks only that some fault is reported, not
// which one. A new row should therefore break a single rule, or it may pass for another reason
// than the one in its name.
void tst_guideexamples::unreadableBlocksAreFaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a program outside a block") << "Try this:\n\n    #BEGIN\n    Beep;\n";
    QTest::newRow("no What happens") << "Try it: one\n    #BEGIN\n    Beep;\n\nText.\n";
    QTest::newRow("nothing that happens") << "Try it: one\n    #BEGIN\nWhat happens:\n\n";
    QTest::newRow("a sentence of no form") << "Try it: one\n    #BEGIN\nWhat happens: A beep sounds.\n";
    QTest::newRow("a box without quotes") << "Try it: one\n    #BEGIN\nWhat happens: A box says Hello.\n";
    QTest::newRow("an icon of no name") << "Try it: one\n    #BEGIN\nWhat happens: A box with a smile says \"Hi\".\n";
    QTest::newRow("nothing with an event") << "Try it: one\n    #BEGIN\n    Beep;\nWhat happens: Nothing happens. It beeps.\n";
    QTest::newRow("the canvas before an event") << "Try it: one\n    #BEGIN\nWhat happens: The canvas shows a. It beeps\n";
    // A golden picture is named after the description of its drawing, so two equal descriptions
    // would claim the same PNG file.
    QTest::newRow("two drawings of one description")
        << "Try it: one\n    #BEGIN\nWhat happens: The canvas shows a dot.\n\n"
           "Try it: two\n    #BEGIN\nWhat happens: The canvas shows a dot.\n";
    QTest::newRow("no title") << "Try it:\n    #BEGIN\nWhat happens: Nothing happens.\n";
    // #BEGIN sets the depth of the program. Here it stands four columns in and Beep only two, so
    // the line belongs to no program.
    QTest::newRow("a program line too shallow") << "Try it: one\n    #BEGIN\n  Beep;\nWhat happens: It beeps.\n";
    QTest::newRow("a blank line before What happens") << "Try it: one\n    #BEGIN\n\nWhat happens: Nothing happens.\n";
    // "What happens:" has to stand as deep as its "Try it:", which is column 0 here, not 2.
    QTest::newRow("What happens too deep") << "Try it: one\n    #BEGIN\n  What happens: Nothing happens.\n";
    QTest::newRow("What happens alone") << "What happens: Nothing happens.\n";
    QTest::newRow("an example inside a program")
        << "Try it: one\n    #BEGIN\nTry it: two\n    #BEGIN\nWhat happens: Nothing happens.\n";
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
        "Try it: a box and a dot\r\n"
        "    #BEGIN\r\n"
        "        ShowMessage(\"Hi\");\r\n"
        "\r\n"
        "    Beep;\r\n"
        "What happens: A box with an information sign says \"Say \"Hi\"\". Error 9 is\r\n"
        "shown for line 3. It waits half a second. Error 13 is shown. It waits 1.5\r\n"
        "seconds. The canvas shows a dot. And more.\r\n"
        "\r\n"
        "    #BEGIN shown as a quote after the block is no program.\r\n"));
    QVERIFY2(reading.faults.size() == 1 && reading.faults[0].startsWith(u"line 11:"),
             qPrintable(reading.faults.join(u'\n')));
    QCOMPARE(reading.examples.size(), 1);
    const GuideExample& example = reading.examples[0];
    QCOMPARE(example.title, QStringLiteral("a box and a dot"));
    // The name is made from the drawing, not from the title: lower case, with blanks and full
    // stops turned into single hyphens.
    QCOMPARE(example.name, QStringLiteral("a-dot-and-more"));
    QCOMPARE(example.line, 2);
    // The four columns before #BEGIN come off each program line, so a line eight columns deep
    // keeps four. The blank line stays, as an empty string, which keeps the line numbers of the
    // program true.
    QCOMPARE(example.program, (QStringList{"#BEGIN", "    ShowMessage(\"Hi\");", "", "Beep;"}));
    QCOMPARE(example.events, (QStringList{"box \"Say \"Hi\"\" style 64", "error 9 line 3", "delay 500",
                                          "error 13 line 0", "delay 1500"}));
    // A drawing's description takes in all that follows to the end of the paragraph, less the last
    // full stop.
    QCOMPARE(example.drawing, QStringLiteral("a dot. And more"));
    // Source ends each line with CR LF, the last one too.
    QCOMPARE(GuideExamples::Source(example.program),
             QStringLiteral("#BEGIN\r\n    ShowMessage(\"Hi\");\r\n\r\nBeep;\r\n"));
}

void tst_guideexamples::nestedBlockKeepsItsDepth()
{
    const GuideReading reading = GuideExamples::Read(QStringLiteral(
        "Beep;\n"
        "    Try it: a beep\n"
        "        #BEGIN\n"
        "        Beep; Beep;\n"
        "    What happens: It beeps.\n"
        "        Nothing more.\n"));
    // "Nothing more." stands deeper than "What happens:" here, so it is not read as a sentence of
    // the outcome and adds no event.
    QCOMPARE(reading.examples.size(), 1);
    QCOMPARE(reading.examples[0].events, QStringList{"beep"});
    // The same words on the line of "What happens:" do count as a sentence. Since they have no
    // known form, the whole example is dropped and one fault is left.
    const GuideReading wrong = GuideExamples::Read(QStringLiteral(
        "    Try it: a beep\n        #BEGIN\n        Beep; Beep;\n    What happens: It beeps. Nothing more.\n"));
    QCOMPARE(wrong.examples.size(), 0);
    QCOMPARE(wrong.faults.size(), 1);
    const GuideReading good = GuideExamples::Read(QStringLiteral(
        "    Try it: a beep\n        #BEGIN\n        Beep; Beep;\n    What happens: It beeps.\n"));
    QVERIFY(good.faults.isEmpty());
    QCOMPARE(good.examples.size(), 1);
    QCOMPARE(good.examples[0].program, (QStringList{"#BEGIN", "Beep; Beep;"}));
    QCOMPARE(good.examples[0].events, QStringList{"beep"});
}

void tst_guideexamples::examplesRunAsTheGuideSays_data()
{
    QTest::addColumn<GuideExample>("example");
    // The line number leads the row name, so a failure points at the place in the guide and two
    // examples with one title stay apart.
    for (const GuideExample& example : GuideExamples::Read(Guide()).examples)
        QTest::newRow(qPrintable(QStringLiteral("line %1: %2").arg(example.line).arg(example.title))) << example;
}

void tst_guideexamples::examplesRunAsTheGuideSays()
{
    QFETCH(GuideExample, example);
    ImageCanvas canvas;
    // Taken before the run. A QImage copy shares its pixels only until one of the two is painted
    // on, so this one keeps the blank surface.
    const QImage fresh = canvas.Image();
    RecordingHost host;
    RunSession session(canvas, host);
    session.Run(GuideExamples::Source(example.program));

    // Both lists are joined into one string, so a failure prints the events side by side. Their
    // order counts as well as their text.
    QCOMPARE(GuideOutcome::Of(host.Events()).join(u'\n'), example.events.join(u'\n'));

    // A PNG may load in another pixel format than the canvas uses. Both sides are brought to
    // RGB32, so only the colours are compared.
    const QImage drawn = canvas.Image().convertToFormat(QImage::Format_RGB32);
    // An example that promises no drawing must leave the surface as it was. It has no golden
    // picture, so the test ends here.
    if (example.drawing.isEmpty()) {
        QVERIFY2(drawn == fresh.convertToFormat(QImage::Format_RGB32),
                 "the example draws: give it a draws: line");
        return;
    }
    const QString golden = GoldenPath(example.name);
    // After writing, the test goes on to the comparison below, so the new file is read back and
    // must show the same pixels.
    if (Regenerating()) {
        QVERIFY_NO_FAILURE(AtomicFile::Write(golden, Png(drawn)));
        qInfo("wrote %s", qPrintable(golden));
    }
    // A file that is absent or cannot be decoded gives a null image.
    const QImage expected(golden);
    QVERIFY2(!expected.isNull(), qPrintable(golden + QStringLiteral(" is missing; write it with QZ_WRITE_GOLDENS=1")));
    QVERIFY2(drawn == expected.convertToFormat(QImage::Format_RGB32),
             qPrintable(QStringLiteral("the drawing differs from ") + golden));
}

// The other direction of the picture check: when an example is renamed or removed, its old PNG
// fails here. An example whose picture is lacking fails in examplesRunAsTheGuideSays instead.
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
