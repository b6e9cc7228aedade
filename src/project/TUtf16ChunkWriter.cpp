/*
 * Writes UTF-16 text to a TAtomicFileWriter as little-endian, one chunk per Write. The first chunk
 * is written on the caller's thread. Later chunks are swapped into m_chunk for a worker thread
 * started on the second call, so the caller fills the next buffer meanwhile. Finish, which the
 * destructor also runs, lets the worker write any pending chunk and then joins it.
 */
#include "TUtf16ChunkWriter.h"

#include "TAtomicFileWriter.h"

#include <QByteArray>
#include <QSysInfo>
#include <QtEndian>

TUtf16ChunkWriter::TUtf16ChunkWriter(TAtomicFileWriter& file)
    : m_file(file)
{
}

TUtf16ChunkWriter::~TUtf16ChunkWriter()
{
    Finish();
}

void TUtf16ChunkWriter::writeNow(const QString& buffer, qsizetype size)
{
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        m_file.Write(QByteArrayView(reinterpret_cast<const char*>(buffer.utf16()), 2 * size));
        return;
    }
    QByteArray bytes(2 * size, Qt::Uninitialized);
    qToLittleEndian<char16_t>(buffer.utf16(), size, bytes.data());
    m_file.Write(bytes);
}

void TUtf16ChunkWriter::Write(QString& buffer, qsizetype size)
{
    if (!m_started) {
        // A small file is one chunk: no thread for it.
        m_started = true;
        writeNow(buffer, size);
        return;
    }
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    m_changed.wait(lock, [this] { return !m_busy; });
    // The swap hands back the buffer the worker finished last, so the same two buffers are reused.
    std::swap(buffer, m_chunk);
    m_size = size;
    m_busy = true;
    m_changed.notify_all();
}

void TUtf16ChunkWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_busy || m_finished; });
        // m_busy is checked before m_finished, so a chunk handed over before Finish is still
        // written.
        if (!m_busy)
            return;
        lock.unlock();
        writeNow(m_chunk, m_size);
        lock.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}

void TUtf16ChunkWriter::Finish()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
}
