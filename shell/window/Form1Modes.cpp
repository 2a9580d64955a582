#include "shell/window/Form1.h"

#include "shell/canvas/CanvasControls.h"
#include "shell/canvas/CanvasView.h"
#include "shell/editor/EditorText.h"
#include "shell/editor/EditorPlace.h"
#include "shell/editor/SourceEditor.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/run/RunConductor.h"
#include "shell/window/ShellTexts.h"
#include "statements/SystemColours.h"

#include <utility>

// Run: the canvas takes the editor's place and the program runs at once,
// or watched, a step at a time. The canvas is clear already: it starts
// clear and every Stop clears it. The user's document is set aside whole,
// with its undo history, and the hidden editor works on a scratch one
// meanwhile. Stop can be chosen from the run's first step; the window
// stays alive all through the run, and closing it ends the run first.
void Form1::Run(bool watched)
{
    placeBeforeRun = EditorPlace::Of(*Text1);
    runHost.Forget();
    Text1->hide();
    PCode->show();
    savedSource = EditorText::WholeText(*Text1);
    if (recovery)
        recovery->KeepNow();
    Text1->SetDocumentAside();
    SetRunMode(true);
    PCode->SetNotice(QString());
    PCode->Controls()->ShowSpeed(watched);
    PCode->RunBegins();
    history.Begin(SystemColours::ResolveRgb(canvas.BackColour()));
    PCode->setFocus();
    // The hidden editor takes what the driver hands back: the empty text.
    EditorText::SetWholeText(*Text1, conductor->Run(savedSource, watched));
    SetRunMode(true);
    PCode->Controls()->ShowSpeed(false);
    PCode->Controls()->HideStrip();
    PCode->RunEnded();
    // Out of the tab order, but it takes the timeline's keys in run mode.
    PCode->setFocus();
    if (session.Stopped())
        PCode->SetNotice(ShellTexts::StoppedAt(session.LastStep().line));
    PCode->update();
    if (closeAfterRun)
        close();
    else if (const int line = std::exchange(lineAfterRun, 0))
        ShowSourceLine(line);
}

void Form1::ShowSourceLine(int line)
{
    if (conductor->Running()) {
        lineAfterRun = line;
        conductor->RequestStop();
        return;
    }
    if (PCode->isHidden())
        return;
    Stop();
    ShowLine(*Text1, line);
    Text1->MarkErrorLine(Text1->textCursor().blockNumber());
}

// Stop: the editor comes back with the source as it was when Run was chosen
// (the document that was set aside holds exactly SavedSource, and its undo
// history), the caret on the first line an error named, or where it was
// before.
void Form1::Stop()
{
    if (conductor->Running()) {
        conductor->RequestStop();
        return;
    }
    PCode->SetNotice(QString());
    Text1->show();
    PCode->hide();
    // Clears the canvas, and resets the pending position, font and text colour.
    session.Stop();
    Text1->PutDocumentBack();
    if (const auto line = runHost.Line()) {
        ShowLine(*Text1, *line);
        Text1->MarkErrorLine(Text1->textCursor().blockNumber());
    } else
        placeBeforeRun.RestoreIn(*Text1);
    SetRunMode(false);
    savedSource.clear();
    Text1->setFocus();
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
    Button(CommandTables::ButtonIndex::Run)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Open)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Save)->setEnabled(!running);
    Button(CommandTables::ButtonIndex::Stop)->setEnabled(running);
}
