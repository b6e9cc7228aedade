// Builds the Word document and the PDF of a 300-topic project through
// LibreOffice (the combined page loaded, then cover, contents, headings,
// index, header and footer, pictures, indexes updated, stored), against
// LibreOffice's bare conversion of the same combined page ("soffice
// --convert-to", which leaves the contents and index empty). Prints both
// times and their ratio; the goal is 3 or less.
#include "BenchProject.h"
#include "DocStructure.h"
#include "OfficeDocumentBuilder.h"
#include "TContents.h"
#include "TDocCombinedHtml.h"
#include "TDocumentBuild.h"
#include "TQrx.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// LibreOffice converting `page` on its own, with a profile of its own as the
// build uses; the milliseconds, or -1 when it wrote nothing.
qint64 bareConversion(const QString& page, const QString& filter, const QString& extension)
{
    QTemporaryDir work;
    QElapsedTimer timer;
    timer.start();
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(work.filePath("profile")).toString(),
                  QStringLiteral("--infilter=HTML (StarWriter)"), QStringLiteral("--convert-to"),
                  extension + QLatin1Char(':') + filter, QStringLiteral("--outdir"), work.path(), page});
    office.waitForFinished(600000);
    const qint64 elapsed = timer.elapsed();
    const QString written = work.filePath(QFileInfo(page).completeBaseName() + QLatin1Char('.') + extension);
    return QFileInfo(written).size() > 0 ? elapsed : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int topics = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    TBenchProject bench;
    TQrx project;
    if (!OpenBenchProject("bench-document", topics, bench, project))
        return 1;
    project.WordFile = bench.dir.filePath("out/manual.docx");
    project.PDFfile = bench.dir.filePath("out/manual.pdf");
    project.ViewCompiledFile = false;
    project.DocSetting.XE = true;
    TContents contents;
    contents.qrx = &project;
    contents.Fill();

    // The same combined page the build loads, for the bare conversion.
    QTemporaryDir work;
    contents.PrepareCopyFile();
    contents.OutputPagesSingleHTML(work.path() + QLatin1Char('/'));
    const std::vector<TDocTitle> titles = AssignToTitleList(contents, false, QStringLiteral("Addenda"));
    TDocCombinedHtml combined(contents, titles);
    const QString page = work.filePath(QStringLiteral("quorix-document.htm"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(combined.Make().toUtf8()) < 0) {
        std::fprintf(stderr, "bench-document: cannot write %s\n", qPrintable(page));
        return 1;
    }
    file.close();

    QString failure;
    QStringList phases; // the time of each progress step of the last build
    const auto fail = [&failure](const QString& message) { failure = message; };
    const auto factory = [](int entries) { return MakeOfficeDocumentBuilder(OfficeOptionsFor(entries)); };
    std::printf("%d topics, a combined page of %lld bytes\n", topics, static_cast<long long>(QFileInfo(page).size()));
    const struct {
        bool word;
        const char* name;
        const char* filter;
        const char* extension;
    } outputs[] = {{true, "Word", "MS Word 2007 XML", "docx"}, {false, "PDF", "writer_pdf_Export", "pdf"}};
    for (const auto& output : outputs) {
        qint64 bare = std::numeric_limits<qint64>::max();
        qint64 built = bare;
        // Two turns each; the faster is kept.
        for (int run = 0; run < 2; ++run) {
            const qint64 conversion = bareConversion(page, QString::fromLatin1(output.filter),
                                                     QString::fromLatin1(output.extension));
            if (conversion < 0) {
                std::fprintf(stderr, "bench-document: the bare conversion to %s wrote nothing\n", output.extension);
                return 1;
            }
            bare = std::min(bare, conversion);
            QElapsedTimer timer;
            timer.start();
            phases.clear();
            qint64 last = 0;
            QString step;
            const auto log = [&](const QString& line) {
                if (line.startsWith(QLatin1String("Processing (")) && step.startsWith(QLatin1String("Processing (")))
                    return;
                if (!step.isEmpty())
                    phases << QStringLiteral("  %1 ms  %2").arg(timer.elapsed() - last, 6).arg(step.left(40));
                last = timer.elapsed();
                step = line;
            };
            TDocumentBuild document(project, contents, factory, log, fail);
            if (!document.Run(output.word)) {
                std::fprintf(stderr, "bench-document: the %s file was not written: %s\n", output.name,
                             qPrintable(failure));
                return 1;
            }
            built = std::min(built, timer.elapsed());
        }
        for (const QString& phase : phases)
            std::printf("%s\n", qPrintable(phase));
        std::printf("%-5s bare conversion %7lld ms, build %7lld ms, ratio %.2f (goal: 3 or less)\n", output.name,
                    static_cast<long long>(bare), static_cast<long long>(built), double(built) / double(bare));
    }
    return 0;
}
