#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <deque>

// The pages an import unpacked but has not written yet. A help file that
// is distilled rewrites nearly every page: holding them in memory lets the
// distiller read them from here and write each page once, when it is
// finished, instead of writing, reading and replacing it. Pages are
// known by their native path; safe for several threads once unpacking is
// done.
class TUnpackedPages {
public:
    // Permissions of every file unpacking writes, less the umask.
    static constexpr int FileMode = 0666;

    // Holds a page instead of writing it (while unpacking, on one thread).
    void Keep(const QString& path, QByteArray bytes);
    bool IsEmpty() const { return m_pages.empty(); }
    // Whether the page is held and not written yet.
    bool Holds(const QString& path) const;
    // The page's bytes as unpacked when held; false when it is not (read
    // the file then).
    bool Bytes(const QString& path, QByteArray& bytes) const;
    // The page has been written with other text: it is no longer held.
    void Written(const QString& path);
    // Writes every page still held as unpacked, on several threads; the
    // pages that could not be written, each with the reason.
    QStringList WriteRest();
    // Every page held, in the order kept.
    QStringList Paths() const;

    // Writes `bytes` to `target` so that no half-written file is ever left:
    // a new file without a name, named once whole, where the file system
    // allows; else under a temporary name beside it, renamed there. False
    // with the reason.
    static bool WriteFile(const QString& target, const QByteArray& bytes, int mode, QString* error);

private:
    struct TPage {
        QString Path;
        QByteArray Bytes;
        bool Written = false;
    };
    mutable QMutex m_mutex;
    std::deque<TPage> m_pages;
    QHash<QString, TPage*> m_byPath;
};
