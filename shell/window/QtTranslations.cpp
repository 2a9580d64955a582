#include "shell/window/QtTranslations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>

QTranslator* QtTranslations::Install(QCoreApplication& app, const QLocale& locale, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    // Tried for each of the locale's languages in turn, "qtbase_de_AT.qm"
    // before "qtbase_de.qm".
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    // Set, not left to follow the catalogue's QT_LAYOUT_DIRECTION.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    return translator;
}
