// A run's stop request, asked before each step: at any kind of statement
// the step under way finishes and nothing after it runs.

#include "engine/Keywords.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QtTest>

namespace {
// Asks the stop while the chosen step is being carried out.
class StoppingCanvas : public ImageCanvas {
public:
    StopRequest* stop = nullptr;
    int at = 0;
    void StepBegins(int step, int line) override
    {
        ImageCanvas::StepBegins(step, line);
        if (step == at && stop)
            stop->Ask();
    }
};
}

class tst_stoprequest : public QObject {
    Q_OBJECT
private slots:
    void theStepUnderWayFinishes_data();
    void theStepUnderWayFinishes();
    void aStopBeforeTheStepRunsNothingOfIt_data() { theStepUnderWayFinishes_data(); }
    void aStopBeforeTheStepRunsNothingOfIt();
    void aStopAskedBeforeTheRunEndsItAtOnce();
    void theNextRunGoesOnOnceTheStopIsWithdrawn();
};

void tst_stoprequest::theStepUnderWayFinishes_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("keyword");
    QTest::newRow("TextOut") << "TextOut(Hello);" << int(Keyword::TextOut);
    QTest::newRow("Mode") << "Mode(12);" << int(Keyword::Mode);
    QTest::newRow("TextColour") << "TextColour=clRed;" << int(Keyword::TextColour);
    QTest::newRow("ShowMessage") << "ShowMessage(Hi);" << int(Keyword::ShowMessage);
    QTest::newRow("Plot") << "Plot(1500,1500);" << int(Keyword::Plot);
    QTest::newRow("Beep") << "Beep;" << int(Keyword::Beep);
    QTest::newRow("Cls") << "Cls;" << int(Keyword::Cls);
    QTest::newRow("DrawLine") << "DrawLine(100,100);" << int(Keyword::DrawLine);
    QTest::newRow("BkColour") << "BkColour=clBlue;" << int(Keyword::BkColour);
    QTest::newRow("CurrentX") << "CurrentX=300;" << int(Keyword::CurrentX);
    QTest::newRow("CurrentY") << "CurrentY=300;" << int(Keyword::CurrentY);
    QTest::newRow("DrawEllipse") << "DrawEllipse(3000,2000,600);" << int(Keyword::DrawEllipse);
    QTest::newRow("Delay") << "Delay=327;" << int(Keyword::Delay);
}

// Step 1 draws a dot, step 2 is the statement, and the stop comes while it
// is carried out: it does all it does, and the last line's beep and circle
// never come.
void tst_stoprequest::theStepUnderWayFinishes()
{
    QFETCH(QString, statement);
    QFETCH(int, keyword);
    RecordingHost host;
    StoppingCanvas canvas;
    RunSession session(canvas, host);
    canvas.stop = &session.StopAsked();
    canvas.at = 2;
    session.Run(QStringLiteral("#BEGIN\r\nPlot(150,150);\r\n%1\r\nBeep;DrawEllipse(300,300,100);\r\n").arg(statement));

    RecordingHost alone;
    ImageCanvas aloneCanvas;
    RunSession whole(aloneCanvas, alone);
    whole.Run(QStringLiteral("#BEGIN\r\nPlot(150,150);\r\n%1\r\n").arg(statement));

    QVERIFY(session.Stopped());
    QCOMPARE(session.LastStep().n, 2);
    QCOMPARE(session.LastStep().line, 3);
    QCOMPARE(session.LastStep().keyword, keyword);
    QCOMPARE(host.Events(), alone.Events());
    QCOMPARE(canvas.Image(), aloneCanvas.Image());
}

// The stop is asked as the step is told, before it is carried out.
void tst_stoprequest::aStopBeforeTheStepRunsNothingOfIt()
{
    QFETCH(QString, statement);
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.SetStepListener([&](const RunStep& step) {
        if (step.line == 3)
            session.StopAsked().Ask();
    });
    session.Run(QStringLiteral("#BEGIN\r\nPlot(150,150);\r\n%1\r\nBeep;\r\n").arg(statement));

    RecordingHost alone;
    ImageCanvas aloneCanvas;
    RunSession first(aloneCanvas, alone);
    first.Run(QStringLiteral("#BEGIN\r\nPlot(150,150);\r\n"));

    QVERIFY(session.Stopped());
    QCOMPARE(session.LastStep().n, 1);
    QCOMPARE(session.LastStep().line, 2);
    QVERIFY(host.Events().isEmpty());
    QCOMPARE(canvas.Image(), aloneCanvas.Image());
}

void tst_stoprequest::aStopAskedBeforeTheRunEndsItAtOnce()
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    int told = 0;
    session.SetStepListener([&](const RunStep&) { ++told; });
    session.StopAsked().Ask();
    session.Run(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QVERIFY(session.Stopped());
    QCOMPARE(told, 0);
    QCOMPARE(session.LastStep().n, 0);
    QVERIFY(host.Events().isEmpty());
    // "#BEGIN" was passed all the same: the line is read before its steps.
    QVERIFY(session.Driver().ProgramStarted());
}

void tst_stoprequest::theNextRunGoesOnOnceTheStopIsWithdrawn()
{
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    session.StopAsked().Ask();
    session.Run(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    session.StopAsked().Withdraw();
    session.Stop();
    session.Run(QStringLiteral("Beep;\r\nBeep;\r\n"));
    QVERIFY(!session.Stopped());
    QCOMPARE(host.Count(HostEvent::Beep), 2);
    QCOMPARE(session.LastStep().n, 2);
}

QTEST_MAIN(tst_stoprequest)
#include "tst_stoprequest.moc"
