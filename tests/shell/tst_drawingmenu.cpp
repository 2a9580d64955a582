// The canvas's own menu in run mode: Copy Drawing hands the clipboard the
// canvas's picture; Save Drawing As writes it as PNG where the dialog says,
// replacing a file only when the whole picture is written, and says why
// in a box when it cannot.

#include "ShellFixture.h"
#include "support/PermissionsHeld.h"
#include "support/TestFiles.h"
#include "core/WriteFaults.h"

#include "files/DrawingCopy.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/editor/EditorText.h"
#include "shell/canvas/QtDrawingDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include "host/HostConstants.h"
#include "shell/common/ShellTexts.h"
#include <QTemporaryDir>
#include <QTest>

namespace {
// Drives a real Form1 through its canvas menu, with a scripted dialog in place of the file dialog
// so that no test waits for a user. Before each test or data row, init builds a fresh form, hands
// it the address of the scripted dialog and compiles a small drawing. A test then sets the
// dialog's answer and scale, triggers a menu action and compares the files left in a temporary
// folder, the boxes recorded by the fixture's host and the canvas image. The dialog and the folder
// live as long as the test object and are shared by all its tests, so cleanup drops the form first
// and then the files.
class ScriptedDrawingDialog : public DrawingDialog {
public:
    QString SaveDrawingDialog(const QString& proposed) override { ++calls; this->proposed = proposed; return answer; }
    int ChosenScale() const override { return scale; }
    int scale = 1;
    QString proposed;
    QString answer;
    int calls = 0;
};

// QImage equality also compares the pixel format, and an image back from the clipboard or a PNG
// file may have another format than the canvas. Bringing both sides to RGB32 leaves only size and
// colours to differ.
QImage Comparable(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// Uses CR LF line ends and plain ASCII only; saveAsProposesTheProjectsName relies on the latter
// when it compares the count of Latin-1 bytes written with the string's length.
const QString Drawing = QStringLiteral(
    "#BEGIN\r\nBkColour=clYellow;\r\nTextColour=clRed;\r\nDrawLine(200,100);\r\nDrawEllipse(3000,1500,600);\r\n");
}

class tst_DrawingMenu : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuHoldsItsCommands();
    void copyPutsTheCanvasOnTheClipboard();
    void savedPngDecodesToTheCanvas();
    void cancelSavesNothing();
    void saveReplacesAnOldFile();
    void failedSaveKeepsTheOldFileAndSaysWhy();
    void readOnlyFolderKeepsTheOldFile();
    void dialogIsSetUpForPictures();
    void faultKeepsTheOldPictureAndSaysWhy_data();
    void faultKeepsTheOldPictureAndSaysWhy();
    void fullDeviceSaysWhy();
    void saveAsProposesTheProjectsName_data();
    void saveAsProposesTheProjectsName();
    void chosenKindGivesTheProposedNameItsEnding();
    void dialogTitlesHaveNoAccessKeys_data();
    void dialogTitlesHaveNoAccessKeys();
    void printDialogsTitleHasNoAccessKey();
    void savedOnTheWorkerAsWrittenAtOnce_data();
    void savedOnTheWorkerAsWrittenAtOnce();
    void stoppedSaveLeavesTheOldFile_data();
    void stoppedSaveLeavesTheOldFile();

private:
    Form1& form() { return *fixture->form; }
    // Looks the action up by object name among the children of PCode(), not by its visible text.
    // It gives null for an unknown name and callers trigger the result directly, so the names used
    // here must match those the form sets.
    QAction* Command(const char* name) { return form().PCode()->findChild<QAction*>(QString::fromLatin1(name)); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QImage Canvas() { return Comparable(form().Canvas().Image()); }
    // The answer must be in place before the trigger, because the dialog is asked while the action
    // runs. Callers check files and boxes as soon as this returns, so they count on trigger()
    // coming back only when the save has ended.
    void Save(const QString& path)
    {
        dialog.answer = path;
        Command("SaveDrawing")->trigger();
    }
    void CheckOneFailureBox(const QString& path);

    // Declared before the fixture, so it is destroyed after it: the form holds this object's
    // address and must not outlive it.
    ScriptedDrawingDialog dialog;
    QTemporaryDir dir;
    std::unique_ptr<ShellFixture> fixture;
};

void tst_DrawingMenu::init()
{
    fixture = std::make_unique<ShellFixture>();
    // Replaces the fixture's own form with one that is given the scripted dialog as its last
    // argument; without this, Save Drawing As would not reach the scripted answers.
    fixture->form = std::make_unique<Form1>(fixture->host, fixture->dialogs, fixture->launcher, &dialog);
    fixture->form->PCode()->ForgoHint();
    // Only the count is reset here. The scale and the answer keep their values from one test to
    // the next, so a test that depends on either sets it itself.
    dialog.calls = 0;
    QVERIFY(dir.isValid());
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
    EditorText::SetWholeText(*form().Text1(), Drawing);
    // Compiling puts the form into run mode with the drawing on the canvas, the state most tests
    // start from. Tests that need the editor click Stop Compile first.
    form().Click(MenuItem::mnuComp);
    QVERIFY(fixture->host.ErrorCodes().isEmpty());
}

void tst_DrawingMenu::cleanup()
{
    // The form goes before the files, so nothing of it is still at work in the folder while it is
    // emptied.
    fixture.reset();
    // Lists the top folder only. Subfolders made by a test stay until that test or the
    // QTemporaryDir removes them. Hidden files are included so that a leftover working file cannot
    // spill into the next test's listing.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(Path(name));
}

// Expects exactly one box for the failed save, holding the full path and a reason after a colon.
// The count is checked first because the lines below index the first box.
void tst_DrawingMenu::CheckOneFailureBox(const QString& path)
{
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, 16);
    QVERIFY2(boxes[0].text.contains(path), qPrintable(boxes[0].text));
    QVERIFY2(boxes[0].text.contains(QStringLiteral(": ")), "the box says why");
}

