#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Host;
class RecoveryKeeper;
class RecoveryNote;
class SourceEditor;

// The recovery copy of unsaved work, from the moment it is asked for: kept
// in a folder while the text differs from what was last opened or saved,
// and a copy that a workbench no longer running left there offered once
// the window is on the screen. When copies cannot be kept, a note over the
// editor says so.
class RecoveryOffer : public QObject {
public:
    // project gives the project's path, kept beside the copy.
    RecoveryOffer(SourceEditor& editor, Host& host, std::function<QString()> project, QObject* parent);
    ~RecoveryOffer() override;

    // What the editor holds now counts as saved.
    void KeepIn(const QString& folder);
    // None until KeepIn.
    RecoveryKeeper* Keeper() const { return keeper.get(); }

private:
    void Offer(const QString& folder);

    SourceEditor& editor;
    Host& host;
    std::function<QString()> project;
    std::unique_ptr<RecoveryKeeper> keeper;
    // The editor's child, made with the first keeper.
    QPointer<RecoveryNote> note;
};
