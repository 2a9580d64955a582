// The desktop's boxes as the Qt host builds them, answered by a click the
// test makes once the box is up; its pause and the work it awaits on a
// thread of its own; and the host that brings the drawing to the screen
// before anything waits.

#include "host/RecordingHost.h"
#include "host/widgets/BoxForms.h"
#include "host/widgets/QtHost.h"
#include "core/WriteFaults.h"
#include "files/AtomicFile.h"
#include "shell/window/DrawingFirstHost.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

// Checks message and input boxes in two ways: built straight by BoxForms and read without being
// shown, then opened through QtHost, whose calls hold the test until the box is answered. For the
// second kind a test first queues its answer with WhenBoxShows, then makes the call and compares
// the result with what the queued code saw through captured locals. The pause and await tests
// likewise queue an event before they block. The last two tests put a RecordingHost behind
// DrawingFirstHost and read back what reached it. The metatypes declared here let Qt's button and
// icon values serve as test columns.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {
// Runs answer on the modal box as soon as the event loop shows it.
void WhenBoxShows(std::function<void(QWidget*)> answer)
{
    // A zero timer fires only once an event loop turns, so the answer must be queued before the
    // call that blocks in the box. It may use the test's locals by reference, since they live on
    // while that call is blocked.
    QTimer::singleShot(0, [answer] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box);
        answer(box);
    });
}

// The button must be one the box has, as QMessageBox gives null for any other: a Yes/No box takes
// Yes or No, not Ok.
void Click(QWidget* box, QMessageBox::StandardButton which)
{
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    QVERIFY(messageBox);
    messageBox->button(which)->click();
}
}

class tst_QtHost : public QObject {
    Q_OBJECT

private slots:
    // Qt Test takes a slot ending in _data as the table for its namesake, and runs the namesake
    // once for each row.
    void messageBoxOfStyle_data();
    void messageBoxOfStyle();
    void messageBoxTitle();
    void messageIsPlainText();
    void hugeMessageOpensWithItsStart();
    void answerCodes_data();
    void answerCodes();
    void showMessageBoxAnswers_data();
    void showMessageBoxAnswers();
    void inputBoxStandsAtTheGivenTwips();
    void inputBoxStartsEmptyWithOkAndCancel();
    void promptGivesTheTypedText();
    void promptCancelledGivesTheEmptyText();
    void sleepHandlesEventsAndEndsAtEndPause();
    void awaitRunsWorkAsideWhileTheWindowHandlesEvents();
    void awaitReturnsWorkThatEndsAtOnce();
    void awaitBringsBackAWriteFault();
    void drawingFirstHostShowsTheDrawingBeforeWaiting();
    void drawingFirstHostHandsOnAnswers();
};

void tst_QtHost::messageBoxOfStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    // Held as StandardButtons, not as the bare enum value, because a streamed value must have
    // exactly the type its column was declared with.
    const QMessageBox::StandardButtons ok = QMessageBox::Ok;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("0 OK") << 0 << ok << QMessageBox::NoIcon;
    QTest::newRow("4 Yes No") << 4 << yesNo << QMessageBox::NoIcon;
    QTest::newRow("16 stop") << 16 << ok << QMessageBox::Critical;
    QTest::newRow("32 question") << 32 << ok << QMessageBox::Question;
    QTest::newRow("48 exclamation") << 48 << ok << QMessageBox::Warning;
    QTest::newRow("64 information") << 64 << ok << QMessageBox::Information;
    // A style is a sum of button set and icon: 36 is 4 for Yes and No plus 32 for the question
    // icon.
    QTest::newRow("36 Yes No question") << 36 << yesNo << QMessageBox::Question;
    // A button set the box doesn't know falls back to OK alone, so there is still a button to
    // answer with.
    QTest::newRow("unknown button set") << 3 << ok << QMessageBox::NoIcon;
}

void tst_QtHost::messageBoxOfStyle()
{
    QFETCH(int, style);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::Icon, icon);
    const auto box = BoxForms::MessageBox(QStringLiteral("prompt"), style, QString(), nullptr);
    QCOMPARE(box->standardButtons(), buttons);
    QCOMPARE(box->icon(), icon);
    QCOMPARE(box->text(), QStringLiteral("prompt"));
    QCOMPARE(box->windowModality(), Qt::ApplicationModal);
    // The default is the affirmative button: Yes for styles 4 and 36, OK for the other rows.
    const QMessageBox::StandardButton first = buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    // QCOMPARE wants both sides of one type; defaultButton() gives a QPushButton pointer and
    // button() a QAbstractButton pointer, hence the cast.
    QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()), box->button(first));
}

