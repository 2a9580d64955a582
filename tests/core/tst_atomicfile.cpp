// The one writer of files: a write either puts the whole new content in
// place or leaves the old file byte for byte as it was, with nothing
// beside it, and says why.

#include "WriteFaults.h"
#include "files/AtomicFile.h"
#include "support/NoFailure.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using WriteFaults::Kind;

// Every test works in a temporary folder of its own, made anew by init(), so a listing of that
// folder can be compared with an exact list of names. A file the writer leaves beside its target
// shows up as an extra entry, hidden files included.
class tst_AtomicFile : public QObject {
    Q_OBJECT

private slots:
    void init();

    void writeReplacesTheWholeFile_data();
    void writeReplacesTheWholeFile();
    void writeThroughALinkReplacesItsTarget();
    void faultKeepsTheOldFileAndNamesTheReason_data();
    void faultKeepsTheOldFileAndNamesTheReason();
    void faultOnANewNameLeavesNothing();
    void deviceIsWrittenInPlace();
    void fullDeviceIsAFailure();
    void missingFolderIsAFailure();
    void permissionsGivenAreTheNewFilesAlone_data();
    void permissionsGivenAreTheNewFilesAlone();
    void piecesMakeOneFileOnCommit();
    void unfinishedPiecesLeaveTheOldFile_data();
    void unfinishedPiecesLeaveTheOldFile();
    void faultPartWayThroughPiecesKeepsTheOldFile_data();
    void faultPartWayThroughPiecesKeepsTheOldFile();
    void piecesToADeviceAreWrittenInPlace();
    // The form for a file a program names itself: opened once, no link
    // followed, no pipe waited for, inside a folder held open.
    void heldFormRefusesWhatItMustNotWriteThrough_data();
    void heldFormRefusesWhatItMustNotWriteThrough();
    void heldFormWritesAPipeNamedThroughALink();
    void heldFormReplacesInTheFolderHeld();
    void heldFormFaultKeepsTheOldFile_data();
    void heldFormFaultKeepsTheOldFile();

private:
    // Needs the folder that init() has made; dir is null before that.
    QString Path(const QString& name) const { return dir->filePath(name); }
    // Held by pointer so that init() can put a new folder in place of the last one, which deletes
    // the old folder and what is in it.
    std::unique_ptr<QTemporaryDir> dir;
};

// Qt Test calls this before each test function and again before each data row, so no row sees the
// files of another. If the check here fails, the test function is not run.
void tst_AtomicFile::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// The rows cover a file that grows, one that shrinks, one that becomes empty and one that is not
// there yet. An empty "old" means that no file is written beforehand.
void tst_AtomicFile::writeReplacesTheWholeFile_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QByteArray>("fresh");
    QTest::newRow("longer") << QByteArray("old") << WriteFaults::LongBytes();
    // From 3 * 12288 = 36864 bytes down to 3: a writer that wrote over the old bytes without
    // cutting the file would leave a long tail.
    QTest::newRow("shorter") << WriteFaults::LongBytes() << QByteArray("new");
    QTest::newRow("empty") << QByteArray("old") << QByteArray();
    // The length is given because the text has a null byte in it: 3 + 1 + 11 = 15. Without it the
    // array would end at "new".
    QTest::newRow("no file before") << QByteArray() << QByteArray("new\0with a null", 15);
}

void tst_AtomicFile::writeReplacesTheWholeFile()
{
    QFETCH(QByteArray, old);
    QFETCH(QByteArray, fresh);
    const QString path = Path("p.qz");
    if (!old.isEmpty())
        QVERIFY_NO_FAILURE(AtomicFile::Write(path, old));
    QVERIFY_NO_FAILURE(AtomicFile::Write(path, fresh));
    QCOMPARE(Contents(path), fresh);
    // The one name left shows that the helper file a replacing write may use is gone as well.
    QCOMPARE(WriteFaults::Entries(dir->path()), QStringList{"p.qz"});
}

// Replacing a file by renaming over its name would turn the link into a plain file. The link has
// to stay a link, and the new bytes have to reach the file it points to.
void tst_AtomicFile::writeThroughALinkReplacesItsTarget()
{
    QVERIFY_NO_FAILURE(AtomicFile::Write(Path("real.qz"), "old"));
    QVERIFY(QFile::link(Path("real.qz"), Path("link.qz")));
    QVERIFY_NO_FAILURE(AtomicFile::Write(Path("link.qz"), "new"));
    QVERIFY(QFileInfo(Path("link.qz")).isSymLink());
    QCOMPARE(Contents(Path("real.qz")), QByteArray("new"));
}

