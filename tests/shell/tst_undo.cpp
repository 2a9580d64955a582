// Undo and redo survive what the window does to the text: Compile then
// Stop Compile gives back the editor's history, caret, selection and
// scrolling, and Open replaces the text as one edit that Ctrl+Z takes back.
// Keys are real key events sent to the editor.

#include "ShellFixture.h"

#include "checker/ProgramChecker.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/KeywordHighlighter.h"
#include "shell/editor/MarkPlaces.h"
#include "shell/editor/ProblemMarks.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

namespace {
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");

// line 1 "#BEGIN", then count lines "Plot(n,n);".
QString Program(int count)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int n = 1; n <= count; ++n)
        text += QStringLiteral("Plot(%1,%1);\r\n").arg(n);
    return text;
}
}

class tst_Undo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void ctrlZAfterStopUndoesTheLastTyping_data();
    void ctrlZAfterStopUndoesTheLastTyping();
    void redoAfterStopBringsTheTypingBack();
    void redoHistoryOfBeforeCompileIsKept();
    void caretSelectionAndScrollingAreKept();
    void afterAnErrorTheCaretIsOnItsLineAndUndoStillWorks();
    void historyLastsOverManyRuns();
    void pasteInRunModeIsNoStepOfTheHistory();
    void ctrlZAfterOpenBringsBackThePreviousText_data();
    void ctrlZAfterOpenBringsBackThePreviousText();
    void openThatIsRefusedLeavesTheHistoryAlone();
    void openIsOneStepOfTheHistory_data();
    void openIsOneStepOfTheHistory();
    void aNewEditAfterUndoingAnOpenDropsItsRedo();
    void contextMenuUndoAndRedoCrossAnOpen();
    void longTextsKeepTheLastOpenUndoable();
    void undoneOpenTakesTheZoomMadeSince();
    void keywordsMarkedAfterAnUndoneOpenKeepItsRedo();
    void eitherRedoKeyRedoes_data();
    void eitherRedoKeyRedoes();

private:
    Form1& form() { return *fixture->form; }
    SourceEditor& editor() { return *form().Text1(); }
    QString Text() { return EditorText::WholeText(editor()); }
    void RunAndStop()
    {
        form().Click(MenuItem::mnuComp);
        QVERIFY(editor().isHidden());
        form().Click(MenuItem::mnuStopComp);
        QVERIFY(!editor().isHidden());
    }
    void CaretToEnd()
    {
        QTextCursor cursor = editor().textCursor();
        cursor.movePosition(QTextCursor::End);
        editor().setTextCursor(cursor);
    }
    void Undo() { QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { QTest::keySequence(&editor(), QKeySequence(QKeySequence::Redo)); }
    void OpenText(const QString& name, const QString& text)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text.toLatin1()) == text.size());
        file.close();
        fixture->dialogs.openAnswers << path + QChar(u'\0');
        form().Click(MenuItem::mnuOpen);
        QCOMPARE(Text(), text);
    }
    // The text, its marks once the pause is over (those a check of the
    // text itself finds) and its first line's keywords, as a pupil sees them.
    void Shows(const QString& text)
    {
        QCOMPARE(Text(), text);
        QVERIFY(!editor().DocumentSetAside());
        ProblemMarks& marks = *editor().Marks();
        QTRY_VERIFY(!marks.CheckPending() && !marks.CheckRunning());
        const QList<ProblemMark> expected = MarkPlaces(text, CheckProgram(text));
        QCOMPARE(marks.Marks().size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(marks.Marks()[i].start, expected[i].start);
            QCOMPARE(marks.Marks()[i].text, expected[i].text);
        }
        editor().viewport()->repaint();
        const QTextBlock first = editor().document()->firstBlock();
        QVERIFY(!editor().Highlighter()->Waiting(first));
        QVERIFY(!first.layout()->formats().isEmpty());
    }
    std::unique_ptr<ShellFixture> fixture;
    QTemporaryDir dir;
};

namespace {
// A note on every line: each statement written twice.
QString Noisy(int lines)
{
    QString text = QStringLiteral("#BEGIN\r\n");
    for (int n = 0; n < lines; ++n)
        text += QStringLiteral("Beep; Beep;\r\n");
    return text;
}
}

void tst_Undo::init()
{
    fixture = std::make_unique<ShellFixture>();
    // The marks are waited for as they come; the pause itself is not.
    editor().Marks()->SetPause(0);
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    editor().setFocus();
}

