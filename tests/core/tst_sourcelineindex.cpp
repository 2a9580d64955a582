// The strip's lines found through the index are the lines the driver runs,
// at every line of sources of every kind of break, beyond the index's
// spacing.

#include "engine/SourceLineIndex.h"

#include <QTest>

// Checks that SourceLineIndex::Text gives the same text as LineText for a line number, using
// sources built row by row in the data function. The number of lines comes from walking the source
// with SourceLines, so the bounds follow what the walk counts. A second test reuses one index on a
// different source, with Forget called between the two.
class tst_SourceLineIndex : public QObject {
    Q_OBJECT

private slots:
    void everyLineIsTheDriversLine_data();
    void everyLineIsTheDriversLine();
    void forgetStartsOnAnotherSource();
};

void tst_SourceLineIndex::everyLineIsTheDriversLine_data()
{
    QTest::addColumn<QString>("source");
    QString many;
    // The size is tied to Every, so the source still spans more than three blocks if the spacing
    // changes.
    for (int i = 0; i < 3 * SourceLineIndex::Every + 17; ++i)
        many += QStringLiteral("  Plot(%1,%1);\r\n").arg(i);
    QTest::newRow("CR LF, past three blocks") << many;
    QString lone;
    // The X after each CR is the skipped character, so the second line reads "TextOut(1);" and not
    // "XTextOut(1);".
    for (int i = 0; i < SourceLineIndex::Every + 5; ++i)
        lone += QStringLiteral("TextOut(%1);\rX").arg(i);
    QTest::newRow("lone CRs: the character after is skipped") << lone;
    QTest::newRow("text after the last CR never runs") << QStringLiteral("#BEGIN\r\nPlot(1,1);\r\nEND.");
    QTest::newRow("empty") << QString();
    QTest::newRow("empty lines") << QStringLiteral("\r\n\r\n\r\n");
}

void tst_SourceLineIndex::everyLineIsTheDriversLine()
{
    QFETCH(QString, source);
    // One index serves both loops, so the forward pass in steps of 7 (1, 8, 15) runs on whatever
    // state the backward pass left.
    SourceLineIndex index;
    int lines = 0;
    for (SourceLines walk(source); walk.Next();)
        ++lines;
    // Out of order, as a slider asks, and past both ends.
    for (int number = lines + 2; number >= -1; --number)
        QCOMPARE(index.Text(source, number).toString(), LineText(source, number).toString());
    for (int number = 1; number <= lines; number += 7)
        QCOMPARE(index.Text(source, number).toString(), LineText(source, number).toString());
}

void tst_SourceLineIndex::forgetStartsOnAnotherSource()
{
    SourceLineIndex index;
    const QString first = QStringLiteral("a\r\nb\r\n");
    QCOMPARE(index.Text(first, 2).toString(), QStringLiteral("b"));
    index.Forget();
    const QString second = QStringLiteral("long line one\r\nc\r\n");
    QCOMPARE(index.Text(second, 2).toString(), QStringLiteral("c"));
    QCOMPARE(index.Text(second, 1).toString(), QStringLiteral("long line one"));
}

QTEST_APPLESS_MAIN(tst_SourceLineIndex)
#include "tst_sourcelineindex.moc"
