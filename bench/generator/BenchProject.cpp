/*
 * Sets up the generated project that each benchmark starts from and the baselines it is measured
 * against. PrepareBenchProject generates the pages in the temporary folder and then writes their
 * project file; OpenBenchProject adds reading that file into a model. ReadFilesRaw and
 * TPageReadBaseline::Time give the raw-read and page-reader times that the benchmarks divide their
 * own times by.
 */
#include "BenchProject.h"

#include "PageFiles.h"
#include "ProjectFileWriter.h"
#include "QuorixError.h"
#include "TQrx.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

QStringList TBenchProject::PageFiles() const
{
    QStringList pages;
    for (const GeneratedTopic& topic : generated.topics)
        pages << generated.rootDir + QString(topic.url).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return pages;
}

bool PrepareBenchProject(int topics, TBenchProject& project, QString* error)
{
    GeneratorOptions options;
    options.topicCount = topics;
    project.generated = GenerateProject(project.dir.filePath(QStringLiteral("help")), options, error);
    project.projectFile = project.dir.filePath(QStringLiteral("help.qrx"));
    // An empty root folder marks a failed generation, and the && stops there, so no project file
    // is written for a failed generation.
    return !project.generated.rootDir.isEmpty()
        && WriteGeneratedProjectFile(project.generated, project.projectFile, error);
}

bool OpenBenchProject(const char* benchmark, int topics, TBenchProject& project, TQrx& model)
{
    QString error;
    if (!PrepareBenchProject(topics, project, &error)) {
        std::fprintf(stderr, "%s: cannot generate the project: %s\n", benchmark, qPrintable(error));
        return false;
    }
    try {
        model.ReadFromIni(project.projectFile);
    } catch (const EQuorixError& failure) {
        std::fprintf(stderr, "%s: cannot read the project: %s\n", benchmark, qPrintable(failure.message()));
        return false;
    }
    return true;
}

int BenchTopicCount(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, and max raises anything below 1 to 1: "abc" and
    // "-5" both give 1.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
}

qint64 ReadFilesRaw(const QStringList& files)
{
    qint64 bytes = 0;
    for (const QString& path : files) {
        QFile file(path);
        // A file that cannot be opened is skipped and adds nothing, so the count can fall short of
        // the pages' size without any error.
        if (file.open(QIODevice::ReadOnly))
            bytes += file.readAll().size();
    }
    return bytes;
}

void TPageReadBaseline::Time(const QStringList& pages)
{
    QElapsedTimer timer;
    timer.start();
    Bytes = ReadFilesRaw(pages);
    // Raw and Reader keep the minimum over every call, while Bytes is overwritten by each run.
    Raw = std::min(Raw, timer.nsecsElapsed());
    timer.restart();
    for (const QString& page : pages)
        ReadTextFile(page);
    Reader = std::min(Reader, timer.nsecsElapsed());
}

void PrintBenchCores(int used)
{
    std::printf("cores used: %d of %d\n", used, QThread::idealThreadCount());
}
