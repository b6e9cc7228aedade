// Fills the output table of contents of a 20,000-topic project and writes
// its four HTML Help project files, against only reading the same page
// files. Prints the ratio; the goal is 2 or less. The page reader alone is
// timed too, as the part of Fill that is not this library's, and Fill on
// one thread, to show what the cores add; and the parts of the four files:
// the lists, the listing of the folder made beside them, and saving.
#include "BenchProject.h"
#include "TCHMProject.h"
#include "TCHMProjectWriter.h"
#include "TContents.h"
#include "PageFiles.h"
#include "TQrx.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <limits>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int topics = BenchTopicCount(argc, argv);
    TBenchProject bench;
    const GeneratedProject& generated = bench.generated;
    TQrx project;
    if (!OpenBenchProject("bench-contents", topics, bench, project))
        return 1;

    const QStringList pages = bench.PageFiles();

    // Timed in turns with the baselines; the fastest run is kept.
    TPageReadBaseline baseline;
    qint64 fill = 0;
    qint64 files = 0;
    qint64 lists = 0;
    qint64 listing = std::numeric_limits<qint64>::max();
    qint64 serialFill = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 7; ++run) {
        baseline.Time(pages);
        QElapsedTimer timer;
        timer.start();
        TContents contents;
        contents.qrx = &project;
        contents.Fill();
        const qint64 filled = timer.nsecsElapsed();

        // A build writes into a work folder emptied first: nothing is replaced.
        for (const char* extension : {".hhp", ".hhc", ".hhk", ".h"})
            QFile::remove(generated.rootDir + QStringLiteral("help") + QLatin1String(extension));
        timer.restart();
        TCHMProject chm;
        chm.Assign(project.CHMSetting);
        chm.Title = project.Title;
        chm.Language = project.Language;
        chm.DefaultTopic = contents.DefaultPage;
        // The project folder stands in for the work folder: [FILES] lists every file.
        chm.Folder = generated.rootDir;
        chm.CHM = QStringLiteral("help.chm");
        // As the build makes them: the lists while the folder is listed.
        qint64 made = 0;
        TCHMProjectWriter(chm).Output(false, false, false, nullptr, [&] {
            QElapsedTimer listsTimer;
            listsTimer.start();
            contents.MakeHtmlHelpLists(chm);
            made = listsTimer.nsecsElapsed();
        });
        const qint64 written = timer.nsecsElapsed();
        if (run == 0 || filled + written < fill + files) {
            fill = filled;
            files = written;
            lists = made;
        }

        // The listing alone, as the lists are made beside it.
        timer.restart();
        TCHMProjectWriter(chm).GetFiles(generated.rootDir);
        listing = std::min(listing, timer.nsecsElapsed());

        timer.restart();
        TContents serial;
        serial.qrx = &project;
        serial.FillThreads = 1;
        serial.Fill();
        serialFill = std::min(serialFill, timer.nsecsElapsed());
    }
    const double raw = double(baseline.Raw);
    std::printf("%d topics, %lld bytes of pages\n", topics, static_cast<long long>(baseline.Bytes));
    std::printf("reading the pages:        %8.2f ms\n", raw / 1e6);
    std::printf("ReadTextFile of the pages:%8.2f ms (%.2f of reading)\n", baseline.Reader / 1e6,
                double(baseline.Reader) / raw);
    PrintBenchCores(QThreadPool::globalInstance()->maxThreadCount());
    std::printf("Fill:                     %8.2f ms\n", fill / 1e6);
    std::printf("Fill on one thread:       %8.2f ms (%.2f of reading, %.2f times Fill)\n", serialFill / 1e6,
                double(serialFill) / raw, double(serialFill) / double(fill));
    std::printf("the four project files:   %8.2f ms\n", files / 1e6);
    std::printf("  the lists %.2f ms beside the listing (%.2f ms alone), then saving %.2f ms\n", lists / 1e6,
                listing / 1e6, (files - std::max(lists, listing)) / 1e6);
    std::printf("ratio: %.2f (goal: 2 or less)\n", double(fill + files) / raw);
    return 0;
}
