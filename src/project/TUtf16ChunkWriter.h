#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class TAtomicFileWriter;

// Writes a text as UTF-16LE into a file, chunk after chunk as the text is
// made: the first chunk on the calling thread, the ones after on a thread
// of its own while the next is made (double buffering), so that making a
// project file of megabytes and the kernel's copying of it overlap. The
// chunks reach the file in the order they were handed.
class TUtf16ChunkWriter {
public:
    explicit TUtf16ChunkWriter(TAtomicFileWriter& file);
    ~TUtf16ChunkWriter();
    TUtf16ChunkWriter(const TUtf16ChunkWriter&) = delete;
    TUtf16ChunkWriter& operator=(const TUtf16ChunkWriter&) = delete;

    // Writes buffer's first `size` units, giving back in `buffer` the one
    // to make the next chunk in (empty at first).
    void Write(QString& buffer, qsizetype size);
    // Waits until every chunk is written.
    void Finish();

private:
    void writeNow(const QString& buffer, qsizetype size);
    void run();

    TAtomicFileWriter& m_file;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QString m_chunk;        // the chunk the thread writes, or the one it wrote last
    qsizetype m_size = 0;
    bool m_busy = false;     // the thread has a chunk to write
    bool m_finished = false; // no more chunks come
    bool m_started = false;
};
