// Tools > Examples: the shipped examples by title, each with its one-line
// description; choosing one puts its text in the editor as one edit that
// Undo takes back, and it does not become a project file.

#include "ShellFixture.h"

#include "files/ExampleCatalogue.h"
#include "shell/editor/EditorText.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include "host/HostConstants.h"

namespace {
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");
}

class tst_ExamplesMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void menuIsFilledWhenItFirstOpens();
    void itemsAreTheExamplesByTitle();
    void choosingOnePutsItInTheEditor();
    void undoBringsTheTextBack();
    void anExampleIsNoProjectFile();
    void notInRunMode();
    void unsavedChangesAreAskedAbout_data();
    void unsavedChangesAreAskedAbout();
    void firstItemIsTheSample();

private:
    Form1& form() { return *fixture->form; }
    QMenu& Menu()
    {
        QMenu* menu = form().ExamplesMenu();
        if (!menu)
            qFatal("no Examples menu");
        emit menu->aboutToShow();
        return *menu;
    }
    QAction* ItemTitled(const QString& title)
    {
        for (QAction* action : Menu().actions())
            if (action->text().startsWith(title + QStringLiteral(" \u2014 ")))
                return action;
        return nullptr;
    }
    QString FileText(const QString& name)
    {
        QFile file(QStringLiteral(QZ_SOURCE_DIR "/examples/") + name);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromLatin1(file.readAll());
    }
    std::unique_ptr<ShellFixture> fixture;
};

void tst_ExamplesMenu::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

// Nothing is read at start-up.
void tst_ExamplesMenu::menuIsFilledWhenItFirstOpens()
{
    QVERIFY(form().ExamplesMenu()->isEmpty());
    const qsizetype count = Menu().actions().size();
    QVERIFY(count >= 10);
    QCOMPARE(Menu().actions().size(), count);  // once, not again on every opening
}

void tst_ExamplesMenu::itemsAreTheExamplesByTitle()
{
    const QList<Example> examples =
        ExampleCatalogue::List(ExampleCatalogue::Folders(QCoreApplication::applicationDirPath()));
    const QList<QAction*> items = Menu().actions();
    QCOMPARE(items.size(), examples.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QCOMPARE(items[i]->text(), examples[i].title + QStringLiteral(" \u2014 ") + examples[i].description);
        QCOMPARE(items[i]->toolTip(), examples[i].description);
        QVERIFY(!items[i]->toolTip().isEmpty());
    }
    QVERIFY(Menu().toolTipsVisible());
    QVERIFY(ItemTitled(QStringLiteral("A face")));
}

void tst_ExamplesMenu::choosingOnePutsItInTheEditor()
{
    ItemTitled(QStringLiteral("A face"))->trigger();
    QCOMPARE(EditorText::WholeText(*form().Text1()), FileText(QStringLiteral("face.qz")));
    QCOMPARE(EditorText::SelStart(*form().Text1()), 0);
    // And it runs: a face, with no box at all.
    form().Click(MenuItem::mnuComp);
    QCOMPARE(fixture->host.Messages().size(), 0);
    QCOMPARE(QColor(form().Canvas().Image().pixel(5, 5)), QColor(Qt::yellow));
}

// One Undo: the whole text before, not a half-way state.
void tst_ExamplesMenu::undoBringsTheTextBack()
{
    SourceEditor& editor = *form().Text1();
    editor.setFocus();
    QTest::keyClicks(&editor, QStringLiteral("Beep;"));
    const QString typed = EditorText::WholeText(editor);
    ItemTitled(QStringLiteral("A spiral"))->trigger();
    QCOMPARE(EditorText::WholeText(editor), FileText(QStringLiteral("spiral.qz")));
    editor.undo();
    QCOMPARE(EditorText::WholeText(editor), typed);
    editor.redo();
    QCOMPARE(EditorText::WholeText(editor), FileText(QStringLiteral("spiral.qz")));
}

// Save asks for a name as always; Cancel writes nothing.
void tst_ExamplesMenu::anExampleIsNoProjectFile()
{
    ItemTitled(QStringLiteral("A bar chart"))->trigger();
    form().Click(MenuItem::mnuSave);
    QCOMPARE(fixture->dialogs.saveCalls, 1);
    QCOMPARE(fixture->host.Messages().size(), 0);
}

// The hidden editor's text would be lost to Stop: the menu waits for edit mode.
void tst_ExamplesMenu::notInRunMode()
{
    form().Click(MenuItem::mnuComp);
    fixture->host.Clear();
    QVERIFY(!form().ExamplesMenu()->menuAction()->isEnabled());
    ItemTitled(QStringLiteral("A face"))->trigger();
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), Sample);
    QVERIFY(form().ExamplesMenu()->menuAction()->isEnabled());
}

void tst_ExamplesMenu::unsavedChangesAreAskedAbout_data()
{
    QTest::addColumn<bool>("typed");    // a change since the start
    QTest::addColumn<bool>("saved");    // and Save Project after it
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the sample as it started") << false << false << int(MsgAnswer::No) << false << true;
    QTest::newRow("typed, No keeps the text") << true << false << int(MsgAnswer::No) << true << false;
    QTest::newRow("typed, Yes replaces it") << true << false << int(MsgAnswer::Yes) << true << true;
    QTest::newRow("typed and saved") << true << true << int(MsgAnswer::No) << false << true;
}

// The question of the Try it button: asked only when the editor holds
// changes since the last Open or Save.
void tst_ExamplesMenu::unsavedChangesAreAskedAbout()
{
    QFETCH(bool, typed);
    QFETCH(bool, saved);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, replaced);
    QTemporaryDir dir;
    if (typed) {
        QTextCursor cursor(form().Text1()->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("Beep;"));
    }
    if (saved) {
        fixture->dialogs.saveAnswers = {dir.filePath(QStringLiteral("mine.qz")) + QChar(0)};
        form().Click(MenuItem::mnuSave);
    }
    const QString before = EditorText::WholeText(*form().Text1());
    const qsizetype boxes = fixture->host.Messages().size();
    fixture->host.QueueAnswer(answer);
    ItemTitled(QStringLiteral("A face"))->trigger();
    const QList<HostEvent> shown = fixture->host.Messages().mid(boxes);
    QCOMPARE(shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(shown[0].text, QStringLiteral("Replace the program in the editor with the example? Ctrl+Z brings it back."));
        QCOMPARE(shown[0].style, MsgStyle::YesNo + MsgStyle::Question);
    }
    QCOMPARE(EditorText::WholeText(*form().Text1()) != before, replaced);
    if (replaced) {
        form().Text1()->undo();
        QCOMPARE(EditorText::WholeText(*form().Text1()), before);
    }
}

// In teaching order: the program the workbench starts with first.
void tst_ExamplesMenu::firstItemIsTheSample()
{
    QVERIFY(Menu().actions().first()->text().startsWith(QStringLiteral("Hello world \u2014 ")));
}

QTEST_MAIN(tst_ExamplesMenu)
#include "tst_examplesmenu.moc"
