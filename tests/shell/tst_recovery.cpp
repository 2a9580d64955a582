// The window's recovery copy: kept while the editor holds unsaved text,
// written at Compile and when the typing stops, gone after Save and Open;
// offered at the next start of a window on the same data folder, brought
// back by Yes as an edit that can be undone, deleted by No. Two windows at
// once keep two copies. While typing goes on, no change waits more than
// 5 s for its copy; a copy that cannot be written asks nothing, but a note
// over the editor says why, once, and the next change tries again.

#include "ShellFixture.h"
#include "core/WriteFaults.h"
#include "support/ManualClock.h"
#include "support/TestFiles.h"
#include "support/WatchingHost.h"

#include "files/RecoveryCopy.h"
#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/window/RecoveryNote.h"
#include "shell/window/RecoveryQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString Sample = QStringLiteral("#BEGIN\r\n\tShowMessage(\"Simple Hello World Test In QZ++\");\r\nEND.\r\n");

// A window as the workbench starts it, keeping its copies in folder.
struct Workbench : ShellFixture {
    explicit Workbench(const QString& folder)
    {
        form->KeepRecoveryCopies(folder);
        form->show();
    }
    SourceEditor& editor() { return *form->Text1(); }
    QString Text() { return EditorText::WholeText(editor()); }
    void TypeAtEnd(const QString& typed)
    {
        QTextCursor cursor = editor().textCursor();
        cursor.movePosition(QTextCursor::End);
        editor().setTextCursor(cursor);
        QTest::keyClicks(&editor(), typed);
    }
    void Compile() { form->Click(MenuItem::mnuComp); }
    void Stop() { form->Click(MenuItem::mnuStopComp); }
};

// A copy of 1.5 GiB that holds no data, as a left copy that grew without
// bound would be: it costs no disk.
const qint64 HugeBytes = qint64(3) << 29;
const QString HugeName = QStringLiteral("recovery-4242-abc.qz");
const QString HugeSetAside = RecoveryCopy::SetAsidePrefix + QStringLiteral("4242-abc.qz");

bool PutSparse(const QString& path, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// What keeps a keeper's copies from being written.
enum class Unusable { Link, PlainFile, OthersFolder, FullDisk, SizeLimit };

// Makes folder unusable as unusable says; the expected words of the
// reason, or the empty text with why the row cannot be set up here in
// skip. fault holds a write fault for as long as it lives.
QString MakeUnusable(Unusable unusable, const QString& folder, const QString& elsewhere,
                     std::unique_ptr<WriteFaults::Fault>& fault, QString& skip)
{
    const QByteArray native = QFile::encodeName(folder);
    switch (unusable) {
    case Unusable::Link:
        return QDir().mkpath(elsewhere) && QFile::link(elsewhere, folder) ? RecoveryCopy::FolderIsLink.arg(folder)
                                                                           : QString();
    case Unusable::PlainFile:
        return WriteFile(folder, "a file") ? RecoveryCopy::FolderIsNoFolder.arg(folder) : QString();
    case Unusable::OthersFolder:
        if (::geteuid() != 0) {
            skip = QStringLiteral("giving a folder to another user needs the superuser");
            return QString();
        }
        return QDir().mkpath(folder) && ::chown(native.constData(), 65534, 65534) == 0
                   ? RecoveryCopy::FolderIsOthers.arg(folder)
                   : QString();
    case Unusable::FullDisk:
    case Unusable::SizeLimit: {
        const auto kind =
            unusable == Unusable::FullDisk ? WriteFaults::Kind::FullDisk : WriteFaults::Kind::SizeLimitAtOnce;
        if (!QDir().mkpath(folder))
            return QString();
        fault = std::make_unique<WriteFaults::Fault>(kind, folder, QStringLiteral("marker"), "");
        if (!fault->Ready()) {
            skip = fault->WhyNot();
            return QString();
        }
        return WriteFaults::Fault::Reason(kind);
    }
    }
    return QString();
}

// Undoes MakeUnusable.
bool MakeUsable(Unusable unusable, const QString& folder, std::unique_ptr<WriteFaults::Fault>& fault)
{
    fault.reset();
    switch (unusable) {
    case Unusable::Link:
    case Unusable::PlainFile: return QFile::remove(folder);
    case Unusable::OthersFolder: return ::chown(QFile::encodeName(folder).constData(), ::geteuid(), ::getegid()) == 0;
    default: return true;
    }
}

// Set in the environment of this test run again as a child: the folder it
// starts a workbench on.
constexpr char ChildFolder[] = "QZ_TEST_RECOVERY_CHILD_FOLDER";

// What a start does before the user can do anything: the question, if any.
void LetTheWindowStart()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
}

