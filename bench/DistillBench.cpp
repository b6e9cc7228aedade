// Distilling the pages of a real compiled help file of about 20,000 files
// (links rewritten, pages outside the contents collected, boilerplate
// removed, pages split, chapters numbered, every page written), against
// unpacking the same file with its pages held in memory, as an import
// does. The file is lcl.chm from Debian's lazarus-doc-2.2, fetched with
// apt-get download unless a CHM is named on the command line. Fails when a
// page cannot be read or written or distilling takes more than three times
// as long as unpacking.
#include "LazarusChm.h"
#include "QuorixError.h"
#include "TCHMDistill.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace {

constexpr double AllowedRatio = 3.0;
constexpr int Runs = 3;

int CpuMs()
{
    return int(std::clock() * 1000 / CLOCKS_PER_SEC);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    const QString chm = LazarusChm::ChmToRead(app.arguments(), work.path());
    if (chm.isEmpty())
        return 2;
    qint64 unpackMs = -1;
    qint64 distillMs = -1;
    QElapsedTimer timer;
    for (int run = 0; run < Runs; ++run) {
        // Each run distills a folder of its own, fresh from the help file.
        TCHMDistill distill;
        // Each phase with the wall time and the processor time of all threads.
        std::vector<std::tuple<QString, int, int>> phases;
        try {
            distill.LoadFromCHM(chm);
            distill.rootFolder = work.filePath(QStringLiteral("run%1").arg(run));
            // As an import does: the pages stay in memory until distilled.
            distill.KeepPages = true;
            timer.start();
            distill.decompile();
            const qint64 unpack = timer.elapsed();
            int cpuStart = 0;
            distill.FOnChange = [&](const QString& info, int percent) {
                if (percent <= 15 || phases.empty() || !std::get<0>(phases.back()).startsWith(info))
                    phases.emplace_back(info + QStringLiteral(" (%1)").arg(percent), int(timer.elapsed()), CpuMs() - cpuStart);
            };
            timer.restart();
            cpuStart = CpuMs();
            distill.Execute2();
            const qint64 distilled = timer.elapsed();
            unpackMs = unpackMs < 0 ? unpack : std::min(unpackMs, unpack);
            distillMs = distillMs < 0 ? distilled : std::min(distillMs, distilled);
            std::printf("run %d: unpacking %lld ms, distilling %lld ms\n", run + 1, qint64(unpack), qint64(distilled));
            for (const auto& [info, wall, cpu] : phases)
                std::printf("  %6d ms (processor %6d ms)  %s\n", wall, cpu, qPrintable(info));
        } catch (const EQuorixError& error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
        if (run == 0) {
            int split = 0;
            for (int k = 0; k < distill.TopicList.Count(); ++k)
                split += distill.TopicList.Item(k).Bookmarks.Count() > 0 && distill.TopicList.Item(k).QuoteCount > 1;
            std::printf("%s: %d entries (%d pages of the contents, %d outside it, %d split), %d style sheets\n",
                        qPrintable(chm), distill.List.Count(), int(distill.Files.size()),
                        int(distill.NonTocicFiles.size()), split, int(distill.CSSFiles.size()));
        }
        if (!distill.Failed().isEmpty()) {
            std::fprintf(stderr, "FAIL: %s\n", qPrintable(distill.Failed().join(QLatin1Char('\n'))));
            return 1;
        }
        QDir(distill.rootFolder).removeRecursively();
    }
    const double ratio = double(distillMs) / double(std::max<qint64>(unpackMs, 1));
    std::printf("unpacking %lld ms, distilling %lld ms (%.2fx)\n", qint64(unpackMs), qint64(distillMs), ratio);
    if (ratio > AllowedRatio) {
        std::fprintf(stderr, "FAIL: more than %.0fx unpacking\n", AllowedRatio);
        return 1;
    }
    return 0;
}
