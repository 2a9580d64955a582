#pragma once

#include <QString>
#include <cstring>

// The system's own words for an error number, as its messages give them.
inline QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
