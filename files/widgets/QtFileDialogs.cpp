/*
 * Each request builds a fresh dialog, runs it to its end and turns the outcome into a path, empty
 * when it was cancelled. Opening and saving both go through Run, and the object that supplies the
 * start folder is the one ProjectUsed reports to.
 */
#include "files/widgets/QtFileDialogs.h"

#include "files/DialogResult.h"
#include "files/ProjectTexts.h"

#include <QApplication>

// The application object must exist by now, or Qt has no directory to give.
QtFileDialogs::QtFileDialogs()
    : QtFileDialogs(DialogFolder(QCoreApplication::applicationDirPath()))
{
}

QtFileDialogs::QtFileDialogs(DialogFolder folder)
    : folder(std::move(folder))
{
}

std::unique_ptr<QFileDialog> QtFileDialogs::MakeDialog(Kind kind, QWidget* parent, const QString& startDir)
{
    const bool open = kind == Kind::Open;
    auto dialog = std::make_unique<QFileDialog>(parent, open ? ProjectTexts::OpenTitle : ProjectTexts::SaveTitle,
                                                startDir);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    // The patterns match on their own; the combo box shows the name alone.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    // Qt takes the patterns from between the parentheses, so this form must be kept.
    dialog->setNameFilter(ProjectTexts::FilterName + QStringLiteral(" (") + ProjectTexts::FilterPatterns + u')');
    dialog->setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A name that does not exist yet is taken in both; Open creates it.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QString());
    return dialog;
}

QString QtFileDialogs::OpenDialog()
{
    return Run(Kind::Open);
}

QString QtFileDialogs::SaveDialog()
{
    return Run(Kind::Save);
}

void QtFileDialogs::ProjectUsed(const QString& path)
{
    folder.ProjectUsed(path);
}

QString QtFileDialogs::Run(Kind kind)
{
    // Without an active window the parent is null and the dialog stands alone.
    const auto dialog = MakeDialog(kind, QApplication::activeWindow(), folder.Start());
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    return DialogResult(dialog->selectedFiles().value(0));
}
