// Which bytes are offered as UTF-8 on Open, and how they read then.

#include "files/Utf8Text.h"

#include <QTest>

// Feeds byte arrays to Utf8Text and pins down two separate answers: whether the bytes are
// well-formed UTF-8, and whether they should be offered as such. In the table the second is true
// just where the first is and some byte lies outside ASCII, so plain ASCII is valid yet not
// offered. Decoding has its own test.
class tst_utf8text : public QObject {
    Q_OBJECT

private slots:
    void plainUtf8IsTold_data();
    void plainUtf8IsTold();
    void decodeDropsTheByteOrderMarkOnly();
};

void tst_utf8text::plainUtf8IsTold_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("offered");
    QTest::newRow("empty") << QByteArray() << true << false;
    QTest::newRow("ascii") << QByteArray("#BEGIN\r\nBeep;\r\n") << true << false;
    QTest::newRow("two-byte") << QByteArray("Msg \xC3\xA9t\xC3\xA9") << true << true;
    QTest::newRow("three-byte") << QByteArray("\xE2\x82\xAC 5") << true << true;
    QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x99\x82") << true << true;
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << true << true;
    QTest::newRow("byte-order mark then ascii") << QByteArray("\xEF\xBB\xBF#BEGIN") << true << true;
    QTest::newRow("byte-order mark then a stray byte") << QByteArray("\xEF\xBB\xBF\xE9") << false << false;
    QTest::newRow("windows-1252 e acute") << QByteArray("caf\xE9") << false << false;
    // E2 announces two continuation bytes and one follows, so the check must stop at the array's
    // end and answer no.
    QTest::newRow("cut short at the end") << QByteArray("ab\xE2\x82") << false << false;
    QTest::newRow("lone continuation") << QByteArray("a\x80") << false << false;
    // C0 AF carries the bits of 2F, a slash, which fits in one byte; UTF-8 forbids the longer
    // form. E0 80 AF below spells the same value in three.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false << false;
    QTest::newRow("overlong three-byte") << QByteArray("\xE0\x80\xAF") << false << false;
    // The bits give D000 + 800 = D800, the first surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false << false;
    // F4 90 gives 100000 + 10000 = 110000 hex, one past the limit; F4 8F BF BF further down is the
    // limit itself.
    QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false << false;
    QTest::newRow("F5 lead") << QByteArray("\xF5\x80\x80\x80") << false << false;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << true << true;
    // The length is given because a QByteArray made from a bare literal would end at the NUL and
    // lose the x.
    QTest::newRow("NUL among them") << QByteArray("\xC3\xA9\0x", 4) << true << true;
    // Long runs of ASCII are looked at eight bytes at a time: what follows
    // a run, at and off the eight-byte steps, is still seen.
    QTest::newRow("a long ascii text") << QByteArray(1000, 'a') << true << false;
    QTest::newRow("two-byte after eight ascii") << QByteArray("#BEGIN\r\n\xC3\xA9") << true << true;
    // Seven ASCII bytes put C3 at offset 7 and A9 at offset 8, so the sequence straddles the first
    // eight-byte step; in the row above it starts exactly on one.
    QTest::newRow("two-byte split over a step") << QByteArray("#BEGIN\r\xC3\xA9") << true << true;
    QTest::newRow("stray byte after a long run") << QByteArray(1000, 'a') + "\xE9" + QByteArray(20, 'b') << false << false;
    QTest::newRow("stray byte among ascii after a sequence")
        << QByteArray("\xC3\xA9") + QByteArray(17, 'a') + "\x80" + QByteArray(9, 'c') << false << false;
}

void tst_utf8text::plainUtf8IsTold()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(bool, offered);
    QCOMPARE(Utf8Text::IsValid(bytes), valid);
    QCOMPARE(Utf8Text::LooksLikeUtf8(bytes), offered);
}

void tst_utf8text::decodeDropsTheByteOrderMarkOnly()
{
    // The literal is split after the mark because "caf" is all hex digits and would otherwise be
    // read as part of the \xBF escape.
    QCOMPARE(Utf8Text::Decode("\xEF\xBB\xBF" "caf\xC3\xA9"), QStringLiteral("caf\u00E9"));
    // A second mark is text: only the first is the file's.
    QCOMPARE(Utf8Text::Decode("\xEF\xBB\xBF\xEF\xBB\xBF" "a"), QStringLiteral("\uFEFFa"));
    QCOMPARE(Utf8Text::Decode("\xE2\x82\xAC\r\n"), QStringLiteral("\u20AC\r\n"));
}

QTEST_APPLESS_MAIN(tst_utf8text)
#include "tst_utf8text.moc"
