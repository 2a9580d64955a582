/*
 * Puts a program into the editor and compiles it; if Compile is still disabled after the stop, the
 * editor's text stays untouched.
 */
#include "shell/ExampleTrial.h"

#include "shell/EditorText.h"
#include "shell/Form1.h"

#include <QAction>

void TryExample(Form1& form, const QString& program)
{
    if (form.Item(MenuItem::mnuStopComp)->isEnabled())
        form.Click(MenuItem::mnuStopComp);
    if (!form.Item(MenuItem::mnuComp)->isEnabled())
        return;
    EditorText::ReplaceWholeText(*form.Text1, program);
    form.Click(MenuItem::mnuComp);
}