class tst_Recovery : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void compileWritesTheCopy();
    void copyIsWrittenWhenTypingStops();
    void noCopyWhileTheTextIsAsSaved();
    void saveRemovesTheCopy();
    void openRemovesTheCopy();
    void nextStartAsksAndYesBringsTheProgramBack();
    void noDeletesTheCopy();
    void exitWithUnsavedWorkKeepsTheCopy();
    void liveWorkbenchCopyIsNeitherOfferedNorDeleted();
    void twoWindowsAtOnceKeepSeparateCopies();
    void unwritableFolderShowsANoteNeverABox();
    void copyKeepsUpWithContinuousTyping();
    void unusableFolderIsToldOnceAndTriedAgain_data();
    void unusableFolderIsToldOnceAndTriedAgain();
    void noteIsOneLineOverTheEditor();
    void withoutACopyNoQuestion();
    void setAsideBoxNamesEveryCopy();
    void copyTooLargeIsSetAsideWithOneBox();
    void copyTooLargeComesBeforeTheQuestionOfOneThatFits();
    void copyTooLargeForMemoryNeverStopsAStart();
    void questionNamesTheFirstRealLineAndTheProject_data();
    void questionNamesTheFirstRealLineAndTheProject();
    void copyIsWrittenAsWorkTheHostAwaits();

private:
    QString Folder() const { return dir->filePath(QStringLiteral("data")); }
    QStringList Copies() const
    {
        return QDir(Folder()).entryList({QStringLiteral("recovery-*.qz")}, QDir::Files);
    }
    QString OnlyCopy() const
    {
        const QStringList copies = Copies();
        if (copies.size() != 1)
            return QStringLiteral("(%1 copies)").arg(copies.size());
        return QString::fromUtf8(Contents(QDir(Folder()).filePath(copies[0])));
    }
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<Workbench> first;
};

void tst_Recovery::init()
{
    dir = std::make_unique<QTemporaryDir>();
    first = std::make_unique<Workbench>(Folder());
    LetTheWindowStart();
    first->editor().setFocus();
}

void tst_Recovery::cleanup()
{
    first.reset();
    dir.reset();
}

void tst_Recovery::compileWritesTheCopy()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
    first->Stop();
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
}

