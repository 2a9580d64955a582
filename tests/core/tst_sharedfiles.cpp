// Where the guide and the examples are found: beside the program, then in
// ../share/qzpp relative to it, then in the data folders.

#include "files/SharedFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Makes an empty file, creating the folders above it first because opening for writing creates
// none. The tests need the file to exist, not to hold anything.
void Put(const QString& path)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}
}

class tst_sharedfiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void placesAreTriedInOrder_data();
    void placesAreTriedInOrder();
    void foldersAreFoundToo();
    void rootProgramFolderHasOneSeparator();

private:
    std::unique_ptr<QTemporaryDir> root;
    QString bin;
};

// A prefix of the test's own with the program in bin/, and data folders
// that nothing else uses.
void tst_sharedfiles::init()
{
    // Qt Test calls init before each row as well, so each starts with an empty tree. Replacing the
    // old QTemporaryDir deletes its folder and the files the previous row put there.
    root = std::make_unique<QTemporaryDir>();
    bin = root->path() + QStringLiteral("/prefix/bin");
    QVERIFY(QDir().mkpath(bin));
    qputenv("XDG_DATA_HOME", (root->path() + QStringLiteral("/user-data")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (root->path() + QStringLiteral("/system-data")).toLocal8Bit());
}

void tst_sharedfiles::placesAreTriedInOrder_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    // Kept relative to root because Qt Test fills the table before init runs for the first row,
    // when root is still null.
    const QString beside = QStringLiteral("prefix/bin/Help.txt");
    const QString share = QStringLiteral("prefix/share/qzpp/Help.txt");
    const QString user = QStringLiteral("user-data/qzpp/Help.txt");
    const QString system = QStringLiteral("system-data/qzpp/Help.txt");
    // Each row takes away the winner of the row before, so the next place has to win. With none
    // left, the path beside the program comes back although nothing is there.
    QTest::newRow("beside wins") << QStringList{beside, share, user, system} << beside;
    QTest::newRow("installed prefix next") << QStringList{share, user, system} << share;
    QTest::newRow("user data next") << QStringList{user, system} << user;
    QTest::newRow("system data last") << QStringList{system} << system;
    QTest::newRow("nowhere names beside") << QStringList{} << beside;
}

void tst_sharedfiles::placesAreTriedInOrder()
{
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    for (const QString& path : present)
        Put(root->path() + u'/' + path);
    // The paths are compared as text, so a share path that still held "bin/.." would not match.
    QCOMPARE(SharedFiles::Find(bin, QStringLiteral("Help.txt")), root->path() + u'/' + found);
}

void tst_sharedfiles::foldersAreFoundToo()
{
    QVERIFY(QDir().mkpath(root->path() + QStringLiteral("/prefix/share/qzpp/examples")));
    QCOMPARE(SharedFiles::Find(bin, QStringLiteral("examples")),
             root->path() + QStringLiteral("/prefix/share/qzpp/examples"));
}

void tst_sharedfiles::rootProgramFolderHasOneSeparator()
{
    // Adding a slash and the name to "/" without care would give "//no-such-guide.txt". The name
    // is one that shouldn't exist, so the fallback beside the program is what comes back.
    QCOMPARE(SharedFiles::Find(QStringLiteral("/"), QStringLiteral("no-such-guide.txt")),
             QStringLiteral("/no-such-guide.txt"));
}

QTEST_GUILESS_MAIN(tst_sharedfiles)
#include "tst_sharedfiles.moc"
