#pragma once

// The offscreen platform with screens of the test's own, named in a
// configuration file that lives as long as the folder given: to be called
// before the application object is made.

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// screens is the platform's JSON list, e.g. {"screens": [{"name": ...}]}.
inline bool UseOffscreenScreens(const QTemporaryDir& folder, const QByteArray& screens)
{
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) || file.write(screens) != screens.size() || !file.flush())
        return false;
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    return true;
}