void tst_Undo::ctrlZAfterStopUndoesTheLastTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("program");
    QTest::newRow("a line after the sample") << QStringLiteral("Beep;") << Sample;
    QTest::newRow("a run that reports an error") << QStringLiteral("Beep;") << QStringLiteral("#BEGIN\r\nTextOut(x)\r\n");
    QTest::newRow("into an empty editor") << QStringLiteral("#BEGIN") << QString();
}

void tst_Undo::ctrlZAfterStopUndoesTheLastTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, program);
    EditorText::SetWholeText(editor(), program);
    CaretToEnd();
    QTest::keyClicks(&editor(), typed);
    QCOMPARE(Text(), program + typed);
    RunAndStop();
    QCOMPARE(Text(), program + typed);
    Undo();
    QCOMPARE(Text(), program);
}

void tst_Undo::redoAfterStopBringsTheTypingBack()
{
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    RunAndStop();
    Undo();
    QCOMPARE(Text(), Sample);
    Redo();
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
}

void tst_Undo::redoHistoryOfBeforeCompileIsKept()
{
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    Undo();
    QCOMPARE(Text(), Sample);
    RunAndStop();
    QVERIFY(editor().document()->isRedoAvailable());
    Redo();
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
}

void tst_Undo::caretSelectionAndScrollingAreKept()
{
    EditorText::SetWholeText(editor(), Program(300));
    QTextCursor cursor(editor().document()->findBlockByNumber(150));
    editor().setTextCursor(cursor);
    QTest::keyClicks(&editor(), QStringLiteral("Cls;"));
    editor().horizontalScrollBar()->setValue(editor().horizontalScrollBar()->maximum());
    editor().verticalScrollBar()->setValue(120);
    const int anchor = editor().document()->findBlockByNumber(130).position() + 2;
    cursor.setPosition(anchor);
    cursor.setPosition(anchor + 7, QTextCursor::KeepAnchor);
    editor().setTextCursor(cursor);
    const int across = editor().horizontalScrollBar()->value();
    const int down = editor().verticalScrollBar()->value();
    RunAndStop();
    QCOMPARE(editor().textCursor().anchor(), anchor);
    QCOMPARE(editor().textCursor().position(), anchor + 7);
    QCOMPARE(editor().horizontalScrollBar()->value(), across);
    QCOMPARE(editor().verticalScrollBar()->value(), down);
    Undo();
    QCOMPARE(Text(), Program(300));
}

void tst_Undo::afterAnErrorTheCaretIsOnItsLineAndUndoStillWorks()
{
    const QString program = QStringLiteral("#BEGIN\r\nBeep;\r\n\r\nEND.\r\n");
    EditorText::SetWholeText(editor(), program);
    editor().setTextCursor(QTextCursor(editor().document()->findBlockByNumber(2)));
    QTest::keyClicks(&editor(), QStringLiteral("Cls"));
    RunAndStop();
    QCOMPARE(fixture->host.ErrorCodes().size(), 1);
    QCOMPARE(editor().textCursor().blockNumber(), 2);
    QCOMPARE(editor().textCursor().positionInBlock(), 0);
    Undo();
    QCOMPARE(Text(), program);
}

void tst_Undo::historyLastsOverManyRuns()
{
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    RunAndStop();
    QTest::keyClick(&editor(), Qt::Key_Return);
    QTest::keyClicks(&editor(), QStringLiteral("Cls;"));
    RunAndStop();
    RunAndStop();
    Undo();
    Undo();
    Undo();
    QCOMPARE(Text(), Sample);
    Redo();
    Redo();
    Redo();
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;\r\nCls;"));
}

void tst_Undo::pasteInRunModeIsNoStepOfTheHistory()
{
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    form().Click(MenuItem::mnuComp);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted while running"));
    form().Click(MenuItem::mnuPaste);
    QCOMPARE(Text(), QStringLiteral("pasted while running"));
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    Undo();
    QCOMPARE(Text(), Sample);
}

void tst_Undo::ctrlZAfterOpenBringsBackThePreviousText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: the name does not exist yet
    QTest::addColumn<QString>("opened");
    QTest::newRow("a project") << QStringLiteral("house.qz") << QByteArray("#BEGIN\r\nPlot(1,1);\r\n")
                               << QStringLiteral("#BEGIN\r\nPlot(1,1);\r\n");
    QTest::newRow("LF breaks read as the editor reads them")
        << QStringLiteral("lf.qz") << QByteArray("#BEGIN\nBeep;") << QStringLiteral("#BEGIN\r\nBeep;");
    QTest::newRow("a mistyped name: a new empty file") << QStringLiteral("huose.qz") << QByteArray() << QString();
}

