/*
 * Stores a changed zoom before signalling, so directly called slots read the new percent.
 */
#include "shell/common/ZoomValue.h"

void ZoomValue::Set(int to)
{
    if (to == percent)
        return;
    percent = to;
    emit Changed(percent);
}
