/*
 * Checks how the scanning and number-reading functions treat text: what counts as a digit, a blank
 * or a bracketed part, where reading stops, and which values fit a narrower type. Tables give the
 * inputs, and the slot of the same name without _data runs once for each row. CheckNumber and
 * ReadNumber are lenient while ReadWholeNumber is strict, so a text can pass one and fail another.
 * The slots share no state, so their order doesn't matter.
 */
#include "engine/NumberReading.h"
#include "engine/Scanning.h"

#include <QTest>
#include <cmath>
#include <limits>

class tst_scanning : public QObject {
    Q_OBJECT

private slots:
    void tokenPosCountsFromOne();
    void checkNumberLooksAtTheLastCharacterOnly_data();
    void checkNumberLooksAtTheLastCharacterOnly();
    void bracketText_data();
    void bracketText();
    void trimRemovesBlanksOnly();
    void readNumber_data();
    void readNumber();
    void readNumberOverflowsToInfinity();
    void readNumberRoundsShortDecimalsAsTheFullReading();
    void wholeNumber_data();
    void wholeNumber();
    void roundingHalvesGoToEven_data();
    void roundingHalvesGoToEven();
    void roundingRefusesWhatLeavesTheRange();
};

void tst_scanning::tokenPosCountsFromOne()
{
    // Positions count from one so that 0 can mean absent: in "abc=d=" the first = is the fourth
    // character, and the later one is ignored.
    QCOMPARE(TokenPos(u"abc=d=", u"="), 4);
    QCOMPARE(TokenPos(u"abc", u"="), 0);
    QCOMPARE(TokenPos(u"", u"="), 0);
    QVERIFY(HasToken(u"xTextOuty", u"TextOut"));
    QVERIFY(!HasToken(u"textout", u"TextOut"));
}

void tst_scanning::checkNumberLooksAtTheLastCharacterOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("digit") << "12" << true;
    // Letters in front don't matter here, yet ReadNumber gives 0 for a text such as "x1". A caller
    // that needs the entire text to be a number has ReadWholeNumber for that.
    QTest::newRow("letters before a digit") << "abc9" << true;
    QTest::newRow("sign and point") << "-.0" << true;
    QTest::newRow("trailing blank") << "12 " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letter") << "12a" << false;
    // U+FF11 is a decimal digit to Unicode, so QChar::isDigit would accept it; here it must not
    // count.
    QTest::newRow("full-width digit is no digit") << QString::fromUtf8("1\uFF11") << false;
}

void tst_scanning::checkNumberLooksAtTheLastCharacterOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(CheckNumber(text), number);
}

void tst_scanning::bracketText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("inner");
    QTest::newRow("plain") << "TextOut(Hi);" << true << "Hi";
    QTest::newRow("quotes removed everywhere") << "ShowMessage(\"a\"b\"\");" << true << "ab";
    QTest::newRow("first close after first open") << "x(a)b(c)" << true << "a";
    QTest::newRow("nested open kept") << "x((a))" << true << "(a";
    QTest::newRow("empty") << "Mode();" << true << "";
    // With no open bracket the part starts at the first character, while a missing close bracket
    // gives no result at all.
    QTest::newRow("no open: all before the close") << "TextOut Hi);" << true << "TextOut Hi";
    // The close bracket has to follow the open one. Here it is the second character and the open
    // one the fourth, so nothing closes it.
    QTest::newRow("close only before open") << "a)b(c;" << false << "";
    QTest::newRow("no close") << "Mode(12;" << false << "";
    QTest::newRow("neither") << "Mode;" << false << "";
    QTest::newRow("blanks kept") << "Mode( 12 );" << true << " 12 ";
}

void tst_scanning::bracketText()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    QFETCH(QString, inner);
    const auto result = GetBracketText(text);
    QCOMPARE(result.has_value(), cut);
    // An empty optional must not be dereferenced. Where there is a result, View and ToString have
    // to agree, also when quotes were taken out of the middle.
    if (cut) {
        QCOMPARE(result->View().toString(), inner);
        QCOMPARE(result->ToString(), inner);
    }
}

void tst_scanning::trimRemovesBlanksOnly()
{
    QCOMPARE(TrimBlanks(u"  a b  ").toString(), QStringLiteral("a b"));
    // Tabs and line feeds stay, whereas ReadNumber skips them.
    QCOMPARE(TrimBlanks(u"\ta\n").toString(), QStringLiteral("\ta\n"));
    QCOMPARE(TrimBlanks(u"    ").toString(), QString());
}

