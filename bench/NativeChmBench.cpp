// Compiles the CHM of a 2,000-topic generated project, then Doxygen's
// reference of Quorix's own sources (a real HTML Help project), with the
// native compiler beside chmcmd, and prints each compiler's time and help
// file size. Goals: native time at most half of chmcmd's, size at most 10%
// above chmcmd's.
#include "BenchProject.h"
#include "DoxygenProject.h"
#include "HTMLHelpCompilerChoice.h"
#include "TChmBuild.h"
#include "TCompilerOutputHost.h"
#include "TContents.h"
#include "TQrx.h"
#include "TimedCompiler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

namespace {

// `bestNanoseconds` starts at the maximum so that the first std::min takes the first run's time.
struct TCompileTiming {
    qint64 bestNanoseconds = std::numeric_limits<qint64>::max();
    qint64 bytes = 0;
};

// The best of three builds' compile times; false when a build fails.
bool TimeCompiler(TQrx& project, EHTMLHelpCompiler choice, TCompileTiming* timing)
{
    // Each run makes a fresh compiler and fills the contents again, but only `compiler.elapsed` is
    // kept. The time spent in Fill is not part of the result.
    for (int run = 0; run < 3; ++run) {
        TimedCompiler compiler(MakeHTMLHelpCompiler(choice));
        TCompilerOutputHost host(compiler, {}, {});
        TContents contents;
        contents.qrx = &project;
        contents.Fill();
        // Progress messages of the build are discarded.
        TChmBuild chm(project, contents, host, [](const QString&) {});
        if (!chm.Run()) {
            std::fprintf(stderr, "bench-chm-native: the CHM was not written: %s\n",
                         qPrintable(host.Result().Message));
            return false;
        }
        timing->bestNanoseconds = std::min(timing->bestNanoseconds, compiler.elapsed);
    }
    // The size is read once, after the third run, from `project.CompiledFile`, which each run
    // writes again.
    timing->bytes = QFileInfo(project.CompiledFile).size();
    return true;
}

// The best of three compiles of an HTML Help project as it stands.
bool TimeProject(const QString& hhpFile, EHTMLHelpCompiler choice, TCompileTiming* timing)
{
    for (int run = 0; run < 3; ++run) {
        TimedCompiler compiler(MakeHTMLHelpCompiler(choice));
        const TCompileResult result = compiler.CompileHHP(hhpFile, {}, {});
        if (!result.Succeeded) {
            std::fprintf(stderr, "bench-chm-native: %s was not compiled: %s\n", qPrintable(hhpFile),
                         qPrintable(result.Message));
            return false;
        }
        timing->bestNanoseconds = std::min(timing->bestNanoseconds, compiler.elapsed);
        // Here the size comes from the file the compile itself reports, read after every run; the
        // last run's size stands.
        timing->bytes = QFileInfo(result.CompiledFile).size();
    }
    return true;
}

void PrintTimings(const TCompileTiming& chmcmd, const TCompileTiming& native)
{
    std::printf("chmcmd:  %9.2f ms, %lld bytes\n", chmcmd.bestNanoseconds / 1e6, static_cast<long long>(chmcmd.bytes));
    std::printf("native:  %9.2f ms, %lld bytes\n", native.bestNanoseconds / 1e6, static_cast<long long>(native.bytes));
    // Both values are percentages of chmcmd's. For example, native 400 ms against chmcmd 1,000 ms
    // prints 40.0%, and 1.1 MB against 1.0 MB prints 110.0%.
    std::printf("native time %.1f%% of chmcmd's (goal: at most 50%%), size %.1f%% (goal: at most 110%%)\n",
                100.0 * double(native.bestNanoseconds) / double(chmcmd.bestNanoseconds),
                100.0 * double(native.bytes) / double(chmcmd.bytes));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Without an argument the project has 2,000 topics; with one, BenchTopicCount decides.
    const int topics = argc > 1 ? BenchTopicCount(argc, argv) : 2000;
    TBenchProject bench;
    TQrx project;
    if (!OpenBenchProject("bench-chm-native", topics, bench, project))
        return 1;
    project.ViewCompiledFile = false;
    // Both compilers write this same path, so each TimeCompiler call measures the size right after
    // its own runs.
    project.CompiledFile = bench.dir.path() + QStringLiteral("/out/help.chm");

    TCompileTiming chmcmd;
    TCompileTiming native;
    // chmcmd is timed first; if it fails, the native compiler is not run at all.
    if (!TimeCompiler(project, EHTMLHelpCompiler::Chmcmd, &chmcmd)
        || !TimeCompiler(project, EHTMLHelpCompiler::Native, &native))
        return 1;
    std::printf("%d generated topics\n", topics);
    PrintTimings(chmcmd, native);

    QTemporaryDir reference;
    // QUORIX_SOURCE_DIR must be a string literal macro, because it is joined to "/src" at compile
    // time.
    const TDoxygenProject doxygen
        = WriteDoxygenHelpProject(QStringLiteral(QUORIX_SOURCE_DIR "/src"), reference.path());
    // An empty `hhpFile` means the project could not be written; `error` gives the reason.
    if (doxygen.hhpFile.isEmpty()) {
        std::fprintf(stderr, "bench-chm-native: %s\n", qPrintable(doxygen.error));
        return 1;
    }
    TCompileTiming doxygenChmcmd;
    TCompileTiming doxygenNative;
    if (!TimeProject(doxygen.hhpFile, EHTMLHelpCompiler::Chmcmd, &doxygenChmcmd)
        || !TimeProject(doxygen.hhpFile, EHTMLHelpCompiler::Native, &doxygenNative))
        return 1;
    // QDir::count includes "." and "..", hence the minus 2. Subfolders of html are counted as
    // entries too.
    std::printf("Doxygen's reference of Quorix's sources (%lld files)\n",
                static_cast<long long>(QDir(reference.path() + QStringLiteral("/html")).count() - 2));
    PrintTimings(doxygenChmcmd, doxygenNative);
    return 0;
}
