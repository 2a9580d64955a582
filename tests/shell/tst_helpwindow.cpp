// The help window as a pupil reads it: the guide's examples as titled
// boxes in words, without the labels and names the guide's checks read;
// lines wrapped to the pane; whole titles in the contents; Escape closes
// it; Try it puts an example into the editor as one edit and runs it; and
// at a zoom the window is its size times the factor, within the screen.
// It runs on an offscreen screen of 1920 by 1080.

#include "ShellFixture.h"
#include "core/GuideExamples.h"
#include "support/OffscreenScreens.h"

#include "shell/editor/EditorText.h"
#include "host/HostConstants.h"
#include "shell/common/ShellTexts.h"
#include "shell/help/HelpPage.h"
#include "shell/help/HelpWindow.h"
#include "shell/window/Zoom.h"

#include <QApplication>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {
QString Guide()
{
    QFile file(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The index of the example whose program holds line, in the page's order.
qsizetype ExampleWith(const HelpWindow& help, const QString& line)
{
    const QStringList& programs = help.ExamplePrograms();
    for (qsizetype i = 0; i < programs.size(); ++i)
        if (programs[i].contains(line))
            return i;
    return -1;
}
}

class tst_HelpWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void examplesAreBoxesInWords();
    void noTestLabelReachesThePupil();
    void linesWrapToThePane();
    void contentsShowWholeTitles();
    void escapeClosesTheWindow();
    void tryItPutsTheExampleInTheEditorAndRunsIt();
    void tryItStopsADrawingFirst();
    void tryItAsksBeforeReplacingUnsavedWork_data();
    void tryItAsksBeforeReplacingUnsavedWork();
    void theWindowGrowsWithTheZoom_data();
    void theWindowGrowsWithTheZoom();

private:
    Form1& form() { return *fixture->form; }
    HelpWindow& help()
    {
        HelpWindow* window = form().HelpWindowShown();
        if (!window)
            qFatal("no help window");
        return *window;
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_HelpWindow::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    form().Click(MenuItem::mnuKeyHelp);
    QVERIFY(form().HelpWindowShown());
    QVERIFY(QTest::qWaitForWindowExposed(&help()));
}

void tst_HelpWindow::examplesAreBoxesInWords()
{
    const QString page = help().Browser()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("Try it: two blue circles round the middle of a grey canvas")));
    QVERIFY(page.contains(QStringLiteral("The canvas shows two blue circles round the middle of a grey canvas.")));
    QVERIFY(page.contains(QStringLiteral("What happens: A box says \"Hello there\". A box with a question mark says \"Ready?\".")));
    // Every example of the guide is there, with its program and a Try it link.
    const GuideReading reading = GuideExamples::Read(Guide());
    QCOMPARE(help().ExamplePrograms().size(), reading.examples.size());
    for (qsizetype i = 0; i < reading.examples.size(); ++i)
        QCOMPARE(help().ExamplePrograms()[i], GuideExamples::Source(reading.examples[i].program));
    const QString html = help().Browser()->toHtml();
    QVERIFY(html.contains(QStringLiteral("href=\"%1\"").arg(HelpPage::TryUrl(reading.examples.size() - 1))));
}

// Neither the window nor Help.txt read in a text viewer shows a test's
// label, an example's name or an event's syntax.
void tst_HelpWindow::noTestLabelReachesThePupil()
{
    const QString page = help().Browser()->toPlainText();
    const QString guide = Guide();
    for (const char* label : {"Example:", "Outcome:", "draws:", " style 16", " style 32", " style 48", " style 64",
                              "delay 1000", "delay 500", "error 9 line", "key-", "marks-"}) {
        QVERIFY2(!page.contains(QLatin1String(label)), label);
        QVERIFY2(!guide.contains(QLatin1String(label)), label);
    }
    for (const GuideExample& example : GuideExamples::Read(guide).examples)
        if (!example.name.isEmpty())
            QVERIFY2(!guide.contains(example.name), qPrintable(example.name));
}

// However narrow the pane, nothing runs past it: no line needs the
// sideways scroll bar.
void tst_HelpWindow::linesWrapToThePane()
{
    help().resize(520, 500);
    QTRY_VERIFY(help().Browser()->viewport()->width() < 400);
    QTRY_COMPARE(help().Browser()->horizontalScrollBar()->maximum(), 0);
    // A sentence broken only to fit the file's 72 columns flows on.
    const QString page = help().Browser()->toPlainText();
    QVERIFY(page.contains(QStringLiteral("Close it; the canvas is now on view, still empty.")));
    // A table keeps its rows.
    QVERIFY(page.contains(QStringLiteral("    Plot           twips\n")));
}

void tst_HelpWindow::contentsShowWholeTitles()
{
    QListWidget& contents = *help().Contents();
    QCOMPARE(contents.textElideMode(), Qt::ElideNone);
    const QFontMetrics metrics(contents.font());
    for (int row = 0; row < contents.count(); ++row) {
        const QListWidgetItem* item = contents.item(row);
        const QRect place = contents.visualItemRect(item);
        const QRect needed = metrics.boundingRect(QRect(0, 0, place.width(), 10000), Qt::TextWordWrap, item->text());
        QVERIFY2(needed.height() <= place.height() && needed.width() <= place.width(), qPrintable(item->text()));
    }
}