void tst_Undo::ctrlZAfterOpenBringsBackThePreviousText()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, opened);
    const QString path = dir.filePath(name);
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    const QString before = Text();
    fixture->dialogs.openAnswers << path + QChar(u'\0');
    form().Click(MenuItem::mnuOpen);
    QCOMPARE(Text(), opened);
    QVERIFY(QFile::exists(path));
    Undo();
    QCOMPARE(Text(), before);
    Undo();  // the typing before Open is a step of its own
    QCOMPARE(Text(), Sample);
    Redo();
    Redo();
    QCOMPARE(Text(), opened);
}

void tst_Undo::openThatIsRefusedLeavesTheHistoryAlone()
{
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    fixture->dialogs.openAnswers << dir.filePath(QStringLiteral("notes.txt")) + QChar(u'\0');
    form().Click(MenuItem::mnuOpen);
    QCOMPARE(fixture->host.Messages().size(), 1);
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    Undo();
    QCOMPARE(Text(), Sample);
}

void tst_Undo::openIsOneStepOfTheHistory_data()
{
    QTest::addColumn<QStringList>("steps");  // after typing at the sample's end
    QTest::newRow("after Open") << QStringList{QStringLiteral("open")};
    QTest::newRow("after Open then typing") << QStringList{QStringLiteral("open"), QStringLiteral("type")};
    QTest::newRow("after Open then Compile and Stop") << QStringList{QStringLiteral("open"), QStringLiteral("run")};
    QTest::newRow("two Opens in a row") << QStringList{QStringLiteral("open"), QStringLiteral("open")};
    QTest::newRow("Open, typing, Open") << QStringList{QStringLiteral("open"), QStringLiteral("type"), QStringLiteral("open")};
}

// Each Open is one step: Ctrl+Z takes back what came after it, then the
// Open, leaving the caret at the end of the text before; redo makes them
// again in turn. Marks and keywords are those of the text on view each time.
void tst_Undo::openIsOneStepOfTheHistory()
{
    QFETCH(QStringList, steps);
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    QStringList texts{Text()};
    int opens = 0;
    for (const QString& step : steps) {
        if (step == QLatin1String("open")) {
            ++opens;
            OpenText(QStringLiteral("p%1.qz").arg(opens), opens % 2 ? Noisy(40 * opens) : Program(30));
            QCOMPARE(editor().textCursor().position(), 0);
            QCOMPARE(editor().verticalScrollBar()->value(), 0);
            texts << Text();
        } else if (step == QLatin1String("type")) {
            QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
            texts << Text();
        } else {
            RunAndStop();
        }
        Shows(texts.last());
    }
    for (qsizetype n = texts.size() - 2; n >= 0; --n) {
        Undo();
        Shows(texts[n]);
        if (!texts[n + 1].startsWith(QStringLiteral("Beep;")))  // an Open taken back
            QCOMPARE(editor().textCursor().position(), editor().document()->characterCount() - 1);
    }
    Undo();  // the typing before the first Open
    Shows(Sample);
    for (qsizetype n = 0; n < texts.size(); ++n) {
        Redo();
        Shows(texts[n]);
    }
    Redo();  // nothing more to make again
    QCOMPARE(Text(), texts.last());
}

// As in any history: typing after an undone Open drops it; the text before
// an Open is no longer the saved one, and the Open's is again once redone.
void tst_Undo::aNewEditAfterUndoingAnOpenDropsItsRedo()
{
    // A text put in place (a recovered program, an example) is a change
    // until Open or Save says it is saved.
    editor().ReplaceText(Program(2));
    QVERIFY(editor().document()->isModified());
    Undo();
    QCOMPARE(Text(), Sample);
    OpenText(QStringLiteral("a.qz"), Program(5));
    QVERIFY(!editor().document()->isModified());
    Undo();
    QCOMPARE(Text(), Sample);
    QVERIFY(editor().document()->isModified());
    Redo();
    QCOMPARE(Text(), Program(5));
    QVERIFY(!editor().document()->isModified());
    Undo();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    QVERIFY(!editor().RedoAvailable());
    Redo();
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    Undo();
    QCOMPARE(Text(), Sample);
    QVERIFY(!editor().UndoAvailable());
}

