// A run can be stopped at any time: in a long pause, from Stop's keys, its
// button and its item, inside a program's box, and by closing the window;
// meanwhile only Stop acts, and nothing after the stop happens.

#include "ShellFixture.h"

#include "host/widgets/QtHost.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/run/RunConductor.h"

#include <QApplication>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

namespace {
const QString Pauses = QStringLiteral("#BEGIN\r\nDrawLine(100,50);\r\nDelay=327;\r\nBeep;\r\nDelay=327;\r\n");

// A host whose pause stands in for the wall clock: it does what the test
// asks at its start, then says whether EndPause came while it lasted.
class PausingHost : public RecordingHost {
public:
    std::function<void()> duringPause;
    int pauses = 0;
    int endedDuringPause = 0;

    void Sleep(int ms) override
    {
        RecordingHost::Sleep(ms);
        ++pauses;
        inPause = true;
        if (duringPause)
            duringPause();
        inPause = false;
    }
    void EndPause() override { endedDuringPause += inPause ? 1 : 0; }

private:
    bool inPause = false;
};

struct Window {
    PausingHost host;
    ScriptedDialogs dialogs;
    RememberingLauncher launcher;
    Form1 form{host, dialogs, launcher};
};

// Where a key goes during a run: the window, its canvas showing.
QWidget* KeyTarget(Form1& form)
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : &form;
}
}

class tst_StopAnyTime : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { window.reset(); }

    void stopInALongPause_data();
    void stopInALongPause();
    void stopIsOnOfferFromTheFirstStep();
    void otherInputDuringTheRunIsDropped();
    void closingStopsTheRunThenCloses();
    void theNoticeStaysUntilTheNextStop();
    void aRunToItsEndShowsNoNotice();
    void theHiddenEditorIsEmptyAfterAnyRun_data();
    void theHiddenEditorIsEmptyAfterAnyRun();

private:
    Form1& form() { return window->form; }
    PausingHost& host() { return window->host; }
    void Run(const QString& source)
    {
        EditorText::SetWholeText(*form().Text1(), source);
        form().Click(MenuItem::mnuComp);
    }
    std::unique_ptr<Window> window;
};

void tst_StopAnyTime::init()
{
    window = std::make_unique<Window>();
    form().show();
    QVERIFY(QTest::qWaitForWindowExposed(&form()));
}

void tst_StopAnyTime::stopInALongPause_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Shift+F5") << "Shift+F5";
    QTest::newRow("Stop button") << "button";
    QTest::newRow("Stop Compile") << "item";
}

// The pause ends as the key is handled, the run ends before its next step,
// the drawing so far stays, and the window is in run mode; the next Stop
// brings the source back unchanged.
void tst_StopAnyTime::stopInALongPause()
{
    QFETCH(QString, how);
    host().duringPause = [&] {
        if (how == u"Esc")
            QTest::keyClick(KeyTarget(form()), Qt::Key_Escape);
        else if (how == u"Shift+F5")
            QTest::keyClick(KeyTarget(form()), Qt::Key_F5, Qt::ShiftModifier);
        else if (how == u"button")
            QTest::mouseClick(form().Toolbar1()->widgetForAction(form().Button(10)), Qt::LeftButton);
        else
            form().Item(MenuItem::mnuStopComp)->trigger();
    };
    Run(Pauses);
    QCOMPARE(host().pauses, 1);
    QCOMPARE(host().endedDuringPause, 1);
    QCOMPARE(host().Count(HostEvent::Beep), 0);
    QVERIFY(form().Session().Stopped());
    QVERIFY(form().PCode()->isVisible());
    QVERIFY(form().Text1()->isHidden());
    QCOMPARE(form().SavedSource(), Pauses);
    QCOMPARE(form().PCode()->Notice(), QStringLiteral("Stopped at line 3"));
    QCOMPARE(form().Canvas().Image().pixel(50, 25), 0xFF000000u);
    QVERIFY(form().Button(10)->isEnabled());
    QVERIFY(!form().Button(9)->isEnabled());

    QTest::keyClick(KeyTarget(form()), Qt::Key_Escape);
    QVERIFY(form().Text1()->isVisible());
    QCOMPARE(EditorText::WholeText(*form().Text1()), Pauses);
    QCOMPARE(form().PCode()->Notice(), QString());
}

