#pragma once

#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

// A file written in parts through a temporary file beside it, renamed over
// it only by Commit: a failure never leaves a half-written file, and a file
// of megabytes need not be held whole before it is written. Messages name
// the file and say what went wrong.
class TAtomicFileWriter {
public:
    explicit TAtomicFileWriter(const QString& file);

    // False with the message in `error` when the file cannot be written
    // (a folder, a read-only file, no room for the temporary file).
    bool Open(QString* error);
    // False once a write failed; later writes do nothing.
    bool Write(QByteArrayView bytes);
    // Replaces the file with what was written; false with the message in
    // `error` when a write or the replacement failed (the file stays as it was).
    bool Commit(QString* error);

private:
    bool fail(const QString& reason, QString* error) const;

    QString m_file;
    QSaveFile m_out;
    QString m_writeError; // the first write's failure
};
