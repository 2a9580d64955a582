// The workbench: the main window on the desktop's own boxes, file dialogs
// and document viewer.

#include "files/RecoveryCopy.h"
#include "files/widgets/QtDocumentLauncher.h"
#include "files/widgets/QtFileDialogs.h"
#include "host/widgets/QtHost.h"
#include "shell/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application ends only through the main window: the About box
    // stands in for it for a while, and that is no reason to quit.
    QApplication::setQuitOnLastWindowClosed(false);

    QtHost host;
    QtFileDialogs dialogs;
    QtDocumentLauncher launcher;
    Form1 form(host, dialogs, launcher);
    QObject::connect(&form, &Form1::ApplicationEnds, &app, &QApplication::quit);
    form.KeepRecoveryCopies(RecoveryCopy::DefaultFolder());
    form.show();
    return app.exec();
}
