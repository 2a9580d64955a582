/*
 * Gives the canvas view its context menu and leads each entry to DrawingExport or to the view.
 * Copying happens at once. Saving and printing ask their question first, then go through Carry,
 * which runs the work in LongWork and shows its progress as the view's notice. The outcome is told
 * in a message box only after Carry has returned.
 */
#include "shell/canvas/DrawingMenu.h"

#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingDialog.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/common/LongWork.h"
#include "shell/common/ShellTexts.h"
#include "statements/ImageCanvas.h"
#include "statements/WorkProgress.h"

#include <QAction>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

// The view is the parent of this object and of the actions, so they go when it does. The other
// references are only borrowed and must stay valid as long as the menu can be used.
DrawingMenu::DrawingMenu(CanvasView& view, const ImageCanvas& canvas, DrawingDialog& dialog, Host& host,
                         std::function<QString()> proposed, QWidget& window, LongWork& work)
    : QObject(&view), view(view), longWork(work), canvas(canvas), dialog(dialog), host(host), proposed(std::move(proposed)), window(window),
      showCoordinates(new QAction(ShellTexts::ShowCoordinates, &view))
{
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copy = new QAction(ShellTexts::CopyDrawing, &view);
    copy->setObjectName(QStringLiteral("CopyDrawing"));
    connect(copy, &QAction::triggered, this, &DrawingMenu::Copy);
    auto* save = new QAction(ShellTexts::SaveDrawing, &view);
    save->setObjectName(QStringLiteral("SaveDrawing"));
    connect(save, &QAction::triggered, this, &DrawingMenu::Save);
    showCoordinates->setObjectName(QStringLiteral("ShowCoordinates"));
    showCoordinates->setCheckable(true);
    // Set before the signal is connected, so the view is not called here; it matches the view's
    // readout, which starts switched on.
    showCoordinates->setChecked(true);
    connect(showCoordinates, &QAction::toggled, &view, &CanvasView::SetReadoutOn);
    auto* separator = new QAction(&view);
    separator->setSeparator(true);
    auto* print = new QAction(ShellTexts::PrintDrawing, &view);
    print->setObjectName(QStringLiteral("PrintDrawing"));
    connect(print, &QAction::triggered, this, &DrawingMenu::Print);
    // Qt builds the menu from the view's actions, so this order is the order on screen.
    view.addActions({copy, save, print, separator, showCoordinates});
}

void DrawingMenu::Copy()
{
    DrawingExport::Copy(canvas.Image());
}

void DrawingMenu::Carry(const std::function<void(WorkProgress&)>& work, const std::function<QString(int)>& line)
{
    // The progress line takes the place of any notice already there, such as where a run stopped,
    // so that text is kept and put back.
    const QString before = view.Notice();
    longWork.Run(work, [this, &line](int percent) { view.SetNotice(line(percent)); });
    view.SetNotice(before);
}

void DrawingMenu::Save()
{
    // The path is asked for at each save, so it follows a project that has changed since the menu
    // was made.
    DrawingExport::SaveAs(canvas, dialog, host, proposed(),
                          [this](const QString& path, const std::function<void(WorkProgress&)>& work) {
                              Carry(work, [name = QFileInfo(path).fileName()](int percent) {
                                  return ShellTexts::SavingDrawing(name, percent);
                              });
                          });
}

void DrawingMenu::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog printDialog(&printer, &window);
    printDialog.setWindowTitle(ShellTexts::DialogTitle(ShellTexts::PrintDrawing));
    if (printDialog.exec() != QDialog::Accepted)
        return;
    // Both copies are taken before the work starts, so the worker does not read the canvas itself.
    const std::shared_ptr<const DrawingRecord> record = canvas.Record().Copy();
    const QImage picture = canvas.Image();
    Failure failure = Failure::None();
    bool stopped = false;
    Carry([&](WorkProgress& progress) { failure = DrawingExport::Print(picture, *record, printer, &progress, stopped); },
          [](int percent) { return ShellTexts::PrintingDrawing(percent); });
    // A stopped print comes back with no failure, so the flag is the only sign of it.
    if (stopped)
        host.ShowMessageBox(ShellTexts::DrawingPrintStopped, MsgStyle::Information);
    else if (failure)
        host.ShowMessageBox(failure.Reason(), MsgStyle::Critical);
}
