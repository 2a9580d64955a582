#include "shell/common/LongWork.h"
#include "shell/window/Form1.h"

#include "files/HelpSections.h"
#include "files/ProjectCommands.h"
#include "host/HostConstants.h"
#include "shell/editor/EditCommand.h"
#include "shell/editor/EditorText.h"
#include "shell/window/FrmAbout1.h"
#include "shell/canvas/DrawingMenu.h"
#include "shell/help/ExamplesMenu.h"
#include "shell/editor/FindPresenter.h"
#include "shell/window/RecoveryOffer.h"
#include "shell/help/HelpPresenter.h"
#include "shell/help/HelpWindow.h"
#include "shell/preview/LivePreview.h"
#include "shell/editor/ProblemMarks.h"
#include "shell/window/RecoveryKeeper.h"
#include "shell/run/RunConductor.h"
#include "shell/common/ShellTexts.h"
#include "shell/window/Zoom.h"

#include <QCloseEvent>

void Form1::Click(MenuItem item)
{
    // While the About box stands in for the window, the window takes no
    // command: it comes back as it was.
    if (aboutBox)
        return;
    // A disabled item's command cannot run, whoever asks: so Compile and
    // Stop Compile out of turn never lose the source.
    if (!Item(item)->isEnabled())
        return;
    // During a run only Stop acts; the rest is dropped, not kept for later.
    if ((conductor->Running() || longWork->Running()) && item != MenuItem::mnuStopComp)
        return;
    switch (item) {
    case MenuItem::mnuOpen: Open(); break;
    case MenuItem::mnuSave: Save(); break;
    case MenuItem::mnuEx: Exit(); break;
    case MenuItem::mnuCut: Edit(EditWord::Cut); break;
    case MenuItem::mnuCopy: Edit(EditWord::Copy); break;
    case MenuItem::mnuPaste: Edit(EditWord::Paste); break;
    case MenuItem::mnuAll: Edit(EditWord::SelectAll); break;
    case MenuItem::mnuFindTxt: Edit(EditWord::Find); break;
    case MenuItem::mnuNextProblem: text1->Marks()->NextProblem(); break;
    case MenuItem::mnuPrevProblem: text1->Marks()->PreviousProblem(); break;
    case MenuItem::mnuFixLine: text1->Marks()->FixCaretLine(); break;
    case MenuItem::mnuComp: Run(); break;
    case MenuItem::mnuWatch: Run(true); break;
    case MenuItem::mnuStopComp: Stop(); break;
    case MenuItem::mnuGuid: help->Guide(); break;
    case MenuItem::mnuAbout: About(); break;
    case MenuItem::mnuFindAgain: find->Again(); break;
    case MenuItem::mnuKeyHelp: help->KeywordAt(*text1, session.Driver().KeywordTable()); break;
    case MenuItem::mnuKeys: help->ShowAt(HelpSections::ChapterAnchor(HelpSections::KeysChapter)); break;
    case MenuItem::mnuZoomIn: SetZoom(Zoom::Larger(zoom.Percent())); break;
    case MenuItem::mnuZoomOut: SetZoom(Zoom::Smaller(zoom.Percent())); break;
    case MenuItem::mnuZoom100:
    case MenuItem::mnuZoom125:
    case MenuItem::mnuZoom150:
    case MenuItem::mnuZoom200:
    case MenuItem::mnuZoom250:
    case MenuItem::mnuZoom300: ZoomTo(item); break;
    case MenuItem::mnuLivePreview: preview->SetOn(!preview->On()); break;
    case MenuItem::mnuPreviousRun: preview->SetGhostOn(!preview->GhostOn()); break;
    case MenuItem::mnuNumberUp: preview->Nudge(+1); break;
    case MenuItem::mnuNumberDown: preview->Nudge(-1); break;
    case MenuItem::mnuColourNames: preview->OpenPalette(); break;
    }
}

void Form1::ButtonClick(int index)
{
    if (const auto item = CommandTables::CommandOfButton(index))
        Click(*item);
}

// The opened text replaces the editor's as one edit, so Ctrl+Z brings back
// what was there, also after a mistyped name opened as a new, empty file.
void Form1::Open()
{
    TakeOpenedText(OpenProject(dialogs, boxes));
}

void Form1::OpenFile(const QString& name)
{
    TakeOpenedText(OpenProjectFile(name, dialogs, boxes));
}

void Form1::TakeOpenedText(const std::optional<QString>& text)
{
    if (!text)
        return;
    text1->ReplaceText(*text);
    text1->document()->setModified(false);
    // What the editor now holds counts as saved; most texts come back from
    // it as they went in, and are not taken out again.
    if (RecoveryKeeper* keeper = Recovery())
        keeper->Saved(EditorText::KeptAsIs(*text) ? *text : EditorText::WholeText(*text1));
}

void Form1::Save()
{
    const QString text = EditorText::WholeText(*text1);
    if (!SaveProject(text, dialogs, boxes))
        return;
    text1->document()->setModified(false);
    if (RecoveryKeeper* keeper = Recovery())
        keeper->Saved(text);
}

HelpWindow* Form1::HelpWindowShown() const
{
    return help->Shown();
}

void Form1::Edit(const QString& word)
{
    if (word == EditWord::Find)
        find->Find();
    else
        EditCommand(*text1, word, boxes);
}

// Like an opened project, an example's text is no unsaved work of the
// user's; unlike one, it is no project of the user's either, so Save still
// asks for a name.
void Form1::TakeExample(const QString& text)
{
    TakeOpenedText(text);
    dialogs.NoProject();
    EditorText::SetSelection(*text1, 0, 0);
    text1->setFocus();
}

void Form1::Exit()
{
    if (boxes.ShowMessageBox(ShellTexts::ExitQuestion, MsgStyle::YesNo) == MsgAnswer::No)
        return;
    close();
}

// A change still waiting for its recovery copy gets it now: an end with
// unsaved work leaves the copy for the next start.
void Form1::closeEvent(QCloseEvent* event)
{
    // A drawing being saved or printed stops first; the window closes then.
    if (longWork->Running()) {
        longWork->RequestClose();
        event->ignore();
        return;
    }
    if (conductor->Running()) {
        conductor->StopToClose();
        event->ignore();
        return;
    }
    if (RecoveryKeeper* keeper = Recovery())
        keeper->Flush();
    event->accept();
    emit ApplicationEnds();
}

FrmAbout1* Form1::AboutBox() const
{
    return aboutBox;
}

// The About box stands in for the window until it is dismissed, the only
// window on the screen: the help window steps aside with the main one. The
// window keeps its mode, its text and its drawing meanwhile, and both come
// back as they were.
void Form1::About()
{
    TakeWindowIcon();
    aboutBox = new FrmAbout1(windowIcon(), zoom.Percent());
    aboutBox->setAttribute(Qt::WA_DeleteOnClose);
    connect(aboutBox, &FrmAbout1::Dismissed, this, [this] {
        show();
        help->ComeBack();
    });
    aboutBox->show();
    hide();
    help->StepAside();
}

QAction* Form1::ShowCoordinatesItem() const
{
    return drawingMenu->ShowCoordinates();
}

QMenu* Form1::ExamplesMenu() const
{
    return examples->Menu();
}

// What the editor holds now counts as saved: the sample, or whatever was
// put there before this call.
void Form1::KeepRecoveryCopies(const QString& folder)
{
    recovery->KeepIn(folder);
}

RecoveryKeeper* Form1::Recovery() const
{
    return recovery->Keeper();
}
