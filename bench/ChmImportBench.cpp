// Unpacking a real compiled help file of about 20,000 files, against
// chmlib's own extractor on the same file. The file is lcl.chm from
// Debian's lazarus-doc-2.2, fetched with apt-get download unless a CHM is
// named on the command line. Fails when an object is missing or the import
// takes more than three times as long.
#include "ChmEntryNames.h"
#include "LazarusChm.h"
#include "QuorixError.h"
#include "TCHMDecompile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <chm_lib.h>
#include <cstdio>

namespace {

using LazarusChm::Run;

// The import may take up to three times the wall time of chmlib's extractor on the same file; a
// higher ratio makes the benchmark exit with 1.
constexpr double AllowedRatio = 3.0;

// This is the chm_enumerate callback. It counts each object whose path does not end in '/' (a
// folder) and that IsChmSystemObject does not match, into the int that `context` points to. It
// returns CONTINUE so that every object is visited.
int CountObject(chmFile*, chmUnitInfo* unit, void* context)
{
    const QByteArray name(unit->path);
    if (!name.endsWith('/') && !IsChmSystemObject(name))
        ++*static_cast<int*>(context);
    return CHM_ENUMERATOR_CONTINUE;
}

// Counts files in every subfolder, hidden and system ones included, but not the folders
// themselves, so the result can be compared with the objects CountObject listed.
int FileCount(const QString& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString chm = LazarusChm::ChmToRead(app.arguments(), work.path());
    // Exit code 2 means the benchmark could not run (no CHM, chmlib cannot open it, or no
    // extractor), apart from 1 for a failed check.
    if (chm.isEmpty())
        return 2;
    int listed = 0;
    chmFile* file = chm_open(QFile::encodeName(chm).constData());
    if (!file) {
        std::fprintf(stderr, "chmlib cannot open %s\n", qPrintable(chm));
        return 2;
    }
    // `listed` is the number of objects the import is expected to write or skip.
    chm_enumerate(file, CHM_ENUMERATE_ALL, &CountObject, &listed);
    chm_close(file);

    const QString baseline = work.filePath(QStringLiteral("baseline"));
    QElapsedTimer timer;
    timer.start();
    // The timed span is the whole extractor process, its start-up included.
    if (!Run(QStringLiteral("extract_chmLib"), {chm, baseline}, work.path())) {
        std::fprintf(stderr, "extract_chmLib failed (Debian package libchm-bin)\n");
        return 2;
    }
    const qint64 baselineMs = timer.elapsed();

    TCHMDecompile import;
    timer.restart();
    try {
        import.LoadFromCHM(chm);
        import.rootFolder = work.filePath(QStringLiteral("import"));
        import.decompile();
    } catch (const EQuorixError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    const qint64 importMs = timer.elapsed();

    const int written = FileCount(import.rootFolder);
    // The max with 1 avoids dividing by zero. For example, a baseline of 0 ms and an import of 5
    // ms give a ratio of 5.00.
    const double ratio = double(importMs) / double(std::max<qint64>(baselineMs, 1));
    std::printf("%s: %d objects listed, %d written, %d skipped, %d entries\n", qPrintable(chm), listed, written,
                int(import.Skipped().size()), import.List.Count());
    std::printf("extract_chmLib %lld ms, import %lld ms (%.2fx)\n", qint64(baselineMs), qint64(importMs), ratio);
    // This passes only when nothing was skipped and the files on disk match the listed objects
    // exactly, so extra files also fail. For example, 20,000 listed, 19,998 written and 2 skipped
    // fails.
    if (written + import.Skipped().size() != listed || !import.Skipped().isEmpty()) {
        std::fprintf(stderr, "FAIL: not every object was written\n");
        return 1;
    }
    if (ratio > AllowedRatio) {
        std::fprintf(stderr, "FAIL: more than %.0fx chmlib's extractor\n", AllowedRatio);
        return 1;
    }
    return 0;
}
