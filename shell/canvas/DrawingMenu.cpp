/*
 * Builds the canvas's context menu from actions added to the view and carries out the chosen one.
 * Copy, Save and Print pass the canvas to DrawingExport as it stands at that moment, while the
 * coordinates action switches the view's readout directly. The menu object and its actions are
 * children of the view and go with it; the canvas, dialog, host and window are held by reference
 * and must outlive any use of the menu.
 */
#include "shell/canvas/DrawingMenu.h"

#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/canvas/CanvasView.h"
#include "shell/canvas/DrawingExport.h"
#include "shell/window/ShellTexts.h"
#include "statements/ImageCanvas.h"

#include <QAction>
#include <QPrintDialog>
#include <QPrinter>

DrawingMenu::DrawingMenu(CanvasView& view, const ImageCanvas& canvas, DrawingDialog& dialog, Host& host,
                         std::function<QString()> proposed, QWidget& window)
    : QObject(&view), canvas(canvas), dialog(dialog), host(host), proposed(std::move(proposed)), window(window),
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
    // Checked before the connection is made, so the view gets no call here; its readout starts
    // switched on, which matches.
    showCoordinates->setChecked(true);
    connect(showCoordinates, &QAction::toggled, &view, &CanvasView::SetReadoutOn);
    auto* separator = new QAction(&view);
    separator->setSeparator(true);
    auto* print = new QAction(ShellTexts::PrintDrawing, &view);
    print->setObjectName(QStringLiteral("PrintDrawing"));
    connect(print, &QAction::triggered, this, &DrawingMenu::Print);
    // The order of this list is the order in the menu, whatever order the actions were created in.
    view.addActions({copy, save, print, separator, showCoordinates});
}

void DrawingMenu::Copy()
{
    DrawingExport::Copy(canvas.Image());
}

void DrawingMenu::Save()
{
    // The path is asked for at each save, so it follows a change of project.
    DrawingExport::SaveAs(canvas, dialog, host, proposed());
}

void DrawingMenu::Print()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog printDialog(&printer, &window);
    printDialog.setWindowTitle(ShellTexts::DialogTitle(ShellTexts::PrintDrawing));
    if (printDialog.exec() != QDialog::Accepted)
        return;
    if (const Failure failure = DrawingExport::Print(canvas, printer))
        host.ShowMessageBox(failure.Reason(), MsgStyle::Critical);
}
