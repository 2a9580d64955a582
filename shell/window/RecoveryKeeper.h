#pragma once

#include "files/RecoveryCopy.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class Host;
class SourceEditor;

// Keeps this workbench's recovery copy in step with the user's program:
// while the text differs from what was last opened or saved, a copy is
// written a couple of seconds after the typing stops, and at once when
// asked (Compile, the end); when it no longer differs, the copy goes. A
// keystroke only restarts a timer. A copy that cannot be written is let
// be: nobody is interrupted for it.
class RecoveryKeeper : public QObject {
public:
    static constexpr int QuietMs = 2000;

    // watched is the editor of the user's program; text gives the program as the
    // project format holds it; baseline is what counts as saved; project
    // gives the path of the project it came from, or the empty text. A copy
    // is written as work that host awaits.
    RecoveryKeeper(const QString& folder, SourceEditor& watched, std::function<QString()> text,
                   const QString& baseline, Host& host, QObject* parent, std::function<QString()> project = {});

    // Brings the copy in step now; false when a copy was due and could not be written.
    bool KeepNow();
    // KeepNow, only if a change waits for its copy.
    void Flush();
    // After a successful Save or Open: text is what the user has saved.
    void Saved(const QString& text);

    bool Pending() const { return timer.isActive(); }
    const QString& Path() const { return copy.Path(); }

private:
    RecoveryCopy::Own copy;
    std::function<QString()> text;
    std::function<QString()> project;
    Host& host;
    QString baseline;
    QTimer timer;
};
