#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

// The headless runner under faults injected from outside, as a user or a
// machine would meet them: a file-size limit, a full device, a full file
// system, a closed or read-only standard output, a folder it may not
// write, a reader that goes away. Whatever fails, an existing drawing stays
// byte for byte as it was, nothing is left beside it, and the failure is
// one line on standard error with exit status 2; a reader going away is no
// failure at all.
class tst_runnerfaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // First: the peak of every child the test has waited for is measured.
    void millionErrorsRunInBoundedMemory();
    void faultKeepsTheOldPngAndExitsTwo_data();
    void faultKeepsTheOldPngAndExitsTwo();
    void pngOnAFullDevice();
    void readerGoneStillWritesThePng_data();
    void readerGoneStillWritesThePng();
    void sourceTooLongToRunIsRefusedBySize();

private:
    QString Source(const QString& name, const QByteArray& bytes);

    QString runner;
    QTemporaryDir scratch;
};

namespace {

// The drawing's faults first, then standard output's.
enum Fault {
    PngSizeLimit,
    PngReadOnlyFolder,
    PngFullFileSystem,
    OutputFullDevice,
    OutputClosed,
    OutputReadOnly,
    OutputSizeLimit,
    OutputFullFileSystem,
};

const QByteArray OldPng = QByteArray("the drawing of an earlier run, not to be lost ").repeated(8);

// A program with enough output to pass any buffer: a point, then beeps.
QByteArray BusyProgram(int beeps)
{
    return QByteArray("#BEGIN\r\nTextColour=clRed;\r\nPlot(150,300);\r\n") + QByteArray("Beep;\r\n").repeated(beeps);
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A small file system of its own, filled to the last byte, unmounted when
// the test ends. Needs the right to mount.
class FullFileSystem {
public:
    explicit FullFileSystem(const QString& folder) : folder(folder)
    {
        if (geteuid() != 0)
            return;
        QProcess mount;
        mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder});
        mounted = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
    }
    ~FullFileSystem()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {folder});
    }
    bool Mounted() const { return mounted; }

    // Fills what is left with one file, until the system refuses a byte.
    bool Fill() const
    {
        QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        for (int i = 0; i < 1024; ++i)
            if (filler.write(block) != block.size())
                return true;
        return false;
    }

private:
    QString folder;
    bool mounted = false;
};

qint64 ChildrenPeakKb()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

} // namespace

void tst_runnerfaults::initTestCase()
{
    runner = QStringLiteral(QZ_BINARY_DIR "/qzpp-run");
    QVERIFY2(QFileInfo(runner).isExecutable(), qPrintable(runner));
    QVERIFY(scratch.isValid());
}

