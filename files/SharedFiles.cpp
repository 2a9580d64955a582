/*
 * Builds the full list of candidate paths first, then asks the disk about each in turn, so the
 * order of the list alone decides which copy wins.
 */
#include "files/SharedFiles.h"

#include "packaging/AppIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// folder and name with exactly one "/" between them; the root folder
// already ends in its separator.
QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}
}

QString SharedFiles::Find(const QString& programFolder, const QString& name)
{
    const QString beside = Join(programFolder, name);
    const QString data = QString::fromLatin1(AppIdentity::DataFolder);
    // cleanPath folds the ".." by text alone: /opt/x/bin gives a path under /opt/x/share. Links in
    // programFolder are not followed.
    QStringList places{beside, QDir::cleanPath(Join(programFolder, QStringLiteral("../share/") + data + u'/' + name))};
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        places.append(Join(Join(folder, data), name));
    for (const QString& place : places)
        if (QFileInfo::exists(place))
            return place;
    return beside;
}
