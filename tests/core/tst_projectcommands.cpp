#include "WriteFaults.h"
#include "support/PermissionsHeld.h"
#include "support/TestFiles.h"
#include "support/WatchingHost.h"
#include "files/DialogResult.h"
#include "files/FileDialogs.h"
#include "files/ProjectCommands.h"
#include "files/ProjectFile.h"
#include "files/ProjectFormat.h"
#include "host/HostConstants.h"
#include "host/RecordingHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file dialog that answers from a script: a path, or Cancel when none
// is left.
class ScriptedDialogs : public FileDialogs {
public:
    void Choose(const QString& path) { answers.push_back(DialogResult(path)); }
    // Opens and saves draw on the same queue of answers, so a test that does both queues its paths
    // in call order. The counters are kept apart, to show which dialog was asked and how often.
    QString OpenDialog() override { ++opens; return Next(); }
    QString SaveDialog() override { ++saves; return Next(); }
    int opens = 0;
    int saves = 0;

private:
    QString Next()
    {
        // An empty string is how these dialogs say Cancel. A test that calls no Choose() is
        // therefore a test of cancelling.
        if (answers.empty())
            return QString();
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<QString> answers;
};

// The file is closed when the QFile goes out of scope, so the bytes are on disk for the code under
// test once this returns. QVERIFY and QCOMPARE return from this function only: the test is marked
// failed, but its caller carries on.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The bytes run from 0x00 to 0xFF in order, so the index of a byte is also its value.
// openLoadsEveryByteAndSavesItBack relies on that when it looks at positions 0x80 and 0x81.
QByteArray EveryByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(char(b));
    return bytes;
}

} // namespace

class tst_projectcommands : public QObject {
    Q_OBJECT

private slots:
    void init();

    void saveWritesUnderTheFinalName_data();
    void saveWritesUnderTheFinalName();
    void saveWritesEveryByteExactly();
    void saveOfEmptyEditorIsZeroLengthFile();
    void cancelInSaveDialogDoesNothing();
    void replacePromptYesWritesExactlyTheNewText();
    void replacePromptNoLeavesTheFileUntouched();
    void replacePromptConcernsTheFinalName();
    void replacePromptIsAskedForHiddenFiles();
    void noPromptForANewName();
    void saveOverAFolderIsRefused();
    void saveIntoAMissingFolderSaysWhy_data();
    void saveIntoAMissingFolderSaysWhy();
    void failedReplaceKeepsTheOldFile();
    void readOnlyFolderKeepsTheOldFile();
    void unstorableCharactersYesSavesQuestionMarks();
    void unstorableCharactersNoSavesNothing();

    void openLoadsProjectNames_data();
    void openLoadsProjectNames();
    void openRefusesOtherNames();
    void cancelInOpenDialogKeepsTheEditor();
    void openLoadsEveryByteAndSavesItBack();
    void openOfZeroLengthFileEmptiesTheEditor();
    void openOfANewNameCreatesItEmpty();
    void openFailuresKeepTheEditor_data();
    void openFailuresKeepTheEditor();
    void openOfAPipeDoesNotWait();
    void openOfUnreadableFileKeepsTheEditor();
    void tooLargeFileIsRefused();
    void largestFileLoads();
    void faultKeepsTheOldProjectAndSaysWhy_data();
    void faultKeepsTheOldProjectAndSaysWhy();
    void saveSaysWhetherItWrote_data();
    void saveSaysWhetherItWrote();
    void saveWritesWhileTheHostAwaits();

private:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Hidden entries are included so that a leftover working file whose name starts with a dot
    // would be seen. QDir lists pipes and dangling links only when QDir::System is given, so those
    // do not appear here.
    QStringList Entries() const { return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    void CheckOneFailureBox(const QString& mustName);

    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    RecordingHost host;
};

// Runs before every test function and every data row. Assigning new objects drops paths and
// answers that an earlier test queued but never used, and sets the dialog counters back to 0.
void tst_projectcommands::init()
{
    QVERIFY(dir.isValid());
    // removeRecursively() deletes the folder itself as well as what is in it, so the next line has
    // to make it again under the same path. The QTemporaryDir goes on owning that path and removes
    // it at the end.
    QDir(dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir.path()));
    dialogs = ScriptedDialogs();
    host = RecordingHost();
}

