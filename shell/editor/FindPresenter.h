#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

class Host;
class QPlainTextEdit;
class QWidget;

// Find Text and Find Again on the editor: the box opens in the screen's
// top left corner, and the last text looked for is looked for again.
class FindPresenter : public QObject {
public:
    FindPresenter(QPlainTextEdit& editor, Host& host, QWidget& window);

    void Find();
    // With no earlier search, it asks what to find.
    void Again();
    // Where Find Text's box opens, twips from the screen's top left corner:
    // left 5, top 5.
    QPoint BoxPlace() const;

private:
    QPlainTextEdit& editor;
    Host& host;
    QString last;
};
