// Watch It Draw: the same run as Compile's, with a wait before each step
// that draws; the strip names the line; Space pauses, Right steps, Up and
// Down change the speed, Stop ends it.

#include "ShellFixture.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/run/RunConductor.h"

#include <QApplication>
#include <QSlider>
#include <QTest>

namespace {
const QString Program = QStringLiteral(
    "#BEGIN\r\n"
    "CurrentX=300;\r\n"
    "DrawLine(100,100);\r\n"
    "Beep;\r\n"
    "ShowMessage(Half way);\r\n"
    "Plot(3000,1500);\r\n"
    "DrawEllipse(3000,2000,600);\r\n"
    "Delay=1;\r\n"
    "TextOut(Done);\r\n");

// QTest::keyClick needs a widget to send to, so the form stands in when nothing has the focus.
QWidget* KeyTarget(Form1& form)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &form;
}

// Only a message brings its text into the log. A kind not listed becomes "other", which the
// expected log does not contain, so an unexpected event fails the comparison.
QString Name(const HostEvent& event)
{
    switch (event.kind) {
    case HostEvent::Message: return QStringLiteral("box ") + event.text;
    case HostEvent::Beep: return QStringLiteral("beep");
    case HostEvent::Delay: return QStringLiteral("delay");
    default: return QStringLiteral("other");
    }
}
}

class tst_WatchItDraw : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { fixture.reset(); }

    void theSameEventsWithAWaitBeforeEachDrawing();
    void theStripNamesTheLineBeingCarriedOut();
    void spacePausesAndRightStepsOne();
    void upAndDownChangeTheSpeedForTheSession();
    void stopEndsAWatchedRun();
    void atOnceFinishesThatRunOnly();
    void thePauseIsShownInTheStrip();

private:
    Form1& form() { return *fixture->form; }
    RunConductor& conductor() { return form().Conductor(); }
    // The tests read their results as soon as this returns, so the wait function and the host's
    // listener must be set before it is called.
    void Watch(const QString& source)
    {
        EditorText::SetWholeText(*form().Text1(), source);
        form().Click(MenuItem::mnuWatch);
    }
    // Made in init() and dropped in cleanup(). The wait functions and listeners set through it
    // refer to one test's locals, so they must not last into the next test.
    std::unique_ptr<ShellFixture> fixture;
};