void tst_scanning::readNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("integer") << "12" << 12.0;
    QTest::newRow("decimal") << "12.5" << 12.5;
    QTest::newRow("blanks inside are ignored") << "1 2" << 12.0;
    QTest::newRow("tabs and line feeds too") << "\t1\n2 .\t5" << 12.5;
    QTest::newRow("leading blanks") << "   7" << 7.0;
    QTest::newRow("sign") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("sign then blank") << "- 3" << -3.0;
    QTest::newRow("stops at a letter") << "12abc" << 12.0;
    QTest::newRow("stops at a comma") << "200,300" << 200.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("exponent lower case and sign") << "25e-1" << 2.5;
    // An e counts as an exponent only with a digit after it or after its sign; otherwise the
    // number ends before it and 3 stands.
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("exponent sign without digits") << "3e+x" << 3.0;
    QTest::newRow("hexadecimal") << "&H1F" << 31.0;
    QTest::newRow("hexadecimal lower case") << "&hff" << 255.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    QTest::newRow("octal stops at 8") << "&O18" << 1.0;
    QTest::newRow("ampersand alone") << "&12" << 0.0;
    QTest::newRow("nothing readable") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("x1 reads 0") << "x1" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("many digits") << QString(400, u'0') + "1" << 1.0;
    QTest::newRow("fifteen digits") << "-999999999999999" << -999999999999999.0;
    // The text is 2^53 + 1, which a double can't hold. It lies midway between 9007199254740992 and
    // 9007199254740994, and the tie goes to the even significand, the lower one.
    QTest::newRow("sixteen digits") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("sign before blanks and digits") << "+ 4 2" << 42.0;
}

void tst_scanning::readNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(ReadNumber(text), value);
}

void tst_scanning::readNumberOverflowsToInfinity()
{
    QCOMPARE(ReadNumber(u"1e400"), std::numeric_limits<double>::infinity());
    QCOMPARE(ReadNumber(u"-1e400"), -std::numeric_limits<double>::infinity());
    QCOMPARE(ReadNumber(QString(400, u'9')), std::numeric_limits<double>::infinity());
    // -0.0 compares equal to 0.0, so only the sign bit can show that the minus was kept.
    QVERIFY(std::signbit(ReadNumber(u"-0")));
}

void tst_scanning::readNumberRoundsShortDecimalsAsTheFullReading()
{
    // Short numbers take a quicker path than long ones; both must give the
    // correctly rounded value, here the C locale's reading of the same text.
    quint32 seed = 12345;
    // The fixed seed gives the same 5000 texts on each run. The low eight bits are dropped because
    // they repeat quickly: the lowest one just alternates, which would make next() % 2 a plain
    // toggle.
    const auto next = [&seed] { seed = seed * 1664525u + 1013904223u; return seed >> 8; };
    for (int i = 0; i < 5000; ++i) {
        const int digits = 1 + int(next() % 18);
        QString text = next() % 2 ? QStringLiteral("-") : QString();
        // Runs from 0 to digits. With three digits, 0 gives a text like ".407", 1 gives "4.07",
        // and 3 is never reached by the loop, so the text stays an integer.
        const int point = int(next() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += u'.';
            text += QChar(u'0' + char16_t(next() % 10));
        }
        bool ok = false;
        const double expected = text.toDouble(&ok);
        QVERIFY(ok);
        QCOMPARE(ReadNumber(text), expected);
    }
}

void tst_scanning::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "100" << true << 100.0;
    QTest::newRow("blanks around") << "  50 " << true << 50.0;
    QTest::newRow("decimal") << "-2.5" << true << -2.5;
    QTest::newRow("exponent") << "1e2" << true << 100.0;
    QTest::newRow("letters before") << "x5" << false << 0.0;
    // ReadNumber would skip the blank and give 10. Here blanks are accepted at the ends only, and
    // a tab isn't one even there.
    QTest::newRow("blank inside") << "1 0" << false << 0.0;
    QTest::newRow("tab around is no blank") << "\t5" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
}

void tst_scanning::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    const auto result = ReadWholeNumber(text);
    QCOMPARE(result.has_value(), number);
    if (number)
        QCOMPARE(*result, value);
}

void tst_scanning::roundingHalvesGoToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("12.5") << 12.5 << 12;
    QTest::newRow("13.5") << 13.5 << 14;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("100.4") << 100.4 << 100;
    QTest::newRow("-0") << -0.0 << 0;
    QTest::newRow("top") << 32767.4 << 32767;
    // Midway between -32769 and -32768, and the even one is the lowest 16-bit value. The range
    // therefore applies to the rounded number, not to the value passed in.
    QTest::newRow("bottom") << -32768.5 << -32768;
}

void tst_scanning::roundingHalvesGoToEven()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    const auto result = RoundTo16(value);
    QVERIFY(result.has_value());
    QCOMPARE(int(*result), rounded);
}

void tst_scanning::roundingRefusesWhatLeavesTheRange()
{
    QVERIFY(!RoundTo16(32767.5));     // to even: 32768
    QVERIFY(!RoundTo16(-32769));
    QVERIFY(!RoundTo16(std::numeric_limits<double>::infinity()));
    QVERIFY(!RoundTo16(std::numeric_limits<double>::quiet_NaN()));
    QCOMPARE(*RoundTo32(2147483647.0), 2147483647);
    QVERIFY(!RoundTo32(2147483648.0));
    // Written as a subtraction because 2147483648 doesn't fit an int, so negating it would give a
    // wider type.
    QCOMPARE(*RoundTo32(-2147483648.0), qint32(-2147483647 - 1));
    // The largest float is about 3.403e38, so 3.5e38 is refused and 3.4e38 still fits.
    QVERIFY(!ToSingle(3.5e38));
    QVERIFY(ToSingle(3.4e38).has_value());
}

QTEST_APPLESS_MAIN(tst_scanning)
#include "tst_scanning.moc"