void tst_Recovery::copyIsWrittenWhenTypingStops()
{
    first->TypeAtEnd(QStringLiteral("Cls;"));
    QVERIFY(first->form->Recovery()->Pending());
    QVERIFY(Copies().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(Copies().size(), 1, 5 * RecoveryKeeper::QuietMs);
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Cls;"));
    QVERIFY(!first->form->Recovery()->Pending());
}

// Typing undone back to the saved text, or the sample never touched: no copy.
void tst_Recovery::noCopyWhileTheTextIsAsSaved()
{
    first->Compile();
    first->Stop();
    QVERIFY(Copies().isEmpty());
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    QCOMPARE(Copies().size(), 1);
    first->Stop();
    QTest::keyClick(&first->editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(first->Text(), Sample);
    first->Compile();
    QVERIFY(Copies().isEmpty());
}

void tst_Recovery::saveRemovesTheCopy()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    QCOMPARE(Copies().size(), 1);
    const QString project = dir->filePath(QStringLiteral("saved.qz"));
    first->dialogs.saveAnswers << project + QChar(u'\0');
    first->form->Click(MenuItem::mnuSave);
    QCOMPARE(Contents(project), (Sample + QStringLiteral("Beep;")).toLatin1());
    QVERIFY(Copies().isEmpty());
    QVERIFY(!first->form->Recovery()->Pending());
    // What was saved now counts as saved.
    first->Compile();
    QVERIFY(Copies().isEmpty());
    first->Stop();
    // A save that fails keeps the copy.
    first->TypeAtEnd(QStringLiteral("Cls;"));
    first->Compile();
    first->Stop();
    first->host.Clear();
    first->dialogs.saveAnswers << dir->filePath(QStringLiteral("missing/saved.qz")) + QChar(u'\0');
    first->form->Click(MenuItem::mnuSave);
    QCOMPARE(first->host.Messages().size(), 1);
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;Cls;"));
}

void tst_Recovery::openRemovesTheCopy()
{
    const QString project = dir->filePath(QStringLiteral("lf.qz"));
    QFile file(project);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("#BEGIN\nBeep;\n") == 13);
    file.close();
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    QCOMPARE(Copies().size(), 1);
    first->dialogs.openAnswers << project + QChar(u'\0');
    first->form->Click(MenuItem::mnuOpen);
    QCOMPARE(first->Text(), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QVERIFY(Copies().isEmpty());
    // The opened text, as the editor holds it, counts as saved.
    first->Compile();
    QVERIFY(Copies().isEmpty());
    first->Stop();
    // Ctrl+Z brings the unsaved program back, and with it the copy.
    QTest::keyClick(&first->editor(), Qt::Key_Z, Qt::ControlModifier);
    first->Compile();
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
}

void tst_Recovery::nextStartAsksAndYesBringsTheProgramBack()
{
    const QString program = Sample + QStringLiteral("TextOut(kept %1);");
    first->TypeAtEnd(QStringLiteral("TextOut(kept %1);"));
    first->Compile();
    first->Stop();
    first.reset();
    QCOMPARE(Copies().size(), 1);
    const QString leftCopy = Copies()[0];

    Workbench second(Folder());
    QVERIFY(second.host.Messages().isEmpty());  // the window comes first
    QCOMPARE(second.Text(), Sample);
    QTRY_COMPARE(second.host.Messages().size(), 1);
    const HostEvent question = second.host.Messages()[0];
    QCOMPARE(question.title, AppTitle);
    QCOMPARE(question.style, MsgStyle::YesNo + MsgStyle::Question);
    // Every program's first line is "#BEGIN": the question names the next.
    QVERIFY2(question.text.contains(QStringLiteral("First line: ShowMessage(\"Simple Hello World Test In QZ++\");\n")),
             qPrintable(question.text));
    QVERIFY2(!question.text.contains(QStringLiteral("Project:")), qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("%1 characters").arg(program.size())), qPrintable(question.text));
    QVERIFY2(question.text.contains(QStringLiteral("bring back the unsaved program")), qPrintable(question.text));
    QCOMPARE(second.Text(), program);
    // This window's own copy now holds the program; the left one is gone.
    QCOMPARE(OnlyCopy(), program);
    QVERIFY(!Copies().contains(leftCopy));
    QTest::keyClick(&second.editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(second.Text(), Sample);
}

void tst_Recovery::setAsideBoxNamesEveryCopy()
{
    const QString one = RecoveryQuestion::SetAsideText({QStringLiteral("/data/too-large-1-a.qz")});
    QVERIFY2(one.startsWith(QStringLiteral("A program kept when the workbench last ended is too large")),
             qPrintable(one));
    QVERIFY2(one.contains(QStringLiteral("at most 16777216 bytes")), qPrintable(one));
    QVERIFY2(one.endsWith(QStringLiteral("It is here:\n\n/data/too-large-1-a.qz")), qPrintable(one));
    const QString two = RecoveryQuestion::SetAsideText({QStringLiteral("/d/a.qz"), QStringLiteral("/d/b.qz")});
    QVERIFY2(two.startsWith(QStringLiteral("Programs kept when the workbench last ended are too large")),
             qPrintable(two));
    QVERIFY2(two.endsWith(QStringLiteral("They are here:\n\n/d/a.qz\n/d/b.qz")), qPrintable(two));
}

void tst_Recovery::noDeletesTheCopy()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    first.reset();
    Workbench second(Folder());
    second.host.QueueAnswer(MsgAnswer::No);
    QTRY_COMPARE(second.host.Messages().size(), 1);
    QCOMPARE(second.Text(), Sample);
    QVERIFY(Copies().isEmpty());
    QCOMPARE(QDir(Folder()).entryList(QDir::Files), QStringList());  // no lock left either
    Workbench third(Folder());
    LetTheWindowStart();
    QVERIFY(third.host.Messages().isEmpty());
}

