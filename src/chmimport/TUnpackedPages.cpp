/*
 * Holds unpacked page bytes by path behind a mutex until they are written; Written marks a page
 * and frees its bytes, after which Holds and Bytes report nothing. WriteRest writes every page not
 * yet written on a pool of twice the ideal thread count and returns one "path: error" line for
 * each failure. WriteFile first writes an unnamed file and links it to the target, and otherwise
 * saves under a temporary name.
 */
#include "TUnpackedPages.h"

#include "PageFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <unistd.h>
#include <vector>

void TUnpackedPages::Keep(const QString& path, QByteArray bytes)
{
    const QMutexLocker lock(&m_mutex);
    m_pages.push_back({path, std::move(bytes), false});
    // Keeping a path again points lookups at the newer page.
    m_byPath.insert(path, &m_pages.back());
}

bool TUnpackedPages::Holds(const QString& path) const
{
    const QMutexLocker lock(&m_mutex);
    const TPage* page = m_byPath.value(path, nullptr);
    return page != nullptr && !page->Written;
}

bool TUnpackedPages::Bytes(const QString& path, QByteArray& bytes) const
{
    const QMutexLocker lock(&m_mutex);
    const TPage* page = m_byPath.value(path, nullptr);
    if (page == nullptr || page->Written)
        return false;
    bytes = page->Bytes;
    return true;
}

void TUnpackedPages::Written(const QString& path)
{
    const QMutexLocker lock(&m_mutex);
    TPage* page = m_byPath.value(path, nullptr);
    if (page == nullptr)
        return;
    page->Written = true;
    page->Bytes = QByteArray();
}

QStringList TUnpackedPages::Paths() const
{
    const QMutexLocker lock(&m_mutex);
    QStringList paths;
    paths.reserve(qsizetype(m_pages.size()));
    for (const TPage& page : m_pages)
        paths << page.Path;
    return paths;
}

QStringList TUnpackedPages::WriteRest()
{
    // Pages are gathered under the lock and written outside it, so each thread holds the lock only
    // briefly.
    std::vector<TPage*> rest;
    {
        const QMutexLocker lock(&m_mutex);
        for (TPage& page : m_pages) {
            if (!page.Written)
                rest.push_back(&page);
        }
    }
    std::vector<QString> errors(rest.size());
    std::vector<size_t> indexes(rest.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    // Writing waits on the file system: more threads than cores.
    QThreadPool writers;
    writers.setMaxThreadCount(2 * QThread::idealThreadCount());
    QtConcurrent::blockingMap(&writers, indexes, [&](size_t k) {
        QByteArray bytes;
        // A page written by another caller in the meantime is skipped.
        if (!Bytes(rest[k]->Path, bytes))
            return;
        QString error;
        if (!WriteFile(rest[k]->Path, bytes, FileMode, &error))
            errors[k] = rest[k]->Path + QStringLiteral(": ") + error;
        // Marked even after a failure, so the page is not retried and its bytes are freed;
        // errors[k] is touched by one thread only.
        Written(rest[k]->Path);
    });
    QStringList failed;
    for (const QString& error : errors) {
        if (!error.isEmpty())
            failed << error;
    }
    return failed;
}

namespace {

bool WriteAll(int fd, const QByteArray& bytes, int& problem)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // An interrupted write is retried; a write of zero bytes counts as EIO, and short writes
        // continue from where they stopped.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            problem = count < 0 ? errno : EIO;
            return false;
        }
        done += count;
    }
    return true;
}

// A new file written without a name and named once whole: no temporary
// name is made and removed in the folder. False, with nothing named, when
// the file system cannot or the target exists; `problem` is set when
// writing failed.
bool WriteUnnamed(const QByteArray& folder, const QByteArray& target, const QByteArray& bytes, int mode, int& problem)
{
    // File systems without O_TMPFILE fail here with problem still 0, which sends WriteFile to its
    // fallback.
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(mode));
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes, problem);
    if (ok) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        // Naming the open file through /proc fails when the target exists, again leaving problem
        // at 0, so the fallback renames over the target.
        ok = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
    }
    // A failed close after linking may leave a damaged file, so the name is removed and the error
    // reported.
    if (::close(fd) != 0 && ok) {
        problem = errno;
        ::unlink(target.constData());
        return false;
    }
    return ok;
}

} // namespace

bool TUnpackedPages::WriteFile(const QString& target, const QByteArray& bytes, int mode, QString* error)
{
    const QByteArray name = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).path());
    int problem = 0;
    if (WriteUnnamed(folder, name, bytes, mode, problem))
        return true;
    // Only a write or close error stops here; the fallback is not tried then.
    if (problem != 0) {
        if (error != nullptr)
            *error = QString::fromLocal8Bit(std::strerror(problem));
        return false;
    }
    // Else under a temporary name, renamed over the target.
    return SaveBuiltFile(target, {QByteArrayView(bytes)}, error);
}
