#include "app/RunMode.h"

#include "app/DrawingOutputs.h"
#include "app/RunnerEvents.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunnerSources.h"
#include "engine/RunSession.h"
#include "host/RecordingHost.h"
#include "statements/ImageCanvas.h"

namespace {
// Thrown by the host's listener when standard output fails, to end the run
// at once: nothing that follows could be seen.
struct OutputFailed {};
}

int RunMode::Run(const RunnerOptions& options)
{
    QStringList sources;
    if (const QString failure = ReadRunnerSources(options, sources); !failure.isEmpty())
        return RunnerExit::Refuse(failure);

    RunnerOutput output;
    RecordingHost host;
    host.SetKeepsEvents(false);
    host.SetSleepsForReal(options.sleeps);
    host.SetListener([&](const HostEvent& event) {
        const std::optional<QByteArray> line = RunnerEvents::EventLine(event);
        if (!line)
            return;
        // What happened before a real pause is out before it starts.
        const bool pauses = options.sleeps && event.kind == HostEvent::Delay && event.ms > 0;
        if (!output.WriteLine(*line) || (pauses && !output.Flush()))
            throw OutputFailed{};
    });
    ImageCanvas canvas;
    RunSession session(canvas, host);
    try {
        for (qsizetype i = 0; i < sources.size(); ++i) {
            if (i > 0)
                session.Stop();
            if (!output.WriteLine(RunnerEvents::RunLine(options.files[i])))
                throw OutputFailed{};
            session.Run(sources[i]);
            sources[i] = QString();   // its memory is the next source's
        }
    } catch (const OutputFailed&) {
        return RunnerExit::RefuseOutput(output.Failure());
    }
    if (!output.Flush())
        return RunnerExit::RefuseOutput(output.Failure());
    if (!DrawingOutputs::Write(options, canvas))
        return RunnerExit::Failed;
    return host.Count(HostEvent::Error) > 0 ? RunnerExit::Reported : RunnerExit::Clean;
}
