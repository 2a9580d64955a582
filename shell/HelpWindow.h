#pragma once

#include "files/HelpSections.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;

// The workbench's own read-only view of the guide: the contents down the
// left, the guide on the right with a link for every heading, and a find
// bar that Ctrl+F opens (Return and F3 find the next place, from the top
// again after the last; Escape closes the bar).
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    void Load(const QList<HelpSection>& sections);
    // Brings the window up at anchor, or at the contents when no section has it.
    void ShowAnchor(const QString& anchor);
    // The anchor last shown.
    const QString& ShownAnchor() const { return shownAnchor; }
    bool HasAnchor(const QString& anchor) const;
    // Over the middle of window, within its screen.
    void CentreOver(const QWidget& window);

    QTextBrowser* Browser() const { return browser; }
    QListWidget* Contents() const { return contents; }
    QLineEdit* FindField() const { return findField; }
    // The find bar's report: empty, or that the text is not in the guide.
    QString FindReport() const;

    void OpenFind();
    void FindNext();

private:
    void createFindBar();
    void GoTo(const QString& anchor);

    QListWidget* contents;
    QTextBrowser* browser;
    QWidget* findBar = nullptr;
    QLineEdit* findField = nullptr;
    QLabel* findReport = nullptr;
    QStringList anchors;
    QString shownAnchor;
};
