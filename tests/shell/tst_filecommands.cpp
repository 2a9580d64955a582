// Open Project, Save Project and See Help Guid as the window runs them:
// the editor's whole text goes out and comes back as the editor holds it.

#include "ShellFixture.h"
#include "support/TestFiles.h"

#include "shell/editor/EditorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {
}

// Runs the file commands through the menu with scripted dialogs, a recording host and a recording
// launcher, and compares bytes on disk with the editor's text. A dialog's answer is queued before
// the click that will ask for it.
class tst_FileCommands : public QObject {
    Q_OBJECT

private slots:
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void saveWritesTheWholeEditorText();
    void openReplacesTheEditorText();
    void openCancelledKeepsTheEditorText();
    void openNotAProjectKeepsTheEditorText();
    void openThenRunThenStopKeepsTheFileText();
    void helpGuideLooksBesideTheProgram();

private:
    Form1& form() { return *fixture->form; }
    QString Text() { return EditorText::WholeText(*form().Text1()); }
    std::unique_ptr<ShellFixture> fixture;
    // One folder for all tests of the run, not one per test, so the file names used here must stay
    // different from each other.
    QTemporaryDir dir;
};

void tst_FileCommands::saveWritesTheWholeEditorText()
{
    // Set with bare line feeds on purpose: the saved file must hold CR LF, whatever breaks the
    // text was given with. The name below has no ending and gains .qz on the way out.
    EditorText::SetWholeText(*form().Text1(), QStringLiteral("#BEGIN\nBeep;\n"));
    const QString path = dir.filePath(QStringLiteral("notes"));
    fixture->dialogs.saveAnswers << Chosen(path);
    form().Click(MenuItem::mnuSave);
    QCOMPARE(Contents(path + QStringLiteral(".qz")), QByteArray("#BEGIN\r\nBeep;\r\n"));
}

void tst_FileCommands::openReplacesTheEditorText()
{
    const QString path = dir.filePath(QStringLiteral("lines.QZ"));
    // Three things in one file: the byte E9 must come in as é, the lone LF and the lone CR must
    // each become CR LF, and the last line, which has no break, must not gain one.
    QVERIFY(WriteFile(path, QByteArray("#BEGIN\nTextOut(caf\xE9);\rEND.")));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    QCOMPARE(Text(), QStringLiteral("#BEGIN\r\nTextOut(caf\u00E9);\r\nEND."));
}

void tst_FileCommands::openCancelledKeepsTheEditorText()
{
    const QString before = Text();
    form().Click(MenuItem::mnuOpen);  // no answer: Cancel
    // Shows that the dialog was really asked for; without this, a command that did nothing would
    // pass as well.
    QCOMPARE(fixture->dialogs.openCalls, 1);
    QCOMPARE(Text(), before);
}

void tst_FileCommands::openNotAProjectKeepsTheEditorText()
{
    const QString before = Text();
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QVERIFY(WriteFile(path, QByteArray("other")));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    QCOMPARE(Text(), before);
    // value(0) gives an empty event when no box came up, so the test fails on the comparison
    // rather than on a bad index.
    QCOMPARE(fixture->host.Messages().value(0).text, QStringLiteral("This is not a viald QZ++ project."));
}

void tst_FileCommands::openThenRunThenStopKeepsTheFileText()
{
    const QString path = dir.filePath(QStringLiteral("p.qz"));
    // The literal is split after \xA0 because a hex escape takes in all the hex digits that
    // follow, and "20" would become part of it. The byte A0 and the tail without a break must both
    // survive opening, a run, the stop and saving.
    QVERIFY(WriteFile(path, QByteArray("#BEGIN\r\nPlot(10,\xA0" "20);\r\ntail")));
    fixture->dialogs.openAnswers << Chosen(path);
    form().Click(MenuItem::mnuOpen);
    form().Click(MenuItem::mnuComp);
    form().Click(MenuItem::mnuStopComp);
    const QString back = dir.filePath(QStringLiteral("back.qz"));
    fixture->dialogs.saveAnswers << Chosen(back);
    form().Click(MenuItem::mnuSave);
    QCOMPARE(Contents(back), Contents(path));
}

void tst_FileCommands::helpGuideLooksBesideTheProgram()
{
    // Data folders of the test's own, so an installed guide is not found.
    const QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    form().Click(MenuItem::mnuGuid);
    const QString expected = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help.txt"));
    // Either outcome is right, depending on whether Help.txt lies beside the test program: it is
    // launched by its full path, or nothing is launched and the box names the path that was tried.
    if (QFile::exists(expected)) {
        QCOMPARE(fixture->launcher.launched, QStringList{expected});
    } else {
        QVERIFY(fixture->launcher.launched.isEmpty());
        QCOMPARE(fixture->host.Messages().value(0).text, QStringLiteral("Can't find file ") + expected);
    }
}

QTEST_MAIN(tst_FileCommands)
#include "tst_filecommands.moc"
