#include "shell/help/ExampleTrial.h"

#include "shell/window/Form1.h"
#include "shell/common/ShellTexts.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <QAction>

void TryExample(Form1& form, Host& host, const QString& program)
{
    if (form.Item(MenuItem::mnuStopComp)->isEnabled())
        form.Click(MenuItem::mnuStopComp);
    if (!form.Item(MenuItem::mnuComp)->isEnabled())
        return;
    if (form.Text1()->document()->isModified()
        && host.ShowMessageBox(ShellTexts::ReplaceWithExample, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::No)
        return;
    form.Text1()->ReplaceText(program);
    form.Click(MenuItem::mnuComp);
}
