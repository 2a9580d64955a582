#pragma once

#include <QString>

// A file dialog answers with the chosen full path followed by one NUL, or
// with the empty text on Cancel.
QString DialogResult(const QString& chosenPath);

// The text without its last character when it holds a NUL anywhere, else
// the empty text. Gives a dialog result's bare path, and empty for Cancel.
QString StripNull(const QString& text);