void tst_WatchItDraw::init()
{
    fixture = std::make_unique<ShellFixture>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

// The log of one watched run: the steps told, the waits and the host's
// events, in order; a plain run's events are the same without the waits.
void tst_WatchItDraw::theSameEventsWithAWaitBeforeEachDrawing()
{
    QStringList log;
    connect(&conductor(), &RunConductor::StepShown, this,
            [&](const RunStep& step) { log << QStringLiteral("step %1").arg(step.n); });
    // This takes the place of the real wait and only notes the time asked for, so no time passes.
    // At speed 20 that is 1000 / 20 = 50 ms.
    conductor().SetWait([&](int ms) { log << QStringLiteral("wait %1").arg(ms); });
    fixture->host.SetListener([&](const HostEvent& event) { log << Name(event); });
    form().PCode()->Controls()->SetSpeed(20);
    Watch(Program);
    const QStringList expected = {
        "step 1", "step 2", "wait 50", "step 3", "beep", "step 4", "box Half way",
        "step 5", "wait 50", "step 6", "wait 50", "step 7", "delay", "step 8", "wait 50",
    };
    QCOMPARE(log, expected);
    const QList<HostEvent> watchedEvents = fixture->host.Events();

    form().Click(MenuItem::mnuStopComp);
    // The listener and the wait function stay set for the plain run, so both records are emptied
    // first. The speed is still 20, so a wait in that run would be logged as "wait 50".
    fixture->host.Clear();
    log.clear();
    EditorText::SetWholeText(*form().Text1(), Program);
    form().Click(MenuItem::mnuComp);
    QVERIFY(!log.contains(QStringLiteral("wait 50")));
    QCOMPARE(fixture->host.Events(), watchedEvents);
}

void tst_WatchItDraw::theStripNamesTheLineBeingCarriedOut()
{
    QStringList strips;
    conductor().SetWait([&](int) { strips << form().PCode()->Controls()->Strip(); });
    // isVisibleTo asks about the slider apart from the canvas; isVisible would be false here
    // merely because the canvas is still hidden.
    QVERIFY(!form().PCode()->Controls()->SpeedSlider()->isVisibleTo(form().PCode()));
    bool speedShown = false;
    fixture->host.SetListener([&](const HostEvent&) { speedShown = form().PCode()->Controls()->SpeedSlider()->isVisible(); });
    Watch(Program);
    QCOMPARE(strips.first(), QStringLiteral("line 3 \u00B7 DrawLine(100,100);"));
    QCOMPARE(strips.last(), QStringLiteral("line 9 \u00B7 TextOut(Done);"));
    QVERIFY(speedShown);
    // After the run neither shows: the drawing is the pupil's again.
    QCOMPARE(form().PCode()->Controls()->Strip(), QString());
    QVERIFY(!form().PCode()->Controls()->SpeedSlider()->isVisible());
}

// Space at the first wait pauses; each Right lets one step through, Space
// goes on.
void tst_WatchItDraw::spacePausesAndRightStepsOne()
{
    QStringList log;
    connect(&conductor(), &RunConductor::StepShown, this,
            [&](const RunStep& step) { log << QStringLiteral("step %1").arg(step.n); });
    int rights = 0;
    // A negative time means the run is paused. Space at step 2's wait pauses it; the first Right
    // carries out step 2 and stops at step 3, though a beep does not draw; the second stops at
    // step 4; then Space lets the timed waits return from step 5 on.
    conductor().SetWait([&](int ms) {
        log << (ms < 0 ? QStringLiteral("paused") : QStringLiteral("wait"));
        // The count limits this Space to the first timed wait; pressed at a later one it would
        // pause the run again.
        if (ms >= 0 && !conductor().Paused() && log.count(QStringLiteral("wait")) == 1)
            QTest::keyClick(KeyTarget(form()), Qt::Key_Space);
        else if (ms < 0 && rights < 2) {
            ++rights;
            QTest::keyClick(KeyTarget(form()), Qt::Key_Right);
        } else if (ms < 0)
            QTest::keyClick(KeyTarget(form()), Qt::Key_Space);
    });
    Watch(Program);
    const QStringList expected = {
        "step 1", "step 2", "wait", "paused", "step 3", "paused", "step 4", "paused",
        "step 5", "wait", "step 6", "wait", "step 7", "step 8", "wait",
    };
    QCOMPARE(log, expected);
    QVERIFY(!conductor().Paused());
    // Stepping past the beep while paused carries it out once, neither skipped nor repeated.
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
}

void tst_WatchItDraw::upAndDownChangeTheSpeedForTheSession()
{
    CanvasControls& controls = *form().PCode()->Controls();
    controls.SetSpeed(10);
    QList<int> waits;
    // A key pressed during one wait shows in the length of the next: 10 gives 100 ms, Up to 20
    // gives 50, Down to 10 gives 100, and Down at the last wait leaves 5.
    conductor().SetWait([&](int ms) {
        waits << ms;
        QTest::keyClick(KeyTarget(form()), waits.size() == 1 ? Qt::Key_Up : Qt::Key_Down);
    });
    Watch(QStringLiteral("#BEGIN\r\nPlot(15,15);\r\nPlot(30,30);\r\nPlot(45,45);\r\n"));
    QCOMPARE(waits, (QList<int>{100, 50, 100}));
    QCOMPARE(controls.Speed(), 5);
    QCOMPARE(conductor().Speed(), 5);
    form().Click(MenuItem::mnuStopComp);
    waits.clear();
    // No key is pressed this time, so the wait shows the speed left by the first run: 1000 / 5 =
    // 200 ms.
    conductor().SetWait([&](int ms) { waits << ms; });
    Watch(QStringLiteral("#BEGIN\r\nPlot(15,15);\r\n"));
    QCOMPARE(waits, (QList<int>{200}));
}

void tst_WatchItDraw::stopEndsAWatchedRun()
{
    int waits = 0;
    conductor().SetWait([&](int) {
        ++waits;
        QTest::keyClick(KeyTarget(form()), Qt::Key_Escape);
    });
    Watch(Program);
    QCOMPARE(waits, 1);
    QVERIFY(form().Session().Stopped());
    // The wait came before step 2 was carried out: the last step is 1.
    QCOMPARE(form().Session().LastStep().n, 1);
    QCOMPARE(form().PCode()->Notice(), QStringLiteral("Stopped at line 2"));
    QCOMPARE(fixture->host.Events().size(), 0);
}

// "At once" chosen at the first wait finishes that run without another;
// the next Watch It Draw is watched again, at the speed chosen before,
// with its strip and speed.
void tst_WatchItDraw::atOnceFinishesThatRunOnly()
{
    CanvasControls& controls = *form().PCode()->Controls();
    controls.SetSpeed(20);
    int waits = 0;
    bool shown = false;
    conductor().SetWait([&](int) {
        ++waits;
        shown = controls.SpeedShown() && !controls.Strip().isEmpty();
        // Set from inside the wait, so the change has to reach a run already under way.
        controls.SetSpeed(0);
    });
    Watch(Program);
    QCOMPARE(waits, 1);
    QVERIFY(shown);
    QCOMPARE(conductor().Speed(), RunConductor::AtOnce);
    QCOMPARE(fixture->host.Count(HostEvent::Beep), 1);
    form().Click(MenuItem::mnuStopComp);

    waits = 0;
    shown = false;
    // The flag is set afresh at each wait, so the check after the run speaks for the last one.
    conductor().SetWait([&](int ms) {
        ++waits;
        shown = controls.SpeedShown() && !controls.Strip().isEmpty() && ms == 50;
    });
    Watch(Program);
    // One wait for each of the four drawing steps; had "At once" carried over, there would be
    // none.
    QCOMPARE(waits, 4);
    QVERIFY(shown);
    QCOMPARE(controls.Speed(), 20);
}

// Space pauses, and the strip says so over the line, with the keys that
// go on.
void tst_WatchItDraw::thePauseIsShownInTheStrip()
{
    CanvasControls& controls = *form().PCode()->Controls();
    QStringList strips;
    conductor().SetWait([&](int ms) {
        strips << controls.Strip();
        if (ms >= 0 && strips.size() == 1)
            QTest::keyClick(KeyTarget(form()), Qt::Key_Space);
        else if (ms < 0)
            QTest::keyClick(KeyTarget(form()), Qt::Key_Space);
    });
    Watch(Program);
    // value() gives an empty string for a missing entry, so a run with too few waits fails here
    // instead of stopping on a bad index.
    QCOMPARE(strips.value(0), QStringLiteral("line 3 \u00B7 DrawLine(100,100);"));
    QCOMPARE(strips.value(1), QStringLiteral("Paused: Space goes on, Right one step\nline 3 \u00B7 DrawLine(100,100);"));
    QVERIFY(!strips.value(2).startsWith(QStringLiteral("Paused")));
}

QTEST_MAIN(tst_WatchItDraw)
#include "tst_watchitdraw.moc"
