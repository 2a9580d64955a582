#pragma once

#include <QString>
#include <cstddef>

// What the window and the runner say when a drawing's record is past its
// bound and a larger or vector copy is made from the picture instead, and
// when a run's history is past its own.
namespace DrawingTexts {
inline QString TooManyOperations(std::size_t limit)
{
    return QStringLiteral("the drawing holds more than %1 operations")
        .arg(qulonglong(limit));
}

inline QString TooLarge(std::size_t megabytes)
{
    return QStringLiteral("the drawing's operations need more than %1 MB").arg(qulonglong(megabytes));
}

inline QString TooManySteps(std::size_t limit)
{
    return QStringLiteral("the run carries out more than %1 statements").arg(qulonglong(limit));
}

// Why a run's history cannot be stepped through; `reason` is one of the
// three above.
inline QString NotSteppable(const QString& reason)
{
    return QStringLiteral("This run cannot be stepped through, because %1.").arg(reason);
}

// `what` names the copy ("drawing.svg"); `reason` is one of the two above.
inline QString MadeFromPicture(const QString& what, const QString& reason)
{
    return QStringLiteral("%1 was made from the 498 by 261 picture, enlarged, because %2.").arg(what, reason);
}
}
