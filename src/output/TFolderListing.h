#pragma once

#include "StringViewMap.h"

#include <QString>

// What the file system holds at a path, answered from one listing of its
// folder rather than one query per file: an output asks about tens of
// thousands of files that lie in a few folders. Listings are kept: files are
// taken not to change while one object is in use.
class TFolderListing {
public:
    enum TKind : unsigned char {
        Missing, // nothing of that name
        File,    // a regular file, no link
        Other,   // a folder, a device, ...
        Unknown, // a link, a name the listing cannot tell apart, a folder that cannot be listed: ask the file system
    };
    // `path` is a native absolute path without "." or ".." parts.
    TKind KindOf(QStringView path);

private:
    struct TFolder {
        bool Listed = false;
        bool Complete = true; // every name decoded
        TStringArenaMap<TKind> Entries;
    };
    const TFolder& folder(QStringView path);

    TStringViewMap<TFolder> m_folders;
};