void tst_QtHost::messageBoxTitle()
{
    // An empty title is replaced by the program's name, while a title that is given stands
    // unchanged.
    QCOMPARE(BoxForms::MessageBox(QString(), 0, QString(), nullptr)->windowTitle(), QStringLiteral("QZ++"));
    QCOMPARE(BoxForms::MessageBox(QString(), 16, QStringLiteral("Error...."), nullptr)->windowTitle(),
             QStringLiteral("Error...."));
}

void tst_QtHost::messageIsPlainText()
{
    // Qt would otherwise guess the format from the text and could render these tags as bold
    // instead of showing them.
    const auto box = BoxForms::MessageBox(QStringLiteral("<b>bold</b>"), 0, QString(), nullptr);
    QCOMPARE(box->textFormat(), Qt::PlainText);
}

// A program may show megabytes; the box opens with what a screen holds,
// and the answer is still the program's.
void tst_QtHost::hugeMessageOpensWithItsStart()
{
    const QString huge(20 * 1000 * 1000, u'm');
    QString shownText;
    QString shownTitle;
    WhenBoxShows([&](QWidget* box) {
        // Text and title are copied while the box is up, since the box can't be counted on once
        // ShowMessageBox has returned.
        shownText = qobject_cast<QMessageBox*>(box)->text();
        shownTitle = box->windowTitle();
        Click(box, QMessageBox::No);
    });
    QtHost host;
    // The same 20,000,000 characters serve as message and as title, so both have to be cut. The
    // answer to No is 7.
    QCOMPARE(host.ShowMessageBox(huge, 4, huge), 7);
    QVERIFY(shownText.size() < 1000);
    QVERIFY(shownText.startsWith(QStringLiteral("mmmm")));
    // The cut text ends in an ellipsis, which tells the reader that more followed.
    QVERIFY(shownText.endsWith(QChar(0x2026)));
    QVERIFY(shownTitle.size() < 1000);
}

void tst_QtHost::answerCodes_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(QMessageBox::Ok) << 0 << 1;
    QTest::newRow("Yes") << int(QMessageBox::Yes) << 4 << 6;
    QTest::newRow("No") << int(QMessageBox::No) << 4 << 7;
    // NoButton stands for a box closed without a choice. The style then decides: 4 has Yes and No
    // and gives 7, while 64 is only an icon over the OK set and gives 1.
    QTest::newRow("no answer to Yes/No is No") << int(QMessageBox::NoButton) << 4 << 7;
    QTest::newRow("no answer to OK is OK") << int(QMessageBox::NoButton) << 64 << 1;
}

void tst_QtHost::answerCodes()
{
    QFETCH(int, button);
    QFETCH(int, style);
    QFETCH(int, answer);
    QCOMPARE(BoxForms::AnswerCode(QMessageBox::StandardButton(button), style), answer);
}

void tst_QtHost::showMessageBoxAnswers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("click");
    QTest::addColumn<int>("answer");
    // Style 48 adds just an icon, so the box has the OK button this row clicks.
    QTest::newRow("OK") << 48 << int(QMessageBox::Ok) << 1;
    QTest::newRow("Yes") << 4 << int(QMessageBox::Yes) << 6;
    QTest::newRow("No") << 4 << int(QMessageBox::No) << 7;
}

void tst_QtHost::showMessageBoxAnswers()
{
    QFETCH(int, style);
    QFETCH(int, click);
    QFETCH(int, answer);
    QString shownText;
    WhenBoxShows([&](QWidget* box) {
        shownText = qobject_cast<QMessageBox*>(box)->text();
        Click(box, QMessageBox::StandardButton(click));
    });
    QtHost host;
    QCOMPARE(host.ShowMessageBox(QStringLiteral("Do you want to exit this program now"), style), answer);
    QCOMPARE(shownText, QStringLiteral("Do you want to exit this program now"));
}

