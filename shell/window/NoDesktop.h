#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// The workbench's one word when there is no desktop to show its window on,
// in place of the toolkit's advice to reinstall: either the platform is the
// desktop's own (X11 or Wayland, which the toolkit picks when none is
// named) and no display is given, or the platform plugin cannot start.
// Other platforms (offscreen, vnc, eglfs) need no display and start as
// always.
namespace NoDesktop {
inline constexpr char Line[] =
    "qzpp needs a desktop to show its window; qzpp-run runs programs without one (qzpp-run --help)\n";
inline constexpr int ExitCode = 2;

// arguments as the process got them (a -platform or -display argument
// counts before the environment), environment the process's.
bool DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment);

// Writes Line on standard error; returns ExitCode.
int Say();

// While one lives (around the application object's construction), the
// toolkit's messages wait: a fatal one, the platform plugin that could not
// start, prints Line alone and ends the process with ExitCode; the others
// are passed on when the guard goes, as they would have been.
class StartGuard {
public:
    StartGuard();
    ~StartGuard();
    StartGuard(const StartGuard&) = delete;
    StartGuard& operator=(const StartGuard&) = delete;

    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

private:
    QtMessageHandler before;
    std::vector<Held> held;
};
}
