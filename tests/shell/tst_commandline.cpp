// The workbench's command line, and a FILE given on it opened at start as
// Open Project opens a chosen name: its name rule, its boxes, its size
// bound and its encoding question.

#include "ShellFixture.h"

#include "files/ProjectFile.h"
#include "files/ProjectTexts.h"
#include "host/HostConstants.h"
#include "shell/editor/EditorText.h"
#include "shell/common/ShellTexts.h"
#include "shell/window/WorkbenchCommandLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The names in folder as bytes: Qt's listings leave out one not in UTF-8.
QList<QByteArray> RawEntries(const QString& folder)
{
    QList<QByteArray> names;
    // A folder that cannot be opened gives an empty list, just as an empty folder does, so a
    // caller should compare with the names it expects.
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                names.append(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// A file of exactly these name bytes, gone with this object.
struct RawFile {
    RawFile(const QString& folder, const QByteArray& name, const QByteArray& bytes)
        : path(QFile::encodeName(folder) + '/' + name)
    {
        // O_EXCL makes the call fail when the name is already taken, so made is true only for a
        // file this object created itself.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        // A short write counts as a failure just as -1 does: the count must equal the whole size.
        made = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
        if (fd >= 0)
            ::close(fd);
    }
    ~RawFile() { ::unlink(path.constData()); }
    QByteArray path;
    // The constructor returns nothing, so a test has to check this before it relies on the file.
    bool made = false;
};

// A failed check in here marks the test as failed but returns only from Put, and the calling test
// runs on. The QFile closes as Put returns, so the bytes are in the file before the form opens it.
void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}
}

class tst_commandline : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so recorded messages, queued
    // answers and editor text do not pass from one to the next.
    void init() { fixture = std::make_unique<ShellFixture>(); }
    void cleanup() { fixture.reset(); }

    void commandLineIsRead_data();
    void commandLineIsRead();
    void usageNamesTheOptionsAndFile();
    void fileOpensAtStart();
    void fileOfAnotherNameIsRefused();
    void newNameIsCreatedEmptyAsOpenDoes();
    void unreadableFileSaysWhyAndKeepsTheSample_data();
    void unreadableFileSaysWhyAndKeepsTheSample();
    void utf8QuestionYesReadsUtf8();
    void utf8QuestionNoReadsWindows1252();
    void windows1252FileIsNotAskedAbout();
    void nameNotUtf8IsRefusedByNameAndMakesNoFile();

private:
    Form1& form() { return *fixture->form; }
    // The function has the same name as the scope it calls into. That works because C++ ignores
    // functions when it looks up a name before a double colon.
    QString EditorText() { return EditorText::WholeText(*form().Text1()); }
    std::unique_ptr<ShellFixture> fixture;
    // One folder serves all the tests and lasts as long as the test object, so files of earlier
    // tests are still in it. A test that needs a missing file must use a name no other test
    // writes, as new.qz is.
    QTemporaryDir dir;
};

void tst_commandline::commandLineIsRead_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("startWindow");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // the start of standard output
    QTest::addColumn<QString>("err");  // the start of standard error
    const QString usage = QStringLiteral("Usage: qzpp [options] [FILE]");
    QTest::newRow("nothing") << QStringList{} << true << QString() << 0 << QString() << QString();
    QTest::newRow("file") << QStringList{"house.qz"} << true << "house.qz" << 0 << QString() << QString();
    // After "--" a leading dash no longer marks an option, so -odd.qz is taken as the FILE.
    QTest::newRow("file after --") << QStringList{"--", "-odd.qz"} << true << "-odd.qz" << 0 << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << false << QString() << 0 << usage << QString();
    QTest::newRow("-h") << QStringList{"-h"} << false << QString() << 0 << usage << QString();
    QTest::newRow("--version") << QStringList{"--version"} << false << QString() << 0 << "qzpp 0.1\n" << QString();
    QTest::newRow("-v") << QStringList{"-v"} << false << QString() << 0 << "qzpp 0.1\n" << QString();
    QTest::newRow("unknown long option") << QStringList{"--bogus"} << false << QString() << 2 << QString()
                                         << "qzpp: Unknown option 'bogus'.\n" + usage;
    // A FILE beside a bad option is dropped: the result holds an empty name, exit code 2 and no
    // window.
    QTest::newRow("unknown short option") << QStringList{"-x", "a.qz"} << false << QString() << 2 << QString()
                                          << "qzpp: Unknown option 'x'.\n" + usage;
    QTest::newRow("two files") << QStringList{"a.qz", "b.qz"} << false << QString() << 2 << QString()
                               << "qzpp: one FILE at most, not 2\n" + usage;
    // Qt's own options are the application object's to take.
    QTest::newRow("Qt's options") << QStringList{"-platform", "xcb", "--style=Fusion", "-reverse", "a.qz"} << true
                                  << "a.qz" << 0 << QString() << QString();
}

