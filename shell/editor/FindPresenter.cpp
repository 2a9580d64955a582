#include "shell/editor/FindPresenter.h"

#include "shell/editor/EditCommand.h"
#include "shell/common/ShellTexts.h"

#include <QPlainTextEdit>

FindPresenter::FindPresenter(QPlainTextEdit& editor, Host& host, QWidget& window)
    : QObject(&window), editor(editor), host(host)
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

// The corner of the screen, at every zoom. Where the desktop places
// windows itself (Wayland), the box goes where it puts it.
QPoint FindPresenter::BoxPlace() const
{
    return QPoint(ShellTexts::FindLeft, ShellTexts::FindTop);
}