// Exactly one box is allowed, so a save that had asked to replace a file first would fail here.
// Tests that expect the question before the failure look at Messages()[1] themselves instead.
void tst_projectcommands::CheckOneFailureBox(const QString& mustName)
{
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, 16);
    QCOMPARE(boxes[0].title, QStringLiteral("Error...."));
    QVERIFY2(boxes[0].text.contains(mustName), qPrintable(boxes[0].text));
}

// The ending is judged by the last two letters in any case, with no dot required: "notesqz" stays
// as it is. Another ending is kept and added to, not replaced, so "notes.txt" becomes
// "notes.txt.qz".
void tst_projectcommands::saveWritesUnderTheFinalName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("notes") << "notes" << "notes.qz";
    QTest::newRow("notes.QZ") << "notes.QZ" << "notes.QZ";
    QTest::newRow("notesqz") << "notesqz" << "notesqz";
    QTest::newRow("notes.txt") << "notes.txt" << "notes.txt.qz";
    QTest::newRow("a.Qz") << "a.Qz" << "a.Qz";
}

void tst_projectcommands::saveWritesUnderTheFinalName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    dialogs.Choose(Path(chosen));
    SaveProject(QStringLiteral("#BEGIN\r\nBeep;\r\n"), dialogs, host);
    QCOMPARE(Entries(), QStringList{written});
    // The text given to SaveProject above, spelled as its 15 bytes. Each line break must be 0D 0A
    // on disk, with nothing added before or after.
    QCOMPARE(Contents(Path(written)), QByteArray::fromHex("23424547494E0D0A426565703B0D0A"));
    QVERIFY(host.Messages().isEmpty());
    QCOMPARE(dialogs.saves, 1);
}

void tst_projectcommands::saveWritesEveryByteExactly()
{
    // Each of the 256 characters the code page holds, as the editor has them.
    const QString text = ProjectFormat::Decode(EveryByte());
    dialogs.Choose(Path("out.qz"));
    SaveProject(text, dialogs, host);
    QCOMPARE(Contents(Path("out.qz")), EveryByte());
    QVERIFY(host.Messages().isEmpty());
}

void tst_projectcommands::saveOfEmptyEditorIsZeroLengthFile()
{
    dialogs.Choose(Path("empty"));
    SaveProject(QString(), dialogs, host);
    QVERIFY(QFile::exists(Path("empty.qz")));
    QCOMPARE(QFileInfo(Path("empty.qz")).size(), 0);
}

// Nothing was queued, so the dialog cancels. Events() is checked rather than Messages(), which
// also rules out anything else the host records.
void tst_projectcommands::cancelInSaveDialogDoesNothing()
{
    SaveProject(QStringLiteral("text"), dialogs, host);
    QCOMPARE(dialogs.saves, 1);
    QVERIFY(Entries().isEmpty());
    QVERIFY(host.Events().isEmpty());
}

void tst_projectcommands::replacePromptYesWritesExactlyTheNewText()
{
    // The old file is 1000 bytes and the new text 7, so a write that went over the old bytes
    // without cutting the file short would leave a tail of x.
    Put(Path("notes.qz"), QByteArray(1000, 'x'));
    host.QueueAnswer(6);
    dialogs.Choose(Path("notes.qz"));
    SaveProject(QStringLiteral("Beep;\r\n"), dialogs, host);
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Do you want to replace this file"));
    QCOMPARE(boxes[0].style, 4);
    QCOMPARE(boxes[0].title, QStringLiteral("QZ++"));
    QCOMPARE(Contents(Path("notes.qz")), QByteArray("Beep;\r\n"));
    QCOMPARE(Entries(), QStringList{"notes.qz"});
}

