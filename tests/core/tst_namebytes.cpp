// File names whose bytes are not UTF-8, which Qt's paths cannot hold: each
// is refused by name, its bytes shown as \xHH, and never stands in for, or
// makes, a file of other bytes. The runner says so and ends with status 2.

#include "runner/RunnerProcess.h"

#include "files/NameBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
const QByteArray Program = "#BEGIN\r\nBeep;\r\n";

// A file of exactly these name bytes in folder.
bool PutRaw(const QString& folder, const QByteArray& name, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Every entry of folder as its bytes: Qt's listings leave out a name that
// is not UTF-8.
QList<QByteArray> Entries(const QString& folder)
{
    QList<QByteArray> names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {"(unreadable)"};
    while (const dirent* entry = ::readdir(dir))
        if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
            names.append(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// A scratch folder that its files of any name leave with it: Qt cannot
// reach a name that is not UTF-8 to remove it.
struct ScratchFolder {
    ~ScratchFolder()
    {
        for (const QByteArray& name : Entries(dir.path()))
            ::unlink((QFile::encodeName(dir.path()) + '/' + name).constData());
    }
    QString Path() const { return dir.path(); }
    QTemporaryDir dir;
};

// Arguments as bytes reach the runner through the shell's printf, each
// byte in octal: Qt's own process arguments can only carry UTF-8.
RunnerResult RunRunnerWithBytes(const QList<QByteArray>& arguments, const QString& workingDir)
{
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& argument : arguments) {
        script += QStringLiteral(" \"$(printf '");
        for (const char byte : argument)
            script += QStringLiteral("\\%1").arg(uint(static_cast<unsigned char>(byte)), 3, 8, QLatin1Char('0'));
        script += QStringLiteral("')\"");
    }
    QProcess process;
    process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, RunnerPath()});
    RunnerResult result;
    if (!process.waitForFinished(60000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.outBytes = process.readAllStandardOutput();
    result.out = QString::fromUtf8(result.outBytes);
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}

class tst_namebytes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bytesAreShownEscaped_data();
    void bytesAreShownEscaped();
    void runnerRefusesANameNotUtf8_data();
    void runnerRefusesANameNotUtf8();
    void runnerRunsAUtf8Name();

private:
    ScratchFolder scratch;
};

void tst_namebytes::initTestCase()
{
    QVERIFY(scratch.dir.isValid());
}

void tst_namebytes::bytesAreShownEscaped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("undecodable");
    QTest::newRow("two bytes that start nothing") << QByteArray("\xff\xfe.qz") << "\\xff\\xfe.qz" << true;
    QTest::newRow("Windows-1252 e-acute") << QByteArray("caf\xe9.qz") << "caf\\xe9.qz" << true;
    QTest::newRow("a sequence cut short") << QByteArray("a\xc3.qz") << "a\\xc3.qz" << true;
    QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf.qz") << "a\\xc0\\xaf.qz" << true;
    QTest::newRow("a surrogate in UTF-8") << QByteArray("\xed\xa0\x80.qz") << "\\xed\\xa0\\x80.qz" << true;
    QTest::newRow("valid e-acute") << QByteArray("caf\xc3\xa9.qz") << QString::fromUtf8("caf\xc3\xa9.qz") << false;
    QTest::newRow("valid emoji") << QByteArray("\xf0\x9f\x98\x80.qz") << QString::fromUtf8("\xf0\x9f\x98\x80.qz")
                                 << false;
    QTest::newRow("a replacement character written as such")
        << QByteArray("\xef\xbf\xbd.qz") << QString::fromUtf8("\xef\xbf\xbd.qz") << false;
    QTest::newRow("a line feed") << QByteArray("a\nb.qz") << "a\\x0ab.qz" << false;
}

void tst_namebytes::bytesAreShownEscaped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, undecodable);
    QCOMPARE(NameBytes::Shown(bytes), shown);
    QCOMPARE(NameBytes::HasUndecodable(NameBytes::Decode(bytes)), undecodable);
}

void tst_namebytes::runnerRefusesANameNotUtf8_data()
{
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a run") << QList<QByteArray>{"\xff\xfe.qz"} << "\\xff\\xfe.qz";
    QTest::newRow("a second file") << QList<QByteArray>{"ok.qz", "caf\xe9.qz"} << "caf\\xe9.qz";
    QTest::newRow("a check") << QList<QByteArray>{"--check", "\xff\xfe.qz"} << "\\xff\\xfe.qz";
    QTest::newRow("a class") << QList<QByteArray>{"--each", "--out-dir", "out", "ok.qz", "\xff\xfe.qz"}
                             << "\\xff\\xfe.qz";
    QTest::newRow("a drawing's name") << QList<QByteArray>{"--png", "\xff.png", "ok.qz"} << "\\xff.png";
    QTest::newRow("a drawing's name after =") << QList<QByteArray>{"--png=\xff.png", "ok.qz"} << "--png=\\xff.png";
}

// The named file is there; nothing runs, nothing is written, and nothing
// of another name is made beside it.
void tst_namebytes::runnerRefusesANameNotUtf8()
{
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QString, shown);
    const ScratchFolder work;
    QVERIFY(PutRaw(work.Path(), "\xff\xfe.qz", Program));
    QVERIFY(PutRaw(work.Path(), "caf\xe9.qz", Program));
    QVERIFY(PutRaw(work.Path(), "ok.qz", Program));
    const QList<QByteArray> before = Entries(work.Path());
    QCOMPARE(before.size(), 3);
    const RunnerResult result = RunRunnerWithBytes(arguments, work.Path());
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, QStringLiteral("qzpp-run: cannot use %1: the name is not valid UTF-8 (the bytes shown as "
                                        "\\xHH are not), so no file can be opened by it; rename the file\n")
                             .arg(shown));
    QCOMPARE(Entries(work.Path()), before);
}

void tst_namebytes::runnerRunsAUtf8Name()
{
    QVERIFY(PutRaw(scratch.Path(), "caf\xc3\xa9.qz", Program));
    const RunnerResult result = RunRunnerWithBytes({"--no-delay", "caf\xc3\xa9.qz"}, scratch.Path());
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains(QStringLiteral("\"event\":\"beep\"")), qPrintable(result.out));
}

QTEST_GUILESS_MAIN(tst_namebytes)
#include "tst_namebytes.moc"
