#pragma once

#include <QByteArray>
#include <QGuiApplication>

// Fonts need a GUI application; one is made for the whole fuzzing process,
// headless, before the first input.
inline void StartQtOnce(char* programName)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    static QGuiApplication app(argc, argv);
}

// A broken promise ends the process, which the fuzzer reports with its input.
inline void Require(bool promise)
{
    if (!promise)
        __builtin_trap();
}
