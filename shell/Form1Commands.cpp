#include "shell/Form1.h"

#include "files/ProjectCommands.h"
#include "host/HostConstants.h"
#include "shell/DrawingExport.h"
#include "shell/EditCommand.h"
#include "shell/EditorText.h"
#include "shell/FrmAbout1.h"
#include "shell/ProblemMarks.h"
#include "shell/ShellTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>

void Form1::Click(MenuItem item)
{
    // A disabled item's command cannot run, whoever asks: so Compile and
    // Stop Compile out of turn never lose the source.
    if (!Item(item)->isEnabled())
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
    case MenuItem::mnuNextProblem: Text1->Marks()->NextProblem(); break;
    case MenuItem::mnuPrevProblem: Text1->Marks()->PreviousProblem(); break;
    case MenuItem::mnuComp: Run(); break;
    case MenuItem::mnuStopComp: Stop(); break;
    case MenuItem::mnuGuid: HelpGuide(); break;
    case MenuItem::mnuAbout: About(); break;
    }
}

void Form1::ButtonClick(int index)
{
    if (const auto item = CommandTables::CommandOfButton(index))
        Click(*item);
}

void Form1::Open()
{
    if (const auto text = OpenProject(dialogs, boxes))
        EditorText::SetWholeText(*Text1, *text);
}

void Form1::Save()
{
    SaveProject(EditorText::WholeText(*Text1), dialogs, boxes);
}

void Form1::HelpGuide()
{
    ShowHelpGuide(QCoreApplication::applicationDirPath(), launcher, boxes);
}

void Form1::Edit(const QString& word)
{
    EditCommand(*Text1, word, boxes);
}

void Form1::CopyDrawing()
{
    DrawingExport::Copy(canvas.Image());
}

void Form1::SaveDrawing()
{
    DrawingExport::SaveAs(canvas.Image(), *drawingDialog, boxes);
}

void Form1::Exit()
{
    if (boxes.ShowMessageBox(ShellTexts::ExitQuestion, MsgStyle::YesNo) == MsgAnswer::No)
        return;
    close();
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit ApplicationEnds();
}

FrmAbout1* Form1::AboutBox() const
{
    return aboutBox;
}

// The About box stands in for the window until it is dismissed; the window
// keeps its mode, its text and its drawing meanwhile.
void Form1::About()
{
    aboutBox = new FrmAbout1(windowIcon());
    aboutBox->setAttribute(Qt::WA_DeleteOnClose);
    connect(aboutBox, &FrmAbout1::Dismissed, this, &QWidget::show);
    aboutBox->show();
    hide();
}
