#pragma once

#include <QObject>
#include <QString>
#include <functional>

class Host;
class QAction;
class QMenu;
class QWidget;
struct MenuItemRow;

// Tools > Examples: the examples looked up when the menu first opens, not
// at start-up, in teaching order. Like Open Project, it can be chosen in
// edit mode only: in run mode the editor is hidden and Stop would put the
// source back over it. An example takes the editor's whole text as one
// edit that Undo takes back; changes since the last Open or Save are asked
// about first.
class ExamplesMenu : public QObject {
public:
    struct Editor {
        std::function<bool()> unsaved;                   // changes since the last Open or Save
        std::function<void(const QString& text)> take;   // the example's text into the editor
    };

    ExamplesMenu(QMenu& parent, const MenuItemRow& row, QAction& openItem, Host& host, Editor editor,
                 QWidget& window);

    QMenu* Menu() const { return menu; }
    void Open(const QString& path);

private:
    void Fill();

    QMenu* menu;
    QAction& openItem;
    Host& host;
    Editor editor;
    QWidget& window;
};
