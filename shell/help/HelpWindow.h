#pragma once

#include "files/HelpSections.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QScreen;
class QSplitter;
class QTextBrowser;
class ZoomValue;

// The workbench's own read-only view of the guide: the contents down the
// left, whole titles wrapped, the guide on the right with a link for every
// heading and each example in a box with a Try it link, and a find bar
// that Ctrl+F opens (Return and F3 find the next place, from the top again
// after the last; Escape closes the bar, and elsewhere the window). At a
// zoom its size is its own times the factor, as the workbench's window's
// is, and never more than its screen's free area; it follows the zoom's
// changes, its middle staying where it was.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const ZoomValue& zoom, QWidget* parent = nullptr);

    void Load(const QList<HelpSection>& sections);
    // Brings the window up at anchor, or at the contents when no section has it.
    void ShowAnchor(const QString& anchor);
    // The anchor last shown.
    const QString& ShownAnchor() const { return shownAnchor; }
    bool HasAnchor(const QString& anchor) const;
    // Over the middle of window, within its screen.
    void CentreOver(const QWidget& window);

    // While a guide example runs in window, this one steps aside: beside
    // it on the screen where there is room for it, else minimised; then
    // back where it was.
    void StepAside(const QWidget& window);
    void ComeBack();
    bool SteppedAside() const { return aside.has_value(); }
    // Within its screen's free area with its frame, which a window manager
    // adds only once the window shows.
    void FitScreen();

    QTextBrowser* Browser() const { return browser; }
    QListWidget* Contents() const { return contents; }
    QLineEdit* FindField() const { return findField; }
    // The find bar's report: empty, or that the text is not in the guide.
    QString FindReport() const;

    void OpenFind();
    void FindNext();

    // The examples' programs, as Try it hands them on, in the page's order.
    const QStringList& ExamplePrograms() const { return programs; }

signals:
    // Try it was chosen on an example: its program, each line ended by CR LF.
    void TryIt(const QString& program);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createFindBar();
    void GoTo(const QString& anchor);
    // The window's frame over centre, moved onto the screen's free area.
    void PlaceOver(QPoint centre, const QScreen* screen);
    // The window's size at the zoom (100 %: as designed), its middle where
    // it was, within its screen's free area.
    void FollowZoom();

    const ZoomValue& zoom;
    QListWidget* contents;
    QTextBrowser* browser;
    QSplitter* splitter = nullptr;
    QWidget* findBar = nullptr;
    QLineEdit* findField = nullptr;
    QLabel* findReport = nullptr;
    QStringList anchors;
    QStringList programs;
    QString shownAnchor;
    // Where it stood before it stepped aside.
    std::optional<QRect> aside;
};
