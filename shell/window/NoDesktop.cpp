#include "shell/window/NoDesktop.h"

#include "shell/window/WorkbenchCommandLine.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The platforms that show windows on a desktop's display; with none named
// the toolkit picks one of them. A name may carry options after a colon,
// and a list separated by semicolons is tried in turn.
bool IsDesktopPlatform(const QString& entry)
{
    const QString name = entry.section(u':', 0, 0).trimmed();
    return name.isEmpty() || name == QStringLiteral("xcb") || name.startsWith(QStringLiteral("wayland"));
}

// The message handler is a plain function, so the guard that collects is
// found through this one pointer, set only while a guard lives.
std::vector<NoDesktop::StartGuard::Held>* collecting = nullptr;

void Collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg)
        std::_Exit(NoDesktop::Say());
    collecting->push_back({type, QByteArray(context.file), QByteArray(context.function),
                           QByteArray(context.category), context.line, text});
}
}

bool NoDesktop::DisplayMissing(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QString platform = QtOptionValue(arguments, QStringLiteral("platform"));
    if (platform.isEmpty())
        platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    for (const QString& entry : platform.split(u';'))
        if (!IsDesktopPlatform(entry))
            return false;
    return QtOptionValue(arguments, QStringLiteral("display")).isEmpty()
           && environment.value(QStringLiteral("DISPLAY")).isEmpty()
           && environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}

int NoDesktop::Say()
{
    std::fputs(Line, stderr);
    std::fflush(stderr);
    return ExitCode;
}

NoDesktop::StartGuard::StartGuard()
{
    collecting = &held;
    before = qInstallMessageHandler(Collect);
}

NoDesktop::StartGuard::~StartGuard()
{
    qInstallMessageHandler(before);
    collecting = nullptr;
    for (const Held& message : held) {
        QMessageLogger logger(message.file.isEmpty() ? nullptr : message.file.constData(), message.line,
                              message.function.isEmpty() ? nullptr : message.function.constData(),
                              message.category.isEmpty() ? nullptr : message.category.constData());
        const QByteArray text = message.text.toUtf8();
        switch (message.type) {
        case QtDebugMsg: logger.debug("%s", text.constData()); break;
        case QtInfoMsg: logger.info("%s", text.constData()); break;
        case QtWarningMsg: logger.warning("%s", text.constData()); break;
        default: logger.critical("%s", text.constData()); break;
        }
    }
}
