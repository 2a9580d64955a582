/*
 * Decides where help appears. Guide tries the desktop's viewer and falls back to the window owned
 * here, while KeywordAt goes straight to that window. Both end in ShowAt, which finds the guide
 * file, builds and loads the window on first use, then moves it to an anchor. Between StepAside
 * and ComeBack, ShowAt only records the anchor, so the last request wins and ComeBack replays it.
 */
#include "shell/help/HelpPresenter.h"


#include "engine/HelpKeywords.h"
#include "files/FileDialogs.h"
#include "files/HelpGuide.h"
#include "files/HelpSections.h"
#include "files/ProjectCommands.h"
#include "files/ProjectTexts.h"
#include "files/SharedFiles.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/help/HelpWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <utility>

HelpPresenter::HelpPresenter(QWidget& window, const ZoomValue& zoom, DocumentLauncher& launcher, Host& host,
                             std::function<void(const QString&)> tryIt)
    : QObject(&window), window(window), zoom(zoom), launcher(launcher), host(host), tryIt(std::move(tryIt))
{
}

// The desktop's viewer shows the guide; where there is none, or it fails,
// the workbench's own window does, so the command never does nothing.
void HelpPresenter::Guide()
{
    // Registered before the launch, so that a failure reported during or after it finds the
    // handler. The QPointer covers a report that comes when this presenter is already gone.
    launcher.WhenLaunchFails(
        [self = QPointer(this)](const QString&) { if (self) self->ShowAt(HelpSections::ContentsAnchor); });
    if (ShowHelpGuide(QCoreApplication::applicationDirPath(), launcher, host) == LaunchOutcome::NoViewer)
        ShowAt(HelpSections::ContentsAnchor);
}

void HelpPresenter::KeywordAt(const QPlainTextEdit& editor, const QStringList& keywordTable)
{
    const QTextCursor caret = editor.textCursor();
    const QString heading = HelpKeywords::At(caret.block().text(), caret.positionInBlock(), keywordTable);
    ShowAt(heading.isEmpty() ? HelpSections::ContentsAnchor : HelpSections::KeywordAnchor(heading));
}

void HelpPresenter::ShowAt(const QString& anchor)
{
    if (aside) {
        anchorAfterAside = anchor;
        return;
    }
    const QString path = SharedFiles::Find(QCoreApplication::applicationDirPath(), HelpFileName);
    // Checked on each call, even when the window is already loaded; the text itself is read only
    // when there is no window.
    if (!FileExists(path)) {
        OpenDocument(path, launcher, host);  // its box says what is missing
        return;
    }
    if (!helpWindow) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            host.ShowMessageBox(ProjectTexts::OpenFailed(path, file.errorString()), MsgStyle::Information);
            return;
        }
        helpWindow = new HelpWindow(zoom, &window);
        connect(helpWindow, &HelpWindow::TryIt, this, [this](const QString& program) { tryIt(program); });
        helpWindow->Load(HelpSections::Parse(QString::fromUtf8(file.readAll())));
        helpWindow->CentreOver(window);
    }
    helpWindow->ShowAnchor(anchor);
}

HelpWindow* HelpPresenter::Shown() const
{
    return helpWindow;
}

void HelpPresenter::StepAside()
{
    aside = true;
    // Remembered so that ComeBack does not bring up a window the user had closed.
    shownBeforeAside = helpWindow && helpWindow->isVisible();
    if (shownBeforeAside)
        helpWindow->hide();
}

void HelpPresenter::ComeBack()
{
    aside = false;
    if (shownBeforeAside && helpWindow)
        helpWindow->show();
    shownBeforeAside = false;
    // The stored anchor is emptied as it is taken, and aside is already false here; otherwise
    // ShowAt would only store it again.
    if (const QString anchor = std::exchange(anchorAfterAside, QString()); !anchor.isEmpty())
        ShowAt(anchor);
}
