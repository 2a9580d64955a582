// Recovery copies in their folder: each workbench writes its own, whole and
// in UTF-8; a copy whose workbench still runs is never offered, one whose
// workbench ended or was killed is, newest first, to one start at a time.

#include "WriteFaults.h"
#include "files/RecoveryCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}

class tst_RecoveryCopy : public QObject {
    Q_OBJECT

private slots:
    void init() { dir = std::make_unique<QTemporaryDir>(); }
    void cleanup() { dir.reset(); }

    void copyIsWrittenWholeInUtf8();
    void copyIsNamedWithTheProcess();
    void writeReplacesTheCopy();
    void liveCopyIsNotOffered();
    void endedCopyIsOffered();
    void killedProcessCopyIsOffered();
    void offeredCopyIsHeldFromOtherStarts();
    void newestIsOfferedFirst();
    void twoCopiesOfOneProcessStayApart();
    void otherFilesAreNeverOffered();
    void unwritableFolderWritesNothing();
    void faultKeepsTheCopyBefore_data();
    void faultKeepsTheCopyBefore();
    void removeTakesTheCopyAway();
    void projectIsKeptBesideTheCopy();
    void faultInTheProjectsNameKeepsTheCopy();
    void startThatNeverWritesLeavesNothing();

private:
    QString Folder() const { return dir->filePath(QStringLiteral("data")); }
    QStringList Copies() const
    {
        return QDir(Folder()).entryList({QStringLiteral("*.qz")}, QDir::Files | QDir::Hidden);
    }
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_RecoveryCopy::copyIsWrittenWholeInUtf8()
{
    const QString text = QString::fromUtf16(u"#BEGIN\r\nTextOut(\u0100\u20AC\U0001F600);\r\n");
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(text));
    QCOMPARE(Bytes(own.Path()), text.toUtf8());
}

void tst_RecoveryCopy::copyIsNamedWithTheProcess()
{
    RecoveryCopy::Own own(Folder());
    const QString name = QFileInfo(own.Path()).fileName();
    QVERIFY2(name.startsWith(QStringLiteral("recovery-%1-").arg(QCoreApplication::applicationPid())),
             qPrintable(name));
    QCOMPARE(QFileInfo(own.Path()).absolutePath(), QFileInfo(Folder()).absoluteFilePath());
}

void tst_RecoveryCopy::writeReplacesTheCopy()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("a much longer first program text")));
    QVERIFY(own.Write(QStringLiteral("short")));
    QCOMPARE(Bytes(own.Path()), QByteArray("short"));
    QCOMPARE(Copies().size(), 1);
}

void tst_RecoveryCopy::liveCopyIsNotOffered()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("live")));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    QCOMPARE(Bytes(own.Path()), QByteArray("live"));
}

void tst_RecoveryCopy::endedCopyIsOffered()
{
    QString path;
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("ended\r\n")));
        path = own.Path();
    }
    QVERIFY(QFile::exists(path));
    const auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Path(), path);
    QCOMPARE(left->Text(), QStringLiteral("ended\r\n"));
    QCOMPARE(left->Written(), QFileInfo(path).lastModified());
}

// A child process writes its copy and dies without a word, as a killed
// workbench does: its lock stays behind, naming a process that is gone.
void tst_RecoveryCopy::killedProcessCopyIsOffered()
{
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        RecoveryCopy::Own own(Folder());
        _exit(own.Write(QStringLiteral("killed")) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QCOMPARE(QDir(Folder()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1);
    auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Text(), QStringLiteral("killed"));
    QVERIFY(QFileInfo(left->Path()).fileName().startsWith(QStringLiteral("recovery-%1-").arg(child)));
    left->Remove();
    left.reset();
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void tst_RecoveryCopy::offeredCopyIsHeldFromOtherStarts()
{
    { RecoveryCopy::Own(Folder()).Write(QStringLiteral("once")); }
    auto first = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(first);
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    first.reset();
    QVERIFY(RecoveryCopy::Left::FindNewest(Folder()));
}

void tst_RecoveryCopy::newestIsOfferedFirst()
{
    QString older;
    QString newer;
    {
        RecoveryCopy::Own a(Folder());
        RecoveryCopy::Own b(Folder());
        QVERIFY(a.Write(QStringLiteral("older")));
        QVERIFY(b.Write(QStringLiteral("newer")));
        older = a.Path();
        newer = b.Path();
    }
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    const auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Text(), QStringLiteral("newer"));
    left->Remove();
    const auto next = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(next);
    QCOMPARE(next->Text(), QStringLiteral("older"));
}

void tst_RecoveryCopy::twoCopiesOfOneProcessStayApart()
{
    RecoveryCopy::Own a(Folder());
    RecoveryCopy::Own b(Folder());
    QVERIFY(a.Path() != b.Path());
    QVERIFY(a.Write(QStringLiteral("first window")));
    QVERIFY(b.Write(QStringLiteral("second window")));
    QCOMPARE(Bytes(a.Path()), QByteArray("first window"));
    QCOMPARE(Bytes(b.Path()), QByteArray("second window"));
}

void tst_RecoveryCopy::otherFilesAreNeverOffered()
{
    QVERIFY(QDir().mkpath(Folder()));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("notes.qz")), "notes"));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("recovery-12-ab.qz.Xy12Zq")), "half"));
    QVERIFY(WriteFile(QDir(Folder()).filePath(QStringLiteral("recovery-x.qz")), "odd"));
    QVERIFY(!RecoveryCopy::Left::FindNewest(Folder()));
    QCOMPARE(QDir(Folder()).entryList(QDir::Files).size(), 3);
}

