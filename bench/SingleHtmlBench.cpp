// Builds the single HTML file of a 20,000-topic project (copy list, pictures
// and style sheet copied, every page merged into one file with its links
// turned into links inside the file, the file saved), against only reading
// the same page files. Prints the ratio; the goal is 5 or less. The
// collection of the copy list and the generation of the file's text are
// timed alone too (the text as the UTF-8 parts the build writes): the build
// runs both, and so are the phases of the build
// (one per progress line). The pages are scanned on every core; the build
// and its two parts are timed on one thread as well, to show what the cores
// add.
#include "BenchProject.h"
#include "TContents.h"
#include "TQrx.h"
#include "TSingleHtmlBuild.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int topics = BenchTopicCount(argc, argv);
    TBenchProject bench;
    TQrx project;
    if (!OpenBenchProject("bench-singlehtml", topics, bench, project))
        return 1;
    project.SingleHtmlOutputFolder = bench.dir.filePath("single");
    project.SingleHtmlFilename = QStringLiteral("all.htm");
    project.SingleHtmlHasToc = true;
    project.ViewCompiledFile = false;
    TContents contents;
    contents.qrx = &project;
    contents.Fill();

    const QStringList pages = bench.PageFiles();
    QString failure;
    const auto fail = [&failure](const QString& message) { failure = message; };

    // Timed in turns; the fastest of each is kept: the least disturbed by
    // the rest of the machine.
    qint64 raw = std::numeric_limits<qint64>::max();
    qint64 generate = raw;
    qint64 build = raw;
    qint64 collect = raw;
    qint64 serialGenerate = raw;
    qint64 serialBuild = raw;
    qint64 serialCollect = raw;
    std::clock_t buildCpu = 0; // the processor time of all threads in the fastest build
    std::clock_t serialBuildCpu = 0;
    qint64 bytes = 0;
    QString file;
    QStringList phases;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        bytes = ReadFilesRaw(pages);
        raw = std::min(raw, timer.nsecsElapsed());

        qint64 textBytes = 0;
        for (const int threads : {1, 0}) {
            contents.OutputThreads = threads;
            timer.restart();
            textBytes = 0;
            for (const QByteArray& part : contents.MakeSingleHtmlUtf8(true))
                textBytes += part.size();
            qint64& generated = threads == 1 ? serialGenerate : generate;
            generated = std::min(generated, timer.nsecsElapsed());

            timer.restart();
            contents.PrepareCopyFile();
            qint64& collected = threads == 1 ? serialCollect : collect;
            collected = std::min(collected, timer.nsecsElapsed());
        }

        // Each progress line closes the phase before it.
        QElapsedTimer phase;
        QStringList seen;
        QString current = QStringLiteral("start");
        const auto log = [&](const QString& line) {
            if (line.isEmpty() || line.startsWith(project.RootDir))
                return;
            seen << QStringLiteral("%1: %2 ms").arg(current).arg(phase.nsecsElapsed() / 1e6, 0, 'f', 1);
            current = line;
            phase.restart();
        };
        timer.restart();
        phase.start();
        std::clock_t cpu = std::clock();
        TSingleHtmlBuild single(project, contents, log, fail);
        if (!single.Run()) {
            std::fprintf(stderr, "bench-singlehtml: the file was not written: %s\n", qPrintable(failure));
            return 1;
        }
        const qint64 elapsed = timer.nsecsElapsed();
        if (elapsed < build) {
            build = elapsed;
            buildCpu = std::clock() - cpu;
            phases = seen;
        }
        file = single.OutputFile;

        contents.OutputThreads = 1;
        timer.restart();
        cpu = std::clock();
        TSingleHtmlBuild serial(project, contents, [](const QString&) {}, fail);
        if (!serial.Run()) {
            std::fprintf(stderr, "bench-singlehtml: the file was not written: %s\n", qPrintable(failure));
            return 1;
        }
        if (timer.nsecsElapsed() < serialBuild) {
            serialBuild = timer.nsecsElapsed();
            serialBuildCpu = std::clock() - cpu;
        }
        contents.OutputThreads = 0;
        if (textBytes < bytes / 2) {
            std::fprintf(stderr, "bench-singlehtml: the pages are missing from the file\n");
            return 1;
        }
    }
    std::printf("%d topics, %lld bytes of pages, a file of %lld bytes\n", topics, static_cast<long long>(bytes),
                static_cast<long long>(QFileInfo(file).size()));
    PrintBenchCores(QThreadPool::globalInstance()->maxThreadCount());
    std::printf("reading the pages:          %8.2f ms\n", raw / 1e6);
    std::printf("PrepareCopyFile:            %8.2f ms (%.2f of reading; one thread %.2f ms)\n", collect / 1e6,
                double(collect) / double(raw), serialCollect / 1e6);
    std::printf("MakeSingleHtmlUtf8:         %8.2f ms (%.2f of reading; one thread %.2f ms)\n", generate / 1e6,
                double(generate) / double(raw), serialGenerate / 1e6);
    const auto cpuMs = [](std::clock_t cpu) { return double(cpu) * 1000 / CLOCKS_PER_SEC; };
    std::printf("single HTML build:          %8.2f ms (processor time of all threads %.0f ms)\n", build / 1e6,
                cpuMs(buildCpu));
    std::printf("on one thread:              %8.2f ms (%.2f of reading, %.2f times the build; processor %.0f ms)\n",
                serialBuild / 1e6, double(serialBuild) / double(raw), double(serialBuild) / double(build),
                cpuMs(serialBuildCpu));
    for (const QString& line : std::as_const(phases))
        std::printf("  %s\n", qPrintable(line));
    std::printf("ratio: %.2f (goal: 5 or less)\n", double(build) / double(raw));
    return 0;
}
