#pragma once

#include <QString>

// The information boxes of the attribute statements, spelt as the
// language has always spelt them.
namespace StatementTexts {
inline QString ModeNotSupported(int mode)
{
    return QStringLiteral("Mode ") + QString::number(mode) + QStringLiteral(" Is Not Sopprted in this verision");
}

inline QString ColourNotSupported(const QString& colourText)
{
    return colourText + QStringLiteral(" Is not sopported in this verision");
}
}