void tst_HelpWindow::escapeClosesTheWindow()
{
    help().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&help()));
    // In the find field, Escape closes the bar only.
    QTest::keyClick(help().Browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(help().FindField()->hasFocus());
    QTest::keyClick(help().FindField(), Qt::Key_Escape);
    QVERIFY(!help().FindField()->isVisible());
    QVERIFY(help().isVisible());
    QTest::keyClick(help().Browser(), Qt::Key_Escape);
    QVERIFY(!help().isVisible());
}

void tst_HelpWindow::tryItPutsTheExampleInTheEditorAndRunsIt()
{
    const QString own = QStringLiteral("#BEGIN\r\nBeep;\r\n");
    EditorText::SetWholeText(*form().Text1(), own);
    const qsizetype n = ExampleWith(help(), QStringLiteral("DrawEllipse(3735,1957,450);"));
    QVERIFY(n >= 0);
    emit help().Browser()->anchorClicked(QUrl(HelpPage::TryUrl(n)));
    // It runs: the drawing is on view, two blue circles on it.
    QVERIFY(form().Item(MenuItem::mnuStopComp)->isEnabled());
    QCOMPARE(form().Canvas().Record().Size(), std::size_t(2));
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), help().ExamplePrograms()[n]);
    // One edit: a single Undo brings the pupil's own program back.
    form().Text1()->undo();
    QCOMPARE(EditorText::WholeText(*form().Text1()), own);
}

void tst_HelpWindow::tryItStopsADrawingFirst()
{
    const QString own = QStringLiteral("#BEGIN\r\nPlot(10,10);\r\n");
    EditorText::SetWholeText(*form().Text1(), own);
    form().Click(MenuItem::mnuComp);
    const qsizetype n = ExampleWith(help(), QStringLiteral("ShowMessage(Ready?,4);"));
    QVERIFY(n >= 0);
    emit help().Browser()->anchorClicked(QUrl(HelpPage::TryUrl(n)));
    QCOMPARE(fixture->host.Messages().size(), 2);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), help().ExamplePrograms()[n]);
    form().Text1()->undo();
    QCOMPARE(EditorText::WholeText(*form().Text1()), own);
}

void tst_HelpWindow::tryItAsksBeforeReplacingUnsavedWork_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Yes replaces") << int(MsgAnswer::Yes) << true;
    QTest::newRow("No keeps the pupil's work") << int(MsgAnswer::No) << false;
}

// The same question as the Examples menu, for unsaved changes only.
void tst_HelpWindow::tryItAsksBeforeReplacingUnsavedWork()
{
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QTest::keyClicks(form().Text1(), QStringLiteral("Beep;"));
    QVERIFY(form().Text1()->document()->isModified());
    const QString own = EditorText::WholeText(*form().Text1());
    fixture->host.QueueAnswer(answer);
    const qsizetype n = ExampleWith(help(), QStringLiteral("DrawEllipse(3735,1957,450);"));
    QVERIFY(n >= 0);
    emit help().Browser()->anchorClicked(QUrl(HelpPage::TryUrl(n)));
    QVERIFY(!fixture->host.Messages().isEmpty());
    QCOMPARE(fixture->host.Messages()[0].text, ShellTexts::ReplaceWithExample);
    QCOMPARE(form().Item(MenuItem::mnuStopComp)->isEnabled(), replaced);
    if (replaced)
        form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), replaced ? help().ExamplePrograms()[n] : own);
}

void tst_HelpWindow::theWindowGrowsWithTheZoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("madeAtTheZoom");
    QTest::addColumn<QSize>("size");
    // 760 by 560 as designed, times the factor; from 200 % on the screen's
    // free area, 1920 by 1080, bounds it with its frame.
    const QSize sizes[] = {{760, 560}, {950, 700}, {1140, 840}, {1520, 1120}, {1900, 1400}, {2280, 1680}};
    static_assert(std::size(sizes) == Zoom::Percents.size());
    for (const bool made : {false, true})
        for (size_t i = 0; i < Zoom::Percents.size(); ++i)
            QTest::addRow("%d %%, %s", Zoom::Percents[i], made ? "made at the zoom" : "open at the change")
                << Zoom::Percents[i] << made << sizes[i];
}

void tst_HelpWindow::theWindowGrowsWithTheZoom()
{
    QFETCH(int, percent);
    QFETCH(bool, madeAtTheZoom);
    QFETCH(QSize, size);
    const double pointsAt100 = help().Browser()->font().pointSizeF();
    if (madeAtTheZoom) {
        fixture = std::make_unique<ShellFixture>();
        form().show();
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        form().SetZoom(percent);
        QCOMPARE(form().ZoomPercent(), percent);
        QVERIFY(!form().HelpWindowShown());
        form().Click(MenuItem::mnuKeyHelp);
        QVERIFY(form().HelpWindowShown());
        QVERIFY(QTest::qWaitForWindowExposed(&help()));
    } else {
        form().SetZoom(percent);
        QCOMPARE(form().ZoomPercent(), percent);
    }
    QApplication::processEvents();
    const QRect free = help().screen()->availableGeometry();
    const QSize frame = help().frameGeometry().size() - help().size();
    QCOMPARE(help().size(), size.boundedTo(free.size() - frame));
    QVERIFY(free.contains(help().frameGeometry()));
    QCOMPARE(help().findChild<QSplitter*>()->sizes().constFirst(), 210 * percent / 100);
    QCOMPARE(help().Browser()->font().pointSizeF(), pointsAt100 * percent / 100);
    // Back at 100 % it is as designed again.
    form().SetZoom(100);
    QCOMPARE(help().size(), QSize(760, 560));
}

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080}]})"))
        return 2;
    QApplication app(argc, argv);
    tst_HelpWindow test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_helpwindow.moc"
