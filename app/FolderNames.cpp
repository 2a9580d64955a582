/*
 * Lists a folder through a duplicate of the caller's descriptor, so that closing the listing
 * leaves the caller's own open.
 */
#include "app/FolderNames.h"

#include <cstring>
#include <dirent.h>
#include <unistd.h>

QList<QByteArray> FolderNames(int dir)
{
    QList<QByteArray> names;
    const int copy = ::dup(dir);
    DIR* listing = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!listing) {
        // The listing owns the copy only once fdopendir succeeds; until then it must be closed
        // here.
        if (copy >= 0)
            ::close(copy);
        return names;
    }
    // A copy shares its place with the descriptor held: from the start.
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.append(QByteArray(entry->d_name));
    ::closedir(listing);
    return names;
}