void tst_DrawingMenu::menuHoldsItsCommands()
{
    // Under this policy Qt builds the context menu from the widget's own actions, so the list read
    // next is the menu itself, in its order.
    QCOMPARE(form().PCode()->contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = form().PCode()->actions();
    // The separator counts as an action: four commands and one separator make five.
    QCOMPARE(actions.size(), 5);
    QCOMPARE(actions[0]->text(), QStringLiteral("&Copy Drawing"));
    QCOMPARE(actions[1]->text(), QStringLiteral("&Save Drawing As..."));
    QCOMPARE(actions[2]->text(), QStringLiteral("&Print Drawing..."));
    QVERIFY(actions[3]->isSeparator());
    QCOMPARE(actions[4]->text(), QStringLiteral("Show C&oordinates"));
    QVERIFY(actions[4]->isCheckable());
    QVERIFY(actions[4]->isChecked());
}

void tst_DrawingMenu::copyPutsTheCanvasOnTheClipboard()
{
    // Replaces whatever the clipboard held with text, so that an image left from earlier cannot
    // pass for the copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("held"));
    Command("CopyDrawing")->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(498, 261));
    QCOMPARE(Comparable(copied), Canvas());
    QCOMPARE(Canvas().pixel(400, 200), qRgb(255, 255, 0));  // the drawing, not a blank
}

void tst_DrawingMenu::savedPngDecodesToTheCanvas()
{
    Save(Path("picture.png"));
    QCOMPARE(dialog.calls, 1);
    QVERIFY(fixture->host.Messages().isEmpty());
    QImageReader reader(Path("picture.png"));
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(Comparable(reader.read()), Canvas());
    // The listing includes hidden files, so a working file left beside the finished picture would
    // fail this.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.png"});
}