void tst_projectcommands::replacePromptNoLeavesTheFileUntouched()
{
    Put(Path("notes.qz"), QByteArray("old project"));
    host.QueueAnswer(7);
    dialogs.Choose(Path("notes.qz"));
    SaveProject(QStringLiteral("new"), dialogs, host);
    QCOMPARE(host.Messages().size(), 1);
    QCOMPARE(Contents(Path("notes.qz")), QByteArray("old project"));
    QCOMPARE(Entries(), QStringList{"notes.qz"});
}

// The chosen "notes" and the final "notes.qz" both exist. Only one question may be asked, and
// after No neither file may have changed, including the one whose name was typed without the
// ending.
void tst_projectcommands::replacePromptConcernsTheFinalName()
{
    Put(Path("notes.qz"), QByteArray("old"));
    Put(Path("notes"), QByteArray("not a project"));
    host.QueueAnswer(7);
    dialogs.Choose(Path("notes"));
    SaveProject(QStringLiteral("new"), dialogs, host);
    QCOMPARE(host.Messages().size(), 1);
    QCOMPARE(Contents(Path("notes.qz")), QByteArray("old"));
    QCOMPARE(Contents(Path("notes")), QByteArray("not a project"));
}

// Listings often leave out names that start with a dot. A check for an existing file built on such
// a listing would overwrite this one without asking.
void tst_projectcommands::replacePromptIsAskedForHiddenFiles()
{
    Put(Path(".hidden.qz"), QByteArray("old"));
    host.QueueAnswer(7);
    dialogs.Choose(Path(".hidden.qz"));
    SaveProject(QStringLiteral("new"), dialogs, host);
    QCOMPARE(host.Messages().size(), 1);
    QCOMPARE(host.Messages()[0].text, QStringLiteral("Do you want to replace this file"));
    QCOMPARE(Contents(Path(".hidden.qz")), QByteArray("old"));
}

void tst_projectcommands::noPromptForANewName()
{
    dialogs.Choose(Path("fresh.qz"));
    SaveProject(QStringLiteral("new"), dialogs, host);
    QVERIFY(host.Messages().isEmpty());
    QCOMPARE(Contents(Path("fresh.qz")), QByteArray("new"));
}

// "box" becomes "box.qz", which is a folder. No replace question comes first, since replacing it
// is not on offer: the single box is the failure, and the folder stays empty.
void tst_projectcommands::saveOverAFolderIsRefused()
{
    QVERIFY(QDir(dir.path()).mkdir("box.qz"));
    dialogs.Choose(Path("box"));
    SaveProject(QStringLiteral("new"), dialogs, host);
    CheckOneFailureBox(Path("box.qz"));
    QVERIFY(QFileInfo(Path("box.qz")).isDir());
    QVERIFY(QDir(Path("box.qz")).isEmpty());
}

// The reasons are the system's own error texts. A parent that is a plain file and a parent that
// does not exist fail differently, and the box has to tell them apart.
void tst_projectcommands::saveIntoAMissingFolderSaysWhy_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("reason");
    QTest::newRow("parent is a file") << "plain.txt" << "Not a directory";
    QTest::newRow("parent is missing") << "nowhere" << "No such file or directory";
}

void tst_projectcommands::saveIntoAMissingFolderSaysWhy()
{
    QFETCH(QString, parent);
    QFETCH(QString, reason);
    Put(Path("plain.txt"), QByteArray("a file"));
    const QString target = Path(parent + "/p.qz");
    dialogs.Choose(target);
    SaveProject(QStringLiteral("new"), dialogs, host);
    CheckOneFailureBox(target);
    QVERIFY2(host.Messages()[0].text.contains(reason), qPrintable(host.Messages()[0].text));
    QCOMPARE(Contents(Path("plain.txt")), QByteArray("a file"));
    // The missing parent must not have been created on the way: plain.txt, made for both rows, is
    // still the only entry.
    QCOMPARE(Entries(), QStringList{"plain.txt"});
}

