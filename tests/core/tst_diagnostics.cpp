/*
 * Checks what ReportError sends to a host for a code and a line number, with a RecordingHost
 * standing in for the user's screen. Each test makes a fresh host, calls ReportError, then reads
 * back the recorded boxes, error codes or events. The two _data methods supply rows, and Qt Test
 * runs the method of the same name once per row.
 */
#include "engine/Diagnostics.h"
#include "host/RecordingHost.h"

#include <QTest>

class tst_diagnostics : public QObject {
    Q_OBJECT

private slots:
    void eachCodeShowsItsTextExactly_data();
    void eachCodeShowsItsTextExactly();
    void undefinedCodesShowNothing_data();
    void undefinedCodesShowNothing();
    void lineNumberIsWrittenPlainly();
};

void tst_diagnostics::eachCodeShowsItsTextExactly_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    // Texts are compared character for character, so letter case counts: code 1 has "at Line",
    // code 2 "At Line", code 6 "at line".
    QTest::newRow("1") << 1 << "Program with out PROGRAM at Line 12" << 0;
    QTest::newRow("2") << 2 << "Expected ; not found At Line 12" << 0;
    QTest::newRow("3") << 3 << "Expected Mode with out value At Line 12" << 0;
    QTest::newRow("4") << 4 << "Expected Text Colour without = At Line 12" << 0;
    QTest::newRow("5") << 5 << "Expected ( missing in Statement at Line 12" << 0;
    QTest::newRow("6") << 6 << "Expected ) missing in statement at line 12" << 0;
    QTest::newRow("7") << 7 << "Expected , missing in statement at line 12" << 0;
    QTest::newRow("8") << 8 << "Expected Value missing in function at line 12" << 0;
    QTest::newRow("9") << 9 << "Invaild data value entered at line 12" << 0;
    QTest::newRow("10") << 10 << "Expected END. not found at line 12" << 0;
    QTest::newRow("11") << 11 << "Expected = not found at line 12" << 0;
    QTest::newRow("12") << 12 << "Invaild Ellipse Data was entered at line 12" << 0;
    QTest::newRow("13 has no line number")
        << 13 << "Invaild Mesaage Box Style const 1 to 3 are only allowed in this verision" << 64;
}

void tst_diagnostics::eachCodeShowsItsTextExactly()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(int, style);
    RecordingHost host;
    ReportError(host, code, 12);
    const QList<HostEvent> boxes = host.Messages();
    // A failed QCOMPARE returns from the test, so boxes[0] is read only when exactly one box
    // exists.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    QCOMPARE(boxes[0].style, style);
    QCOMPARE(boxes[0].title, QStringLiteral("QZ++"));
    QCOMPARE(host.ErrorCodes(), QList<int>{code});
}

void tst_diagnostics::undefinedCodesShowNothing_data()
{
    QTest::addColumn<int>("code");
    // 0 and 14 lie just outside the defined range of 1 to 13.
    QTest::newRow("0") << 0;
    QTest::newRow("14") << 14;
    QTest::newRow("-1") << -1;
}

void tst_diagnostics::undefinedCodesShowNothing()
{
    QFETCH(int, code);
    RecordingHost host;
    ReportError(host, code, 3);
    // Stricter than finding no message: a recorded error code or other event would fail too.
    QVERIFY(host.Events().isEmpty());
}

void tst_diagnostics::lineNumberIsWrittenPlainly()
{
    RecordingHost host;
    // The number is not range-checked: -5 keeps its sign, 0 is shown, and 100000 gets no digit
    // grouping.
    ReportError(host, 2, -5);
    ReportError(host, 2, 0);
    ReportError(host, 9, 100000);
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes[0].text, QStringLiteral("Expected ; not found At Line -5"));
    QCOMPARE(boxes[1].text, QStringLiteral("Expected ; not found At Line 0"));
    QCOMPARE(boxes[2].text, QStringLiteral("Invaild data value entered at line 100000"));
}

QTEST_APPLESS_MAIN(tst_diagnostics)
#include "tst_diagnostics.moc"