void tst_Recovery::exitWithUnsavedWorkKeepsTheCopy()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    QVERIFY(Copies().isEmpty());  // the typing has not stopped for long yet
    first->form->Click(MenuItem::mnuEx);
    QCOMPARE(first->host.Messages().value(0).text, QStringLiteral("Do you want to exit this program now"));
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
    first.reset();
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
    Workbench second(Folder());
    QTRY_COMPARE(second.host.Messages().size(), 1);
    QCOMPARE(second.Text(), Sample + QStringLiteral("Beep;"));
}

void tst_Recovery::liveWorkbenchCopyIsNeitherOfferedNorDeleted()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    Workbench second(Folder());
    second.host.QueueAnswer(MsgAnswer::No);
    LetTheWindowStart();
    QVERIFY(second.host.Messages().isEmpty());
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
    // Saved text in the second window removes its own copy only.
    second.dialogs.saveAnswers << dir->filePath(QStringLiteral("second.qz")) + QChar(u'\0');
    second.form->Click(MenuItem::mnuSave);
    QCOMPARE(OnlyCopy(), Sample + QStringLiteral("Beep;"));
}

void tst_Recovery::twoWindowsAtOnceKeepSeparateCopies()
{
    Workbench second(Folder());
    LetTheWindowStart();
    first->TypeAtEnd(QStringLiteral("TextOut(first);"));
    second.TypeAtEnd(QStringLiteral("TextOut(second);"));
    first->Compile();
    second.Compile();
    first->Stop();
    second.Stop();
    QCOMPARE(Copies().size(), 2);
    QCOMPARE(Contents(first->form->Recovery()->Path()), (Sample + QStringLiteral("TextOut(first);")).toUtf8());
    QCOMPARE(Contents(second.form->Recovery()->Path()), (Sample + QStringLiteral("TextOut(second);")).toUtf8());
    // A third start finds both alive and asks nothing.
    Workbench third(Folder());
    LetTheWindowStart();
    QVERIFY(third.host.Messages().isEmpty());
}

// A file stands where the data folder should be: nothing can be written,
// and a note over the editor says so, never a box, now or at the next
// start; a Save takes the note away.
void tst_Recovery::unwritableFolderShowsANoteNeverABox()
{
    const QString blocker = dir->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();
    const QString folder = blocker + QStringLiteral("/data");
    Workbench blocked(folder);
    LetTheWindowStart();
    const RecoveryNote* note = blocked.editor().findChild<RecoveryNote*>();
    QVERIFY(note);
    QVERIFY(note->Said().isEmpty());
    EditorText::SetWholeText(blocked.editor(), QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    blocked.TypeAtEnd(QStringLiteral("Cls;"));
    blocked.Compile();
    blocked.Stop();
    QVERIFY(!blocked.form->Recovery()->KeepNow());
    QVERIFY(note->isVisible());
    QVERIFY2(note->Said().startsWith(RecoveryKeeper::CannotKeep.section(QStringLiteral("%1"), 0, 0)),
             qPrintable(note->Said()));
    QVERIFY2(note->Said().contains(RecoveryKeeper::HomeShortened(folder)), qPrintable(note->Said()));
    QCOMPARE(note->Said(), blocked.form->Recovery()->Note());
    QVERIFY(blocked.host.Messages().isEmpty());
    QCOMPARE(blocked.host.Count(HostEvent::Beep), 1);
    blocked.dialogs.saveAnswers << dir->filePath(QStringLiteral("kept.qz")) + QChar(u'\0');
    blocked.form->Click(MenuItem::mnuSave);
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("kept.qz"))));
    QVERIFY(note->Said().isEmpty());
    QVERIFY(!note->isVisible());
    blocked.form->close();
    QVERIFY(blocked.host.Messages().isEmpty());
    Workbench next(folder);
    LetTheWindowStart();
    QVERIFY(next.host.Messages().isEmpty());
}

