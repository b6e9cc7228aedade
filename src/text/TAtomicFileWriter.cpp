#include "TAtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// An existing file whose permissions grant no write at all is read-only,
// even to root (like the read-only attribute on Windows).
bool isReadOnly(const QString& file)
{
    struct stat status {};
    const QByteArray path = QFile::encodeName(file);
    if (::stat(path.constData(), &status) != 0)
        return false;
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.constData(), W_OK) != 0;
}

} // namespace

TAtomicFileWriter::TAtomicFileWriter(const QString& file)
    : m_file(file)
    , m_out(file)
{
}

bool TAtomicFileWriter::fail(const QString& reason, QString* error) const
{
    if (error != nullptr)
        *error = QStringLiteral("Cannot write file \"%1\". %2").arg(m_file, reason);
    return false;
}

bool TAtomicFileWriter::Open(QString* error)
{
    const QFileInfo info(m_file);
    if (info.isDir())
        return fail(QStringLiteral("It is a folder."), error);
    if (info.exists() && isReadOnly(m_file))
        return fail(QStringLiteral("The file is read-only."), error);
    if (!m_out.open(QIODevice::WriteOnly))
        return fail(m_out.errorString(), error);
    return true;
}

bool TAtomicFileWriter::Write(QByteArrayView bytes)
{
    if (!m_writeError.isEmpty() || !m_out.isOpen())
        return false;
    if (m_out.write(bytes.data(), bytes.size()) == bytes.size())
        return true;
    m_writeError = m_out.errorString();
    m_out.cancelWriting();
    return false;
}

bool TAtomicFileWriter::WriteParts(const QByteArrayView* parts, size_t count)
{
    if (!m_writeError.isEmpty() || !m_out.isOpen())
        return false;
    // Straight to the file's descriptor: nothing is in the device's buffer.
    std::vector<iovec> pending;
    pending.reserve(count);
    for (size_t i = 0; i < count; ++i)
        if (!parts[i].isEmpty())
            pending.push_back({const_cast<char*>(parts[i].data()), size_t(parts[i].size())});
    for (size_t next = 0; next < pending.size();) {
        const ssize_t written = ::writev(m_out.handle(), pending.data() + next,
                                         int(std::min<size_t>(pending.size() - next, IOV_MAX)));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_writeError = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : EIO));
            m_out.cancelWriting();
            return false;
        }
        for (size_t left = size_t(written); left > 0;) {
            iovec& part = pending[next];
            const size_t taken = std::min(left, part.iov_len);
            part.iov_base = static_cast<char*>(part.iov_base) + taken;
            part.iov_len -= taken;
            left -= taken;
            if (part.iov_len == 0)
                ++next;
        }
        while (next < pending.size() && pending[next].iov_len == 0)
            ++next;
    }
    return true;
}

bool TAtomicFileWriter::Commit(QString* error)
{
    if (!m_writeError.isEmpty())
        return fail(m_writeError, error);
    if (!m_out.commit())
        return fail(m_out.errorString(), error);
    return true;
}
