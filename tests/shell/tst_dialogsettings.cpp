// What the file dialogs keep from one start to the next, as the guide tells
// it: Qt's own dialog keeps its settings in QtProject.conf in the settings
// folder ($XDG_CONFIG_HOME), the folder it was last in among them, and
// nothing else is written there or in the data folder.

#include "files/widgets/QtFileDialogs.h"
#include "shell/canvas/QtDrawingDialog.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>

using MakeDialog = std::function<std::unique_ptr<QFileDialog>(const QString& startDir)>;
Q_DECLARE_METATYPE(MakeDialog)

class tst_dialogsettings : public QObject {
    Q_OBJECT

public:
    explicit tst_dialogsettings(const QString& home)
        : home(home)
    {
    }

private slots:
    void qtKeepsTheDialogsSettingsInItsOwnFile_data();
    void qtKeepsTheDialogsSettingsInItsOwnFile();

private:
    QString home;
};

void tst_dialogsettings::qtKeepsTheDialogsSettingsInItsOwnFile_data()
{
    QTest::addColumn<MakeDialog>("make");
    QTest::newRow("Open Project") << MakeDialog([](const QString& start) {
        return QtFileDialogs::MakeDialog(QtFileDialogs::Kind::Open, nullptr, start);
    });
    QTest::newRow("Save Project") << MakeDialog([](const QString& start) {
        return QtFileDialogs::MakeDialog(QtFileDialogs::Kind::Save, nullptr, start);
    });
    QTest::newRow("Save Drawing As") << MakeDialog([](const QString& start) {
        return QtDrawingDialog::MakeDialog(nullptr, start);
    });
}

void tst_dialogsettings::qtKeepsTheDialogsSettingsInItsOwnFile()
{
    QFETCH(MakeDialog, make);
    QTemporaryDir start;
    QVERIFY(start.isValid());
    auto dialog = make(start.path());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->reject();
    dialog.reset();

    const QString config = home + QStringLiteral("/config");
    QCOMPARE(QDir(config).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("QtProject.conf")});
    QSettings kept(config + QStringLiteral("/QtProject.conf"), QSettings::IniFormat);
    QCOMPARE(kept.value(QStringLiteral("FileDialog/lastVisited")).toString(),
             QUrl::fromLocalFile(start.path()).toString());
    QVERIFY(!QDir(home + QStringLiteral("/data")).exists());
}

// The settings and data folders are the test's own, named before the
// application object exists, as Qt reads where its settings go only once.
int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    tst_dialogsettings test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogsettings.moc"