// A key every 150 ms for 30 s on the keeper's clock: every change is in
// the copy at most 5 s after it was typed, without a copy at every key;
// when the typing stops, the last change follows within the pause.
void tst_Recovery::copyKeepsUpWithContinuousTyping()
{
    const QString folder = dir->filePath(QStringLiteral("typing"));
    auto owned = std::make_unique<ManualClock>();
    ManualClock& clock = *owned;
    SourceEditor& editor = first->editor();
    RecoveryKeeper keeper(folder, editor, [&editor] { return EditorText::WholeText(editor); }, Sample, first->host,
                          nullptr, {}, std::move(owned));
    constexpr int KeyMs = 150;
    constexpr int TypingMs = 30000;
    constexpr int BoundMs = 5000;
    struct Typed {
        qint64 at;
        qsizetype size;
    };
    QList<Typed> typed;
    int copies = 0;
    QByteArray last;
    for (qint64 at = 0; at < TypingMs; at += KeyMs) {
        first->TypeAtEnd(QStringLiteral("x"));
        typed.append({clock.NowMs(), EditorText::WholeText(editor).size()});
        clock.Advance(KeyMs);
        const QByteArray now = QFile::exists(keeper.Path()) ? Contents(keeper.Path()) : QByteArray();
        if (now != last)
            ++copies;
        last = now;
        // Every change typed at least the bound ago is in the copy (the
        // typing only adds, so its size tells).
        for (const Typed& change : typed)
            if (change.at <= clock.NowMs() - BoundMs)
                QVERIFY2(last.size() >= change.size,
                         qPrintable(QStringLiteral("at %1 ms the copy lacks the change of %2 ms")
                                        .arg(clock.NowMs())
                                        .arg(change.at)));
    }
    QVERIFY2(copies >= TypingMs / BoundMs && copies <= TypingMs / RecoveryKeeper::QuietMs,
             qPrintable(QString::number(copies)));
    clock.Advance(RecoveryKeeper::QuietMs);
    QCOMPARE(QString::fromUtf8(Contents(keeper.Path())), EditorText::WholeText(editor));
    QVERIFY(!keeper.Pending());
    QVERIFY(keeper.Note().isEmpty());
}

void tst_Recovery::unusableFolderIsToldOnceAndTriedAgain_data()
{
    QTest::addColumn<Unusable>("unusable");
    QTest::newRow("a link") << Unusable::Link;
    QTest::newRow("a plain file") << Unusable::PlainFile;
    QTest::newRow("another user's folder") << Unusable::OthersFolder;
    QTest::newRow("a full disk") << Unusable::FullDisk;
    QTest::newRow("a size limit") << Unusable::SizeLimit;
}

// Copies that cannot be kept are told once, in one line that says why,
// while the typing goes on; each change after a failure is tried again,
// no sooner than 5 s after the last try, and without a change nothing is
// tried. Once the cause is gone, the next change is kept and the line goes.
void tst_Recovery::unusableFolderIsToldOnceAndTriedAgain()
{
    QFETCH(Unusable, unusable);
    const QString folder = dir->filePath(QStringLiteral("kept"));
    std::unique_ptr<WriteFaults::Fault> fault;
    QString skip;
    const QString expected = MakeUnusable(unusable, folder, dir->filePath(QStringLiteral("elsewhere")), fault, skip);
    if (!skip.isEmpty())
        QSKIP(qPrintable(skip));
    QVERIFY(!expected.isEmpty());
    auto owned = std::make_unique<ManualClock>();
    ManualClock& clock = *owned;
    SourceEditor& editor = first->editor();
    WatchingHost<qint64> host([&clock] { return clock.NowMs(); });
    RecoveryKeeper keeper(folder, editor, [&editor] { return EditorText::WholeText(editor); }, Sample, host, nullptr,
                          {}, std::move(owned));
    QStringList told;
    keeper.SetNote([&told](const QString& line) { told.append(line); });

    for (int key = 0; key < 200; ++key) {
        first->TypeAtEnd(QStringLiteral("y"));
        clock.Advance(150);
    }
    QCOMPARE(told.size(), 1);
    const QString before = RecoveryKeeper::CannotKeep.section(QStringLiteral("%1"), 0, 0);
    const QString after = RecoveryKeeper::CannotKeep.section(QStringLiteral("%1"), 1);
    QVERIFY2(told[0].startsWith(before) && told[0].endsWith(after), qPrintable(told[0]));
    QVERIFY2(told[0].contains(RecoveryKeeper::HomeShortened(expected)), qPrintable(told[0]));
    QVERIFY(!told[0].contains(u'\n'));
    QCOMPARE(keeper.Note(), told[0]);
    // The first try within the bound, then no two tries closer than 5 s.
    QVERIFY(!host.before.isEmpty());
    QVERIFY(host.before[0] <= RecoveryKeeper::MaxWaitMs);
    for (qsizetype i = 1; i < host.before.size(); ++i)
        QVERIFY2(host.before[i] - host.before[i - 1] >= RecoveryKeeper::RetryMs,
                 qPrintable(QStringLiteral("tries at %1 and %2 ms").arg(host.before[i - 1]).arg(host.before[i])));
    QVERIFY(host.before.size() >= 200 * 150 / RecoveryKeeper::RetryMs - 1);
    // No change, no try, however long.
    clock.Advance(RecoveryKeeper::RetryMs);
    const qsizetype tries = host.before.size();
    QVERIFY(!keeper.Pending());
    clock.Advance(60000);
    QCOMPARE(host.before.size(), tries);
    QVERIFY(first->host.Messages().isEmpty());

    QVERIFY(MakeUsable(unusable, folder, fault));
    first->TypeAtEnd(QStringLiteral("z"));
    clock.Advance(RecoveryKeeper::QuietMs);
    QCOMPARE(host.before.size(), tries + 1);
    QCOMPARE(QString::fromUtf8(Contents(keeper.Path())), EditorText::WholeText(editor));
    QCOMPARE(told, (QStringList{told[0], QString()}));
    QVERIFY(keeper.Note().isEmpty());
}