void tst_AtomicFile::faultKeepsTheOldFileAndNamesTheReason_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("size limit before the first byte") << Kind::SizeLimitAtOnce;
    QTest::newRow("size limit part way") << Kind::SizeLimitPartway;
    QTest::newRow("full file system") << Kind::FullDisk;
}

// What the write left is gathered while the fault holds and compared only after the block. The
// size limit is the whole process's, so a test log written to a file would meet it too, and the
// small file system's content is gone from the folder once it is unmounted.
void tst_AtomicFile::faultKeepsTheOldFileAndNamesTheReason()
{
    QFETCH(Kind, kind);
    const QByteArray old("the old project\r\n");
    QVERIFY(QDir(dir->path()).mkdir("faulty"));
    const QString folder = Path("faulty");
    QString reason;
    QByteArray after;
    QStringList entries;
    QStringList before;
    {
        // The fault writes the old file before it arms itself, so the old bytes are there in full
        // however early later writes fail.
        WriteFaults::Fault fault(kind, folder, "p.qz", old);
        // Mounting a file system needs rights that a test run may not have, so that row is skipped
        // with the fault's own reason.
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        // Taken from the fault and not written out here, since the full file system also holds the
        // filler file that used up its space.
        before = fault.Before();
        // 36864 bytes cross the partway limit of 12288, so that row fails in the middle of the
        // data and not at its start.
        reason = AtomicFile::Write(folder + "/p.qz", WriteFaults::LongBytes()).Reason();
        after = Contents(folder + "/p.qz");
        entries = WriteFaults::Entries(folder);
    }
    QCOMPARE(reason, WriteFaults::Fault::Reason(kind));
    QCOMPARE(after, old);
    QCOMPARE(entries, before);
}

// With no old file under the name, a failed write must leave neither a part of the new file nor a
// helper file. The folder holds only the file the fault put there.
void tst_AtomicFile::faultOnANewNameLeavesNothing()
{
    QVERIFY(QDir(dir->path()).mkdir("faulty"));
    const QString folder = Path("faulty");
    QString reason;
    QStringList entries;
    {
        WriteFaults::Fault fault(Kind::SizeLimitPartway, folder, "other.qz", "x");
        // A size limit needs no special rights, so here a fault that is not ready is a failure and
        // not a reason to skip.
        QVERIFY(fault.Ready());
        reason = AtomicFile::Write(folder + "/new.qz", WriteFaults::LongBytes()).Reason();
        entries = WriteFaults::Entries(folder);
    }
    QVERIFY(!reason.isEmpty());
    QCOMPARE(entries, QStringList{"other.qz"});
}

// A device has no old content to keep, and its node must stay a device.
void tst_AtomicFile::deviceIsWrittenInPlace()
{
    QVERIFY_NO_FAILURE(AtomicFile::Write("/dev/null", "bytes"));
    // isFile() is true for a regular file only, so this fails if the write has put a file in place
    // of the device node.
    QVERIFY(!QFileInfo("/dev/null").isFile());
}

// /dev/full answers a write with "no space left", which tests a failing device without any Fault.
// The node must still be a device afterwards.
void tst_AtomicFile::fullDeviceIsAFailure()
{
    if (!QFileInfo::exists("/dev/full"))
        QSKIP("no /dev/full here");
    QCOMPARE(AtomicFile::Write("/dev/full", "bytes").Reason(), QStringLiteral("No space left on device"));
    QVERIFY(!QFileInfo("/dev/full").isFile());
}

// A folder that is not there is reported, not created on the way.
void tst_AtomicFile::missingFolderIsAFailure()
{
    const QString reason = AtomicFile::Write(Path("gone/p.qz"), "new").Reason();
    QVERIFY(!reason.isEmpty());
    QVERIFY(!QFileInfo::exists(Path("gone")));
}

// The same result is expected from each row: read and write for the owner and nothing else. With
// umask 0 nothing is masked away, so a writer that relied on the umask would show.
void tst_AtomicFile::permissionsGivenAreTheNewFilesAlone_data()
{
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<int>("umask");
    QTest::newRow("a new file, the usual umask") << false << 022;
    QTest::newRow("a new file, a umask that keeps nothing back") << false << 0;
    QTest::newRow("over a file anyone could read") << true << 022;
}

