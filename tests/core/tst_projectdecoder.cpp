#include "files/ProjectDecoder.h"
#include "files/ProjectFormat.h"

#include <QTest>

// A project's bytes become its text piece by piece: however the bytes are
// cut, the text is the one a single whole conversion would give, line
// breaks made the editor's on the way when asked.
class tst_projectdecoder : public QObject {
    Q_OBJECT

private slots:
    void piecesGiveTheWholeText_data();
    void piecesGiveTheWholeText();
    void editorLineBreaksAcrossPieces_data();
    void editorLineBreaksAcrossPieces();
    void utf8EdgesOfTheText_data();
    void utf8EdgesOfTheText();
    void textPastTheBoundIsRefused();
    void manyFeedsOfOneFile();
};

using Encoding = ProjectDecoder::Encoding;
using LineBreaks = ProjectDecoder::LineBreaks;

namespace {

QByteArray EveryByteThrice()
{
    QByteArray bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

// Two-, three- and four-byte sequences beside CR LF, lone CR and lone LF.
QByteArray Utf8Mixed()
{
    return QStringLiteral("#BEGIN\r\nShowMessage(\u00E9\u20AC\U0001F600);\rBeep;\n\n\r\r\nx\u00FF")
        .toUtf8();
}

// One conversion of all the bytes at once, as the converter gives it.
QString Whole(const QByteArray& bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8)
        return QString::fromUtf8(bytes);
    return QStringDecoder("windows-1252").decode(bytes);
}

QString Cut(const QByteArray& bytes, Encoding encoding, LineBreaks breaks, qsizetype piece)
{
    ProjectDecoder decoder(encoding, breaks);
    decoder.Expect(bytes.size());
    if (!decoder.Feed(bytes, piece))
        return QStringLiteral("refused");
    return decoder.Take();
}

} // namespace

void tst_projectdecoder::piecesGiveTheWholeText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Encoding>("encoding");
    QTest::addColumn<qsizetype>("piece");
    for (const qsizetype piece : {1, 2, 3, 5, 7, 255, 4096}) {
        QTest::addRow("every byte, windows-1252, pieces of %lld", qlonglong(piece))
            << EveryByteThrice() << Encoding::Windows1252 << piece;
        QTest::addRow("mixed, utf-8, pieces of %lld", qlonglong(piece)) << Utf8Mixed() << Encoding::Utf8 << piece;
    }
}

void tst_projectdecoder::piecesGiveTheWholeText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Encoding, encoding);
    QFETCH(qsizetype, piece);
    const QString whole = Whole(bytes, encoding);
    QCOMPARE(Cut(bytes, encoding, LineBreaks::AsTheyAre, piece), whole);
    QCOMPARE(Cut(bytes, encoding, LineBreaks::AsTheEditorHoldsThem, piece), ProjectFormat::NormaliseLineBreaks(whole));
}

void tst_projectdecoder::editorLineBreaksAcrossPieces_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("a\r\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone CR") << QByteArray("a\rb") << QStringLiteral("a\r\nb");
    QTest::newRow("lone LF") << QByteArray("a\nb") << QStringLiteral("a\r\nb");
    QTest::newRow("LF CR is two breaks") << QByteArray("a\n\rb") << QStringLiteral("a\r\n\r\nb");
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n") << QStringLiteral("\r\n\r\n");
    QTest::newRow("CR at the very end") << QByteArray("a\r") << QStringLiteral("a\r\n");
    QTest::newRow("no break") << QByteArray("abc") << QStringLiteral("abc");
}

// Every cut of the bytes into two feeds, so a CR LF pair is cut between
// its halves once.
void tst_projectdecoder::editorLineBreaksAcrossPieces()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
        ProjectDecoder decoder(Encoding::Windows1252, LineBreaks::AsTheEditorHoldsThem);
        QVERIFY(decoder.Feed(QByteArrayView(bytes).first(cut)));
        QVERIFY(decoder.Feed(QByteArrayView(bytes).sliced(cut)));
        QCOMPARE(decoder.Take(), text);
    }
}

void tst_projectdecoder::utf8EdgesOfTheText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("byte-order mark at the start is dropped") << QByteArray("\xEF\xBB\xBFhi") << QStringLiteral("hi");
    QTest::newRow("byte-order mark inside is kept") << QByteArray("h\xEF\xBB\xBFi") << QStringLiteral("h\uFEFFi");
    QTest::newRow("unfinished two-byte sequence at the end") << QByteArray("ab\xC3") << QStringLiteral("ab\uFFFD");
    // One U+FFFD a byte, as a conversion of the whole file gives it.
    QTest::newRow("unfinished four-byte sequence at the end")
        << QByteArray("ab\xF0\x9F\x98") << QStringLiteral("ab\uFFFD\uFFFD\uFFFD");
    QTest::newRow("stray continuation byte") << QByteArray("a\x80z") << QStringLiteral("a\uFFFDz");
}

// Fed one byte at a time, the hardest cut there is.
void tst_projectdecoder::utf8EdgesOfTheText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(Cut(bytes, Encoding::Utf8, LineBreaks::AsTheyAre, 1), text);
    QCOMPARE(Cut(bytes, Encoding::Utf8, LineBreaks::AsTheyAre, bytes.size()), text);
    QCOMPARE(ProjectFormat::Decode(bytes, Encoding::Utf8), text);
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        QCOMPARE(QString::fromUtf8(bytes), text);
}

void tst_projectdecoder::textPastTheBoundIsRefused()
{
    ProjectDecoder exact(Encoding::Windows1252, LineBreaks::AsTheyAre, 4);
    QVERIFY(exact.Feed("abcd"));
    QCOMPARE(exact.Take(), QStringLiteral("abcd"));

    ProjectDecoder over(Encoding::Windows1252, LineBreaks::AsTheyAre, 4);
    QVERIFY(!over.Feed("abcde"));

    // A lone LF grows to CR LF: three bytes, four characters.
    ProjectDecoder grown(Encoding::Windows1252, LineBreaks::AsTheEditorHoldsThem, 3);
    QVERIFY(!grown.Feed("a\nb"));
}

// The way the runner reads a file: many feeds, each in pieces of its own.
void tst_projectdecoder::manyFeedsOfOneFile()
{
    const QByteArray bytes = Utf8Mixed().repeated(50);
    ProjectDecoder decoder(Encoding::Utf8, LineBreaks::AsTheEditorHoldsThem);
    for (qsizetype at = 0; at < bytes.size(); at += 11)
        QVERIFY(decoder.Feed(QByteArrayView(bytes).sliced(at, qMin<qsizetype>(11, bytes.size() - at)), 4));
    QCOMPARE(decoder.Take(), ProjectFormat::NormaliseLineBreaks(QString::fromUtf8(bytes)));
}

QTEST_GUILESS_MAIN(tst_projectdecoder)
#include "tst_projectdecoder.moc"
