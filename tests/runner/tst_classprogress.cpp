// The class run's progress line, on a clock and a standard error of the
// test's own: in place on a terminal, plain lines otherwise, names escaped.

#include "app/ClassProgress.h"

#include <QtTest>

class tst_classprogress : public QObject {
    Q_OBJECT
private slots:
    void linesAsTheRunGoes_data();
    void linesAsTheRunGoes();
    void namesAreEscaped();
};

void tst_classprogress::linesAsTheRunGoes_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QByteArray>("written");
    // Three files, a 120 s limit: a starts at 0, b at 1 s; a ends at 2.5 s;
    // a tick at 4 s; a box's line said aside; b ends; the end.
    QTest::newRow("a terminal: one line, written again in place")
        << true
        << QByteArray("\r\x1b[Kqzpp-run: 0 of 3 done; waiting for a.qz (120 s left)"
                      "\r\x1b[Kqzpp-run: 0 of 3 done; waiting for a.qz (119 s left) and 1 more"
                      "\r\x1b[Kqzpp-run: 1 of 3 done; waiting for b.qz (119 s left)"
                      "\r\x1b[Kqzpp-run: 1 of 3 done; waiting for b.qz (117 s left)"
                      "\r\x1b[K" "qzpp-run: said aside\n"
                      "\r\x1b[Kqzpp-run: 1 of 3 done; waiting for b.qz (117 s left)"
                      "\r\x1b[Kqzpp-run: 2 of 3 done"
                      "\r\x1b[Kqzpp-run: 3 of 3 done\n");
    QTest::newRow("a log: plain lines as files end and now and then")
        << false
        << QByteArray("qzpp-run: 1 of 3 done; waiting for b.qz (119 s left)\n"
                      "qzpp-run: 1 of 3 done; waiting for b.qz (117 s left)\n"
                      "qzpp-run: said aside\n"
                      "qzpp-run: 2 of 3 done\n"
                      "qzpp-run: 3 of 3 done\n");
}

void tst_classprogress::linesAsTheRunGoes()
{
    QFETCH(bool, terminal);
    QByteArray written;
    qint64 now = 0;
    ClassProgress progress(3, 120000, terminal, [&](const QByteArray& bytes) { written += bytes; }, [&] { return now; });
    progress.Started(0, QStringLiteral("a.qz"));
    now = 1000;
    progress.Started(1, QStringLiteral("b.qz"));
    now = 2500;
    progress.Ended(0);
    now = 4000;
    progress.Tick();
    progress.Aside();
    written += "qzpp-run: said aside\n";
    progress.Back();
    progress.Ended(1);
    // The third could not start: it ends without having started.
    progress.Ended(2);
    progress.Finish();
    QTEST(written, "written");
}

void tst_classprogress::namesAreEscaped()
{
    QByteArray written;
    ClassProgress progress(1, 1000, false, [&](const QByteArray& bytes) { written += bytes; }, [] { return qint64(0); });
    progress.Started(0, QStringLiteral("evil\x1b]0;title\x07\n\x1b[2J.qz"));
    progress.Tick();
    QVERIFY2(!written.contains('\x1b') && !written.contains('\x07'), written.constData());
    QCOMPARE(written, QByteArray("qzpp-run: 0 of 1 done; waiting for evil\\x1b]0;title\\x07\\x0a\\x1b[2J.qz (1 s left)\n"));
}

QTEST_GUILESS_MAIN(tst_classprogress)
#include "tst_classprogress.moc"