// The file under its name has exactly the permissions given, whatever the
// old one had and whatever the umask: they are set before it takes the name.
void tst_AtomicFile::permissionsGivenAreTheNewFilesAlone()
{
    QFETCH(bool, fileBefore);
    QFETCH(int, umask);
    const QString path = Path("own.qz");
    // Mode 0644, wider than what is asked for later, so old permissions carried over would be
    // seen.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (fileBefore) {
        QVERIFY_NO_FAILURE(AtomicFile::Write(path, "old"));
        QVERIFY(QFile::setPermissions(path, open));
    }
    // The umask belongs to the whole process. It is put back before the first check, because a
    // failing check returns at once and would leave the changed umask to the later tests.
    const mode_t before = ::umask(mode_t(umask));
    const Failure failure = AtomicFile::Write(path, "new", QFile::ReadOwner | QFile::WriteOwner);
    ::umask(before);
    QVERIFY2(!failure, qPrintable(failure.Reason()));
    QCOMPARE(Contents(path), QByteArray("new"));
    // QFile::permissions also tells what the current user may do, so the owner's two bits come
    // back as the User bits too.
    QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QCOMPARE(WriteFaults::Entries(dir->path()), QStringList{"own.qz"});
}

// Until the commit the old file is as it was and the new one is nowhere.
void tst_AtomicFile::piecesMakeOneFileOnCommit()
{
    const QString path = Path("drawing.svg");
    QVERIFY_NO_FAILURE(AtomicFile::Write(path, "old"));
    AtomicFile::Writer writer(path);
    QVERIFY_NO_FAILURE(writer.Open());
    QByteArray whole;
    for (int i = 0; i < 100; ++i) {
        // Piece 0 is empty, as it is repeated 0 times, and must still be accepted. Piece 99 is
        // "99" repeated 3663 times, 7326 bytes, so small and large pieces mix.
        const QByteArray piece = QByteArray::number(i).repeated(i * 37);
        QVERIFY(writer.Write(piece));
        whole += piece;
        QCOMPARE(Contents(path), QByteArray("old"));
    }
    QVERIFY_NO_FAILURE(writer.Commit());
    QCOMPARE(Contents(path), whole);
    QCOMPARE(WriteFaults::Entries(dir->path()), QStringList{"drawing.svg"});
    // Once committed it takes nothing more.
    QVERIFY(!writer.Write("more"));
    QCOMPARE(Contents(path), whole);
}

// A writer can be given up in two ways: by Cancel, or by being destroyed without a Commit. Both
// must end with the old file alone.
void tst_AtomicFile::unfinishedPiecesLeaveTheOldFile_data()
{
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("cancelled") << true;
    QTest::newRow("never committed") << false;
}

void tst_AtomicFile::unfinishedPiecesLeaveTheOldFile()
{
    QFETCH(bool, cancelled);
    const QString path = Path("drawing.svg");
    QVERIFY_NO_FAILURE(AtomicFile::Write(path, "old"));
    {
        AtomicFile::Writer writer(path);
        QVERIFY_NO_FAILURE(writer.Open());
        QVERIFY(writer.Write(WriteFaults::LongBytes()));
        // Cancel clears up at once, while the writer still exists; it refuses later pieces, and
        // its Commit answers with NoReason. The other row leaves the clearing up to the destructor
        // at the end of the block.
        if (cancelled) {
            writer.Cancel();
            QCOMPARE(WriteFaults::Entries(dir->path()), QStringList{"drawing.svg"});
            QVERIFY(!writer.Write("more"));
            QCOMPARE(writer.Commit().Reason(), AtomicFile::NoReason);
        }
    }
    QCOMPARE(Contents(path), QByteArray("old"));
    QCOMPARE(WriteFaults::Entries(dir->path()), QStringList{"drawing.svg"});
}

void tst_AtomicFile::faultPartWayThroughPiecesKeepsTheOldFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("size limit part way") << Kind::SizeLimitPartway;
    QTest::newRow("full file system") << Kind::FullDisk;
}

