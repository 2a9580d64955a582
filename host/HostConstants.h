#pragma once

#include <QString>

// Box styles are a button set plus an icon; answers are the codes the
// Yes/No callers test.
namespace MsgStyle {
inline constexpr int OkOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;     // stop icon
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;

inline constexpr int ButtonMask = 0x0F;
inline constexpr int IconMask = 0xF0;
}

namespace MsgAnswer {
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}

// The title of every box that is not given one of its own.
inline const QString AppTitle = QStringLiteral("QZ++");

// The title a box really shows.
inline QString BoxTitle(const QString& title) { return title.isEmpty() ? AppTitle : title; }
