/*
 * Runs a guide example in the seat's editor and gives the carried run state back afterwards. Try
 * ends a run on view, replaces the text, saves the state in kept, puts a fresh one in its place
 * and clicks Compile. The end of the run arrives as the Stop Compile item's enabledChanged signal,
 * which leads to Stopped. A filled kept tells an example's run from the pupil's own.
 */
#include "shell/help/ExampleTrial.h"

#include "host/Host.h"
#include "engine/RunSession.h"
#include "host/HostConstants.h"
#include "shell/help/HelpWindow.h"
#include "shell/editor/SourceEditor.h"
#include "shell/help/ExampleSeat.h"
#include "shell/common/ShellTexts.h"
#include "statements/CanvasDesign.h"
#include "statements/ImageCanvas.h"

#include <QAction>

ExampleTrial::ExampleTrial(ExampleSeat& form, Host& host) : QObject(&form.Window()), form(form), host(host)
{
    // Stop Compile goes off exactly when a Stop has brought the editor back.
    connect(form.Item(MenuItem::mnuStopComp), &QAction::enabledChanged, this, [this](bool enabled) {
        if (!enabled)
            Stopped();
    });
}

ExampleTrial::Carried ExampleTrial::FreshStart()
{
    return {CanvasDesign::BackColour, CanvasDesign::ForeColour, 0, false};
}

ExampleTrial::Carried ExampleTrial::Now() const
{
    const ImageCanvas& canvas = form.Canvas();
    return {canvas.BackColour(), canvas.ForeColour(), form.Session().Statements().DrawColour(),
            form.Session().Driver().ProgramStarted()};
}

void ExampleTrial::Put(const Carried& state)
{
    RunSession& session = form.Session();
    session.Surface().SetBackColour(state.back);
    session.Surface().SetForeColour(state.fore);
    session.Statements().SetDrawColour(state.draw);
    session.Driver().RestoreProgramStarted(state.programStarted);
}

void ExampleTrial::Try(const QString& program, HelpWindow* helpWindow)
{
    // If another example is running, this Stop leads to Stopped, which restores the pupil's state,
    // so Now below doesn't save the example's.
    if (form.Item(MenuItem::mnuStopComp)->isEnabled())
        form.Click(MenuItem::mnuStopComp);
    if (!form.Item(MenuItem::mnuComp)->isEnabled())
        return;
    if (form.Text1()->document()->isModified()
        && host.ShowMessageBox(ShellTexts::ReplaceWithExample, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::No)
        return;
    form.Text1()->ReplaceText(program);
    // Saved before Put overwrites it, and before Compile, so that kept is filled whenever this run
    // stops.
    kept = Now();
    Put(FreshStart());
    help = helpWindow;
    if (help)
        help->StepAside(form.Window());
    form.Window().raise();
    form.Window().activateWindow();
    form.Click(MenuItem::mnuComp);
}

void ExampleTrial::Stopped()
{
    if (!kept)
        return;
    Put(*kept);
    kept.reset();
    if (help)
        help->ComeBack();
    help.clear();
}