void tst_commandline::commandLineIsRead()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, startWindow);
    QFETCH(QString, file);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The program's name goes first, as in argv, so the row "nothing" still passes a list of one.
    const WorkbenchCommandLine line = ReadWorkbenchCommandLine(QStringList{QStringLiteral("qzpp")} + arguments);
    QCOMPARE(line.startWindow, startWindow);
    QCOMPARE(line.file, file);
    QCOMPARE(line.exitCode, exitCode);
    // Every string starts with the empty string, so startsWith alone would let unexpected output
    // through in rows that expect none. Comparing the two isEmpty results closes that gap.
    QVERIFY2(line.standardOutput.startsWith(out) && line.standardOutput.isEmpty() == out.isEmpty(),
             qPrintable(line.standardOutput));
    QVERIFY2(line.standardError.startsWith(err) && line.standardError.isEmpty() == err.isEmpty(),
             qPrintable(line.standardError));
}

void tst_commandline::usageNamesTheOptionsAndFile()
{
    const QString usage = ReadWorkbenchCommandLine({QStringLiteral("qzpp"), QStringLiteral("--help")}).standardOutput;
    for (const char* part : {"--help", "--version", "FILE"})
        QVERIFY2(usage.contains(QLatin1String(part)), part);
    QVERIFY(usage.endsWith(u'\n'));
}

void tst_commandline::fileOpensAtStart()
{
    // The upper-case ending checks that the name rule takes .QZ as well as .qz.
    const QString path = dir.filePath(QStringLiteral("house.QZ"));
    Put(path, "#BEGIN\r\nBeep;\r\nEND.");
    form().OpenFile(path);
    // The text must come through unchanged: CR LF pairs are kept, and no line end is added after
    // the last line.
    QCOMPARE(EditorText(), QStringLiteral("#BEGIN\r\nBeep;\r\nEND."));
    QVERIFY(fixture->host.Messages().isEmpty());
    QCOMPARE(fixture->dialogs.openCalls, 0);
}

void tst_commandline::fileOfAnotherNameIsRefused()
{
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    Put(path, "#BEGIN\r\n");
    form().OpenFile(path);
    // A refused file leaves the editor as a fresh form shows it, with the sample program.
    QCOMPARE(EditorText(), ShellTexts::SampleProgram);
    QCOMPARE(fixture->host.Messages().size(), 1);
    QCOMPARE(fixture->host.Messages().value(0).text, ProjectTexts::NotAProject);
}

void tst_commandline::newNameIsCreatedEmptyAsOpenDoes()
{
    const QString path = dir.filePath(QStringLiteral("new.qz"));
    form().OpenFile(path);
    QVERIFY(QFile::exists(path));
    QCOMPARE(EditorText(), QString());
    QVERIFY(fixture->host.Messages().isEmpty());
}

void tst_commandline::unreadableFileSaysWhyAndKeepsTheSample_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");  // -1: a folder
    // One byte over the bound is the smallest size that must be refused. QtTest checks the type of
    // each value against its column at run time, so both sizes have to be qint64.
    QTest::newRow("over the size bound") << "big.qz" << ProjectFile::MaxBytes + 1;
    QTest::newRow("a folder") << "folder.qz" << qint64(-1);
}