// The note is one line inside the editor, at its foot, however long the
// reason: shortened to fit, the whole line in its tooltip.
void tst_Recovery::noteIsOneLineOverTheEditor()
{
    SourceEditor& editor = first->editor();
    RecoveryNote* note = editor.findChild<RecoveryNote*>();
    QVERIFY(note);
    const QString line = RecoveryKeeper::CannotKeep.arg(RecoveryCopy::FolderIsLink.arg(QString(300, u'd')));
    note->Say(line);
    QVERIFY(note->isVisible());
    QCOMPARE(note->Said(), line);
    QCOMPARE(note->toolTip(), line);
    QVERIFY(!note->text().contains(u'\n'));
    QVERIFY(editor.rect().contains(note->geometry()));
    QVERIFY(note->geometry().bottom() > editor.height() / 2);
    QVERIFY(note->height() < 2 * note->fontMetrics().height() + 12);
    editor.resize(editor.width() / 2, editor.height());
    QVERIFY(editor.rect().contains(note->geometry()));
    note->Say(QString());
    QVERIFY(!note->isVisible());
    QVERIFY(note->Said().isEmpty());
    // Paths under the home folder are written as the user knows them.
    QCOMPARE(RecoveryKeeper::HomeShortened(QDir::homePath() + QStringLiteral("/.local/share/qzpp is a link")),
             QStringLiteral("~/.local/share/qzpp is a link"));
}

void tst_Recovery::withoutACopyNoQuestion()
{
    Workbench second(Folder());
    LetTheWindowStart();
    QVERIFY(second.host.Messages().isEmpty());
    QCOMPARE(second.Text(), Sample);
}

// The box names where the copy now is, once: it is never offered again.
void tst_Recovery::copyTooLargeIsSetAsideWithOneBox()
{
    first.reset();
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(PutSparse(QDir(Folder()).filePath(HugeName), HugeBytes));
    const QString aside = QDir(Folder()).filePath(HugeSetAside);
    {
        Workbench second(Folder());
        QTRY_COMPARE(second.host.Messages().size(), 1);
        const HostEvent box = second.host.Messages()[0];
        QCOMPARE(box.style, MsgStyle::Information);
        QCOMPARE(box.text, RecoveryQuestion::SetAsideText({aside}));
        QVERIFY2(box.text.contains(aside), qPrintable(box.text));
        QCOMPARE(second.Text(), Sample);
        QCOMPARE(QFileInfo(aside).size(), HugeBytes);
    }
    Workbench third(Folder());
    LetTheWindowStart();
    QVERIFY(third.host.Messages().isEmpty());
    QCOMPARE(QDir(Folder()).entryList(QDir::Files), QStringList{HugeSetAside});
}