// A name of the longest length the folder allows leaves no room for the
// name under which the new file is written before it takes the old one's
// place; root cannot get round that.
void tst_projectcommands::failedReplaceKeepsTheOldFile()
{
    // 252 letters and ".qz" make 255 characters, the usual limit for one name. The probe below
    // adds ".x", which makes 257; if a file of that name can be opened, the limit is not there and
    // the test has nothing to show.
    const QString longest = Path(QString(252, u'a') + ".qz");
    Put(longest, QByteArray("old project"));
    if (!QFile::exists(longest) || QFile(longest + ".x").open(QIODevice::WriteOnly))
        QSKIP("this file system's names are not limited to 255 characters");
    QFile::remove(longest + ".x");
    host.QueueAnswer(6);
    dialogs.Choose(longest);
    SaveProject(QStringLiteral("new"), dialogs, host);
    QCOMPARE(host.Messages().size(), 2);    // the replace prompt, then the failure
    QCOMPARE(host.Messages()[1].style, 16);
    QVERIFY(host.Messages()[1].text.contains(longest));
    QCOMPARE(Contents(longest), QByteArray("old project"));
    QCOMPARE(Entries().size(), 1);
}

void tst_projectcommands::readOnlyFolderKeepsTheOldFile()
{
    const PermissionsHeld held;
    // The rest of the test depends on permissions being enforced, so it goes no further unless
    // Hold() succeeds. The object stays in scope to the end of the test.
    QVERIFY(held.Hold());
    QVERIFY(QDir(dir.path()).mkdir("ro"));
    const QString target = Path("ro/p.qz");
    Put(target, QByteArray("old project"));
    // Without write permission on the folder no entry can be added, renamed or removed in it, even
    // though p.qz itself remains writable.
    QVERIFY(QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::ExeOwner));
    dialogs.Choose(target);
    // No answer is queued, so the test leans on the reply RecordingHost gives by itself: the save
    // has to get past the replace question for the second box, the failure, to appear.
    SaveProject(QStringLiteral("new"), dialogs, host);
    // Write permission comes back before any check, because a failing check returns at once. With
    // the folder still read-only, init() could not clear p.qz away for the next test.
    QFile::setPermissions(Path("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(host.Messages().size(), 2);
    QVERIFY(host.Messages()[1].text.contains(target));
    QCOMPARE(Contents(target), QByteArray("old project"));
    QCOMPARE(QDir(Path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList{"p.qz"});
}

void tst_projectcommands::unstorableCharactersYesSavesQuestionMarks()
{
    host.QueueAnswer(6);
    dialogs.Choose(Path("u.qz"));
    // Three cases in one text: U+0100 has no place in windows-1252, U+20AC does as byte 0x80, and
    // U+1F600 is outside it and takes two UTF-16 units. The box names the first and the last but
    // not the euro sign, and the emoji becomes one question mark, not two.
    SaveProject(QString::fromUtf16(u"TextOut(\u0100\u20AC\U0001F600);\r\n"), dialogs, host);
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].style, 4 + 48);
    QVERIFY2(boxes[0].text.contains(QStringLiteral("U+0100")), qPrintable(boxes[0].text));
    QVERIFY(boxes[0].text.contains(QStringLiteral("U+1F600")));
    QVERIFY(!boxes[0].text.contains(QStringLiteral("U+20AC")));
    QCOMPARE(Contents(Path("u.qz")), QByteArray("TextOut(?\x80?);\r\n"));
}

void tst_projectcommands::unstorableCharactersNoSavesNothing()
{
    Put(Path("u.qz"), QByteArray("old"));
    // Answers are used in the order queued, so this fixes the order of the questions too:
    // replacing first, then the characters. A Yes to the first must not touch the old file while
    // the second can still be refused.
    host.QueueAnswer(6);    // replace it
    host.QueueAnswer(7);    // but not with question marks
    dialogs.Choose(Path("u.qz"));
    SaveProject(QString::fromUtf16(u"\u0100"), dialogs, host);
    QCOMPARE(host.Messages().size(), 2);
    QCOMPARE(Contents(Path("u.qz")), QByteArray("old"));
    QCOMPARE(Entries(), QStringList{"u.qz"});
}

