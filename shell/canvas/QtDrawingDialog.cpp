/*
 * Asks where to save a drawing and remembers the scale that goes with the kind picked. MakeDialog
 * sets the dialog up and keeps the typed name's ending in step with the filter; SaveDrawingDialog
 * runs it and turns the filter left selected into chosenScale, to be read after it returns.
 */
#include "shell/canvas/QtDrawingDialog.h"

#include "shell/common/ShellTexts.h"

#include <QApplication>
#include <QLineEdit>
#include <iterator>
#include <QFileInfo>

std::unique_ptr<QFileDialog> QtDrawingDialog::MakeDialog(QWidget* parent, const QString& startDir,
                                                         const QString& fileName)
{
    auto dialog = std::make_unique<QFileDialog>(parent, ShellTexts::SaveDrawingTitle, startDir);
    // The filter handler below looks up the name field as a child widget, which only Qt's own
    // dialog has.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(ShellTexts::DrawingFilters);
    dialog->setDefaultSuffix(ShellTexts::DrawingSuffix);
    QFileDialog* shown = dialog.get();
    // Choosing a kind gives the name its ending, so that "drawing.png"
    // becomes "drawing.svg" with the SVG kind and back.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown](const QString& filter) {
        const bool svg = filter == ShellTexts::DrawingFilters.back();
        const QString suffix = svg ? ShellTexts::SvgSuffix : ShellTexts::DrawingSuffix;
        const QString other = svg ? ShellTexts::DrawingSuffix : ShellTexts::SvgSuffix;
        shown->setDefaultSuffix(suffix);
        if (auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QString typed = name->text();
            // Only the letters after the dot are chopped, so the dot stays for the new suffix.
            if (typed.endsWith(u'.' + other, Qt::CaseInsensitive))
                name->setText(typed.chopped(other.size()) + suffix);
        }
    });
    dialog->selectFile(fileName);
    return dialog;
}

QString QtDrawingDialog::SaveDrawingDialog(const QString& proposed)
{
    const QFileInfo place(proposed);
    const auto dialog = MakeDialog(QApplication::activeWindow(), place.absolutePath(), place.fileName());
    // Cancelling gives a null string and leaves chosenScale as it was.
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    chosenScale = ScaleOfFilter(dialog->selectedNameFilter());
    return dialog->selectedFiles().value(0);
}

int QtDrawingDialog::ScaleOfFilter(const QString& filter)
{
    // A filter's position picks the scale at the same position; an unknown filter (-1) or one past
    // the scales gives 1.
    const qsizetype at = ShellTexts::DrawingFilters.indexOf(filter);
    return at >= 0 && at < qsizetype(std::size(ShellTexts::DrawingScales)) ? ShellTexts::DrawingScales[at] : 1;
}
