/*
 * Checks how the help document is found and opened, and that Help.txt quotes the program's message
 * boxes letter for letter. The file tests work in one temporary folder, with a recording launcher
 * and a recording host in place of the desktop, so a test can read back which path was to be
 * opened and which boxes were shown. Folder, launcher and host are members shared by the tests,
 * and init resets them before each run. The tests of the guide's text read Help.txt from the
 * source tree instead.
 */
#include "engine/Diagnostics.h"
#include "files/FileDialogs.h"
#include "files/HelpGuide.h"
#include "files/ProjectCommands.h"
#include "host/RecordingHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Notes each path and reports success, so these tests do not reach the case of a launch that
// fails.
class RecordingLauncher : public DocumentLauncher {
public:
    bool Launch(const QString& path) override { launched.append(path); return true; }
    QStringList launched;
};

// A failing QVERIFY here returns from Put alone: the failure is recorded, but the calling test
// runs on.
void Put(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("guide");
}

QString ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class tst_helpguide : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fileExists_data();
    void fileExists();
    void helpPathHasOneSeparator_data();
    void helpPathHasOneSeparator();
    void presentGuideIsLaunched();
    void missingGuideIsReported_data();
    void missingGuideIsReported();
    void hiddenDocumentIsReported();
    void guideIsCopiedBesideThePrograms();
    void guideQuotesEveryErrorMessage();
    void guideQuotesTheBoxesOfTheCommands_data();
    void guideQuotesTheBoxesOfTheCommands();

private:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    RecordingHost host;
    RecordingLauncher launcher;
};

// Qt Test calls this before each test function and again before each data row.
void tst_helpguide::init()
{
    QVERIFY(dir.isValid());
    // The folder is removed and made again under the same path. Without this the second row of
    // fileExists could not make its links, since QFile::link does not replace an existing file.
    QDir(dir.path()).removeRecursively();
    QVERIFY(QDir().mkpath(dir.path()));
    host = RecordingHost();
    launcher = RecordingLauncher();
}

void tst_helpguide::fileExists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("a file") << "Help.txt" << true;
    QTest::newRow("a folder") << "folder" << false;
    // A leading dot in the file's own name hides it. The row with .config below shows that a
    // hidden folder on the way does not matter.
    QTest::newRow("a hidden file") << ".Help.txt" << false;
    QTest::newRow("missing") << "none.txt" << false;
    QTest::newRow("in a hidden folder") << ".config/Help.txt" << true;
    QTest::newRow("link to a file") << "link.txt" << true;
    // A link counts by what it leads to, so one whose target is gone is no file.
    QTest::newRow("dangling link") << "dangling.txt" << false;
    // The question is whether the file is there, not whether it can be read.
    QTest::newRow("unreadable file") << "locked.txt" << true;
}

void tst_helpguide::fileExists()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    Put(Path("Help.txt"));
    Put(Path(".Help.txt"));
    QVERIFY(QDir(dir.path()).mkpath("folder"));
    QVERIFY(QDir(dir.path()).mkpath(".config"));
    Put(Path(".config/Help.txt"));
    QVERIFY(QFile::link(Path("Help.txt"), Path("link.txt")));
    // gone.txt is never written, which leaves this link dangling.
    QVERIFY(QFile::link(Path("gone.txt"), Path("dangling.txt")));
    Put(Path("locked.txt"));
    // The empty set of flags takes away each permission, for the owner too.
    QVERIFY(QFile::setPermissions(Path("locked.txt"), QFileDevice::Permissions()));
    QCOMPARE(FileExists(Path(name)), exists);
}

void tst_helpguide::helpPathHasOneSeparator_data()
{
    QTest::addColumn<QString>("applicationDir");
    QTest::addColumn<QString>("path");
    QTest::newRow("a folder") << "/opt/qzpp" << "/opt/qzpp/Help.txt";
    QTest::newRow("ends in a separator") << "/opt/qzpp/" << "/opt/qzpp/Help.txt";
    // The root is itself a separator, so adding one more would give //Help.txt.
    QTest::newRow("the root") << "/" << "/Help.txt";
}

