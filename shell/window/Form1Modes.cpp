#include "shell/common/LongWork.h"
#include "shell/window/Form1.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/EditorPlace.h"
#include "shell/editor/SourceEditor.h"
#include "shell/preview/LivePreview.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/run/RunConductor.h"
#include "shell/common/ShellTexts.h"
#include "statements/SystemColours.h"


// Run: the canvas takes the editor's place and the program runs at once,
// or watched, a step at a time. The canvas is clear already: it starts
// clear and every Stop clears it. The user's document is set aside whole,
// with its undo history, and the hidden editor works on a scratch one
// meanwhile. Stop can be chosen from the run's first step; the window
// stays alive all through the run, and closing it ends the run first.
void Form1::Run(bool watched)
{
    placeBeforeRun = EditorPlace::Of(*text1);
    runHost.Forget();
    text1->hide();
    pCode->show();
    savedSource = EditorText::WholeText(*text1);
    savedLines.Forget();
    preview->RunBegins();
    if (RecoveryKeeper* keeper = Recovery())
        keeper->KeepNow();
    text1->SetDocumentAside(savedSource);
    // Run mode from before the first step: Stop can be chosen and Run
    // cannot while the steps run, and so it stays until Stop.
    SetRunMode(true);
    pCode->SetNotice(QString());
    // "At once" ends the run it was chosen in: the next one is watched again.
    if (watched && pCode->Controls()->Speed() == RunConductor::AtOnce)
        pCode->Controls()->SetSpeed(pCode->Controls()->PacedSpeed());
    pCode->Controls()->ShowSpeed(watched);
    pCode->RunBegins();
    // A watched run keeps the owner of each pixel as it draws, for the
    // readout during the run; any other has them made after its end.
    history.SetOwnersAsDrawn(watched);
    history.Begin(SystemColours::ResolveRgb(canvas.BackColour()));
    pCode->setFocus();
    // The hidden editor takes what the driver hands back: the empty text.
    EditorText::SetWholeText(*text1, conductor->Run(savedSource, watched));
    history.End();
    pCode->Controls()->ShowSpeed(false);
    pCode->Controls()->HideStrip();
    pCode->RunEnded();
    preview->RunEnded(canvas.Image(), canvas.Record().Background(), savedSource);
    // Out of the tab order, but it takes the timeline's keys in run mode.
    pCode->setFocus();
    if (session.Stopped())
        pCode->SetNotice(ShellTexts::StoppedAt(session.LastStep().line));
    pCode->update();
    if (const RunConductor::AfterRun after = conductor->TakeAfterRun(); after.close)
        close();
    else if (after.line)
        ShowSourceLine(after.line);
}

void Form1::ShowSourceLine(int line)
{
    if (longWork->Running())
        return;
    if (conductor->Running()) {
        conductor->StopToShowLine(line);
        return;
    }
    if (pCode->isHidden())
        return;
    Stop();
    ShowLine(*text1, line);
    text1->MarkJumpLine(text1->textCursor().blockNumber());
}

// Stop: the editor comes back with the source as it was when Run was chosen
// (the document that was set aside holds exactly SavedSource, and its undo
// history), the caret on the first line an error named, or where it was
// before.
void Form1::Stop()
{
    // While a drawing is saved or printed, Stop stops that.
    if (longWork->Running()) {
        longWork->RequestStop();
        return;
    }
    if (conductor->Running()) {
        conductor->RequestStop();
        return;
    }
    pCode->SetNotice(QString());
    text1->show();
    pCode->hide();
    // Clears the canvas, and resets the pending position, font and text colour.
    session.Stop();
    text1->PutDocumentBack();
    if (const auto line = runHost.Line()) {
        ShowLine(*text1, *line);
        text1->MarkErrorLine(text1->textCursor().blockNumber());
    } else
        placeBeforeRun.RestoreIn(*text1);
    SetRunMode(false);
    savedSource.clear();
    text1->setFocus();
    preview->SourceBack();
}

// Compile and Stop Compile switch with their buttons, so neither can be
// chosen out of turn.
void Form1::SetRunMode(bool running)
{
    Item(MenuItem::mnuOpen)->setEnabled(!running);
    Item(MenuItem::mnuSave)->setEnabled(!running);
    Item(MenuItem::mnuComp)->setEnabled(!running);
    Item(MenuItem::mnuWatch)->setEnabled(!running);
    Item(MenuItem::mnuStopComp)->setEnabled(running);
    // The problems belong to the source, which is away during a run.
    Item(MenuItem::mnuNextProblem)->setEnabled(!running);
    Item(MenuItem::mnuPrevProblem)->setEnabled(!running);
    Item(MenuItem::mnuFixLine)->setEnabled(!running);
    // So do its numbers and colour names.
    Item(MenuItem::mnuNumberUp)->setEnabled(!running);
    Item(MenuItem::mnuNumberDown)->setEnabled(!running);
    Item(MenuItem::mnuColourNames)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Run)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Open)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Save)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Stop)->setEnabled(running);
}
