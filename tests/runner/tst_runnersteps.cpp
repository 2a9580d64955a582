// The runner's steps and its stop: --steps tells each statement as it
// begins, before what it causes; SIGINT and SIGTERM end a run as Stop does,
// with the events out and the drawing whole.

#include "RunnerProcess.h"
#include "engine/Keywords.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

class tst_runnersteps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void stepsComeBeforeWhatTheyCause();
    void stepsAddNothingElseToTheGoldenRuns_data();
    void stepsAddNothingElseToTheGoldenRuns();
    void aSignalEndsTheRunAsStopDoes_data();
    void aSignalEndsTheRunAsStopDoes();

private:
    QString Write(const QString& name, const QByteArray& bytes);
    QTemporaryDir scratch;
};

void tst_runnersteps::initTestCase()
{
    QVERIFY2(QFileInfo(RunnerPath()).isExecutable(), qPrintable(RunnerPath()));
    QVERIFY(scratch.isValid());
}

QString tst_runnersteps::Write(const QString& name, const QByteArray& bytes)
{
    QFile file(scratch.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// Two statements on a line run in the keyword table's order, each its own
// step; an error ends the steps at its statement.
void tst_runnersteps::stepsComeBeforeWhatTheyCause()
{
    const QString program = Write(QStringLiteral("steps.qz"),
                                  "#BEGIN\r\nBeep;\r\nDrawLine(10,10);Plot(15,15);\r\nDelay=1;\r\nCls\r\nBeep;\r\n");
    const RunnerResult result = RunRunner({QStringLiteral("--steps"), QStringLiteral("--no-delay"), program}, scratch.path());
    QCOMPARE(result.exitCode, 1);
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList expected = {
        QStringLiteral("{\"event\":\"run\",\"file\":\"%1\"}").arg(program),
        QStringLiteral("{\"event\":\"step\",\"n\":1,\"line\":2,\"statement\":\"Beep\"}"),
        QStringLiteral("{\"event\":\"beep\"}"),
        QStringLiteral("{\"event\":\"step\",\"n\":2,\"line\":3,\"statement\":\"Plot\"}"),
        QStringLiteral("{\"event\":\"step\",\"n\":3,\"line\":3,\"statement\":\"DrawLine\"}"),
        QStringLiteral("{\"event\":\"step\",\"n\":4,\"line\":4,\"statement\":\"Delay\"}"),
        QStringLiteral("{\"event\":\"delay\",\"ms\":100}"),
        QStringLiteral("{\"event\":\"step\",\"n\":5,\"line\":5,\"statement\":\"Cls\"}"),
    };
    QCOMPARE(lines.mid(0, expected.size()), expected);
    // The rest is the error's box: the run ends at the Cls without its ";".
    QCOMPARE(lines.size(), expected.size() + 1);
    QVERIFY(lines.last().startsWith(QStringLiteral("{\"event\":\"message\"")));
}

void tst_runnersteps::stepsAddNothingElseToTheGoldenRuns_data()
{
    QTest::addColumn<QString>("program");
    const QDir source(QStringLiteral(QZ_SOURCE_DIR));
    for (const QString& dir : {QStringLiteral("examples"), QStringLiteral("tests/golden")})
        for (const QString& name : QDir(source.filePath(dir)).entryList({QStringLiteral("*.qz")}))
            QTest::newRow(qPrintable(name)) << source.filePath(dir + u'/' + name);
}

// Without its step lines a run says what it says without --steps; the
// steps count from 1 without a gap, in line order, as many as the driver
// carries out, each named as the keyword table spells it.
void tst_runnersteps::stepsAddNothingElseToTheGoldenRuns()
{
    QFETCH(QString, program);
    const RunnerResult plain = RunRunner({QStringLiteral("--no-delay"), program}, scratch.path());
    const RunnerResult stepped = RunRunner({QStringLiteral("--steps"), QStringLiteral("--no-delay"), program}, scratch.path());
    QCOMPARE(stepped.exitCode, plain.exitCode);
    QStringList others;
    int n = 0;
    int lastLine = 0;
    for (const QString& line : stepped.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.value(QStringLiteral("event")) != QStringLiteral("step")) {
            others << line;
            continue;
        }
        QCOMPARE(object.value(QStringLiteral("n")).toInt(), ++n);
        const int at = object.value(QStringLiteral("line")).toInt();
        QVERIFY(at >= lastLine && at >= 1);
        lastLine = at;
        const int keyword = int(Keyword::Texts().indexOf(object.value(QStringLiteral("statement")).toString()));
        QVERIFY2(keyword > 0 && Keyword::IsStatement(keyword), qPrintable(line));
    }
    QCOMPARE(others, plain.out.split(u'\n', Qt::SkipEmptyParts));

    QFile file(program);
    QVERIFY(file.open(QIODevice::ReadOnly));
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    int told = 0;
    session.SetStepListener([&](const RunStep&) { ++told; });
    session.Run(QString::fromLatin1(file.readAll()));
    QCOMPARE(n, told);
}

void tst_runnersteps::aSignalEndsTheRunAsStopDoes_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
}

// The signal comes in the middle of a long pause: the pause ends, nothing
// after it happens, and the PNG holds what was drawn, whole, in place of
// the old file.
void tst_runnersteps::aSignalEndsTheRunAsStopDoes()
{
    QFETCH(int, signal);
    QFETCH(int, status);
    const QString program = Write(QStringLiteral("long.qz"), "#BEGIN\r\nDrawLine(100,50);\r\nDelay=327;\r\nBeep;\r\nCls;\r\n");
    const QString png = Write(QStringLiteral("old.png"), "an old file, not a picture");
    QProcess process;
    process.start(RunnerPath(), {QStringLiteral("--steps"), QStringLiteral("--png"), png, program});
    QVERIFY(process.waitForStarted());
    QByteArray out;
    while (!out.contains("\"delay\"") && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    QVERIFY2(out.contains("\"delay\""), out.constData());
    QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
    QVERIFY(process.waitForFinished(30000));
    out += process.readAllStandardOutput();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QVERIFY2(!out.contains("\"beep\"") && !out.contains("\"n\":3"), out.constData());
    QVERIFY(out.endsWith("{\"event\":\"delay\",\"ms\":32700}\n"));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(498, 261));
    QCOMPARE(image.pixel(50, 25), 0xFF000000u);   // on the line from the corner
    // No temporary file is left beside it.
    QCOMPARE(QDir(scratch.path()).entryList({QStringLiteral("*png*")}, QDir::Files | QDir::Hidden).size(), 1);
}

QTEST_MAIN(tst_runnersteps)
#include "tst_runnersteps.moc"