// The piece that meets the fault fails, every later one too, and the
// commit gives the first failure's reason.
void tst_AtomicFile::faultPartWayThroughPiecesKeepsTheOldFile()
{
    QFETCH(Kind, kind);
    QVERIFY(QDir(dir->path()).mkdir("faulty"));
    const QString folder = Path("faulty");
    const QByteArray old("the old drawing");
    int written = 0;
    bool laterRefused = false;
    QString reason;
    QStringList before;
    QStringList entries;
    QByteArray after;
    {
        WriteFaults::Fault fault(kind, folder, "d.svg", old);
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        before = fault.Before();
        AtomicFile::Writer writer(folder + "/d.svg");
        // Opening succeeds even on the full file system, since a new name still fits there. It is
        // the data that finds no room.
        QVERIFY_NO_FAILURE(writer.Open());
        const QByteArray piece(1000, 'p');
        // The cap of 1000 pieces, a million bytes, ends the loop even if no piece is refused. Both
        // faults lie far below it: the limit of 12288 is crossed within the 13th piece. Just where
        // the refusal comes is not checked, as a writer may gather pieces first.
        while (written < 1000 && writer.Write(piece))
            ++written;
        // A single byte might still fit, but after a failure the writer must refuse it, or the
        // file would have a gap.
        laterRefused = !writer.Write("x");
        reason = writer.Commit().Reason();
        after = Contents(folder + "/d.svg");
        entries = WriteFaults::Entries(folder);
    }
    QVERIFY2(written < 1000, qPrintable(QString::number(written)));
    QVERIFY(laterRefused);
    QCOMPARE(reason, WriteFaults::Fault::Reason(kind));
    QCOMPARE(after, old);
    QCOMPARE(entries, before);
}

// Pieces for a device go straight to it. On /dev/full the failure shows at the piece itself, and
// the commit then gives the reason.
void tst_AtomicFile::piecesToADeviceAreWrittenInPlace()
{
    AtomicFile::Writer writer("/dev/null");
    QVERIFY_NO_FAILURE(writer.Open());
    QVERIFY(writer.Write("one"));
    QVERIFY(writer.Write("two"));
    QVERIFY_NO_FAILURE(writer.Commit());
    QVERIFY(!QFileInfo("/dev/null").isFile());
    // A plain return and no skip, since the part with /dev/null has already been checked.
    if (!QFileInfo::exists("/dev/full"))
        return;
    AtomicFile::Writer full("/dev/full");
    QVERIFY_NO_FAILURE(full.Open());
    QVERIFY(!full.Write("bytes"));
    QCOMPARE(full.Commit().Reason(), QStringLiteral("No space left on device"));
}

void tst_AtomicFile::heldFormRefusesWhatItMustNotWriteThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("a link to a file") << "link" << "it is a symbolic link, which is never written through";
    QTest::newRow("a dangling link") << "dangling" << "it is a symbolic link, which is never written through";
    QTest::newRow("a pipe nobody reads") << "pipe" << "it is a pipe that nobody reads";
    QTest::newRow("a folder") << "folder" << "it is a folder";
    QTest::newRow("a link to a pipe nobody reads") << "pipe link" << "it is a pipe that nobody reads";
}

