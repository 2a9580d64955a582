// The editor's own colours stand out on any page: every keyword look, the
// gutter's numbers and rule and the error-line marks stand at least 4.5:1
// against the editor's base colour, under a light and a dark palette.

#include "ShellFixture.h"

#include "shell/editor/Contrast.h"
#include "shell/editor/EditorColours.h"
#include "shell/editor/KeywordHighlighter.h"

#include <QPalette>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {
using Contrast::Rgb;

// Only Base and Text are set, for every colour group, so what a test reads does not depend on
// whether a widget is active or disabled. The other roles stay as a default QPalette has them.
QPalette Page(Rgb base, Rgb text)
{
    QPalette palette;
    palette.setColor(QPalette::Base, QColor::fromRgb(0xFF000000 | base));
    palette.setColor(QPalette::Text, QColor::fromRgb(0xFF000000 | text));
    return palette;
}

Rgb ToRgb(const QColor& colour)
{
    // QColor::rgb() carries an opaque alpha byte in the top bits. Masking it off turns 0xFF00007F
    // into 0x00007F, the plain form the Contrast functions are given elsewhere in these tests.
    return colour.rgb() & 0xFFFFFF;
}

double Against(const QColor& colour, const QPalette& palette)
{
    return Contrast::Ratio(ToRgb(colour), ToRgb(palette.color(QPalette::Base)));
}
}

// Checks contrast from the bottom up: first the ratio itself against known values, then the
// function that moves a colour until it is readable, then the palette-driven colour sets built for
// light and dark pages, and last a live editor whose palette changes. The later tests measure with
// Contrast::Ratio, so when ratioMatchesTheGuidelines fails, look there first. Apart from the last
// test, which builds its own ShellFixture, no window is needed and no state is shared.
class tst_editorcolours : public QObject {
    Q_OBJECT

private slots:
    void ratioMatchesTheGuidelines_data();
    void ratioMatchesTheGuidelines();
    void atLeastMovesOnlyAsFarAsNeeded_data();
    void atLeastMovesOnlyAsFarAsNeeded();
    void everyColourReadsOnThePage_data();
    void everyColourReadsOnThePage();
    void lightPageKeepsTheDarkKeywords();
    void editorFollowsAPaletteChange();
};

void tst_editorcolours::ratioMatchesTheGuidelines_data()
{
    QTest::addColumn<uint>("a");
    QTest::addColumn<uint>("b");
    QTest::addColumn<double>("ratio");
    // The two ends of the scale: black on white is (1 + 0.05) / (0 + 0.05) = 21, and a colour on
    // itself is 1.
    QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << 21.0;
    QTest::newRow("same colour") << 0x336699u << 0x336699u << 1.0;
    QTest::newRow("order does not count") << 0xFFFFFFu << 0x000000u << 21.0;
    // These two greys lie one channel step apart on either side of 4.5:1, so an error in the
    // luminance curve big enough to change a verdict shows here.
    QTest::newRow("grey 777777 on white") << 0x777777u << 0xFFFFFFu << 4.478;
    QTest::newRow("grey 767676 on white") << 0x767676u << 0xFFFFFFu << 4.542;
    QTest::newRow("pure red on white") << 0xFF0000u << 0xFFFFFFu << 3.998;
    QTest::newRow("alpha ignored") << 0xFF000000u << 0x00FFFFFFu << 21.0;
}

void tst_editorcolours::ratioMatchesTheGuidelines()
{
    QFETCH(uint, a);
    QFETCH(uint, b);
    QFETCH(double, ratio);
    // Both values are cut to 24 bits before the call. The tolerance of 0.005 fits expected ratios
    // given to three decimals and is still small enough to keep 4.478 apart from 4.5.
    QVERIFY2(std::abs(Contrast::Ratio(a & 0xFFFFFF, b & 0xFFFFFF) - ratio) < 0.005,
             qPrintable(QString::number(Contrast::Ratio(a & 0xFFFFFF, b & 0xFFFFFF))));
}

void tst_editorcolours::atLeastMovesOnlyAsFarAsNeeded_data()
{
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("base");
    QTest::newRow("dark blue on black") << 0x00007Fu << 0x000000u;
    // The base is too dark for a darker colour to help: even black reaches only about 1.5:1 on it.
    // The blue has to become lighter.
    QTest::newRow("dark blue on dark grey") << 0x00007Fu << 0x2B2B2Bu;
    QTest::newRow("light grey on white") << 0xDCDCDCu << 0xFFFFFFu;
    // Starts at a ratio of 1 and has one way out. White on 0x777777 gives 4.478, just short, while
    // black gives about 4.69, so the colour must go darker.
    QTest::newRow("mid grey on mid grey") << 0x777777u << 0x777777u;
    QTest::newRow("yellow on white") << 0xFFFF00u << 0xFFFFFFu;
    QTest::newRow("already readable") << 0x000000u << 0xFFFFFFu;
}

