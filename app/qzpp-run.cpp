// The headless runner: runs project files through the workbench's engine
// without a window, prints every box, beep and pause as a line of JSON and
// can write the drawing as PNG. Its command line is read once, into the
// options of one of its modes.

#include "app/BatchMode.h"
#include "app/RunMode.h"
#include "app/RunnerArguments.h"
#include "app/RunnerCheck.h"
#include "app/RunnerExit.h"
#include "app/RunnerOptions.h"
#include "app/RunnerOutput.h"
#include "files/SystemReason.h"
#include "packaging/AppIdentity.h"

#include <QGuiApplication>
#include <csignal>
#include <cstring>

namespace {

// The toolkit's own notes (a missing runtime folder and the like) would
// mix with the runner's one-line errors; only its fatal ones get through.
void QuietToolkit(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || type == QtCriticalMsg)
        RunnerExit::Say(message);
}

int RunIn(const RunnerOptions& options)
{
    switch (options.mode) {
    case RunnerOptions::Mode::Run: return RunMode::Run(options);
    case RunnerOptions::Mode::Check: return CheckMode::Run(options);
    case RunnerOptions::Mode::Each: return BatchMode::Run(options);
    }
    return RunnerExit::Failed;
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
        return RunnerExit::RefuseOutput(SystemReason(EBADF));
    // Qt's text would hide a name's bytes that are not UTF-8: they are
    // looked at as they came.
    if (const Failure refusal = RunnerArguments::Refusal(argc, argv))
        return RunnerExit::Refuse(refusal.Reason());

    const RunnerCommandLine commandLine = ReadRunnerCommandLine(app.arguments());
    if (const auto status = RunnerExit::WithoutRunning(commandLine))
        return *status;
    return RunIn(commandLine.options);
}
