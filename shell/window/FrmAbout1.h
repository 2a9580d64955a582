#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class LineControl;
class ShapeControl;

// The About box. It is made anew for every showing and shown without being
// modal; OK, Escape and its own close box all dismiss it, and Dismissed is
// said first, while it is still on the screen, so that the application is
// never left without a window.
class FrmAbout1 : public QDialog {
    Q_OBJECT
public:
    // icon: the main window's, which the box takes as its own; percent:
    // the window's view size, at which the box is laid out too.
    explicit FrmAbout1(const QIcon& icon, int percent = 100);

    QLabel* Picture1 = nullptr;
    ShapeControl* Shape1 = nullptr;
    LineControl* Line1 = nullptr;
    LineControl* Line2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* cmdOk = nullptr;

    void done(int result) override;

signals:
    void Dismissed();

private:
    void createPicture();
    void createFrame();
    void createLabels();
    void createButton();
    // A place or rectangle in twips, in pixels at the box's zoom.
    QRect At(QRect twips) const;
    QPoint At(QPoint twips) const;

    int percent;
};