void tst_commandline::unreadableFileSaysWhyAndKeepsTheSample()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    const QString path = dir.filePath(name);
    if (size < 0) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Only the length matters here, and resize sets it without the test having to build that
        // many bytes.
        QVERIFY(file.resize(size));
    }
    form().OpenFile(path);
    QCOMPARE(EditorText(), ShellTexts::SampleProgram);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, ProjectTexts::ErrorTitle);
    QVERIFY2(boxes[0].text.contains(path), qPrintable(boxes[0].text));
}

void tst_commandline::utf8QuestionYesReadsUtf8()
{
    const QString path = dir.filePath(QStringLiteral("accents.qz"));
    Put(path, "#BEGIN\r\nMsg \"caf\xC3\xA9 \xE2\x82\xAC\";\r\n");
    // The answer is queued first because the question comes up while OpenFile runs.
    fixture->host.QueueAnswer(MsgAnswer::Yes);
    form().OpenFile(path);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, ProjectTexts::Utf8Question);
    QCOMPARE(boxes[0].style, MsgStyle::YesNo + MsgStyle::Question);
    // C3 A9 is one character in UTF-8, U+00E9, and E2 82 AC is one as well, U+20AC.
    QCOMPARE(EditorText(), QStringLiteral("#BEGIN\r\nMsg \"caf\u00E9 \u20AC\";\r\n"));
}

void tst_commandline::utf8QuestionNoReadsWindows1252()
{
    const QString path = dir.filePath(QStringLiteral("accents.qz"));
    Put(path, "caf\xC3\xA9");
    fixture->host.QueueAnswer(MsgAnswer::No);
    form().OpenFile(path);
    QCOMPARE(fixture->host.Messages().size(), 1);
    // Read as Windows-1252, each byte is a character of its own: C3 gives U+00C3 and A9 gives
    // U+00A9, so five bytes become five characters.
    QCOMPARE(EditorText(), QStringLiteral("caf\u00C3\u00A9"));
}

void tst_commandline::windows1252FileIsNotAskedAbout()
{
    const QString path = dir.filePath(QStringLiteral("cafe.qz"));
    // In UTF-8 the byte E9 opens a sequence of three bytes, and nothing follows it here. The file
    // cannot be UTF-8, so there is nothing to ask.
    Put(path, "caf\xE9");
    form().OpenFile(path);
    QVERIFY(fixture->host.Messages().isEmpty());
    QCOMPARE(EditorText(), QStringLiteral("caf\u00E9"));
}

// As the workbench gets it: the name's own bytes, not UTF-8. The box names
// them; the file is not opened, and no file of other bytes is made.
void tst_commandline::nameNotUtf8IsRefusedByNameAndMakesNoFile()
{
    const QTemporaryDir folder;
    // The bytes FF and FE occur nowhere in UTF-8. Being declared after folder, the file is
    // unlinked before the folder is removed.
    const RawFile file(folder.path(), "\xff\xfe.qz", "#BEGIN\r\nBeep;\r\n");
    QVERIFY(file.made);
    const QByteArray program = "qzpp";
    const char* argv[] = {program.constData(), file.path.constData()};
    // This overload gets the raw bytes of argv. The name is accepted at this stage, and the
    // refusal comes from OpenFile.
    const WorkbenchCommandLine line = ReadWorkbenchCommandLine(2, argv);
    QVERIFY(line.startWindow);
    QCOMPARE(line.exitCode, 0);
    form().OpenFile(line.file);
    QCOMPARE(EditorText(), ShellTexts::SampleProgram);
    const QList<HostEvent> boxes = fixture->host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, ProjectTexts::ErrorTitle);
    QCOMPARE(boxes[0].style, MsgStyle::Critical);
    // The box spells each such byte as a backslash, an x and two hex digits, hence the doubled
    // backslashes.
    QCOMPARE(boxes[0].text, ProjectTexts::OpenNameNotUtf8(folder.path() + QStringLiteral("/\\xff\\xfe.qz")));
    // Opening a missing name creates it, so a name altered in conversion would show up here as a
    // second file.
    QCOMPARE(RawEntries(folder.path()), QList<QByteArray>{"\xff\xfe.qz"});
    QCOMPARE(fixture->dialogs.openCalls, 0);
}

QTEST_MAIN(tst_commandline)
#include "tst_commandline.moc"
