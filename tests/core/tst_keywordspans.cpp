/*
 * Checks which parts of one source line KeywordSpans marks, given the line's number and the
 * keyword table of a RunDriver. The rows list the spans as start, length and kind, and whole lists
 * are compared, so order and count matter as much as positions.
 */
#include "engine/KeywordSpans.h"
#include "engine/RunDriver.h"

#include <QTest>

using Spans = QList<KeywordSpan>;
// Needed so that a list of spans can be a data column, which QTest stores and fetches by its
// metatype.
Q_DECLARE_METATYPE(Spans)

class tst_keywordspans : public QObject {
    Q_OBJECT

private slots:
    void spans_data();
    void spans();
};

void tst_keywordspans::spans_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<Spans>("expected");
    const auto S = KeywordSpan::Statement;
    QTest::newRow("plain statement") << "Beep;" << 2 << Spans{{0, 4, S}};
    // ShowMessage fills 0 to 10 and the bracket is at 11, so Beep starts at 12.
    QTest::newRow("keyword inside an argument")
        << "ShowMessage(Beep);" << 2 << Spans{{0, 11, S}, {12, 4, S}};
    QTest::newRow("wrong case is no keyword") << "textout(Hi);" << 2 << Spans{};
    QTest::newRow("two keywords, text order") << "Cls; Beep;" << 3 << Spans{{0, 3, S}, {5, 4, S}};
    // The second Beep, at 5, gets no span.
    QTest::newRow("a keyword twice is marked once, where it runs") << "Beep;Beep;" << 2 << Spans{{0, 4, S}};
    QTest::newRow("only the first of each, among others")
        << "Plot(1,1); Beep; Plot(2,2);" << 2 << Spans{{0, 4, S}, {11, 4, S}};
    QTest::newRow("#BEGIN on line 1") << "#BEGIN Beep;" << 1 << Spans{{0, 6, KeywordSpan::Begin}, {7, 4, S}};
    QTest::newRow("#BEGIN on line 2 is plain text") << "#BEGIN" << 2 << Spans{};
    QTest::newRow("END. has its own kind") << "END." << 9 << Spans{{0, 4, KeywordSpan::End}};
    QTest::newRow("inside a word") << "xDrawLiney" << 4 << Spans{{1, 8, S}};
    QTest::newRow("leading tab counts in the position") << "\tTextOut(a);" << 2 << Spans{{1, 7, S}};
}

void tst_keywordspans::spans()
{
    QFETCH(QString, line);
    QFETCH(int, lineNumber);
    QFETCH(Spans, expected);
    const RunDriver driver;
    QCOMPARE(KeywordSpans(line, lineNumber, driver.KeywordTable()), expected);
}

QTEST_APPLESS_MAIN(tst_keywordspans)
#include "tst_keywordspans.moc"
