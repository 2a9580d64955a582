#pragma once

#include <QString>

class QCoreApplication;
class QLocale;
class QTranslator;

// Qt's own texts in the desktop's language: the buttons of the boxes
// (Yes, No, OK, Cancel), the file dialogs' labels, the editor's menu.
// The workbench's own texts are the system's and are never translated;
// its layout stays left to right, as its design and its programs are,
// whatever a catalogue for a right-to-left language asks.
namespace QtTranslations {
// Installs Qt's catalogue (qtbase) for the locale's languages from folder
// (Qt's translations folder), owned by app. The installed translator, or
// nullptr when the folder has none for the locale: Qt's texts stay English.
QTranslator* Install(QCoreApplication& app, const QLocale& locale, const QString& folder);
}
