#pragma once

#include <QDateTime>
#include <QString>

// The desktop's list of recently used files ("recently-used.xbel" in the
// user's data folder), which file choosers and the file manager show. Other
// programs' entries are kept as they are; a file that cannot be read as that
// list is left alone rather than replaced.
class TDesktopRecentFiles {
public:
    static inline const QString ProjectMimeType = QStringLiteral("application/x-quorix-project");

    explicit TDesktopRecentFiles(const QString& listFile = DefaultFile());

    // The list in the user's data folder.
    static QString DefaultFile();

    // Puts `file` on the list as used now by Quorix: a new entry, or the
    // existing one with its times and Quorix's use count brought up to date.
    // False, with the list unchanged, when it cannot be read or written.
    bool Add(const QString& file, const QString& mimeType = ProjectMimeType,
             const QDateTime& now = QDateTime::currentDateTimeUtc());

private:
    QString m_listFile;
};
