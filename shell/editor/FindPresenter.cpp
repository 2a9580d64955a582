/*
 * Asks for a text in a box centred on the window, and keeps the answer so that Find Again can
 * search without asking.
 */
#include "shell/editor/FindPresenter.h"

#include "host/widgets/BoxForms.h"
#include "shell/editor/EditCommand.h"
#include "shell/window/ShellTexts.h"
#include "statements/CanvasDesign.h"

#include <QGuiApplication>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QScreen>

FindPresenter::FindPresenter(QPlainTextEdit& editor, Host& host, QWidget& window)
    : QObject(&window), editor(editor), host(host), window(window)
{
}

void FindPresenter::Find()
{
    const QPoint place = BoxPlace();
    const QString answer = FindText(editor, host, place.x(), place.y());
    // An empty answer leaves the earlier text for Again; one that was not found is still kept.
    if (!answer.isEmpty())
        last = answer;
}

void FindPresenter::Again()
{
    if (last.isEmpty())
        Find();
    else
        FindAgain(editor, last, host);
}

QPoint FindPresenter::BoxPlace() const
{
    const QSize box = BoxForms::InputBox(ShellTexts::FindPrompt, ShellTexts::FindTitle, 0, 0, nullptr)->sizeHint();
    const QPoint corner = window.frameGeometry().center() - QPoint(box.width() / 2, box.height() / 2);
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With the primary screen's corner at (1920, 0), a box at (2500, 300) gives (580, 300) before
    // the change to twips.
    const QPoint fromScreen = corner - (primary ? primary->geometry().topLeft() : QPoint());
    return fromScreen * CanvasDesign::TwipsPerPixel;
}