void tst_QtHost::inputBoxStandsAtTheGivenTwips()
{
    // Positions are measured from the primary screen's corner, which need not be at 0, 0 on a
    // desktop with several screens.
    const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
    // At 15 twips to a pixel, 5 twips come to less than one pixel, so the box stands right in the
    // corner.
    const auto corner = BoxForms::InputBox(QStringLiteral("p"), QStringLiteral("t"), 5, 5, nullptr);
    QCOMPARE(corner->pos(), origin);
    const auto further = BoxForms::InputBox(QStringLiteral("p"), QStringLiteral("t"), 1500, 750, nullptr);
    // 1500 / 15 is 100 pixels across and 750 / 15 is 50 down.
    QCOMPARE(further->pos(), origin + QPoint(100, 50));
}

void tst_QtHost::inputBoxStartsEmptyWithOkAndCancel()
{
    const auto box = BoxForms::InputBox(QStringLiteral("What do you want to find"), QStringLiteral("Find Text.."), 5, 5,
                                        nullptr);
    QCOMPARE(box->windowTitle(), QStringLiteral("Find Text.."));
    QCOMPARE(box->labelText(), QStringLiteral("What do you want to find"));
    QCOMPARE(box->textValue(), QString());
    QCOMPARE(box->inputMode(), QInputDialog::TextInput);
    const auto* buttons = box->findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The prompt is a program's text too, so the label must show markup as typed characters.
    QCOMPARE(box->findChild<QLabel*>()->textFormat(), Qt::PlainText);
}

void tst_QtHost::promptGivesTheTypedText()
{
    WhenBoxShows([](QWidget* box) {
        // The spaces on both sides are there to show that the typed text comes back untrimmed.
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral(" Plot "));
        qobject_cast<QDialog*>(box)->accept();
    });
    QtHost host;
    QCOMPARE(host.PromptForText(QStringLiteral("What do you want to find"), QStringLiteral("Find Text.."), 5, 5),
             QStringLiteral(" Plot "));
}

void tst_QtHost::promptCancelledGivesTheEmptyText()
{
    WhenBoxShows([](QWidget* box) {
        // Something is typed before the box is rejected, so an empty result can't simply come from
        // an empty field.
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("typed"));
        qobject_cast<QDialog*>(box)->reject();
    });
    QtHost host;
    QCOMPARE(host.PromptForText(QStringLiteral("p"), QStringLiteral("t"), 5, 5), QString());
}

// The pause keeps the window alive: events are handled all through it,
// and EndPause ends it at once, however long it was to be.
void tst_QtHost::sleepHandlesEventsAndEndsAtEndPause()
{
    QtHost host;
    bool handled = false;
    // Queued, so it runs only when this thread handles events; the flag thus tells whether a pause
    // did so.
    QMetaObject::invokeMethod(this, [&] { handled = true; }, Qt::QueuedConnection);
    // A pause of zero or less returns without handling events, which leaves the queued call
    // waiting for the next pause.
    host.Sleep(0);
    host.Sleep(-5);
    QVERIFY(!handled);
    // Even one millisecond is enough for the call that was already queued to be handled.
    host.Sleep(1);
    QVERIFY(handled);
    QElapsedTimer clock;
    clock.start();
    // EndPause is queued rather than called here, because it has to arrive while the pause is
    // under way; called earlier it would have nothing to end.
    QMetaObject::invokeMethod(this, [&] { host.EndPause(); }, Qt::QueuedConnection);
    // One hour in milliseconds: if EndPause failed to end the pause, the check below would fail
    // after that hour.
    host.Sleep(3600 * 1000);
    QVERIFY(clock.elapsed() < 3600 * 1000);
    host.EndPause();   // with no pause under way, nothing
}

// The work waits for the window's thread to run a timer: it could not
// while that thread was held by the work itself.
void tst_QtHost::awaitRunsWorkAsideWhileTheWindowHandlesEvents()
{
    QtHost host;
    // Atomic because the window's thread sets it while the work reads it in a loop. The two plain
    // locals are written by the work and read only after Await has returned.
    std::atomic<bool> timerRan{false};
    bool timerSeenByWork = false;
    std::thread::id workThread;
    QTimer::singleShot(0, [&] { timerRan = true; });
    host.Await([&] {
        workThread = std::this_thread::get_id();
        // The 30 seconds are a way out: if Await held the window's thread, the timer could never
        // run, and the loop would end with the flag still false instead of hanging.
        const QDeadlineTimer deadline(30000);
        while (!timerRan && !deadline.hasExpired())
            std::this_thread::yield();
        timerSeenByWork = timerRan;
    });
    QVERIFY(workThread != std::this_thread::get_id());
    QVERIFY(timerSeenByWork);
}