// The name out.png is made into the kind of thing the row asks for, then written with Care{true,
// {}}. The write must give the exact reason and change nothing: neither the victim the link points
// to nor the folder's entries.
void tst_AtomicFile::heldFormRefusesWhatItMustNotWriteThrough()
{
    QFETCH(QString, kind);
    QFETCH(QString, says);
    const QString victim = Path("victim.txt");
    QVERIFY(WriteFile(victim, "kept"));
    const QString at = Path("out.png");
    // A pipe without a reader is a trap for a plain open, which waits until a reader comes. A
    // write that waited would hang the row instead of failing it.
    if (kind == u"link")
        QVERIFY(QFile::link(victim, at));
    else if (kind == u"dangling")
        QVERIFY(QFile::link(Path("nowhere"), at));
    else if (kind == u"pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    else if (kind == u"pipe link") {
        QCOMPARE(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
        QVERIFY(QFile::link(Path("fifo"), at));
    } else
        QVERIFY(QDir(dir->path()).mkdir("out.png"));
    const QStringList before = WriteFaults::Entries(dir->path());
    const Failure failure = AtomicFile::Write(at, "new", {}, AtomicFile::Care{true, {}});
    QCOMPARE(failure.Reason(), says);
    QCOMPARE(Contents(victim), QByteArray("kept"));
    QCOMPARE(WriteFaults::Entries(dir->path()), before);
}

// A pipe with a reader by another name, as a shell's >(...) hands it over.
void tst_AtomicFile::heldFormWritesAPipeNamedThroughALink()
{
    int ends[2];
    QCOMPARE(::pipe2(ends, O_CLOEXEC), 0);
    const auto closeEnds = qScopeGuard([&] { ::close(ends[0]); ::close(ends[1]); });
    // /dev/fd/N is itself a link, yet it leads to a pipe that has a reader, so it is written where
    // the links of the table before are refused.
    QVERIFY_NO_FAILURE(AtomicFile::Write(QStringLiteral("/dev/fd/%1").arg(ends[1]), "through", {}, AtomicFile::Care{true, {}}));
    char read[16] = {};
    // "through" is 7 bytes and fits in the pipe's buffer, so the write can finish before this same
    // thread reads.
    QCOMPARE(::read(ends[0], read, sizeof read), ssize_t(7));
    QCOMPARE(QByteArray(read, 7), QByteArray("through"));
    QVERIFY_NO_FAILURE(AtomicFile::Write(QStringLiteral("/dev/null"), "gone", {}, AtomicFile::Care{true, {}}));
}

void tst_AtomicFile::heldFormReplacesInTheFolderHeld()
{
    QVERIFY(QDir(dir->path()).mkdir("held"));
    QVERIFY(WriteFile(Path("held/p.png"), "old"));
    // 0640 is unlike the 0644 that a usual umask gives and the 0600 of a private temporary file,
    // so the mode found later can only come from the old file.
    QCOMPARE(::chmod(QFile::encodeName(Path("held/p.png")).constData(), 0640), 0);
    // From here on the folder is known by this descriptor, which goes on naming the same folder
    // after a rename.
    const int folder = ::open(QFile::encodeName(Path("held")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(folder >= 0);
    // The folder's path now names another; the folder held is still written.
    QVERIFY(QDir(dir->path()).rename("held", "moved"));
    QVERIFY(QDir(dir->path()).mkdir("held"));
    QVERIFY_NO_FAILURE(AtomicFile::WriteAt(folder, "p.png", "new"));
    QVERIFY_NO_FAILURE(AtomicFile::WriteAt(folder, "q.png", "fresh"));
    ::close(folder);
    QCOMPARE(Contents(Path("moved/p.png")), QByteArray("new"));
    // The new file takes the old one's mode.
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(Path("moved/p.png")).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0640));
    QCOMPARE(Contents(Path("moved/q.png")), QByteArray("fresh"));
    QCOMPARE(WriteFaults::Entries(Path("moved")), QStringList({"p.png", "q.png"}));
    // The folder that now has the old path has received nothing.
    QCOMPARE(WriteFaults::Entries(Path("held")), QStringList());
}

void tst_AtomicFile::heldFormFaultKeepsTheOldFile_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("size limit at once") << Kind::SizeLimitAtOnce;
    QTest::newRow("size limit partway") << Kind::SizeLimitPartway;
    QTest::newRow("full disk") << Kind::FullDisk;
}

// The same promise as for the plain form, under the same faults, but with the Care that picks the
// held form. As before, results are gathered inside the block and compared after the fault has
// ended.
void tst_AtomicFile::heldFormFaultKeepsTheOldFile()
{
    QFETCH(Kind, kind);
    QVERIFY(QDir(dir->path()).mkdir("faulty"));
    const QString folder = Path("faulty");
    QString reason;
    QByteArray after;
    QStringList entries, before;
    {
        WriteFaults::Fault fault(kind, folder, "p.png", "old");
        if (!fault.Ready())
            QSKIP(qPrintable(fault.WhyNot()));
        before = fault.Before();
        reason = AtomicFile::Write(folder + "/p.png", WriteFaults::LongBytes(), {}, AtomicFile::Care{true, {}}).Reason();
        after = Contents(folder + "/p.png");
        entries = WriteFaults::Entries(folder);
    }
    QCOMPARE(reason, WriteFaults::Fault::Reason(kind));
    QCOMPARE(after, QByteArray("old"));
    QCOMPARE(entries, before);
}

// No window or picture is used here, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_AtomicFile)
#include "tst_atomicfile.moc"
