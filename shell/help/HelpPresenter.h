#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class ZoomValue;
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
    // The help window, once made, follows zoom.
    HelpPresenter(QWidget& window, const ZoomValue& zoom, DocumentLauncher& launcher, Host& host,
                  std::function<void(const QString& program)> tryIt);

    // See Help Guid.
    void Guide();
    // Help on Keyword: the section of the keyword under or just before the
    // editor's caret, else the contents.
    void KeywordAt(const QPlainTextEdit& editor, const QStringList& keywordTable);
    void ShowAt(const QString& anchor);
    // The help window, once it has been asked for.
    HelpWindow* Shown() const;
    // While the About box is the only window, the help window is hidden; a
    // place asked for meanwhile is shown when it comes back.
    void StepAside();
    void ComeBack();

private:
    QWidget& window;
    const ZoomValue& zoom;
    DocumentLauncher& launcher;
    Host& host;
    std::function<void(const QString&)> tryIt;
    QPointer<HelpWindow> helpWindow;
    bool aside = false;
    bool shownBeforeAside = false;
    QString anchorAfterAside;
};
