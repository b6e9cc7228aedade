// Making a project of a real compiled help file of about 20,000 files, as
// "quorix-build --import FILE.chm FOLDER --extract" and the new-project
// dialog do (unpacked, pages distilled, project file written and read
// back), against chmlib's own extractor on the same file. The file is
// lcl.chm from Debian's lazarus-doc-2.2, fetched with apt-get download
// unless a CHM is named on the command line. Fails when a page cannot be
// read or written, the project does not read back with every entry, or the
// import takes more than three times as long. The import without the
// pages distilled is timed too, for comparison.
#include "LazarusChm.h"
#include "QuorixError.h"
#include "TQrx.h"
#include "Tchm2qrx.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr double AllowedRatio = 3.0;
constexpr int Runs = 3;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    QString chm = app.arguments().value(1);
    if (!chm.isEmpty())
        chm = QFileInfo(chm).absoluteFilePath();
    if (chm.isEmpty()) {
        std::printf("Fetching lazarus-doc-2.2 ...\n");
        chm = LazarusChm::FetchChm(work.path());
    }
    if (chm.isEmpty() || !QFileInfo::exists(chm)) {
        std::fprintf(stderr, "No CHM to read: name one, or let apt-get download lazarus-doc-2.2.\n");
        return 2;
    }
    qint64 baselineMs = -1;
    qint64 importMs = -1;
    qint64 plainMs = -1;
    QElapsedTimer timer;
    for (int run = 0; run < Runs; ++run) {
        const QString baseline = work.filePath(QStringLiteral("baseline%1").arg(run));
        timer.start();
        if (!LazarusChm::Run(QStringLiteral("extract_chmLib"), {chm, baseline}, work.path())) {
            std::fprintf(stderr, "extract_chmLib failed (Debian package libchm-bin)\n");
            return 2;
        }
        const qint64 extracted = timer.elapsed();
        QDir(baseline).removeRecursively();

        Tchm2qrx import;
        const QString folder = work.filePath(QStringLiteral("import%1").arg(run));
        TQrx project;
        timer.restart();
        try {
            import.ImportChm(chm, folder, QString(), QString(), true);
            project.ReadFromIni(import.projectFile);
        } catch (const EQuorixError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        const qint64 imported = timer.elapsed();
        baselineMs = baselineMs < 0 ? extracted : std::min(baselineMs, extracted);
        importMs = importMs < 0 ? imported : std::min(importMs, imported);
        std::printf("run %d: extract_chmLib %lld ms, import %lld ms: %d entries, %d topics read back\n", run + 1,
                    qint64(extracted), qint64(imported), import.List.Count(), project.Tree().topicCount());
        if (!import.Failed().isEmpty()) {
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(import.Failed().join(QLatin1Char('\n'))));
            return 1;
        }
        if (project.Tree().topicCount() < import.List.Count()) {
            std::fprintf(stderr, "FAIL: the project reads back %d topics of %d entries\n", project.Tree().topicCount(),
                         import.List.Count());
            return 1;
        }
        QDir(folder).removeRecursively();

        Tchm2qrx plain;
        timer.restart();
        try {
            plain.ImportChm(chm, folder, QString(), QString(), false);
        } catch (const EQuorixError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        const qint64 unpacked = timer.elapsed();
        plainMs = plainMs < 0 ? unpacked : std::min(plainMs, unpacked);
        QDir(folder).removeRecursively();
    }
    std::printf("without the pages distilled: %lld ms (%.2fx)\n", qint64(plainMs),
                double(plainMs) / double(std::max<qint64>(baselineMs, 1)));
    const double ratio = double(importMs) / double(std::max<qint64>(baselineMs, 1));
    std::printf("extract_chmLib %lld ms, import into a project %lld ms (%.2fx)\n", qint64(baselineMs), qint64(importMs),
                ratio);
    if (ratio > AllowedRatio) {
        std::fprintf(stderr, "FAIL: more than %.0fx chmlib's extractor\n", AllowedRatio);
        return 1;
    }
    return 0;
}