void tst_DrawingMenu::cancelSavesNothing()
{
    // A null path is how the scripted dialog plays Cancel. The dialog is still asked once, but
    // neither a file nor a box may follow.
    Save(QString());
    QCOMPARE(dialog.calls, 1);
    QVERIFY(fixture->host.Messages().isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void tst_DrawingMenu::saveReplacesAnOldFile()
{
    QFile old(Path("old.png"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
    old.close();
    Save(Path("old.png"));
    QVERIFY(fixture->host.Messages().isEmpty());
    // The old bytes are no PNG, so had the save left them there, the image would load as null and
    // differ from the canvas.
    QCOMPARE(Comparable(QImage(Path("old.png"), "PNG")), Canvas());
}

// A name of the longest length the folder allows leaves no room for the
// name under which the new file is written first; root cannot get round that.
void tst_DrawingMenu::failedSaveKeepsTheOldFileAndSaysWhy()
{
    // 251 letters and the 4 characters of ".png" make a file name of 255.
    const QString longest = Path(QString(251, u'a') + QStringLiteral(".png"));
    QFile old(longest);
    if (!old.open(QIODevice::WriteOnly))
        QSKIP("this file system does not take a name of 255 characters");
    old.write("old picture");
    old.close();
    // Tries a name of 257 characters. If the file system takes it, there is room for a longer
    // working name and the save would not fail as this test needs.
    if (QFile(longest + QStringLiteral(".x")).open(QIODevice::WriteOnly))
        QSKIP("this file system's names are not limited to 255 characters");
    Save(longest);
    CheckOneFailureBox(longest);
    QCOMPARE(Contents(longest), QByteArray("old picture"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void tst_DrawingMenu::readOnlyFolderKeepsTheOldFile()
{
    const PermissionsHeld held;
    QVERIFY(held.Hold());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
    const QString target = Path(QStringLiteral("ro/p.png"));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    // Read and execute without write: the picture inside can still be opened and listed, but no
    // new name can be added to the folder.
    QVERIFY(QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    // Permission bits do not bind every user, root for one. A probe file that opens shows the
    // folder is not really closed to this user, so the test removes it, restores the rights and
    // skips.
    if (QFile(Path(QStringLiteral("ro/probe"))).open(QIODevice::WriteOnly)) {
        QFile::remove(Path(QStringLiteral("ro/probe")));
        QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("this user writes into read-only folders");
    }
    Save(target);
    // Restored before the checks, since a failed check returns at once and would leave a folder
    // whose contents cannot be removed.
    QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    CheckOneFailureBox(target);
    QCOMPARE(Contents(target), QByteArray("old picture"));
    QCOMPARE(QDir(Path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.png"});
    // Removed by hand because cleanup does not look into subfolders.
    QFile::remove(target);
}

void tst_DrawingMenu::dialogIsSetUpForPictures()
{
    // The dialog is built and inspected but never run, so nothing here blocks.
    const auto fileDialog = QtDrawingDialog::MakeDialog(nullptr, dir.path());
    QCOMPARE(fileDialog->windowTitle(), QStringLiteral("Save Drawing As"));
    QCOMPARE(fileDialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(fileDialog->defaultSuffix(), QStringLiteral("png"));
    QCOMPARE(fileDialog->nameFilters(),
             QStringList({"PNG pictures (*.png)", "PNG pictures, twice the size (*.png)",
                          "PNG pictures, four times the size (*.png)", "SVG drawings (*.svg)"}));
    QVERIFY(!fileDialog->testOption(QFileDialog::DontConfirmOverwrite));
    // Qt's own dialog rather than the platform's: chosenKindGivesTheProposedNameItsEnding finds
    // the name field as a child widget, which a native dialog would not offer.
    QVERIFY(fileDialog->testOption(QFileDialog::DontUseNativeDialog));
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(fileDialog->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
}

void tst_DrawingMenu::saveAsProposesTheProjectsName_data()
{
    // Selects the steps the test takes before saving; "example" first opens the project and then
    // loads an example over it.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("proposed");   // in the test's folder
    QTest::newRow("no project: the dialogs' folder") << "none" << "start/drawing.png";
    QTest::newRow("an opened project") << "open" << "projects/house.png";
    QTest::newRow("a saved project, the ending added") << "save" << "projects/notes.png";
    QTest::newRow("an example after a project") << "example" << "start/drawing.png";
}

// The drawing is named after the project the editor holds, in its folder.
void tst_DrawingMenu::saveAsProposesTheProjectsName()
{
    QFETCH(QString, how);
    QFETCH(QString, proposed);
    // mkpath also succeeds when the folder exists, which matters because the rows share one
    // temporary folder and cleanup leaves subfolders in place.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("projects")));
    fixture->dialogs.startFolder = Path(QStringLiteral("start"));
    // init leaves the form in run mode, where the Examples menu is disabled, so the steps below
    // start from edit mode.
    form().Click(MenuItem::mnuStopComp);
    QFile project(Path(QStringLiteral("projects/house.qz")));
    QVERIFY(project.open(QIODevice::WriteOnly) && project.write(Drawing.toLatin1()) == Drawing.size());
    project.close();
    if (how == QStringLiteral("open") || how == QStringLiteral("example")) {
        fixture->dialogs.openAnswers = {project.fileName() + QChar(0)};
        form().Click(MenuItem::mnuOpen);
        QCOMPARE(EditorText::WholeText(*form().Text1()), Drawing);
    }
    if (how == QStringLiteral("save")) {
        // The name is given without an ending; the check below shows the project lands in
        // notes.qz, and the proposal then becomes notes.png.
        fixture->dialogs.saveAnswers = {Path(QStringLiteral("projects/notes")) + QChar(0)};
        form().Click(MenuItem::mnuSave);
        QVERIFY(QFile::exists(Path(QStringLiteral("projects/notes.qz"))));
    }
    if (how == QStringLiteral("example")) {
        // The menu stays empty until it first opens, so it is popped up and hidden to have actions
        // to trigger.
        form().ExamplesMenu()->popup(QPoint());   // fills it
        form().ExamplesMenu()->hide();
        QVERIFY(!form().ExamplesMenu()->actions().isEmpty());
        // Queued ahead in case the form asks before it replaces the text, so that an answer is
        // waiting.
        fixture->host.QueueAnswer(MsgAnswer::Yes);
        form().ExamplesMenu()->actions().first()->trigger();
        QVERIFY(EditorText::WholeText(*form().Text1()) != Drawing);
    }
    form().Click(MenuItem::mnuComp);
    // An empty answer cancels the save; only the proposed name matters here.
    dialog.answer.clear();
    Command("SaveDrawing")->trigger();
    QCOMPARE(dialog.calls, 1);
    QCOMPARE(dialog.proposed, Path(proposed));
}

void tst_DrawingMenu::chosenKindGivesTheProposedNameItsEnding()
{
    const auto fileDialog = QtDrawingDialog::MakeDialog(nullptr, dir.path(), QStringLiteral("house.png"));
    // "fileNameEdit" is the object name Qt gives the name field of its own file dialog.
    auto* name = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("house.png"));
    // Emitted by hand, as the dialog is never shown. The last filter is SVG and the first is plain
    // PNG, so house.png becomes house.svg and then house.png again.
    emit fileDialog->filterSelected(ShellTexts::DrawingFilters.back());
    QCOMPARE(name->text(), QStringLiteral("house.svg"));
    emit fileDialog->filterSelected(ShellTexts::DrawingFilters.first());
    QCOMPARE(name->text(), QStringLiteral("house.png"));
}

void tst_DrawingMenu::dialogTitlesHaveNoAccessKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("a mark") << "&Print Drawing..." << "Print Drawing...";
    QTest::newRow("a mark inside") << "Show C&oordinates" << "Show Coordinates";
    // Only a single "&" marks an access key; a doubled one stands for a real ampersand and must
    // come out as one.
    QTest::newRow("a doubled one stays one") << "Black && white" << "Black & white";
    QTest::newRow("none") << "Save Drawing As" << "Save Drawing As";
}

void tst_DrawingMenu::dialogTitlesHaveNoAccessKeys()
{
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(ShellTexts::DialogTitle(caption), title);
}

// The print dialog is named after its menu item, without the item's "&".
void tst_DrawingMenu::printDialogsTitleHasNoAccessKey()
{
    // Stays as it is if no modal dialog is found, so a failure shows that rather than an empty
    // title.
    QString title = QStringLiteral("(no dialog)");
    // Has to be set before the trigger, which blocks while the modal dialog is open. The timer
    // then fires inside the dialog's event loop, reads the title and rejects the dialog so that
    // the trigger can return.
    QTimer::singleShot(0, &form(), [&title] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            title = dialog->windowTitle();
            if (auto* asDialog = qobject_cast<QDialog*>(dialog))
                asDialog->reject();
        }
    });
    Command("PrintDrawing")->trigger();
    QCOMPARE(title, QStringLiteral("Print Drawing..."));
}

void tst_DrawingMenu::savedOnTheWorkerAsWrittenAtOnce_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");
    QTest::newRow("PNG 1x") << QStringLiteral("one.png") << 1;
    QTest::newRow("PNG 2x") << QStringLiteral("two.png") << 2;
    QTest::newRow("PNG 4x") << QStringLiteral("four.png") << 4;
    QTest::newRow("SVG") << QStringLiteral("lines.svg") << 1;
}

// The menu's copy, drawn on a worker from a copy of the record, is byte
// for byte what the writer makes at once on the window's thread.
void tst_DrawingMenu::savedOnTheWorkerAsWrittenAtOnce()
{
    QFETCH(QString, name);
    QFETCH(int, scale);
    // Set before Save, because the form asks the dialog for the scale during the trigger.
    dialog.scale = scale;
    Save(Path(name));
    QVERIFY(fixture->host.Messages().isEmpty());
    const QString direct = Path(QStringLiteral("direct-") + name);
    const DrawingCopy::Format format = DrawingCopy::FormatOf(direct);
    // An SVG is written at scale 1 whatever the row says; a PNG takes the row's scale, the same
    // one the menu got from the dialog.
    QVERIFY(DrawingCopy::Write({direct, format, format == DrawingCopy::Format::Svg ? 1 : scale}, form().Canvas().Image(),
                               form().Canvas().Record()).Written());
    QFile saved(Path(name)), atOnce(direct);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(atOnce.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    // Keeps two empty or cut-off files from passing as equal.
    QVERIFY(bytes.size() > 100);
    QCOMPARE(bytes, atOnce.readAll());
    // The progress line is gone once the copy is in place.
    QCOMPARE(form().PCode()->Notice(), QString());
}

void tst_DrawingMenu::stoppedSaveLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("how");   // 0 Esc, 1 Stop Compile, 2 closing the window
    QTest::newRow("PNG 4x, Esc") << QStringLiteral("old.png") << 0;
    QTest::newRow("PNG 4x, the window closed") << QStringLiteral("old.png") << 2;
    QTest::newRow("PNG 4x, Stop Compile") << QStringLiteral("old.png") << 1;
    QTest::newRow("SVG, Esc") << QStringLiteral("old.svg") << 0;
}

// A drawing long enough to save for a while: a stop while its copy is being
// drawn leaves the file there as it was and the window in run mode, says
// so, and leaves nothing beside it.
void tst_DrawingMenu::stoppedSaveLeavesTheOldFile()
{
    QFETCH(QString, name);
    QFETCH(int, how);
    form().Click(MenuItem::mnuStopComp);
    QString program = QStringLiteral("#BEGIN\r\n");
    // The remainders keep x in 0 to 7469, y in 0 to 3914 and the third value in 900 to 2899 while
    // spreading the shapes: i = 200 gives 7400, 2200 and 1100, and at i = 202 x wraps round to 4.
    // The number of ellipses is what makes the save last long enough to be stopped.
    for (int i = 0; i < 30000; ++i)
        program += QStringLiteral("DrawEllipse(%1,%2,%3);\r\n").arg(i * 37 % 7470).arg(i * 11 % 3915).arg(900 + i % 2000);
    EditorText::SetWholeText(*form().Text1(), program);
    form().Click(MenuItem::mnuComp);
    QFile old(Path(name));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old file");
    old.close();
    dialog.scale = 4;
    QString shownMeanwhile;
    // Queued before Save and fired by the event loop that runs while the copy is drawn. It reads
    // the notice first, as stopping may change it. The captured locals are still alive then,
    // because Save has not returned.
    QTimer::singleShot(0, this, [&] {
        shownMeanwhile = form().PCode()->Notice();
        if (how == 0)
            QTest::keyClick(form().PCode(), Qt::Key_Escape);
        else if (how == 1)
            form().Click(MenuItem::mnuStopComp);
        else
            form().close();
    });
    Save(Path(name));
    // Also proves that the timer fired during the save; otherwise the text would still be empty.
    QVERIFY2(shownMeanwhile.startsWith(QStringLiteral("Saving ") + name), qPrintable(shownMeanwhile));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old file"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, ShellTexts::DrawingSaveStopped(Path(name)));
    // A closing window goes only after the work has ended, so its disappearance is waited for, and
    // the checks of a window still in run mode do not apply.
    if (how == 2) {
        // Closed once the work has ended.
        QTRY_VERIFY(!form().isVisible());
        return;
    }
    QVERIFY(form().PCode()->isVisible());
    QCOMPARE(form().PCode()->Notice(), QString());
    // Saved again without a stop, it is replaced.
    fixture->host.Clear();
    dialog.scale = 1;
    Save(Path(name));
    QVERIFY(fixture->host.Messages().isEmpty());
    QFile again(Path(name));
    QVERIFY(again.open(QIODevice::ReadOnly));
    QVERIFY(again.readAll() != QByteArray("the old file"));
}

void tst_DrawingMenu::faultKeepsTheOldPictureAndSaysWhy_data()
{
    QTest::addColumn<WriteFaults::Kind>("kind");
    QTest::newRow("size limit") << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("full file system") << WriteFaults::Kind::FullDisk;
}

void tst_DrawingMenu::faultKeepsTheOldPictureAndSaysWhy()
{
    QFETCH(WriteFaults::Kind, kind);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("faulty")));
    const QString target = Path(QStringLiteral("faulty/p.png"));
    QStringList before;
    QStringList after;
    QByteArray kept;
    {
        // The fault lasts only for this block. The folder's entries and the old picture are read
        // into locals while it holds, and the checks follow once it is gone.
        WriteFaults::Fault fault(kind, Path(QStringLiteral("faulty")), QStringLiteral("p.png"), "old picture");
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        // Taken from the fault after its set-up, so that whatever it placed in the folder itself
        // is not mistaken for something the save left behind.
        before = fault.Before();
        Save(target);
        after = WriteFaults::Entries(Path(QStringLiteral("faulty")));
        kept = Contents(target);
    }
    // cleanup does not remove subfolders, and mkdir at the start of the next row would fail if the
    // folder were still there.
    QDir(Path(QStringLiteral("faulty"))).removeRecursively();
    CheckOneFailureBox(target);
    QVERIFY(fixture->host.Messages()[0].text.contains(WriteFaults::Fault::Reason(kind)));
    QCOMPARE(kept, QByteArray("old picture"));
    QCOMPARE(after, before);
}

void tst_DrawingMenu::fullDeviceSaysWhy()
{
    // /dev/full is a Linux device on which writes fail for lack of space; systems without it skip
    // the test.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    Save(QStringLiteral("/dev/full"));
    CheckOneFailureBox(QStringLiteral("/dev/full"));
    QVERIFY(fixture->host.Messages()[0].text.contains(QStringLiteral("No space left on device")));
}

QTEST_MAIN(tst_DrawingMenu)
#include "tst_drawingmenu.moc"
