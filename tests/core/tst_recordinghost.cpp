/*
 * Runs one fixed program through two recording hosts, one keeping its events and one not, and
 * compares what their listeners heard and what they counted.
 */
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <QTest>

// The recording host that keeps nothing per event (the runner's) tells its
// listener and its counts exactly what a keeping one records.
class tst_recordinghost : public QObject {
    Q_OBJECT

private slots:
    void keepingNothingHearsAndCountsTheSame();
};

namespace {

const QString Program = QStringLiteral(
    "#BEGIN\r\nShowMessage;\r\nBeep;\r\nDelay=0;\r\nShowMessage(hi);\r\nMode(9);\r\nPlot(x);\r\nShowMessage;\r\n");

struct Heard {
    QList<HostEvent> events;
    std::unique_ptr<RecordingHost> host = std::make_unique<RecordingHost>();
};

Heard RunWith(bool keeps)
{
    Heard heard;
    heard.host->SetKeepsEvents(keeps);
    // Set before Run so that no event is missed. It refers to the local heard, so the host must
    // raise no events after this function returns.
    heard.host->SetListener([&heard](const HostEvent& event) { heard.events.append(event); });
    ImageCanvas canvas;
    RunSession session(canvas, *heard.host);
    session.Run(Program);
    return heard;
}

} // namespace

void tst_recordinghost::keepingNothingHearsAndCountsTheSame()
{
    const Heard keeping = RunWith(true);
    const Heard nothing = RunWith(false);
    QVERIFY(nothing.host->Events().isEmpty());
    // The kept list must match its own listener first; only then can that listener's list stand as
    // the measure for the other host.
    QCOMPARE(keeping.host->Events(), keeping.events);
    QCOMPARE(nothing.events, keeping.events);
    for (const auto kind : {HostEvent::Message, HostEvent::Prompt, HostEvent::Beep, HostEvent::Delay, HostEvent::Error})
        QCOMPARE(nothing.host->Count(kind), keeping.host->Count(kind));
    // Guards against a program that raises nothing, where equal counts would prove little.
    QVERIFY(keeping.host->Count(HostEvent::Error) >= 3);
    QCOMPARE(keeping.host->Count(HostEvent::Beep), 1);
}

QTEST_GUILESS_MAIN(tst_recordinghost)
#include "tst_recordinghost.moc"
