#pragma once

#include "files/FileDialogs.h"

// Opens a document with the desktop's viewer for its type. Whether the
// viewer then shows it is the desktop's affair.
class QtDocumentLauncher : public DocumentLauncher {
public:
    bool Launch(const QString& path) override;
};
