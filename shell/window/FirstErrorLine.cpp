/*
 * Stores the first reported line of 1 or more; forwards everything.
 */
#include "shell/window/FirstErrorLine.h"

void FirstErrorLine::ErrorReported(int code, int lineNumber)
{
    if (!line && lineNumber >= 1)
        line = lineNumber;
    ForwardingHost::ErrorReported(code, lineNumber);
}
