#include "app/RunMode.h"

#include "app/DrawingOutputs.h"
#include "app/RunnerEvents.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunFacts.h"
#include "app/RunnerSources.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

#include <csignal>

namespace {

// A signal handler can reach only what is static: the run's stop request,
// for as long as the run is under way, and the signal that asked it.
StopRequest* stopOnSignal = nullptr;
volatile std::sig_atomic_t caughtSignal = 0;

extern "C" void EndRun(int signal)
{
    caughtSignal = signal;
    if (StopRequest* stop = stopOnSignal)
        stop->Ask();
}

// SIGINT and SIGTERM end the run as Stop does, for as long as this lives.
class SignalsStop {
public:
    explicit SignalsStop(StopRequest& stop)
    {
        stopOnSignal = &stop;
        struct sigaction action {};
        action.sa_handler = EndRun;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a write or a wait that would go on for ever (a
        // pipe whose reader stopped reading) is broken by the signal, and
        // the writer, asked, gives up instead of waiting again.
        action.sa_flags = 0;
        for (int signal : {SIGINT, SIGTERM})
            sigaction(signal, &action, nullptr);
    }
    ~SignalsStop()
    {
        for (int signal : {SIGINT, SIGTERM})
            std::signal(signal, SIG_DFL);
        stopOnSignal = nullptr;
    }
    SignalsStop(const SignalsStop&) = delete;
    SignalsStop& operator=(const SignalsStop&) = delete;
    // The status a shell gives a program ended by the signal: 130 for
    // SIGINT, 143 for SIGTERM; none when no signal came.
    static std::optional<int> Status()
    {
        return caughtSignal ? std::optional<int>(128 + caughtSignal) : std::nullopt;
    }
};

// An event past the events' bound, counted as the page would have.
void Count(RunnerEvents::LeftOut& left, const HostEvent& event)
{
    int code = 0, line = 0;
    if (event.kind == HostEvent::Message)
        ++(ReadErrorText(event.text, code, line) ? left.errors : left.boxes);
    else if (event.kind == HostEvent::Beep)
        ++left.beeps;
    else if (event.kind == HostEvent::Delay)
        left.pauseMs += event.ms;
}

} // namespace

int RunMode::Run(const RunnerOptions& options)
{
    if (const Failure refusal = DrawingOutputs::Refusal(options))
        return RunnerExit::Refuse(refusal.Reason());
    QStringList sources;
    if (const Failure failure = ReadRunnerSources(options, sources))
        return RunnerExit::Refuse(failure.Reason());

    RunnerOutput output;
    RecordingHost host;
    ImageCanvas canvas;
    RunSession session(canvas, host);
    StopRequest& stop = session.StopAsked();
    const SignalsStop signalsStop(stop);
    const auto interrupted = [] { return SignalsStop::Status().has_value(); };
    output.SetInterrupted(interrupted);
    const bool classFile = options.classSourceFd >= 0;
    if (classFile)
        output.SetBound(RunnerOptions::ClassEventLines, RunnerOptions::ClassEventBytes);
    // Nothing that follows a failed output could be seen: the run ends there.
    const auto write = [&](const QByteArray& line) {
        if (!output.WriteLine(line))
            stop.Ask();
    };
    host.SetKeepsEvents(false);
    host.SetSleepsForReal(options.sleeps);
    host.SetPauseEnds([&] { return stop.Asked(); });
    RunnerEvents::LeftOut leftOut;
    host.SetListener([&](const HostEvent& event) {
        const std::optional<QByteArray> line = RunnerEvents::EventLine(event);
        if (!line)
            return;
        const qint64 heldBefore = output.HeldBack();
        write(*line);
        if (output.HeldBack() > heldBefore)
            Count(leftOut, event);
        // What happened before a real pause is out before it starts.
        if (options.sleeps && event.kind == HostEvent::Delay && event.ms > 0 && !output.Flush())
            stop.Ask();
    });
    if (options.steps)
        session.SetStepListener([&](const RunStep& step) { write(RunnerEvents::StepLine(step)); });

    for (qsizetype i = 0; i < sources.size() && !stop.Asked(); ++i) {
        if (i > 0)
            session.Stop();
        write(RunnerEvents::RunLine(options.files[i]));
        if (!stop.Asked())
            session.Run(sources[i]);
        sources[i] = QString();   // its memory is the next source's
    }
    if (output.HeldBack() > 0) {
        leftOut.lines = output.HeldBack();
        output.WriteAfterBound(RunnerEvents::MoreLine(leftOut));
    }
    const bool flushed = classFile ? output.Sync() : output.Flush() && !output.Failed();
    // A stop ends the run with the signal's status, whatever the output
    // could still take; the drawing so far is written when it could.
    if (const auto status = SignalsStop::Status()) {
        if (flushed)
            DrawingOutputs::Write(options, canvas, interrupted);
        return *status;
    }
    if (!flushed)
        return RunnerExit::RefuseOutput(output.FirstFailure().Reason());
    const bool drawn = DrawingOutputs::Write(options, canvas, interrupted);
    if (const auto status = SignalsStop::Status())
        return *status;
    if (!drawn)
        return RunnerExit::Failed;
    return host.Count(HostEvent::Error) > 0 ? RunnerExit::Reported : RunnerExit::Clean;
}