void tst_helpguide::helpPathHasOneSeparator()
{
    QFETCH(QString, applicationDir);
    QFETCH(QString, path);
    QCOMPARE(HelpGuidePath(applicationDir), path);
}

void tst_helpguide::presentGuideIsLaunched()
{
    Put(Path("Help.txt"));
    ShowHelpGuide(dir.path(), launcher, host);
    QCOMPARE(launcher.launched, QStringList{Path("Help.txt")});
    QVERIFY(host.Events().isEmpty());
}

void tst_helpguide::missingGuideIsReported_data()
{
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("missing") << false;
    QTest::newRow("a folder of that name") << true;
}

void tst_helpguide::missingGuideIsReported()
{
    QFETCH(bool, asFolder);
    // A folder named Help.txt must be reported just like a missing file.
    if (asFolder)
        QVERIFY(QDir(dir.path()).mkdir("Help.txt"));
    // The separator at the end is deliberate: the box must still name the path with a single one.
    ShowHelpGuide(dir.path() + u'/', launcher, host);
    QVERIFY(launcher.launched.isEmpty());
    const QList<HostEvent> boxes = host.Messages();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("Can't find file ") + Path("Help.txt"));
    QCOMPARE(boxes[0].style, 64);
    QCOMPARE(boxes[0].title, QStringLiteral("QZ++"));
}

// The file is there, yet OpenDocument treats a hidden name as not found: nothing is launched and
// one box is shown.
void tst_helpguide::hiddenDocumentIsReported()
{
    Put(Path(".guide.txt"));
    OpenDocument(Path(".guide.txt"), launcher, host);
    QVERIFY(launcher.launched.isEmpty());
    QCOMPARE(host.Messages().size(), 1);
    QCOMPARE(host.Messages()[0].text, QStringLiteral("Can't find file ") + Path(".guide.txt"));
}

void tst_helpguide::guideIsCopiedBesideThePrograms()
{
    const QString source = QStringLiteral(QZ_SOURCE_DIR "/Help.txt");
    const QString copy = QStringLiteral(QZ_BINARY_DIR "/Help.txt");
    // ReadAll gives an empty string for a file it cannot open, so two missing files would compare
    // equal. Both are therefore looked for first.
    QVERIFY(FileExists(source));
    QVERIFY(FileExists(copy));
    QCOMPARE(ReadAll(copy), ReadAll(source));
}

void tst_helpguide::guideQuotesEveryErrorMessage()
{
    const QString guide = ReadAll(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    for (int code = 1; code <= 13; ++code) {
        // The guide quotes codes 1 to 12 with their trailing blank, where
        // the box goes on with the line number.
        const QString text = ErrorText(code, 0);
        const QString quoted = u'"' + (code == 13 ? text : text.chopped(1)) + u'"';
        QVERIFY2(guide.contains(quoted), qPrintable(quoted));
    }
}

// The match is exact, spelling, capitals and blanks included, so a row has to change together with
// the guide. Rows without a closing quote hold only the opening words: "Can't find file " goes on
// with a path.
void tst_helpguide::guideQuotesTheBoxesOfTheCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not a project") << "\"This is not a viald QZ++ project.\"";
    QTest::newRow("replace") << "\"Do you want to replace this file\"";
    QTest::newRow("help missing") << "\"Can't find file ";
    QTest::newRow("exit") << "\"Do you want to exit this program now\"";
    QTest::newRow("mode") << "\" Is Not Sopprted in this verision\"";
    QTest::newRow("colour") << "\" Is not sopported in this verision\"";
    QTest::newRow("find") << "\"Serach text ";
}

void tst_helpguide::guideQuotesTheBoxesOfTheCommands()
{
    QFETCH(QString, text);
    const QString guide = ReadAll(QStringLiteral(QZ_SOURCE_DIR "/Help.txt"));
    QVERIFY2(guide.contains(text), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_helpguide)
#include "tst_helpguide.moc"