// As in saving, the last two letters decide in any case: "data.xqz" is accepted although "qz" does
// not follow the dot.
void tst_projectcommands::openLoadsProjectNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("NOTES.QZ") << "NOTES.QZ";
    QTest::newRow("a.Qz") << "a.Qz";
    QTest::newRow("data.xqz") << "data.xqz";
    QTest::newRow("hidden") << ".h.qz";
}

void tst_projectcommands::openLoadsProjectNames()
{
    QFETCH(QString, name);
    // The text does not start with #BEGIN, yet it must load unchanged and without a box: opening
    // judges the name, not the content.
    Put(Path(name), QByteArray("Beep;\r\nno #BEGIN here"));
    dialogs.Choose(Path(name));
    const auto text = OpenProject(dialogs, host);
    QCOMPARE(text, std::optional<QString>(QStringLiteral("Beep;\r\nno #BEGIN here")));
    QVERIFY(host.Messages().isEmpty());
}

// The content would do as a project; the name alone gets it refused. Title, text and style are
// compared exactly, so a change to the wording must be made here as well.
void tst_projectcommands::openRefusesOtherNames()
{
    Put(Path("notes.txt"), QByteArray("Beep;\r\n"));
    dialogs.Choose(Path("notes.txt"));
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("This is not a viald QZ++ project."));
    QCOMPARE(boxes[0].title, QStringLiteral("Error...."));
    QCOMPARE(boxes[0].style, 16);
}

void tst_projectcommands::cancelInOpenDialogKeepsTheEditor()
{
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    QCOMPARE(dialogs.opens, 1);
    QVERIFY(host.Events().isEmpty());
    QVERIFY(Entries().isEmpty());
}

void tst_projectcommands::openLoadsEveryByteAndSavesItBack()
{
    Put(Path("all.qz"), EveryByte());
    dialogs.Choose(Path("all.qz"));
    const auto text = OpenProject(dialogs, host);
    QVERIFY(text);
    // One character for each byte also shows that opening leaves line breaks alone. Byte 0x0A and
    // byte 0x0D each stand alone in this file, so turning them into CR LF would give 258.
    QCOMPARE(text->size(), 256);
    // Windows-1252 assigns no character to 0x81. It has to come through as U+0081 rather than a
    // replacement character, or saving could not give the byte back.
    QCOMPARE(text->at(0x81), QChar(0x0081));
    QCOMPARE(text->at(0x80), QChar(0x20AC));
    host.QueueAnswer(6);
    dialogs.Choose(Path("all.qz"));
    SaveProject(*text, dialogs, host);
    QCOMPARE(Contents(Path("all.qz")), EveryByte());
    QCOMPARE(host.Messages().size(), 1);    // the replace prompt alone
}

void tst_projectcommands::openOfZeroLengthFileEmptiesTheEditor()
{
    Put(Path("empty.qz"), QByteArray());
    dialogs.Choose(Path("empty.qz"));
    const auto text = OpenProject(dialogs, host);
    // An empty text and no text mean different things to the caller: an optional holding an empty
    // string empties the editor, while std::nullopt leaves it as it was.
    QVERIFY(text);
    QVERIFY(text->isEmpty());
}

// Choosing a name that does not exist is not a failure: opening makes a file of zero length and
// returns an empty text, with no box.
void tst_projectcommands::openOfANewNameCreatesItEmpty()
{
    dialogs.Choose(Path("new.qz"));
    const auto text = OpenProject(dialogs, host);
    QVERIFY(text);
    QVERIFY(text->isEmpty());
    QVERIFY(QFileInfo(Path("new.qz")).isFile());
    QCOMPARE(QFileInfo(Path("new.qz")).size(), 0);
    QVERIFY(host.Messages().isEmpty());
}

