// What was drawn, in words, for a screen reader: each drawing of the table
// told in order, its colours by the language's names or their hex values,
// its places in pixels where the program put them, cut short with the
// count of the rest.

#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/DrawingWords.h"
#include "statements/ImageCanvas.h"

#include <QTest>

namespace {
QString Program(const QStringList& lines)
{
    return (QStringList{QStringLiteral("#BEGIN")} + lines).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// A fresh workbench's canvas after the program's run.
QString WordsAfter(const QString& program)
{
    ImageCanvas canvas;
    RecordingHost host;
    host.SetSleepsForReal(false);
    RunSession session(canvas, host);
    session.Run(program);
    return DrawingWords::Of(canvas.Record());
}
}

class tst_drawingwords : public QObject {
    Q_OBJECT

private slots:
    void drawingsInWords_data();
    void drawingsInWords();
    void everyColourNameOfTheLanguage_data();
    void everyColourNameOfTheLanguage();
    void aColourWithoutANameIsItsHex();
    void longDrawingsAreCutWithTheCountOfTheRest();
    void pastTheBoundTheWordsSayWhy();
};

void tst_drawingwords::drawingsInWords_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("words");
    QTest::newRow("nothing") << Program({"BkColour=clWhite;"}) << "nothing drawn";
    QTest::newRow("a line, a circle and a text")
        << Program({"TextColour=clRed;", "DrawLine(100,100);", "DrawLine(200,150);", "TextColour=clBlue;",
                    "DrawEllipse(3750,1950,600);", "CurrentX=150;", "CurrentY=150;", "TextOut(Hello);"})
        << "a red line from 0, 0 to 100, 100 pixels; a red line from 100, 100 to 200, 150; "
           "a blue circle at 250, 130, radius 40; the text Hello at 10, 10";
    QTest::newRow("a point in the fresh workbench's colour") << Program({"Plot(1500,750);"})
                                                             << "a black dot at 100, 50 pixels";
    QTest::newRow("texts one under the other")
        << Program({"TextColour=clGreen;", "TextOut(first);", "CurrentX=750;", "CurrentY=600;", "TextOut(second);"})
        << "the text first at 0, 0 pixels; the text second at 50, 40";
    QTest::newRow("a long text by its start")
        << Program({"TextOut(" + QString(30, u'a') + QString(30, u'b') + ");"})
        << "the text " + QString(30, u'a') + QString(10, u'b') + u'\u2026' + " at 0, 0 pixels";
    // After BkColour, shapes take the background's colour until the next TextColour.
    QTest::newRow("a fill starts the words again")
        << Program({"TextColour=clRed;", "Plot(30,30);", "BkColour=clYellow;", "DrawEllipse(1500,1500,150);"})
        << "a yellow circle at 100, 100, radius 10 pixels";
}

void tst_drawingwords::drawingsInWords()
{
    QFETCH(QString, program);
    QFETCH(QString, words);
    QCOMPARE(WordsAfter(program), words);
}

void tst_drawingwords::everyColourNameOfTheLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    for (const char* name : {"clRed", "clBlue", "clGreen", "clBlack", "clYellow", "clWhite", "clDesktop", "clCyan",
                             "clMagenta"})
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(name + 2).toLower();
}

void tst_drawingwords::everyColourNameOfTheLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    // On a background of another colour, so that the point is drawn at all.
    const QString background = name == u"clBlack" ? QStringLiteral("clWhite") : QStringLiteral("clBlack");
    QCOMPARE(WordsAfter(Program({"BkColour=" + background + ";", "TextColour=" + name + ";", "Plot(150,300);"})),
             QStringLiteral("a %1 dot at 10, 20 pixels").arg(word));
}

void tst_drawingwords::aColourWithoutANameIsItsHex()
{
    ImageCanvas canvas;
    canvas.Circle(750, 750, 150, 0x0080FF);   // the language's colours are blue, green, red
    canvas.SetPoint(0, 0, 0x80000000u);       // the desktop's scroll bar grey
    QCOMPARE(DrawingWords::Of(canvas.Record()), QStringLiteral("a #FF8000 circle at 50, 50, radius 10 pixels; a #C0C0C0 dot at 0, 0"));
}

void tst_drawingwords::longDrawingsAreCutWithTheCountOfTheRest()
{
    ImageCanvas canvas;
    for (int i = 0; i < 1000; ++i)
        canvas.SetPoint(float(i % 400 * 15), float(i / 400 * 15), 0xFF);
    const QString words = DrawingWords::Of(canvas.Record());
    QVERIFY2(words.size() <= DrawingWords::MaxLength, qPrintable(words));
    QVERIFY(words.startsWith(QStringLiteral("a red dot at 0, 0 pixels; a red dot at 1, 0; a red dot at 2, 0; ")));
    const qsizetype told = words.count(QStringLiteral("a red dot"));
    QVERIFY(told > 10);
    QVERIFY2(words.endsWith(QStringLiteral("; and %1 more").arg(1000 - told)), qPrintable(words));
    // A shorter limit tells fewer, and counts the more.
    const QString shorter = DrawingWords::Of(canvas.Record(), 100);
    QVERIFY(shorter.size() <= 100);
    QVERIFY(shorter.endsWith(QStringLiteral("; and %1 more").arg(1000 - shorter.count(QStringLiteral("a red dot")))));
}

void tst_drawingwords::pastTheBoundTheWordsSayWhy()
{
    ImageCanvas canvas;
    for (std::size_t i = 0; i <= DrawingRecord::MaxOperations; ++i)
        canvas.SetPoint(float(i % 498) * 15, 30, 0xFF);
    QCOMPARE(DrawingWords::Of(canvas.Record()),
             QStringLiteral("too much to tell: the drawing holds more than 1000000 operations"));
}

QTEST_MAIN(tst_drawingwords)
#include "tst_drawingwords.moc"