void tst_editorcolours::atLeastMovesOnlyAsFarAsNeeded()
{
    QFETCH(uint, colour);
    QFETCH(uint, base);
    const Rgb moved = Contrast::AtLeast(colour, base);
    QVERIFY2(Contrast::Ratio(moved, base) >= Contrast::Readable, qPrintable(QString::number(moved, 16)));
    // A colour that already reads must come back untouched. This case has to leave early, because
    // black on white stands at 21:1 and would fail the upper bound below.
    if (Contrast::Ratio(colour, base) >= Contrast::Readable) {
        QCOMPARE(moved, Rgb(colour));
        return;
    }
    // The least move: the ratio reached is the one asked for, give or take
    // the rounding to whole channel values.
    QVERIFY2(Contrast::Ratio(moved, base) < Contrast::Readable + 0.1,
             qPrintable(QString::number(Contrast::Ratio(moved, base))));
}

void tst_editorcolours::everyColourReadsOnThePage_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("dark");
    QTest::newRow("white page") << Page(0xFFFFFF, 0x000000) << false;
    QTest::newRow("cream page") << Page(0xFDF6E3, 0x586E75) << false;
    QTest::newRow("dark grey page") << Page(0x2B2B2B, 0xE0E0E0) << true;
    QTest::newRow("black page") << Page(0x000000, 0xFFFFFF) << true;
    QTest::newRow("navy page") << Page(0x002B36, 0x93A1A1) << true;
    // The border case for IsDark. On 0x808080 white reaches about 3.95:1 and black about 5.3:1, so
    // only dark colours can read there and the page has to count as light.
    QTest::newRow("mid grey page") << Page(0x808080, 0x000000) << false;
}

void tst_editorcolours::everyColourReadsOnThePage()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, dark);
    QCOMPARE(EditorColours::IsDark(palette), dark);
    const EditorColours colours = EditorColours::ForPalette(palette);
    const std::pair<const char*, QColor> named[] = {
        {"statement", colours.keyword[KeywordSpan::Statement]}, {"begin", colours.keyword[KeywordSpan::Begin]},
        {"end", colours.keyword[KeywordSpan::End]}, {"number", colours.number},
        {"current number", colours.currentNumber}, {"rule", colours.rule}, {"error mark", colours.errorMark}};
    for (const auto& [name, colour] : named)
        QVERIFY2(Against(colour, palette) >= Contrast::Readable,
                 qPrintable(QStringLiteral("%1 %2: %3").arg(name, colour.name()).arg(Against(colour, palette))));
    // The text reads on the error line's tint.
    QVERIFY(Contrast::Ratio(ToRgb(colours.errorLine), ToRgb(palette.color(QPalette::Text))) >= Contrast::Readable);
    // And on the jump's, which is not the error's.
    QVERIFY(Contrast::Ratio(ToRgb(colours.jumpLine), ToRgb(palette.color(QPalette::Text))) >= Contrast::Readable);
    QVERIFY(colours.jumpLine != colours.errorLine);
    // The three keyword looks stay apart.
    QVERIFY(colours.keyword[0] != colours.keyword[1] && colours.keyword[1] != colours.keyword[2]);
    QVERIFY(colours.number != colours.currentNumber);
}

// The light page keeps the looks the workbench always had.
void tst_editorcolours::lightPageKeepsTheDarkKeywords()
{
    const EditorColours colours = EditorColours::ForPalette(Page(0xFFFFFF, 0x000000));
    // Exact values are compared, not just contrast. The three stand at about 7.4:1 or more on
    // white, so readability gives no cause to move them.
    QCOMPARE(colours.keyword[KeywordSpan::Statement], QColor(0x00, 0x00, 0x7F));
    QCOMPARE(colours.keyword[KeywordSpan::Begin], QColor(0x00, 0x64, 0x00));
    QCOMPARE(colours.keyword[KeywordSpan::End], QColor(0x8B, 0x00, 0x8B));
}

// Switching the editor to a dark palette marks its text again in the dark
// looks, and the gutter takes the new colours.
void tst_editorcolours::editorFollowsAPaletteChange()
{
    ShellFixture fixture;
    SourceEditor& editor = *fixture.form->Text1();
    const QPalette dark = Page(0x1E1E1E, 0xD4D4D4);
    // Qt delivers the palette change to the widget during this call, so the checks below need no
    // turn of the event loop.
    editor.setPalette(dark);
    const EditorColours expected = EditorColours::ForPalette(dark);
    QCOMPARE(editor.Colours().number, expected.number);
    const QTextCharFormat statement = editor.Highlighter()->Look(KeywordSpan::Statement);
    QCOMPARE(statement.foreground().color(), expected.keyword[KeywordSpan::Statement]);
    QVERIFY(Against(statement.foreground().color(), dark) >= Contrast::Readable);
    // The sample's second line holds a statement keyword, marked in the new look.
    bool marked = false;
    // Block numbers count from 0, so 1 is the second line. The layout's formats are the display
    // formats laid over the text, apart from the document's own character formats. Comparing the
    // whole format means that a range left in the old look does not count as marked.
    for (const QTextLayout::FormatRange& range : editor.document()->findBlockByNumber(1).layout()->formats())
        marked = marked || range.format == statement;
    QVERIFY(marked);
}

QTEST_MAIN(tst_editorcolours)
#include "tst_editorcolours.moc"