void tst_projectcommands::openFailuresKeepTheEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("a folder") << "folder.qz";
    QTest::newRow("a missing folder") << "nowhere/p.qz";
    QTest::newRow("under a plain file") << "plain.txt/p.qz";
    QTest::newRow("a dangling link") << "dangling.qz";
}

void tst_projectcommands::openFailuresKeepTheEditor()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir.path()).mkdir("folder.qz"));
    Put(Path("plain.txt"), QByteArray("a file"));
    // The link points at gone.qz, which is never made. Opening a new name creates it, so an open
    // that followed the link would create gone.qz; that name would then show up in Entries() and
    // fail the comparison with before.
    QVERIFY(QFile::link(Path("gone.qz"), Path("dangling.qz")));
    const QStringList before = Entries();
    dialogs.Choose(Path(name));
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    CheckOneFailureBox(Path(name));
    QCOMPARE(Entries(), before);
}

// Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
// here. Code that opened it in the ordinary way would hang the test instead of failing it.
void tst_projectcommands::openOfAPipeDoesNotWait()
{
    QVERIFY(::mkfifo(QFile::encodeName(Path("pipe.qz")).constData(), 0600) == 0);
    dialogs.Choose(Path("pipe.qz"));
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    CheckOneFailureBox(Path("pipe.qz"));
}

void tst_projectcommands::openOfUnreadableFileKeepsTheEditor()
{
    const PermissionsHeld held;
    QVERIFY(held.Hold());
    Put(Path("secret.qz"), QByteArray("Beep;\r\n"));
    // The owner may write but not read, so the file exists under a valid name and only the reading
    // fails.
    QVERIFY(QFile::setPermissions(Path("secret.qz"), QFile::WriteOwner));
    dialogs.Choose(Path("secret.qz"));
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    CheckOneFailureBox(Path("secret.qz"));
}