// The editor's own menu: Undo is offered right after an Open and takes it
// back; Redo then makes it again.
void tst_Undo::contextMenuUndoAndRedoCrossAnOpen()
{
    OpenText(QStringLiteral("m.qz"), Program(3));
    const auto choose = [&](const QString& name) {
        bool enabled = false;
        QTimer chooser;  // runs inside the menu's own event loop
        chooser.setSingleShot(true);
        connect(&chooser, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                QAction* item = menu->findChild<QAction*>(name);
                enabled = item && item->isEnabled();
                menu->close();
                if (enabled)
                    item->trigger();
            }
        });
        chooser.start(0);
        const QPoint place = editor().viewport()->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, place, editor().viewport()->mapToGlobal(place));
        QApplication::sendEvent(editor().viewport(), &event);
        return enabled;
    };
    QVERIFY(choose(QStringLiteral("edit-undo")));
    QCOMPARE(Text(), Sample);
    QVERIFY(choose(QStringLiteral("edit-redo")));
    QCOMPARE(Text(), Program(3));
    QVERIFY(!choose(QStringLiteral("edit-redo")));
}

// The documents of earlier Opens hold at most so many characters: the
// oldest go first, the text before the last Open stays.
void tst_Undo::longTextsKeepTheLastOpenUndoable()
{
    const auto longText = [](char16_t letter) {
        QString text = QStringLiteral("#BEGIN\r\n");
        const QString line = QString(999, QChar(letter)) + QStringLiteral("\r\n");
        while (text.size() <= SourceEditor::KeptCharacters * 2 / 3)
            text += line;
        return text;
    };
    OpenText(QStringLiteral("a.qz"), longText(u'a'));
    OpenText(QStringLiteral("b.qz"), longText(u'b'));
    OpenText(QStringLiteral("c.qz"), longText(u'c'));
    Undo();
    QCOMPARE(Text(), longText(u'b'));
    QVERIFY(!editor().UndoAvailable());
    Undo();
    QCOMPARE(Text(), longText(u'b'));
    Redo();
    QCOMPARE(Text(), longText(u'c'));
}

// The text before an Open comes back in the editor's font and tab stops
// of now, not those it had when it was set aside.
void tst_Undo::undoneOpenTakesTheZoomMadeSince()
{
    OpenText(QStringLiteral("z.qz"), Program(3));
    const QFont before = editor().font();
    form().Click(MenuItem::mnuZoom125);
    QVERIFY(editor().font() != before);
    for (int step = 0; step < 2; ++step) {
        step ? Redo() : Undo();
        QCOMPARE(Text(), step ? Program(3) : Sample);
        QCOMPARE(editor().document()->defaultFont(), editor().font());
        QCOMPARE(editor().document()->defaultTextOption().tabStopDistance(), editor().tabStopDistance());
    }
}

// Marking the keywords of lines that come into view is no edit: an
// undone Open can still be made again after a scroll through the text.
void tst_Undo::keywordsMarkedAfterAnUndoneOpenKeepItsRedo()
{
    EditorText::SetWholeText(editor(), Program(600));
    OpenText(QStringLiteral("k.qz"), Program(2));
    Undo();
    QCOMPARE(Text(), Program(600));
    const KeywordHighlighter& highlighter = *editor().Highlighter();
    const QTextBlock middle = editor().document()->findBlockByNumber(300);
    QVERIFY(highlighter.Waiting(middle));
    for (const int line : {0, 300, 150}) {
        editor().verticalScrollBar()->setValue(line);
        editor().viewport()->repaint();
    }
    QVERIFY(!highlighter.Waiting(middle));
    QVERIFY(editor().RedoAvailable());
    Redo();
    QCOMPARE(Text(), Program(2));
}

void tst_Undo::eitherRedoKeyRedoes_data()
{
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
}

// Ctrl+Y redoes as well as the desktop's own key, and the Edit menu still
// has no undo or redo item.
void tst_Undo::eitherRedoKeyRedoes()
{
    QFETCH(QKeySequence, key);
    CaretToEnd();
    QTest::keyClicks(&editor(), QStringLiteral("Beep;"));
    Undo();
    QCOMPARE(Text(), Sample);
    QTest::keySequence(&editor(), key);
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    QTest::keySequence(&editor(), key);
    QCOMPARE(Text(), Sample + QStringLiteral("Beep;"));
    const QMenu* edit = form().findChild<QMenu*>(QStringLiteral("mnuEdit"));
    QVERIFY(edit);
    for (const QAction* item : edit->actions()) {
        QVERIFY2(!item->text().contains(QStringLiteral("ndo")) && !item->text().contains(QStringLiteral("edo")),
                 qPrintable(item->text()));
        for (const QKeySequence& shortcut : item->shortcuts())
            QVERIFY(shortcut != key && shortcut != QKeySequence(Qt::CTRL | Qt::Key_Z));
    }
}

QTEST_MAIN(tst_Undo)
#include "tst_undo.moc"
