#pragma once

#include "files/RecoveryCopy.h"
#include "shell/window/KeeperClock.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Host;
class SourceEditor;

// Keeps this workbench's recovery copy in step with the user's program:
// while the text differs from what was last opened or saved, a copy is
// written a couple of seconds after the typing stops, and while typing
// goes on, a few seconds after the first change it has not written yet;
// at once when asked (Compile, the end); when it no longer differs, the
// copy goes. A keystroke only moves an alarm. A copy that cannot be
// written is told once, as a line for the window to show (never a box),
// and tried again at the next change, no sooner than RetryMs after the
// last try; the line goes once a copy is written again or the text is
// saved.
class RecoveryKeeper : public QObject {
public:
    // A pause in the typing this long writes the copy.
    static constexpr int QuietMs = 2000;
    // No change waits longer than this for its copy, however the typing
    // goes on: well inside five seconds, so that a copy that takes its
    // time to write still holds the change by then.
    static constexpr int MaxWaitMs = 4000;
    // After a copy that failed, the next try waits at least this long.
    static constexpr int RetryMs = 5000;
    // The line the window shows when copies cannot be kept, %1 why (the
    // home folder written ~, to keep it short enough for the window).
    static inline const QString CannotKeep = QStringLiteral("No recovery copy: %1. Save your work.");
    // text with every path under the home folder begun with ~.
    static QString HomeShortened(QString text);

    // watched is the editor of the user's program; text gives the program as the
    // project format holds it; baseline is what counts as saved; project
    // gives the path of the project it came from, or the empty text. A copy
    // is written as work that host awaits. clock is the time the keeper
    // goes by: the system's steady clock when none is given.
    RecoveryKeeper(const QString& folder, SourceEditor& watched, std::function<QString()> text,
                   const QString& baseline, Host& host, QObject* parent, std::function<QString()> project = {},
                   std::unique_ptr<KeeperClock> clock = nullptr);
    ~RecoveryKeeper() override;

    // Called with the line to show when copies cannot be kept, and with the
    // empty text when they can again.
    void SetNote(std::function<void(const QString&)> note);

    // Brings the copy in step now; false when a copy was due and could not be written.
    bool KeepNow();
    // KeepNow, only if a change waits for its copy.
    void Flush();
    // After a successful Save or Open: text is what the user has saved.
    void Saved(const QString& text);

    bool Pending() const { return clock->Armed(); }
    const QString& Path() const { return copy.Path(); }
    // The line shown now, or the empty text.
    const QString& Note() const { return shown; }

private:
    void Changed();
    void Tell(const QString& line);

    RecoveryCopy::Own copy;
    std::function<QString()> text;
    std::function<QString()> project;
    Host& host;
    QString baseline;
    std::unique_ptr<KeeperClock> clock;
    std::function<void(const QString&)> note;
    QString shown;
    // When the first change not yet in the copy was made.
    std::optional<qint64> firstUnwritten;
    // When the last copy that failed was tried.
    std::optional<qint64> failedAt;
};
