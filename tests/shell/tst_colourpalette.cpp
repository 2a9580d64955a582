// The colour names' swatches in the editor and their palette.

#include "ShellFixture.h"
#include "engine/KeywordFinder.h"
#include "engine/Keywords.h"
#include "shell/editor/EditorText.h"
#include "shell/preview/ColourSwatches.h"
#include "shell/preview/LivePreview.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>

// Checks colour-name swatches from the parsing of a line up to the palette menu that rewrites the
// name. The parsing and name-list tests call ColourSwatches directly; the others show the window,
// fill the editor through SetWholeText and ask SwatchRect for a line's swatch or press the
// shortcut. Lines are given as block numbers counted from zero, so the #BEGIN line is 0 and the
// statement after it is 1.
class tst_ColourPalette : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so no text, undo step or open
    // palette carries over from one to the next.
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void nameIn_data();
    void nameIn();
    void paletteOffersTheLanguagesNames();
    void swatchStandsPastTheLine();
    void swatchFollowsAScroll();
    void choosingReplacesTheNameAsOneStep_data();
    void choosingReplacesTheNameAsOneStep();
    void keyOpensThePaletteAtTheCaret();

private:
    Form1& form() { return *fixture->form; }
    ColourSwatches& swatches() { return *form().Preview().Swatches(); }
    std::unique_ptr<ShellFixture> fixture;
};

// A start of -1 marks a line in which no name may be found; its length and colour are then not
// compared. Otherwise start is the name's index in the line: "TextColour=" has 11 characters, so
// clRed starts at 11, and a leading tab counts as one. Colours hold red in the lowest byte, so
// clRed is 0x0000FF and clBlue 0xFF0000.
void tst_ColourPalette::nameIn_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<uint>("colour");
    QTest::newRow("TextColour") << "TextColour=clRed;" << 11 << 5 << 0x0000FFu;
    QTest::newRow("BkColour, other case") << "BkColour=CLBLUE;" << 9 << 6 << 0xFF0000u;
    QTest::newRow("the desktop") << "\tBkColour=clDesktop;" << 10 << 9 << 0x80000001u;
    QTest::newRow("an unknown name") << "TextColour=clPink;" << -1 << 0 << 0u;
    QTest::newRow("a blank before the name") << "TextColour= clRed;" << -1 << 0 << 0u;
    QTest::newRow("no statement") << "Colour=clRed;" << -1 << 0 << 0u;
    QTest::newRow("no semicolon") << "TextColour=clRed" << -1 << 0 << 0u;
}

void tst_ColourPalette::nameIn()
{
    QFETCH(QString, line);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(uint, colour);
    const KeywordFinder finder(Keyword::Texts());
    const auto name = ColourSwatches::NameIn(line, finder);
    // A mismatch returns from the test here, so the comparison below runs just for rows that
    // expect a name.
    QCOMPARE(name.has_value(), start >= 0);
    if (name)
        QCOMPARE(*name, (ColourName{start, length, colour}));
}

void tst_ColourPalette::paletteOffersTheLanguagesNames()
{
    // The list comparison covers order as well as content.
    QCOMPARE(ColourSwatches::PaletteNames(),
             (QStringList{"clRed", "clBlue", "clGreen", "clBlack", "clYellow", "clWhite", "clDesktop", "clCyan", "clMagenta"}));
}

// Past the end of its line, so it covers no text; none on other lines.
void tst_ColourPalette::swatchStandsPastTheLine()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nTextColour=clRed;\r\nPlot(1,1);\r\n"));
    const QRect swatch = swatches().SwatchRect(1);
    QVERIFY(!swatch.isEmpty());
    QTextCursor end(editor.document()->findBlockByNumber(1));
    end.movePosition(QTextCursor::EndOfBlock);
    // Both rectangles are in viewport coordinates, so their edges compare directly.
    QVERIFY(swatch.left() > editor.cursorRect(end).right());
    QVERIFY(swatches().SwatchRect(0).isEmpty());
    QVERIFY(swatches().SwatchRect(2).isEmpty());
    // The swatch shows its colour on the screen.
    const QImage shown = editor.viewport()->grab().toImage();
    QCOMPARE(QColor(shown.pixel(swatch.center())), QColor(Qt::red));
}

