#include "shell/Form1.h"

#include "files/ProjectCommands.h"
#include "host/HostConstants.h"
#include "shell/DrawingExport.h"
#include "shell/EditCommand.h"
#include "shell/EditorText.h"
#include "shell/FrmAbout1.h"
#include "shell/RecoveryKeeper.h"
#include "shell/ShellTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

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
    EditorText::ReplaceWholeText(*Text1, *text);
    if (recovery)
        recovery->Saved(EditorText::WholeText(*Text1));
}

void Form1::Save()
{
    const QString text = EditorText::WholeText(*Text1);
    if (SaveProject(text, dialogs, boxes) && recovery)
        recovery->Saved(text);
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
    DrawingExport::SaveAs(canvas, *drawingDialog, boxes);
}

void Form1::PrintDrawing()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(ShellTexts::PrintDrawing);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString failure = DrawingExport::Print(canvas, printer);
    if (!failure.isEmpty())
        boxes.ShowMessageBox(failure, MsgStyle::Critical);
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
    if (recovery)
        recovery->Flush();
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
