// What a box shows of a program's text: the text itself when it fits a
// screen, else its start with an ellipsis where something was left out.

#include "host/ShownText.h"

#include <QStringList>
#include <QTest>

namespace {
// No break follows the last copy: Lines(3) is three x with two CR LF between them.
QString Lines(int count, const QString& line = QStringLiteral("x"), const QString& breakText = QStringLiteral("\r\n"))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join(breakText);
}

const QString E = QString(ShownText::Ellipsis);
}

class tst_ShownText : public QObject {
    Q_OBJECT

private slots:
    void textThatFitsIsShownAsItIs_data();
    void textThatFitsIsShownAsItIs();
    void textTooBigIsCut_data();
    void textTooBigIsCut();
    void cutNeverSplitsASurrogatePair();
    void hugeTextShowsOnlyWhatFits();
    void titleIsCutWhenTooLong();
};

void tst_ShownText::textThatFitsIsShownAsItIs_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one line") << QStringLiteral("Simple Hello World Test In QZ++");
    QTest::newRow("longest line") << QString(ShownText::MaxLineLength, u'a');
    QTest::newRow("most lines, CR LF") << Lines(ShownText::MaxLines);
    // A break after the last line starts no further line, so MaxLines lines and a closing line
    // feed still fit.
    QTest::newRow("most lines, LF and a last break") << Lines(ShownText::MaxLines, "y", "\n") + u'\n';
    QTest::newRow("lone CRs") << QStringLiteral("a\rb\rc");
}

void tst_ShownText::textThatFitsIsShownAsItIs()
{
    QFETCH(QString, text);
    QCOMPARE(ShownText::OfPrompt(text), text);
}

void tst_ShownText::textTooBigIsCut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString longest(ShownText::MaxLineLength, u'a');
    QTest::newRow("one line too long") << longest + "bc" << longest + E;
    // A cut text comes out with bare line feeds although the source had CR LF, while text that
    // fits keeps its own breaks. Lines are cut one by one, so y still shows.
    QTest::newRow("a long line among short ones") << "x\r\n" + longest + "b\r\ny" << "x\n" + longest + E + "\ny";
    // The ellipsis for left-out lines gets a line of its own after the MaxLines lines that are
    // kept.
    QTest::newRow("one line too many") << Lines(ShownText::MaxLines + 1) << Lines(ShownText::MaxLines, "x", "\n") + "\n" + E;
}

void tst_ShownText::textTooBigIsCut()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(ShownText::OfPrompt(text), shown);
}

void tst_ShownText::cutNeverSplitsASurrogatePair()
{
    const QString pair = QString::fromUcs4(U"\U0001F600");
    // The pair takes two UTF-16 units, the last one that fits and the first one that doesn't.
    // Cutting at the limit would leave half a character, so the whole pair goes and the line ends
    // one unit early.
    const QString text = QString(ShownText::MaxLineLength - 1, u'a') + pair + "b";
    QCOMPARE(ShownText::OfPrompt(text), QString(ShownText::MaxLineLength - 1, u'a') + E);
}

void tst_ShownText::hugeTextShowsOnlyWhatFits()
{
    const QString huge = QString(50 * 1000 * 1000, u'w');
    const QString shown = ShownText::OfPrompt(huge);
    QCOMPARE(shown.size(), ShownText::MaxLineLength + 1);
    QVERIFY(shown.endsWith(E));
    const QString manyLines = Lines(1000 * 1000, "line");
    // Allows each line its limit, an ellipsis and a break. The bound depends on MaxLines and not
    // on the million lines given; with "line" the result stays far below it.
    QVERIFY(ShownText::OfPrompt(manyLines).size() <= ShownText::MaxLines * (ShownText::MaxLineLength + 2));
}

void tst_ShownText::titleIsCutWhenTooLong()
{
    QCOMPARE(ShownText::OfTitle("QZ++"), QStringLiteral("QZ++"));
    const QString longest(ShownText::MaxTitleLength, u't');
    QCOMPARE(ShownText::OfTitle(longest), longest);
    // The limit counts the title's own characters, so the ellipsis makes the result one longer.
    QCOMPARE(ShownText::OfTitle(longest + "u"), longest + E);
}

QTEST_GUILESS_MAIN(tst_ShownText)
#include "tst_showntext.moc"
