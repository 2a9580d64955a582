/*
 * Sets up Qt's own save dialog, runs it and turns the chosen filter into the picture's scale. The
 * filters and DrawingScales are matched by position, so their order must stay the same in both.
 */
#include "shell/QtDrawingDialog.h"

#include "shell/ShellTexts.h"

#include <QApplication>
#include <iterator>
#include <QStandardPaths>

std::unique_ptr<QFileDialog> QtDrawingDialog::MakeDialog(QWidget* parent, const QString& startDir)
{
    auto dialog = std::make_unique<QFileDialog>(parent, ShellTexts::SaveDrawingTitle, startDir);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(ShellTexts::DrawingFilters);
    dialog->setDefaultSuffix(ShellTexts::DrawingSuffix);
    QFileDialog* shown = dialog.get();
    // The ending follows the chosen kind. SVG is recognised as the last filter, so it has to stay
    // last in the list.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        const bool svg = filter == ShellTexts::DrawingFilters.back();
        shown->setDefaultSuffix(svg ? ShellTexts::SvgSuffix : ShellTexts::DrawingSuffix);
    });
    dialog->selectFile(ShellTexts::DrawingFileName);
    return dialog;
}

QString QtDrawingDialog::SaveDrawingDialog()
{
    const auto dialog = MakeDialog(QApplication::activeWindow(),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    // Cancelling gives a null string and leaves chosenScale as it was.
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    chosenScale = ScaleOfFilter(dialog->selectedNameFilter());
    return dialog->selectedFiles().value(0);
}

int QtDrawingDialog::ScaleOfFilter(const QString& filter)
{
    const qsizetype at = ShellTexts::DrawingFilters.indexOf(filter);
    // The second filter gives 2. SVG, at index 3, lies past the three scales and gives 1, as does
    // an unknown filter at -1.
    return at >= 0 && at < qsizetype(std::size(ShellTexts::DrawingScales)) ? ShellTexts::DrawingScales[at] : 1;
}