QString tst_runnerfaults::Source(const QString& name, const QByteArray& bytes)
{
    const QString path = scratch.filePath(name);
    if (!WriteFile(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Each box is a line at once and nothing of it is kept: a million of them
// need no more memory than a few.
void tst_runnerfaults::millionErrorsRunInBoundedMemory()
{
    constexpr int Errors = 1000000;
    constexpr qint64 BoundKb = 200 * 1024;
    const QString source = Source(QStringLiteral("million.qz"),
                                  QByteArray("#BEGIN\r\n") + QByteArray("ShowMessage;\r\n").repeated(Errors));
    QProcess process;
    // A sanitizer build keeps freed memory aside to catch late uses of it;
    // that memory is the checker's, not the run's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       (sanitizer.isEmpty() ? QString() : sanitizer + u':') + QStringLiteral("quarantine_size_mb=0"));
    process.setProcessEnvironment(environment);
    qint64 lines = 0;
    connect(&process, &QProcess::readyReadStandardOutput, [&] { lines += process.readAllStandardOutput().count('\n'); });
    process.start(runner, {source});
    QVERIFY(process.waitForFinished(300000));
    lines += process.readAllStandardOutput().count('\n');
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(lines, qint64(Errors) + 1);
    const qint64 peak = ChildrenPeakKb();
    QVERIFY2(peak > 0 && peak < BoundKb, qPrintable(QStringLiteral("peak %1 kB").arg(peak)));
}

void tst_runnerfaults::faultKeepsTheOldPngAndExitsTwo_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("reason");
    const QString fileTooLarge = QString::fromLocal8Bit(strerror(EFBIG));
    const QString noSpace = QString::fromLocal8Bit(strerror(ENOSPC));
    const QString badDescriptor = QString::fromLocal8Bit(strerror(EBADF));
    QTest::newRow("png past a file-size limit") << int(PngSizeLimit) << fileTooLarge;
    QTest::newRow("png in a read-only folder") << int(PngReadOnlyFolder) << QString();
    QTest::newRow("png on a full file system") << int(PngFullFileSystem) << noSpace;
    QTest::newRow("output on /dev/full") << int(OutputFullDevice) << noSpace;
    QTest::newRow("output closed") << int(OutputClosed) << badDescriptor;
    QTest::newRow("output open only for reading") << int(OutputReadOnly) << badDescriptor;
    QTest::newRow("output past a file-size limit") << int(OutputSizeLimit) << fileTooLarge;
    QTest::newRow("output on a full file system") << int(OutputFullFileSystem) << noSpace;
}

void tst_runnerfaults::faultKeepsTheOldPngAndExitsTwo()
{
    QFETCH(int, fault);
    QFETCH(QString, reason);
    const QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString folder = work.filePath(QStringLiteral("drawings"));
    QVERIFY(QDir().mkdir(folder));
    const QString png = QDir(folder).filePath(QStringLiteral("old.png"));
    const QString out = QDir(folder).filePath(QStringLiteral("out.jsonl"));

    const bool fullFileSystem = fault == PngFullFileSystem || fault == OutputFullFileSystem;
    std::optional<FullFileSystem> disk;
    if (fullFileSystem && !disk.emplace(folder).Mounted())
        QSKIP("a small file system of its own needs the right to mount one");
    // The superuser's runner goes without the capabilities that pass a
    // folder's permissions (setpriv, part of util-linux), so the folder
    // holds for it too.
    const bool withoutOverride = fault == PngReadOnlyFolder && geteuid() == 0;
    if (withoutOverride && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("the superuser writes in a read-only folder unless setpriv takes that right away");
    QVERIFY(WriteFile(png, OldPng));
    if (fullFileSystem)
        QVERIFY(disk->Fill());

    const QString source = Source(QStringLiteral("busy.qz"), BusyProgram(20000));
    QString program = runner;
    QStringList args{"--no-delay", "--png", png, source};
    QProcess process;
    QStringList expectedFiles{"old.png"};
    switch (Fault(fault)) {
    case PngSizeLimit:
    case OutputSizeLimit:
        args = QStringList{"--fsize=100", "--", runner} + args;
        program = QStringLiteral("prlimit");
        break;
    case PngReadOnlyFolder:
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        if (withoutOverride) {
            args = QStringList{"--bounding-set=-dac_override,-dac_read_search,-fowner", "--", runner} + args;
            program = QStringLiteral("setpriv");
        }
        break;
    case OutputClosed:
    case OutputReadOnly:
        args = QStringList{"-c", fault == OutputClosed ? "exec >&-; exec \"$0\" \"$@\"" : "exec 1</dev/null; exec \"$0\" \"$@\"", runner} + args;
        program = QStringLiteral("/bin/sh");
        break;
    case OutputFullDevice:
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        break;
    case PngFullFileSystem:
        break;
    case OutputFullFileSystem:
        break;
    }
    if (fault == OutputSizeLimit || fault == OutputFullFileSystem) {
        process.setStandardOutputFile(out);
        expectedFiles.append(QStringLiteral("out.jsonl"));
    }
    if (fullFileSystem)
        expectedFiles.append(QStringLiteral("filler"));

    process.start(program, args);
    QVERIFY(process.waitForFinished(60000));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(err.count(u'\n'), 1);
    const bool onOutput = fault >= OutputFullDevice;
    QVERIFY2(err.startsWith(onOutput ? QStringLiteral("qzpp-run: cannot write to standard output: ")
                                     : QStringLiteral("qzpp-run: cannot write %1: ").arg(png)),
             qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
    QCOMPARE(ReadFile(png), OldPng);
    expectedFiles.sort();
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             expectedFiles);
}

void tst_runnerfaults::pngOnAFullDevice()
{
    const QString source = Source(QStringLiteral("dot.qz"), BusyProgram(0));
    QProcess process;
    process.start(runner, {"--png", "/dev/full", source});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(err, QStringLiteral("qzpp-run: cannot write /dev/full: %1\n").arg(QString::fromLocal8Bit(strerror(ENOSPC))));
}

void tst_runnerfaults::readerGoneStillWritesThePng_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("no error reported") << QByteArray() << 0;
    QTest::newRow("an error reported after the reader went") << QByteArray("ShowMessage;\r\n") << 1;
}

// As in "qzpp-run FILE | head -1": the reader takes one line and goes; the
// run goes on to its end and its drawing is written.
void tst_runnerfaults::readerGoneStillWritesThePng()
{
    QFETCH(QByteArray, extra);
    QFETCH(int, exitCode);
    const QString source = Source(QStringLiteral("gone.qz"), BusyProgram(200000) + extra);
    const QString png = scratch.filePath(QStringLiteral("gone.png"));
    QFile::remove(png);
    QProcess process;
    QProcess head;
    process.setStandardOutputProcess(&head);
    head.start(QStringLiteral("head"), {"-n", "1"});
    process.start(runner, {"--no-delay", "--png", png, source});
    QVERIFY(head.waitForFinished(60000));
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(head.readAllStandardOutput(), QStringLiteral("{\"event\":\"run\",\"file\":\"%1\"}\n").arg(source).toUtf8());
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), exitCode);
    QCOMPARE(process.readAllStandardError(), QByteArray());
    const QImage image(png);
    QCOMPARE(image.size(), QSize(498, 261));
    QCOMPARE(image.pixel(10, 20), 0xFFFF0000u);
}

// A file of more bytes than the engine's 32-bit positions can reach is
// refused before it is read; a sparse file costs no disk.
void tst_runnerfaults::sourceTooLongToRunIsRefusedBySize()
{
    const qint64 bytes = qint64(1) << 31;
    const QString path = scratch.filePath(QStringLiteral("huge.qz"));
    QFile huge(path);
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(bytes));
    huge.close();
    QProcess process;
    process.start(runner, {path});
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QFile::remove(path);
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QCOMPARE(err.count(u'\n'), 1);
    QVERIFY2(err.startsWith(QStringLiteral("qzpp-run: cannot run %1: its 2147483648 bytes").arg(path)), qPrintable(err));
}

QTEST_GUILESS_MAIN(tst_runnerfaults)
#include "tst_runnerfaults.moc"