void tst_Recovery::copyTooLargeComesBeforeTheQuestionOfOneThatFits()
{
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    first.reset();
    QVERIFY(PutSparse(QDir(Folder()).filePath(HugeName), HugeBytes));
    Workbench second(Folder());
    QTRY_COMPARE(second.host.Messages().size(), 2);
    QCOMPARE(second.host.Messages()[0].style, MsgStyle::Information);
    QCOMPARE(second.host.Messages()[1].style, MsgStyle::YesNo + MsgStyle::Question);
    QCOMPARE(second.Text(), Sample + QStringLiteral("Beep;"));
}

// The whole start, in a child of this test under a limit of address space
// below the copy's size: the workbench sets the copy aside, asks about the
// one that fits, and ends normally. Holding the copy whole would need more
// than the limit allows.
void tst_Recovery::copyTooLargeForMemoryNeverStopsAStart()
{
    if (const QByteArray folder = qgetenv(ChildFolder); !folder.isEmpty()) {
        Workbench start(QString::fromLocal8Bit(folder));
        start.host.QueueAnswer(MsgAnswer::Ok);
        start.host.QueueAnswer(MsgAnswer::No);
        QTRY_COMPARE(start.host.Messages().size(), 2);
        QCOMPARE(start.host.Messages()[0].style, MsgStyle::Information);
        QCOMPARE(start.Text(), Sample);
        return;
    }
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer reserves more address space than any limit would leave");
#endif
    first->TypeAtEnd(QStringLiteral("Beep;"));
    first->Compile();
    first->Stop();
    first.reset();
    QVERIFY(PutSparse(QDir(Folder()).filePath(HugeName), HugeBytes));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ChildFolder), Folder());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        ::setrlimit(RLIMIT_AS, &limit);
    });
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("copyTooLargeForMemoryNeverStopsAStart")});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
    // No answered the question about the copy that fit: only the set-aside one is left.
    QCOMPARE(QDir(Folder()).entryList(QDir::Files), QStringList{HugeSetAside});
}

void tst_Recovery::questionNamesTheFirstRealLineAndTheProject_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("after #BEGIN") << "#BEGIN\r\nPlot(1,1);\r\n" << "Plot(1,1);";
    QTest::newRow("blank lines and a second #BEGIN passed over")
        << "#BEGIN\r\n\r\n \t \r\n  #BEGIN\r\n\tBeep;\r\n" << "Beep;";
    QTest::newRow("lone breaks") << "#BEGIN\n\rCls;\n" << "Cls;";
    QTest::newRow("nothing but #BEGIN") << "#BEGIN\r\n\r\n" << "(empty)";
}

// The question tells one left program from another: its first line that
// says something, and the project it was opened from.
void tst_Recovery::questionNamesTheFirstRealLineAndTheProject()
{
    QFETCH(QString, program);
    QFETCH(QString, firstLine);
    const QString project = dir->filePath(QStringLiteral("mine.qz"));
    first->dialogs.saveAnswers = {project + QChar(0)};
    first->form->Click(MenuItem::mnuSave);
    QVERIFY(QFile::exists(project));
    EditorText::ReplaceWholeText(first->editor(), program);
    const qsizetype size = EditorText::WholeText(first->editor()).size();
    first->Compile();
    first->Stop();
    first.reset();
    Workbench second(Folder());
    QTRY_COMPARE(second.host.Messages().size(), 1);
    const QString question = second.host.Messages()[0].text;
    QVERIFY2(question.contains(QStringLiteral("First line: %1\n").arg(firstLine)), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Project: mine.qz\n")), qPrintable(question));
    QVERIFY2(question.contains(QStringLiteral("Size: %1 characters").arg(size)), qPrintable(question));
}

// A copy is written as Save writes its file: as work the host awaits.
void tst_Recovery::copyIsWrittenAsWorkTheHostAwaits()
{
    const QString folder = dir->filePath(QStringLiteral("aside"));
    WatchingHost<int> host([folder] {
        return int(QDir(folder).entryList({QStringLiteral("recovery-*.qz")}, QDir::Files).size());
    });
    RecoveryKeeper keeper(folder, first->editor(), [] { return QStringLiteral("Beep;"); }, Sample, host, nullptr);
    QVERIFY(keeper.KeepNow());
    QCOMPARE(host.before, QList<int>{0});
    QCOMPARE(host.after, QList<int>{1});
}

QTEST_MAIN(tst_Recovery)
#include "tst_recovery.moc"