// A scroll moves the viewport's pixels and children: the swatches stay by
// their lines all the same.
void tst_ColourPalette::swatchFollowsAScroll()
{
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    SourceEditor& editor = *form().Text1();
    QString text = QStringLiteral("#BEGIN\r\n");
    // Block 0 is #BEGIN, so the statement added at i == 40 becomes block 41. The caret goes to
    // block 45, far enough down that the editor has to scroll.
    for (int i = 0; i < 60; ++i)
        text += i == 40 ? QStringLiteral("BkColour=clGreen;\r\n") : QStringLiteral("Beep;\r\n");
    EditorText::SetWholeText(editor, text);
    QTextCursor caret(editor.document()->findBlockByNumber(45));
    editor.setTextCursor(caret);
    editor.ensureCursorVisible();
    // The swatch may appear only after pending events are handled, so this polls before the
    // rectangle is read.
    QTRY_VERIFY(!swatches().SwatchRect(41).isEmpty());
    const QRect swatch = swatches().SwatchRect(41);
    QTRY_COMPARE(QColor(editor.viewport()->grab().toImage().pixel(swatch.center())), QColor(Qt::green));
}

void tst_ColourPalette::choosingReplacesTheNameAsOneStep_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("after");
    QTest::newRow("the walls red") << "TextColour=clBlue;" << "clRed" << "TextColour=clRed;";
    // The old name is matched whatever its case, and the new one takes the palette's spelling. It
    // grows from 5 to 9 characters, and the semicolon must stay.
    QTest::newRow("a longer name") << "BkColour=CLRED;" << "clMagenta" << "BkColour=clMagenta;";
}

void tst_ColourPalette::choosingReplacesTheNameAsOneStep()
{
    QFETCH(QString, line);
    QFETCH(QString, chosen);
    QFETCH(QString, after);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    SourceEditor& editor = *form().Text1();
    const QString before = QStringLiteral("#BEGIN\r\n") + line + QStringLiteral("\r\n");
    EditorText::SetWholeText(editor, before);
    const QRect swatch = swatches().SwatchRect(1);
    // The click goes to the viewport, not the editor, because the swatch's rectangle is in
    // viewport coordinates.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, swatch.center());
    QMenu* palette = swatches().Palette();
    QVERIFY(palette);
    QTRY_VERIFY(palette->isVisible());
    QCOMPARE(palette->actions().size(), 9);
    QAction* choice = nullptr;
    for (QAction* action : palette->actions()) {
        QVERIFY(!action->icon().isNull());
        if (action->text() == chosen)
            choice = action;
    }
    QVERIFY(choice);
    choice->trigger();
    QCOMPARE(editor.document()->findBlockByNumber(1).text(), after);
    // One undo must bring back the whole text. If removing the old name and inserting the new were
    // separate steps, it would leave "TextColour=;".
    editor.undo();
    QCOMPARE(EditorText::WholeText(editor), before);
}

void tst_ColourPalette::keyOpensThePaletteAtTheCaret()
{
    form().show();
    // Key presses need the window active for its shortcuts to work; being exposed is not enough.
    QVERIFY(QTest::qWaitForWindowActive(&form()));
    SourceEditor& editor = *form().Text1();
    EditorText::SetWholeText(editor, QStringLiteral("#BEGIN\r\nTextColour=clBlue;\r\nBeep;\r\n"));
    editor.setFocus();
    QTextCursor caret(editor.document()->findBlockByNumber(2));
    editor.setTextCursor(caret);
    QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    // The caret is on Beep, which has no colour name, so the key must open nothing. The palette
    // may not exist yet, hence the null test first.
    QVERIFY(!swatches().Palette() || !swatches().Palette()->isVisible());
    caret = QTextCursor(editor.document()->findBlockByNumber(1));
    // The end of the block lies past the semicolon, so the caret need only be on the name's line,
    // not inside the name.
    caret.movePosition(QTextCursor::EndOfBlock);
    editor.setTextCursor(caret);
    QTest::keySequence(&editor, QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    QVERIFY(swatches().Palette());
    QTRY_VERIFY(swatches().Palette()->isVisible());
}

int main(int argc, char** argv)
{
    // Test mode redirects the standard writable locations, keeping the user's own settings and
    // data apart; it is set before any window is made.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    tst_ColourPalette test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colourpalette.moc"
