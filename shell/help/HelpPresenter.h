#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class DocumentLauncher;
class HelpWindow;
class Host;
class QPlainTextEdit;
class QWidget;

// The Help menu's guide and the Tools menu's keyword help: the guide in
// the desktop's viewer, or in the workbench's own help window, made on
// first use; F1 shows it at the keyword by the caret. Try it in the help
// window hands its program on.
class HelpPresenter : public QObject {
public:
    HelpPresenter(QWidget& window, DocumentLauncher& launcher, Host& host,
                  std::function<void(const QString& program)> tryIt);

    // See Help Guid.
    void Guide();
    // Help on Keyword: the section of the keyword under or just before the
    // editor's caret, else the contents.
    void KeywordAt(const QPlainTextEdit& editor, const QStringList& keywordTable);
    void ShowAt(const QString& anchor);
    // The help window, once it has been asked for.
    HelpWindow* Shown() const;
    // The workbench's zoom, for the help window now and when it is made.
    void SetZoom(int percent);
    // While the About box is the only window, the help window is hidden; a
    // place asked for meanwhile is shown when it comes back.
    void StepAside();
    void ComeBack();

private:
    QWidget& window;
    DocumentLauncher& launcher;
    Host& host;
    std::function<void(const QString&)> tryIt;
    QPointer<HelpWindow> helpWindow;
    int zoomPercent = 100;
    bool aside = false;
    bool shownBeforeAside = false;
    QString anchorAfterAside;
};
