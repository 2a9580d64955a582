/*
 * Fills a submenu with the catalogue's examples and passes a chosen one's text to the editor. The
 * constructor ties the submenu to its parent menu and has its entry follow the enabled state of
 * openItem. The first opening runs Fill, which gives each example an action that calls Open with
 * its path. Open reaches the editor only through the two callbacks in editor.
 */
#include "shell/help/ExamplesMenu.h"

#include "files/ExampleCatalogue.h"
#include "host/Host.h"
#include "host/HostConstants.h"
#include "shell/common/CommandTables.h"
#include "shell/common/ShellTexts.h"
#include "shell/common/TipText.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

ExamplesMenu::ExamplesMenu(QMenu& parent, const MenuItemRow& row, QAction& openItem, Host& host, Editor editor,
                           QWidget& window)
    : QObject(&parent), menu(parent.addMenu(QString::fromLatin1(row.caption))), openItem(openItem), host(host),
      editor(std::move(editor)), window(window)
{
    menu->setObjectName(QString::fromLatin1(row.name));
    menu->menuAction()->setObjectName(QString::fromLatin1(row.name));
    connect(menu, &QMenu::aboutToShow, this, &ExamplesMenu::Fill);
    connect(&openItem, &QAction::enabledChanged, menu->menuAction(), &QAction::setEnabled);
}

void ExamplesMenu::Fill()
{
    // The items themselves record that the lookup was done. The disabled NoExamples item counts
    // too, so an empty result isn't looked up again.
    if (!menu->isEmpty())
        return;
    const QList<Example> examples =
        ExampleCatalogue::List(ExampleCatalogue::Folders(QCoreApplication::applicationDirPath()));
    if (examples.isEmpty()) {
        menu->addAction(ShellTexts::NoExamples)->setEnabled(false);
        return;
    }
    for (const Example& example : examples) {
        QAction* action = menu->addAction(ShellTexts::ExampleItem(example.title, example.description));
        action->setToolTip(TipText(example.description, window));
        action->setStatusTip(example.description);
        action->setData(example.path);
        // The path is captured by value, since the list of examples is gone by the time an item is
        // clicked.
        connect(action, &QAction::triggered, this, [this, path = example.path] { Open(path); });
    }
    menu->setToolTipsVisible(true);
}

void ExamplesMenu::Open(const QString& path)
{
    if (!openItem.isEnabled())
        return;
    // The example replaces the changes as one edit, so Ctrl+Z could bring
    // them back; they are asked about all the same.
    if (editor.unsaved()
        && host.ShowMessageBox(ShellTexts::ReplaceWithExample, MsgStyle::YesNo + MsgStyle::Question) == MsgAnswer::No)
        return;
    // Read before the editor is touched: on failure the reason is shown and the user's text stays.
    const Result<QString> read = ExampleCatalogue::Read(path);
    if (read.Failed()) {
        host.ShowMessageBox(read.Why().Reason(), MsgStyle::Information);
        return;
    }
    editor.take(*read);
}
