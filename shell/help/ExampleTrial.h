#pragma once

#include <QString>

class Form1;
class Host;

// Try it on a guide example: its program takes the editor's whole text as
// one edit that Undo takes back, as an example from the Examples menu does,
// and Compile runs it. A drawing on view is stopped first, so that the
// user's text is back in the editor before it is replaced; changes since
// the last Open or Save are asked about first, as the Examples menu does.
void TryExample(Form1& form, Host& host, const QString& program);
