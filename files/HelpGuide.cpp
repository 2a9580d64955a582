/*
 * Looks for the document before the launcher is asked, so a missing file alone raises a message
 * box here, while NoViewer is returned in silence for the caller to act on.
 */
#include "files/HelpGuide.h"

#include "files/FileDialogs.h"
#include "files/ProjectTexts.h"
#include "host/Host.h"
#include "host/HostConstants.h"

#include <QFileInfo>

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // isFile follows links, so a link to a folder or to nothing fails here.
    return info.isFile() && !info.isHidden();
}

LaunchOutcome OpenDocument(const QString& path, DocumentLauncher& launcher, Host& host)
{
    if (FileExists(path))
        return launcher.Launch(path) ? LaunchOutcome::Launched : LaunchOutcome::NoViewer;
    host.ShowMessageBox(ProjectTexts::CantFindFile + path, MsgStyle::Information);
    return LaunchOutcome::Missing;
}

QString HelpGuidePath(const QString& applicationDir)
{
    // The root folder already ends in its separator.
    const QString separator = applicationDir.endsWith(u'/') ? QString() : QStringLiteral("/");
    return applicationDir + separator + HelpFileName;
}
