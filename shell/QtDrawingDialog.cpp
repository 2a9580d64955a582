#include "shell/QtDrawingDialog.h"

#include "shell/ShellTexts.h"

#include <QApplication>
#include <QStandardPaths>

std::unique_ptr<QFileDialog> QtDrawingDialog::MakeDialog(QWidget* parent, const QString& startDir)
{
    auto dialog = std::make_unique<QFileDialog>(parent, ShellTexts::SaveDrawingTitle, startDir);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(ShellTexts::DrawingFilter);
    dialog->setDefaultSuffix(ShellTexts::DrawingSuffix);
    dialog->selectFile(ShellTexts::DrawingFileName);
    return dialog;
}

QString QtDrawingDialog::SaveDrawingDialog()
{
    const auto dialog = MakeDialog(QApplication::activeWindow(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    return dialog->selectedFiles().value(0);
}