// Work that is over before the wait begins still ends it.
void tst_QtHost::awaitReturnsWorkThatEndsAtOnce()
{
    QtHost host;
    int runs = 0;
    // Repeated 50 times because whether the work ends before the wait begins is a matter of
    // timing. The plain counter relies on Await returning only after the work is done, so that no
    // two runs overlap.
    for (int i = 0; i < 50; ++i)
        host.Await([&] { ++runs; });
    QCOMPARE(runs, 50);
}

void tst_QtHost::awaitBringsBackAWriteFault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Declared outside the block because the work fills it in there and it is checked after the
    // fault's scope has closed.
    Failure failure = Failure::None();
    {
        WriteFaults::Fault fault(WriteFaults::Kind::SizeLimitPartway, dir.path(), QStringLiteral("p.qz"), "old");
        // If the fault can't be set up here, the test stops with the reason instead of going on to
        // a write that might succeed.
        QVERIFY2(fault.Ready(), qPrintable(fault.WhyNot()));
        const QString path = dir.path() + QStringLiteral("/p.qz");
        // The failure is set on the work's thread and read on this one after Await, so it has to
        // survive the crossing. The temporary host lives until the whole statement is done.
        QtHost().Await([&] { failure = AtomicFile::Write(path, WriteFaults::LongBytes()); });
        // The failed write must leave the folder's entries as they were, with no half-written file
        // beside the old one.
        QCOMPARE(WriteFaults::Entries(dir.path()), fault.Before());
    }
    QVERIFY(failure);
    QCOMPARE(failure.Reason(), WriteFaults::Fault::Reason(WriteFaults::Kind::SizeLimitPartway));
    // Read back after the fault's scope, to show that the old contents were not replaced or cut
    // short.
    QFile old(dir.path() + QStringLiteral("/p.qz"));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

void tst_QtHost::drawingFirstHostShowsTheDrawingBeforeWaiting()
{
    RecordingHost inner;
    int shown = 0;
    QList<int> shownBefore;
    // The listener notes, for each event reaching the inner host, how often the drawing had been
    // shown by then. A count taken after the calls couldn't tell showing before from showing
    // after.
    inner.SetListener([&](const HostEvent&) { shownBefore.append(shown); });
    DrawingFirstHost host(inner, [&] { ++shown; });
    host.ShowMessageBox(QStringLiteral("box"), 0);
    host.Sleep(100);
    host.PromptForText(QStringLiteral("p"), QStringLiteral("t"), 5, 5);
    host.SoundBeep();
    host.ErrorReported(3, 7);
    // The message box, the pause and the prompt each show the drawing first, giving 1, 2, 3. The
    // beep and the error report don't wait, so the count stays at 3. The extra parentheses keep
    // the macro from splitting the list at its commas.
    QCOMPARE(shownBefore, (QList<int>{1, 2, 3, 3, 3}));
    // The error report is the fifth event, so its index is 4; value() gives a default event if
    // there are fewer, and the comparison fails without a crash.
    QCOMPARE(inner.Events().value(4).code, 3);
    QCOMPARE(inner.Events().value(4).line, 7);
}

void tst_QtHost::drawingFirstHostHandsOnAnswers()
{
    RecordingHost inner;
    // Answers are queued in the inner host before the calls that use them up.
    inner.QueueAnswer(7);
    inner.QueueText(QStringLiteral("found"));
    DrawingFirstHost host(inner, [] {});
    QCOMPARE(host.ShowMessageBox(QStringLiteral("q"), 4, QStringLiteral("T")), 7);
    QCOMPARE(inner.Messages().value(0).title, QStringLiteral("T"));
    // Left and top differ, 30 and 45, so handing them on in the wrong order would show.
    QCOMPARE(host.PromptForText(QStringLiteral("p"), QStringLiteral("t"), 30, 45), QStringLiteral("found"));
    QCOMPARE(inner.lastPromptLeft, 30);
    QCOMPARE(inner.lastPromptTop, 45);
}

QTEST_MAIN(tst_QtHost)
#include "tst_qthost.moc"