// A file where the folder should be: no folder can be made there, whoever
// the tests run as.
void tst_RecoveryCopy::unwritableFolderWritesNothing()
{
    const QString blocker = dir->filePath(QStringLiteral("blocker"));
    QVERIFY(WriteFile(blocker, "a file"));
    const QString folder = blocker + QStringLiteral("/data");
    RecoveryCopy::Own own(folder);
    QVERIFY(!own.Write(QStringLiteral("lost?")));
    own.Remove();
    QVERIFY(!RecoveryCopy::Left::FindNewest(folder));
    QCOMPARE(Bytes(blocker), QByteArray("a file"));
}

void tst_RecoveryCopy::faultKeepsTheCopyBefore_data()
{
    QTest::addColumn<WriteFaults::Kind>("kind");
    QTest::newRow("size limit before the first byte") << WriteFaults::Kind::SizeLimitAtOnce;
    QTest::newRow("size limit part way") << WriteFaults::Kind::SizeLimitPartway;
}

// A later copy that cannot be written leaves the one before it whole, with
// nothing beside it: the unsaved program is still there to be offered.
void tst_RecoveryCopy::faultKeepsTheCopyBefore()
{
    QFETCH(WriteFaults::Kind, kind);
    RecoveryCopy::Own own(Folder());
    const QString before = QStringLiteral("#BEGIN\r\nTextOut(kept);\r\n");
    QVERIFY(own.Write(before));
    QStringList entriesBefore;
    QStringList entriesAfter;
    bool written = true;
    QByteArray kept;
    {
        WriteFaults::Fault fault(kind, Folder(), QStringLiteral("marker"), "");
        QVERIFY(fault.Ready());
        entriesBefore = fault.Before();
        written = own.Write(QString::fromLatin1(WriteFaults::LongBytes()));
        entriesAfter = WriteFaults::Entries(Folder());
        kept = Bytes(own.Path());
    }
    QVERIFY(!written);
    QCOMPARE(kept, before.toUtf8());
    QCOMPARE(entriesAfter, entriesBefore);
}

// The project's name is kept beside the copy and read with it, and goes
// with it.
void tst_RecoveryCopy::projectIsKeptBesideTheCopy()
{
    const QString project = QStringLiteral("/somewhere/notes.qz");
    {
        RecoveryCopy::Own own(Folder());
        QVERIFY(own.Write(QStringLiteral("#BEGIN\r\n"), project));
    }
    auto left = RecoveryCopy::Left::FindNewest(Folder());
    QVERIFY(left);
    QCOMPARE(left->Project(), project);
    left->Remove();
    left.reset();
    QCOMPARE(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// A project's name that cannot be written leaves the copy whole and no
// name beside it, not even the one written before.
void tst_RecoveryCopy::faultInTheProjectsNameKeepsTheCopy()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("first"), QStringLiteral("/old/project.qz")));
    const QString program = QStringLiteral("#BEGIN\r\nBeep;\r\n");
    bool written = false;
    QStringList entries;
    {
        WriteFaults::Fault fault(WriteFaults::Kind::SizeLimitPartway, Folder(), QStringLiteral("marker"), "");
        QVERIFY(fault.Ready());
        written = own.Write(program, QString::fromLatin1(WriteFaults::LongBytes()));
        entries = WriteFaults::Entries(Folder());
    }
    QVERIFY(written);
    QCOMPARE(Bytes(own.Path()), program.toUtf8());
    for (const QString& entry : entries)
        QVERIFY2(!entry.endsWith(QStringLiteral(".project")), qPrintable(entries.join(u' ')));
}

void tst_RecoveryCopy::removeTakesTheCopyAway()
{
    RecoveryCopy::Own own(Folder());
    QVERIFY(own.Write(QStringLiteral("soon gone")));
    own.Remove();
    QVERIFY(Copies().isEmpty());
    QVERIFY(own.Write(QStringLiteral("back")));
    QCOMPARE(Copies().size(), 1);
}

void tst_RecoveryCopy::startThatNeverWritesLeavesNothing()
{
    { RecoveryCopy::Own own(Folder()); }
    QVERIFY(!QFileInfo::exists(Folder()));
}

QTEST_GUILESS_MAIN(tst_RecoveryCopy)
#include "tst_recoverycopy.moc"
