/*
 * Runs doxygen over a source folder to get a real HTML Help project to measure against. The
 * executable is looked up, the output folder made, the configuration fed to doxygen on its
 * standard input, and the run waited for; the ".hhp" it should leave is then checked. Each failure
 * returns at once with `error` set and `hhpFile` left empty, so a caller only needs to test one
 * field.
 */
#include "DoxygenProject.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Long enough for a few hundred source files on a slow machine.
constexpr int DoxygenTimeoutMs = 10 * 60 * 1000;

} // namespace

TDoxygenProject WriteDoxygenHelpProject(const QString& sourceFolder, const QString& outputFolder)
{
    TDoxygenProject project;
    // findExecutable searches the PATH and returns an empty string when no doxygen is found there.
    const QString doxygen = QStandardPaths::findExecutable(QStringLiteral("doxygen"));
    if (doxygen.isEmpty()) {
        project.error = QStringLiteral("doxygen is not installed (scripts/setup installs it)");
        return project;
    }
    if (!QDir().mkpath(outputFolder)) {
        project.error = QStringLiteral("cannot create %1").arg(outputFolder);
        return project;
    }
    // Everything that varies between runs (dates, the search page) is off,
    // so the same sources give the same pages.
    const QByteArray config = "PROJECT_NAME = \"Quorix sources\"\n"
                              "INPUT = \"" + QFile::encodeName(sourceFolder) + "\"\n"
                              "RECURSIVE = YES\n"
                              "FILE_PATTERNS = *.h *.cpp\n"
                              "EXTRACT_ALL = YES\n"
                              "OUTPUT_DIRECTORY = \"" + QFile::encodeName(outputFolder) + "\"\n"
                              "GENERATE_HTML = YES\n"
                              "GENERATE_LATEX = NO\n"
                              "GENERATE_HTMLHELP = YES\n"
                              "CHM_FILE = ../reference.chm\n"
                              "HHC_LOCATION =\n"
                              "BINARY_TOC = NO\n"
                              "SEARCHENGINE = NO\n"
                              "HTML_TIMESTAMP = NO\n"
                              "SOURCE_BROWSER = YES\n"
                              "HAVE_DOT = NO\n"
                              "CLASS_GRAPH = NO\n"
                              "COLLABORATION_GRAPH = NO\n"
                              "QUIET = YES\n"
                              "WARNINGS = NO\n"
                              "WARN_IF_UNDOCUMENTED = NO\n";
    QProcess run;
    run.setWorkingDirectory(outputFolder);
    // The argument "-" makes doxygen read its configuration from standard input, so no
    // configuration file has to be written to disk first.
    run.start(doxygen, {QStringLiteral("-")});
    run.write(config);
    // Closing the write channel ends doxygen's input; without it doxygen would go on waiting for
    // more configuration until the timeout.
    run.closeWriteChannel();
    // A timeout, a crash and a nonzero exit code all count as failure, and whatever doxygen wrote
    // on stderr becomes the error text.
    if (!run.waitForFinished(DoxygenTimeoutMs) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        project.error = QStringLiteral("doxygen failed: %1").arg(QString::fromLocal8Bit(run.readAllStandardError()));
        return project;
    }
    // Doxygen puts its HTML in an "html" folder under OUTPUT_DIRECTORY and writes index.hhp there
    // when GENERATE_HTMLHELP is on; a run that succeeded without it is still treated as a failure.
    const QString hhp = outputFolder + QStringLiteral("/html/index.hhp");
    if (!QFileInfo(hhp).isFile()) {
        project.error = QStringLiteral("doxygen wrote no %1").arg(hhp);
        return project;
    }
    project.hhpFile = hhp;
    return project;
}
