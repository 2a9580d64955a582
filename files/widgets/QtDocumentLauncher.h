#pragma once

#include "files/FileDialogs.h"

#include <QObject>
#include <QString>
#include <chrono>

// Opens a document with the desktop's opener (xdg-open), started without
// waiting for it, so the window goes on at once. The opener says by its
// exit status whether a viewer took the document: one that cannot be
// started, or that ends in failure (3: no tool for the desktop, 4: the
// viewer failed) within the verdict time, is a failed launch. After that
// time the opener is a viewer's own business: it is left to run, and is
// not ended when the workbench ends.
class QtDocumentLauncher : public QObject, public DocumentLauncher {
public:
    static constexpr std::chrono::milliseconds VerdictTime{10000};
    inline static const QString DesktopOpener = QStringLiteral("xdg-open");

    // opener is found on PATH unless it is a path of its own.
    explicit QtDocumentLauncher(const QString& opener = DesktopOpener,
                                std::chrono::milliseconds verdictTime = VerdictTime);
    ~QtDocumentLauncher() override;

    // False when there is no opener to start; a failure after that is
    // the handler's to hear.
    bool Launch(const QString& path) override;

    // Launches whose verdict is still to come, and openers still running.
    int Watched() const { return watched; }
    int Running() const { return running; }

private:
    void Ended(const QString& path, bool failed, bool stillWatched);

    QString opener;
    std::chrono::milliseconds verdictTime;
    int watched = 0;
    int running = 0;
};
