#pragma once

#include "files/FileDialogs.h"

// Opens a document with the desktop's viewer for its type. Whether a
// viewer starts is the desktop's affair and is not reported.
class QtDocumentLauncher : public DocumentLauncher {
public:
    void Launch(const QString& path) override;
};
