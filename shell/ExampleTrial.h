#pragma once

#include <QString>

class Form1;

// Try it on a guide example: its program takes the editor's whole text as
// one edit that Undo takes back, as an example from the Examples menu does,
// and Compile runs it. A drawing on view is stopped first, so that the
// user's text is back in the editor before it is replaced.
void TryExample(Form1& form, const QString& program);
