/*
 * Writes a file through QSaveFile, which keeps the bytes in a temporary file until it renames it
 * over the target. Open refuses a folder or a read-only file before the temporary file is opened.
 * Write passes parts on and, on the first short write, keeps the error and cancels the save.
 * Commit reports that kept error, or QSaveFile's own failure to replace the file. The calls go
 * Open, any number of Writes, then Commit, and every failure becomes a message naming the file.
 */
#include "TAtomicFileWriter.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// An existing file whose permissions grant no write at all is read-only,
// even to root (like the read-only attribute on Windows).
bool isReadOnly(const QString& file)
{
    struct stat status {};
    const QByteArray path = QFile::encodeName(file);
    // A failed stat, such as for a missing file, counts as not read-only.
    if (::stat(path.constData(), &status) != 0)
        return false;
    // The mode bits catch a file with no write bit for anyone, even when access would let root
    // write it; access catches the rest, such as another user's file.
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
    // Checked before opening because the save renames over the target, and POSIX rename replaces a
    // file whatever its own permissions are.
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
    // Only the first failure's message is kept, since later calls return at the test above.
    m_writeError = m_out.errorString();
    m_out.cancelWriting();
    return false;
}

bool TAtomicFileWriter::Commit(QString* error)
{
    if (!m_writeError.isEmpty())
        return fail(m_writeError, error);
    if (!m_out.commit())
        return fail(m_out.errorString(), error);
    return true;
}
