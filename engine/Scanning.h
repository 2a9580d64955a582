#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The scanning helpers shared by the run driver and the statements. Every
// search is exact and case-sensitive; positions count from 1, 0 is absent.
// Positions are 32-bit, so lines of any length scan alike.

bool HasToken(QStringView text, QStringView search);
int TokenPos(QStringView text, QStringView search);
int TokenPos(QStringView text, char16_t search);

// True when the last character is an ASCII digit; nothing else is looked at.
bool CheckNumber(QStringView text);

// The characters between the first "(" and the first ")" after it, every
// double quote removed. Without "(" it is everything before the first ")".
// Empty optional when there is no such ")": the text cannot be cut.
std::optional<QString> GetBracketText(QStringView text);

// Leading and trailing U+0020 removed, and nothing else: tabs and line
// feeds belong to the line.
QStringView TrimBlanks(QStringView text);

// The text without its last character; empty optional for the empty text.
std::optional<QStringView> DropLast(QStringView text);
