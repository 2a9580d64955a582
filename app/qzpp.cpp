// The workbench: the main window on the desktop's own boxes, file dialogs
// and document viewer.
//
//   qzpp [FILE]      opens FILE at start as Open Project would
//   qzpp --help | --version
//
// Without a desktop to show the window on it says so in one line and ends
// with status 2, pointing at qzpp-run.

#include "files/RecoveryCopy.h"
#include "files/widgets/QtDocumentLauncher.h"
#include "files/widgets/QtFileDialogs.h"
#include "host/widgets/QtHost.h"
#include "packaging/AppIdentity.h"
#include "shell/window/FirstPaint.h"
#include "shell/window/Form1.h"
#include "shell/window/NoDesktop.h"
#include "shell/window/QtTranslations.h"
#include "shell/window/WorkbenchStyle.h"
#include "shell/window/WorkbenchCommandLine.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {
// Writes text whole; a short or failed write is an error of its own.
bool WriteAll(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size())
           && std::fflush(stream) == 0;
}

// Qt's own options, as the application object will read them.
QStringList Arguments(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
}

int main(int argc, char** argv)
{
    const WorkbenchCommandLine line = ReadWorkbenchCommandLine(argc, argv);
    if (!line.startWindow) {
        const bool written = WriteAll(stdout, line.standardOutput) && WriteAll(stderr, line.standardError);
        return written ? line.exitCode : 1;
    }
    if (NoDesktop::DisplayMissing(Arguments(argc, argv), QProcessEnvironment::systemEnvironment()))
        return NoDesktop::Say();

    std::optional<NoDesktop::StartGuard> startGuard(std::in_place);
    QApplication app(argc, argv);
    startGuard.reset();
    QApplication::setApplicationName(QStringLiteral("qzpp"));
    QApplication::setApplicationVersion(QString::fromLatin1(AppIdentity::Version));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppIdentity::Id));
    // The application ends only through the main window: the About box
    // stands in for it for a while, and that is no reason to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // Qt's dialogs speak the desktop's language; the workbench's own words stay.
    QtTranslations::Install(app, QLocale::system(), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // The desktop's own style (a proxy with no base stands on it).
    QApplication::setStyle(new WorkbenchStyle(nullptr, 100));

    QtHost host;
    QtFileDialogs dialogs;
    QtDocumentLauncher launcher;
    Form1 form(host, dialogs, launcher);
    QObject::connect(&form, &Form1::ApplicationEnds, &app, &QApplication::quit);
    form.show();
    // Once the window is on the screen, painted, so a box about the file
    // stands over it. The file first, the recovery copies after: a box the file asks
    // runs events, and an offer answered Yes meanwhile would have its
    // program replaced by the file's at once; offered after, the file's
    // text is the one that is saved, and a recovered program replaces it
    // as one edit the user can undo.
    AfterFirstPaint(form, [&form, &line] {
        if (!line.file.isEmpty())
            form.OpenFile(line.file);
        form.KeepRecoveryCopies(RecoveryCopy::DefaultFolder());
    });
    return app.exec();
}
