// The headless runner: runs project files through the workbench's engine
// without a window, prints every box, beep and pause as a line of JSON and
// can write the drawing as PNG.

#include "app/BatchMode.h"
#include "app/DrawingOutputs.h"
#include "app/RunnerArguments.h"
#include "app/RunnerCheck.h"
#include "app/RunnerEvents.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "app/RunnerSources.h"
#include "engine/RunSession.h"
#include "files/PngFile.h"
#include "host/RecordingHost.h"
#include "packaging/AppIdentity.h"
#include "statements/ImageCanvas.h"

#include <QGuiApplication>
#include <QStringList>
#include <csignal>
#include <cstring>

namespace {

// Thrown by the host's listener when standard output fails, to end the run
// at once: nothing that follows could be seen.
struct OutputFailed {};

// The toolkit's own notes (a missing runtime folder and the like) would
// mix with the runner's one-line errors; only its fatal ones get through.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        RunnerExit::Say(message);
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything opens a file that could take a closed descriptor's place.
    const bool outputClosed = RunnerOutput::StandardOutputWasClosed();
    // A reader that goes away is noticed by its EPIPE, and a file-size limit
    // by EFBIG: both are answered, not died of.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // Always headless: the runner needs fonts, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietToolkit);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("qzpp-run"));
    QGuiApplication::setApplicationVersion(QString::fromLatin1(AppIdentity::Version));
    if (outputClosed)
        return RunnerExit::RefuseOutput(QString::fromLocal8Bit(std::strerror(EBADF)));
    if (const QString refusal = RunnerArguments::Refusal(argc, argv); !refusal.isEmpty())
        return RunnerExit::Refuse(refusal);
    if (CheckMode::Wanted(app.arguments()))
        return CheckMode::Run(app.arguments());

    // A class run, and the drawing's larger and vector copies, are read
    // before the rest of the command line.
    if (BatchMode::Requested(app.arguments()))
        return BatchMode::Run(app.arguments());
    DrawingOutputs drawings;
    QString drawingError;
    const QStringList arguments = drawings.Take(app.arguments(), drawingError);
    if (!drawingError.isEmpty())
        return RunnerExit::Refuse(drawingError);
    RunnerCommandLine commandLine = ReadRunnerCommandLine(arguments);
    if (commandLine.outcome == RunnerCommandLine::PrintHelp)
        commandLine.text += DrawingOutputs::Help + BatchMode::Help + CheckMode::Help;
    if (const auto status = RunnerExit::WithoutRunning(commandLine))
        return *status;
    const RunnerOptions& options = commandLine.options;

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

    if (!options.png.isEmpty()) {
        const QString failure = PngFile::Write(options.png, canvas.Image());
        if (!failure.isEmpty())
            return RunnerExit::Refuse(QStringLiteral("cannot write %1: %2").arg(options.png, failure));
    }
    if (!drawings.Write(canvas))
        return RunnerExit::Failed;
    return host.Count(HostEvent::Error) > 0 ? RunnerExit::Reported : RunnerExit::Clean;
}