void tst_projectcommands::tooLargeFileIsRefused()
{
    QFile big(Path("big.qz"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(ProjectFile::MaxBytes + 1));     // sparse: nothing is written
    big.close();
    dialogs.Choose(Path("big.qz"));
    QCOMPARE(OpenProject(dialogs, host), std::nullopt);
    CheckOneFailureBox(Path("big.qz"));
    // The box must state the limit in digits, not just say that the file is too large.
    QVERIFY(host.Messages()[0].text.contains(QString::number(ProjectFile::MaxBytes)));
}

// The limit is inclusive: exactly MaxBytes loads, and one byte more is refused by the test above.
// The resized file reads as zero bytes, and each becomes one character, so the text has as many
// characters as the file has bytes.
void tst_projectcommands::largestFileLoads()
{
    QFile big(Path("big.qz"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(ProjectFile::MaxBytes));
    big.close();
    dialogs.Choose(Path("big.qz"));
    const auto text = OpenProject(dialogs, host);
    QVERIFY(text);
    QCOMPARE(text->size(), ProjectFile::MaxBytes);
    QVERIFY(host.Messages().isEmpty());
}

void tst_projectcommands::faultKeepsTheOldProjectAndSaysWhy_data()
{
    QTest::addColumn<WriteFaults::Kind>("kind");
    QTest::newRow("size limit before the first byte") << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("size limit part way") << WriteFaults::Kind::SizeLimitPartway;
    QTest::newRow("full file system") << WriteFaults::Kind::FullDisk;
}

// Yes to the replace question, then the disk fails: the old project is
// what it was, nothing is left beside it, and a box names file and reason.
void tst_projectcommands::faultKeepsTheOldProjectAndSaysWhy()
{
    QFETCH(WriteFaults::Kind, kind);
    const QByteArray old("#BEGIN\r\nShowMessage(old);\r\n");
    // The fault is given a subfolder of its own, and p.qz with its old bytes is handed to the
    // Fault object instead of being written with Put().
    QVERIFY(QDir(dir.path()).mkdir("faulty"));
    const QString target = Path("faulty/p.qz");
    QStringList before;
    // The block bounds the life of the fault. The listing and the old project's bytes are read
    // inside it, before the Fault object is destroyed; the lists are declared outside so that they
    // can be compared afterwards.
    QStringList after;
    {
        WriteFaults::Fault fault(kind, Path("faulty"), "p.qz", old);
        // Not every machine can produce each kind of fault. Such a row is skipped with the reason,
        // so it does not count as passed.
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        before = fault.Before();
        host.QueueAnswer(MsgAnswer::Yes);
        dialogs.Choose(target);
        SaveProject(QString::fromLatin1(WriteFaults::LongBytes()), dialogs, host);
        after = WriteFaults::Entries(Path("faulty"));
        QCOMPARE(Contents(target), old);
    }
    QCOMPARE(after, before);
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 2);    // the replace question, then the failure
    QCOMPARE(boxes[1].style, MsgStyle::Critical);
    QVERIFY2(boxes[1].text.contains(target), qPrintable(boxes[1].text));
    QVERIFY2(boxes[1].text.contains(WriteFaults::Fault::Reason(kind)), qPrintable(boxes[1].text));
}

// The window counts the editor's text as saved (its recovery copy goes)
// only when the file was written.
void tst_projectcommands::saveSaysWhetherItWrote_data()
{
    QTest::addColumn<QString>("chosen");  // empty: Cancel
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("wrote");
    const QString unstorable = QString::fromUtf16(u"TextOut(\u0100);");
    QTest::newRow("written") << "new.qz" << "Beep;" << QList<int>{} << true;
    QTest::newRow("cancelled") << QString() << "Beep;" << QList<int>{} << false;
    QTest::newRow("replace: Yes") << "old.qz" << "Beep;" << QList<int>{MsgAnswer::Yes} << true;
    QTest::newRow("replace: No") << "old.qz" << "Beep;" << QList<int>{MsgAnswer::No} << false;
    QTest::newRow("unstorable: Yes") << "new.qz" << unstorable << QList<int>{MsgAnswer::Yes} << true;
    QTest::newRow("unstorable: No") << "new.qz" << unstorable << QList<int>{MsgAnswer::No} << false;
    QTest::newRow("a missing folder") << "missing/new.qz" << "Beep;" << QList<int>{} << false;
    QTest::newRow("over a folder") << "folder.qz" << "Beep;" << QList<int>{} << false;
}

void tst_projectcommands::saveSaysWhetherItWrote()
{
    QFETCH(QString, chosen);
    QFETCH(QString, text);
    QFETCH(QList<int>, answers);
    QFETCH(bool, wrote);
    Put(Path("old.qz"), QByteArray("old"));
    QVERIFY(QDir().mkpath(Path("folder.qz")));
    for (const int answer : answers)
        host.QueueAnswer(answer);
    // Cancel means queueing no path at all. Path() of an empty name would still give the folder's
    // own path, which the dialog would return as a choice.
    if (!chosen.isEmpty())
        dialogs.Choose(Path(chosen));
    QCOMPARE(SaveProject(text, dialogs, host), wrote);
    // A true result is backed by a look at the disk. For old.qz this proves little, as the file
    // was there before; the replace tests above check its contents.
    if (wrote)
        QVERIFY(QFile::exists(Path(chosen)));
}

// The write is the work the host awaits, not done before or after it.
void tst_projectcommands::saveWritesWhileTheHostAwaits()
{
    const QString target = Path("w.qz");
    // The lambda holds its own copy of the path and asks whether the file exists. The host records
    // the reply on either side of the awaited work, so one false before and one true after mean
    // that the file appeared during a single awaited step.
    WatchingHost<bool> watching([target] { return QFile::exists(target); });
    dialogs.Choose(target);
    QVERIFY(SaveProject(QStringLiteral("Beep;\r\n"), dialogs, watching));
    QCOMPARE(watching.before, QList<bool>{false});
    QCOMPARE(watching.after, QList<bool>{true});
    QCOMPARE(Contents(target), QByteArray("Beep;\r\n"));
}

QTEST_GUILESS_MAIN(tst_projectcommands)
#include "tst_projectcommands.moc"