void tst_StopAnyTime::stopIsOnOfferFromTheFirstStep()
{
    QList<bool> stopOn, runOn, compileOn;
    host().SetListener([&](const HostEvent&) {
        stopOn << form().Button(10)->isEnabled();
        runOn << form().Button(9)->isEnabled();
        compileOn << form().Item(MenuItem::mnuComp)->isEnabled();
    });
    Run(QStringLiteral("#BEGIN\r\nBeep;\r\nShowMessage(Hi);\r\n"));
    QCOMPARE(stopOn, (QList<bool>{true, true}));
    QCOMPARE(runOn, (QList<bool>{false, false}));
    QCOMPARE(compileOn, (QList<bool>{false, false}));
}

// Keys, clicks and commands during the run do nothing, then or later.
void tst_StopAnyTime::otherInputDuringTheRunIsDropped()
{
    host().duringPause = [&] {
        QTest::keyClick(KeyTarget(form()), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(KeyTarget(form()), Qt::Key_F5);
        QTest::keyClick(KeyTarget(form()), Qt::Key_A);
        QTest::mouseClick(form().Toolbar1()->widgetForAction(form().Button(1)), Qt::LeftButton);
        form().Item(MenuItem::mnuAbout)->trigger();
        form().Item(MenuItem::mnuSave)->trigger();
    };
    const QString program = QStringLiteral("#BEGIN\r\nDelay=1;\r\nBeep;\r\n");
    Run(program);
    QCoreApplication::processEvents();
    QCOMPARE(host().Count(HostEvent::Beep), 1);
    QVERIFY(!form().Session().Stopped());
    QCOMPARE(window->dialogs.openCalls, 0);
    QCOMPARE(window->dialogs.saveCalls, 0);
    QVERIFY(!form().AboutBox());
    QCOMPARE(EditorText::WholeText(*form().Text1()), QString());
    QCOMPARE(form().SavedSource(), program);
}

void tst_StopAnyTime::closingStopsTheRunThenCloses()
{
    QSignalSpy ends(&form(), &Form1::ApplicationEnds);
    host().duringPause = [&] {
        form().close();
        QVERIFY(form().isVisible());   // not before the run has ended
        QCOMPARE(ends.count(), 0);
    };
    Run(Pauses);
    QCOMPARE(host().endedDuringPause, 1);
    QCOMPARE(host().Count(HostEvent::Beep), 0);
    QCOMPARE(host().pauses, 1);
    QCOMPARE(ends.count(), 1);
    QVERIFY(!form().isVisible());
}

void tst_StopAnyTime::theNoticeStaysUntilTheNextStop()
{
    host().duringPause = [&] { form().Click(MenuItem::mnuStopComp); };
    Run(Pauses);
    QCOMPARE(form().PCode()->Notice(), QStringLiteral("Stopped at line 3"));
    // The notice is the view's: the drawing itself holds no trace of it.
    QCOMPARE(form().Canvas().Image().pixel(6, 6), 0xFFC0C0C0u);
    QCoreApplication::processEvents();   // anything but Stop leaves it
    QCOMPARE(form().PCode()->Notice(), QStringLiteral("Stopped at line 3"));
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(form().PCode()->Notice(), QString());
    host().duringPause = nullptr;
    Run(QStringLiteral("#BEGIN\r\nBeep;\r\n"));
    QCOMPARE(form().PCode()->Notice(), QString());
}

void tst_StopAnyTime::aRunToItsEndShowsNoNotice()
{
    Run(QStringLiteral("#BEGIN\r\nDelay=1;\r\nCls\r\n"));
    QVERIFY(!form().Session().Stopped());
    QCOMPARE(form().PCode()->Notice(), QString());
    QCOMPARE(host().ErrorCodes().size(), 1);
}

void tst_StopAnyTime::theHiddenEditorIsEmptyAfterAnyRun_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("stop");
    QTest::newRow("to its end") << QStringLiteral("#BEGIN\r\nDelay=1;\r\nBeep;\r\n") << false;
    QTest::newRow("at an error") << QStringLiteral("#BEGIN\r\nDelay=1;\r\nMode();\r\nBeep;\r\n") << false;
    QTest::newRow("without #BEGIN") << QStringLiteral("Beep;\r\n") << false;
    QTest::newRow("at Stop") << QStringLiteral("#BEGIN\r\nDelay=1;\r\nBeep;\r\n") << true;
}

