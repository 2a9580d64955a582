// Help.txt as the help window reads it: chapters and keyword sections with
// their anchors, a section for every word F1 can ask about, and which word
// the caret is on.

#include "engine/Keywords.h"
#include "engine/HelpKeywords.h"
#include "files/HelpSections.h"
#include "statements/AttributeTables.h"

#include <QFile>
#include <QSet>
#include <QTest>

namespace {
// A guide that cannot be opened gives an empty list. Loops over its sections then check nothing,
// but the tests for the F1 words and for the number of chapters fail.
QList<HelpSection> Guide()
{
    QFile file(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return HelpSections::Parse(QString::fromUtf8(file.readAll()));
}

// Keeps the order of the guide and any duplicates, which lets callers count a heading or check its
// number by position.
QStringList Headings(const QList<HelpSection>& sections, bool keyword)
{
    QStringList headings;
    for (const HelpSection& section : sections)
        if (section.keyword == keyword)
            headings.append(section.heading);
    return headings;
}
}

class tst_helpsections : public QObject {
    Q_OBJECT

private slots:
    void parseCutsAtBothKindsOfHeading();
    void everyWordF1KnowsHasASection();
    void anchorsAreUniqueAndUrlSafe();
    void chaptersAreNumberedAnchors();
    void everyKeywordSectionHasItsParts();
    void tablesAreInStepWithTheStatements();
    void wordAtTheCaret_data();
    void wordAtTheCaret();
};

void tst_helpsections::parseCutsAtBothKindsOfHeading()
{
    // Five lines look like headings or nearly so, and two make a cut after the opening: "1. FIRST"
    // has dashes under it and [Beep] starts its line. The indented bracket and the "2." without
    // dashes stay in the text.
    const QList<HelpSection> sections = HelpSections::Parse(QStringLiteral(
        "TITLE\r\nopening\r\n\r\n1. FIRST\r\n--------\r\nfirst text\r\n[Beep]\r\nbeeps\r\n"
        "  [not a heading]\r\n2. no dashes under\r\n"));
    QCOMPARE(sections.size(), 3);
    QCOMPARE(sections[0].anchor, QStringLiteral("contents"));
    // What stands before the first heading becomes the section "contents". Bodies have plain line
    // feeds and lose the blank lines at their end.
    QCOMPARE(sections[0].body, QStringLiteral("TITLE\nopening"));
    QCOMPARE(sections[1].heading, QStringLiteral("1. FIRST"));
    QCOMPARE(sections[1].anchor, QStringLiteral("section-1"));
    QCOMPARE(sections[1].body, QStringLiteral("first text"));
    QVERIFY(!sections[1].keyword);
    QCOMPARE(sections[2].heading, QStringLiteral("Beep"));
    QCOMPARE(sections[2].anchor, QStringLiteral("key-Beep"));
    QVERIFY(sections[2].keyword);
    QCOMPARE(sections[2].body, QStringLiteral("beeps\n  [not a heading]\n2. no dashes under"));
}

void tst_helpsections::everyWordF1KnowsHasASection()
{
    const QStringList keywords = Headings(Guide(), true);
    QStringList wanted = Keyword::Texts();
    wanted += HelpKeywords::ColourNames();
    for (const int mode : HelpKeywords::ModeNumbers())
        wanted.append(HelpKeywords::ModeHeading(mode));
    // Exactly once: with no section F1 would have nothing to show, and two would share an anchor.
    for (const QString& word : wanted)
        QVERIFY2(keywords.count(word) == 1, qPrintable(word));
}

void tst_helpsections::anchorsAreUniqueAndUrlSafe()
{
    QSet<QString> seen;
    for (const HelpSection& section : Guide()) {
        QVERIFY2(!seen.contains(section.anchor), qPrintable(section.anchor));
        seen.insert(section.anchor);
        // The range is tested as well because isLetterOrNumber accepts letters of any script, and
        // these anchors must be plain ASCII.
        for (const QChar c : section.anchor)
            QVERIFY2(c.unicode() < 0x80 && (c.isLetterOrNumber() || c == u'-'), qPrintable(section.anchor));
    }
    // Signs are dropped and a blank becomes a hyphen. Headings that differ only in such signs
    // could end up with one anchor, which the set above would catch.
    QCOMPARE(HelpSections::KeywordAnchor(QStringLiteral("#BEGIN")), QStringLiteral("key-BEGIN"));
    QCOMPARE(HelpSections::KeywordAnchor(QStringLiteral("END.")), QStringLiteral("key-END"));
    QCOMPARE(HelpSections::KeywordAnchor(QStringLiteral("Mode 12")), QStringLiteral("key-Mode-12"));
}

void tst_helpsections::chaptersAreNumberedAnchors()
{
    const QStringList chapters = Headings(Guide(), false);
    QVERIFY(chapters.size() >= 15);  // the opening and fourteen chapters
    // Starts at 1 because entry 0 is the opening, which has no number. From there the place in the
    // list is the chapter's number.
    for (int n = 1; n < chapters.size(); ++n)
        QVERIFY2(chapters[n].startsWith(QStringLiteral("%1. ").arg(n)), qPrintable(chapters[n]));
}

// Its form, one example with its outcome, and its errors.
void tst_helpsections::everyKeywordSectionHasItsParts()
{
    for (const HelpSection& section : Guide()) {
        if (!section.keyword)
            continue;
        // The form opens the body. The other parts are searched with a line feed in front, so they
        // count only at the start of a line.
        QVERIFY2(section.body.startsWith(QStringLiteral("Form: ")), qPrintable(section.heading));
        QCOMPARE(section.body.count(QStringLiteral("\nTry it: ")), 1);
        QVERIFY2(section.body.contains(QStringLiteral("\nWhat happens: ")), qPrintable(section.heading));
        QVERIFY2(section.body.contains(QStringLiteral("\nErrors: ")), qPrintable(section.heading));
    }
}

void tst_helpsections::tablesAreInStepWithTheStatements()
{
    QCOMPARE(HelpKeywords::ColourNames().size(), 9);
    // This loop goes one way only: a colour known to the statements but absent from the help list
    // would show up through the fixed count above, not here.
    for (const QString& name : HelpKeywords::ColourNames())
        QVERIFY2(AttributeTables::ColourByName(name), qPrintable(name));
    // Goes both ways: a mode listed without a font size fails, and so does a font size whose mode
    // is not listed. The range takes in zero and negative numbers, and modes above 40 are not
    // compared.
    for (int mode = -2; mode <= 40; ++mode)
        QCOMPARE(HelpKeywords::ModeNumbers().contains(mode), AttributeTables::FontSizeOfMode(mode).has_value());
}

// A column is a place between characters, with 0 before the first. The rows show the order of
// choice: the word the caret touches, or else the last keyword to its left.
void tst_helpsections::wordAtTheCaret_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("heading");
    QTest::newRow("at a keyword's start") << "DrawEllipse(1,2,3);" << 0 << "DrawEllipse";
    QTest::newRow("inside a keyword") << "DrawEllipse(1,2,3);" << 6 << "DrawEllipse";
    // The tab and four letters make 5, so the caret stands right behind the p and still touches
    // the word.
    QTest::newRow("just after a keyword") << "\tBeep;" << 5 << "Beep";
    // Column 10 lies within Hello, which is no keyword, so the answer falls back to TextOut.
    QTest::newRow("in its argument") << "TextOut(Hello);" << 10 << "TextOut";
    QTest::newRow("the nearer of two") << "Cls; Beep;" << 10 << "Beep";
    QTest::newRow("the one it stands on") << "Cls; Beep;" << 1 << "Cls";
    // Beep starts at column 12, and the caret at 13 is inside it. A keyword counts even within
    // another one's argument.
    QTest::newRow("a keyword in a text") << "ShowMessage(Beep);" << 13 << "Beep";
    QTest::newRow("#BEGIN") << "#BEGIN" << 3 << "#BEGIN";
    QTest::newRow("END.") << "END." << 4 << "END.";
    QTest::newRow("a colour name") << "TextColour=clRed;" << 13 << "clRed";
    // Colours are matched in either case and come back as the guide spells them. Keywords are not,
    // as the row with textout shows.
    QTest::newRow("a colour in capitals") << "BkColour=CLMAGENTA;" << 12 << "clMagenta";
    QTest::newRow("on the keyword before the colour") << "TextColour=clRed;" << 2 << "TextColour";
    QTest::newRow("a Mode number") << "Mode(12);" << 6 << "Mode 12";
    QTest::newRow("after a Mode number") << "Mode(16);" << 7 << "Mode 16";
    // 14 is not among the listed modes, so there is no section "Mode 14" and the plain keyword is
    // given.
    QTest::newRow("an unsupported Mode number") << "Mode(14);" << 6 << "Mode";
    QTest::newRow("a number with no Mode") << "Plot(12,13);" << 6 << "Plot";
    QTest::newRow("lower case is no keyword") << "textout(Hi);" << 2 << "";
    QTest::newRow("a blank line") << "" << 0 << "";
    // A keyword to the right of the caret is not considered, and an empty heading means that no
    // word was found.
    QTest::newRow("before the first keyword") << "My Plot(1,1);" << 1 << "";
}

void tst_helpsections::wordAtTheCaret()
{
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, heading);
    QCOMPARE(HelpKeywords::At(line, column, Keyword::Texts()), heading);
}

QTEST_GUILESS_MAIN(tst_helpsections)
#include "tst_helpsections.moc"