// Whatever ends the run, the editor's text is away and the hidden editor
// holds the empty text the driver hands back; Stop brings the text back.
void tst_StopAnyTime::theHiddenEditorIsEmptyAfterAnyRun()
{
    QFETCH(QString, source);
    QFETCH(bool, stop);
    if (stop)
        host().duringPause = [&] { form().Click(MenuItem::mnuStopComp); };
    Run(source);
    QCOMPARE(form().Session().Stopped(), stop);
    QCOMPARE(EditorText::WholeText(*form().Text1()), QString());
    QCOMPARE(form().SavedSource(), source);
    form().Click(MenuItem::mnuStopComp);
    QCOMPARE(EditorText::WholeText(*form().Text1()), source);
}

// The program's own boxes, with the desktop's host: Esc closes a box as
// always and the run goes on; Shift+F5 answers it and stops the run.
class tst_StopInABox : public QObject {
    Q_OBJECT
private slots:
    void shiftF5AnswersTheBoxAndStops_data();
    void shiftF5AnswersTheBoxAndStops();
};

void tst_StopInABox::shiftF5AnswersTheBoxAndStops_data()
{
    QTest::addColumn<bool>("shiftF5");
    QTest::addColumn<int>("boxes");
    QTest::newRow("Esc closes it") << false << 3;
    QTest::newRow("Shift+F5 stops") << true << 1;
}

void tst_StopInABox::shiftF5AnswersTheBoxAndStops()
{
    QFETCH(bool, shiftF5);
    QFETCH(int, boxes);
    QtHost host;
    ScriptedDialogs dialogs;
    RememberingLauncher launcher;
    Form1 form(host, dialogs, launcher);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    int shown = 0;
    // Each box, once it shows, gets the key, once.
    QTimer poll;
    poll.setInterval(5);
    connect(&poll, &QTimer::timeout, &form, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isVisible() || box->property("answered").toBool())
            return;
        ++shown;
        box->setProperty("answered", true);
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        if (shiftF5)
            QTest::keyClick(focus, Qt::Key_F5, Qt::ShiftModifier);
        else
            QTest::keyClick(focus, Qt::Key_Escape);
    });
    poll.start();
    EditorText::SetWholeText(*form.Text1(), QStringLiteral("#BEGIN\r\nShowMessage(One);\r\nShowMessage(Two);\r\nShowMessage(Three);\r\n"));
    form.Click(MenuItem::mnuComp);
    QCOMPARE(shown, boxes);
    QCOMPARE(form.Session().Stopped(), shiftF5);
    QCOMPARE(form.PCode()->Notice(), shiftF5 ? QStringLiteral("Stopped at line 2") : QString());
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tst_StopAnyTime anyTime;
    tst_StopInABox inABox;
    return QTest::qExec(&anyTime, argc, argv) | QTest::qExec(&inABox, argc, argv);
}

#include "tst_stopanytime.moc"
