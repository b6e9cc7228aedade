/*
 * Entry point of quorix-build: the arguments choose a version report, a resave, the help text, the
 * new-project, import and spell commands, or an unattended build. main tests the argument forms in
 * a fixed order and the first match wins; anything unmatched prints the usage and returns 2. Build
 * and resave both read the project, print its load warnings, and turn read errors into status 1,
 * while status 2 marks a command line that was not understood.
 */
#include "BuildSwitches.h"
#include "CodePages.h"
#include "HTMLHelpCompilerChoice.h"
#include "ImportListCommand.h"
#include "ImportProjectCommand.h"
#include "Languages.h"
#include "NewProjectCommand.h"
#include "SpellCommand.h"
#include "QuorixError.h"
#include "TBuildRunner.h"
#include "TQrx.h"
#include "Version.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

// The warnings collected while reading the project go to stderr, each on its own line, before any
// other output.
void printLoadWarnings(const TQrx& project)
{
    QTextStream err(stderr);
    for (const QString& warning : project.LoadWarnings)
        err << "Warning: " << warning << "\n";
}

// A default TQrx is made only to report the language, code page and dictionary that this system
// gives a new project.
int printVersion()
{
    const TLanguages& languages = LanguageTable();
    TQrx project;
    QTextStream out(stdout);
    out << "Quorix " << QUORIX_VERSION << "\n"
        << "What this build can do:\n"
        << "  project model: settings of every output, topic tree with its three roots\n"
        << "  context numbers and automatic topic icons\n"
        << "  languages: " << languages.GetCount() << " languages, " << CharsetAliasTable().size()
        << " charset names, " << DictionaryDisplayNames().size() << " dictionary names, Windows code pages through ICU\n"
        << "  this system: language " << project.Language << " (" << languages.GetNameById(project.Language)
        << "), code page " << SystemAnsiCodePage() << ", dictionary " << project.Dictionary << "\n";
    return 0;
}

// Reads a project and writes it again: how an author upgrades or
// normalises a project file.
int resave(const QString& input, const QString& output)
{
    // Both the library's own errors and an allocation failure while reading are caught, so a bad
    // or huge file ends with status 1 and a message rather than an exception.
    try {
        TQrx project;
        project.ReadFromIni(input);
        printLoadWarnings(project);
        // The output path is made absolute before saving, so the file is saved and reported under
        // the full path even when a relative one was given.
        project.ProjectFilename = QFileInfo(output).absoluteFilePath();
        project.SaveToIni(project.ProjectFilename);
        QTextStream(stdout) << "Wrote " << project.ProjectFilename << " (" << project.Tree().topicCount()
                            << " topics)\n";
        return 0;
    } catch (const EQuorixError& error) {
        QTextStream(stderr) << "quorix-build: " << error.message() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        QTextStream(stderr) << "quorix-build: not enough memory to read " << input << "\n";
        return 1;
    }
}

int usage(int status)
{
    // The text goes to stdout when help was asked for (status 0) and to stderr otherwise;
    // returning the status lets callers write return usage(2).
    QTextStream(status == 0 ? stdout : stderr)
        << "Usage: quorix-build PROJECT.qrx /SWITCH\n"
           "         builds the project unattended; SWITCH is up to three of the letters\n"
           "         h (CHM), w (web help), d (Word), p (PDF), s (single HTML), e.g. /hws\n"
           "       quorix-build --compiler=NAME PROJECT.qrx /SWITCH\n"
           "         the same with the HTML Help compiler NAME instead of the project's choice: "
        << HTMLHelpCompilerNames().join(QStringLiteral(" (default) or ")) << "\n"
        << "       quorix-build --version\n"
           "       quorix-build --resave IN.qrx OUT.qrx\n"
        << SpellCommandUsage() << NewProjectUsage() << ImportListUsage() << ImportProjectUsage();
    return status;
}

// Builds the outputs the switch asks for, in build order. Status 0 only when
// every one of them was written.
// `compiler`, when given, replaces the project's own choice.
int build(const QString& projectFile, const QString& buildSwitch, std::optional<EHTMLHelpCompiler> compiler)
{
    const int outputs = BuildSwitchOutputs(buildSwitch);
    // BuildSwitchOutputs gives 0 for anything that is not a valid switch, which is what this test
    // relies on.
    if (outputs == 0) {
        QTextStream(stderr) << "quorix-build: \"" << buildSwitch
                            << "\" is not a build switch: \"/\" and up to three of h, w, d, p, s.\n";
        return usage(2);
    }
    TQrx project;
    try {
        project.ReadFromIni(projectFile);
        printLoadWarnings(project);
    } catch (const EQuorixError& error) {
        QTextStream(stderr) << "quorix-build: " << error.message() << "\n";
        return 1;
    } catch (const std::bad_alloc&) {
        QTextStream(stderr) << "quorix-build: not enough memory to read " << projectFile << "\n";
        return 1;
    }
    // Unattended: nothing is opened afterwards.
    project.ViewCompiledFile = false;
    QTextStream out(stdout);
    QTextStream err(stderr);
    TCompilerLineFilter compilerLines;
    // Each progress line goes to stdout and each failure to stderr, flushed at once, so a script
    // watching either stream sees lines as they happen.
    TBuildRunner runner(
        project, compilerLines,
        [&out](const QString& line) {
            out << line << "\n";
            out.flush();
        },
        [&err](const QString& message) {
            err << "quorix-build: " << message << "\n";
            err.flush();
        });
    // With std::nullopt the project's own HTML Help compiler choice is kept.
    runner.CompilerChoice = compiler;
    if (runner.Run(outputs))
        return 0;
    // The last line of the progress on stdout says it too; stderr is where a
    // script looks for what failed.
    err << "quorix-build: " << runner.FailedLine() << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorix-build"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORIX_VERSION));
    // mid(1) drops the program's own name, leaving only the user's arguments.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // These are exact list matches: "--version" or "--help" followed by anything else does not
    // match here and falls through to the usage.
    if (args == QStringList{QStringLiteral("--version")})
        return printVersion();
    if (args.size() == 3 && args[0] == QStringLiteral("--resave"))
        return resave(args[1], args[2]);
    if (args == QStringList{QStringLiteral("--help")})
        return usage(0);
    if (!args.isEmpty() && args[0] == QStringLiteral("--new")) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        QString error;
        const std::optional<TNewProject> request = ParseNewProjectArguments(args.mid(1), &error);
        if (!request) {
            err << "quorix-build: " << error << "\n";
            err.flush();
            return usage(2);
        }
        return RunNewProjectCommand(*request, out, err);
    }
    if (IsImportListCommand(args)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int status = RunImportListCommand(args, out, err);
        // Status 2 from an import command means its arguments were not understood, so the usage
        // follows; any other status is returned as it is.
        return status == 2 ? usage(2) : status;
    }
    if (IsImportProjectCommand(args)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        const int status = RunImportProjectCommand(args, out, err);
        return status == 2 ? usage(2) : status;
    }
    if (IsSpellCommand(args)) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        // The spell command's status is returned directly, without the usage text.
        return RunSpellCommand(args, out, err);
    }
    // Two arguments not starting with "--" are a project and a switch, as in "help.qrx /hw".
    if (args.size() == 2 && !args[0].startsWith(QStringLiteral("--")))
        return build(args[0], args[1], std::nullopt);
    const QString compilerOption = QStringLiteral("--compiler=");
    if (args.size() == 3 && args[0].startsWith(compilerOption)) {
        // The name is whatever follows the "=": "--compiler=foo" gives "foo", and an unknown name
        // prints the known ones and returns 2.
        const std::optional<EHTMLHelpCompiler> compiler = HTMLHelpCompilerNamed(args[0].mid(compilerOption.size()));
        if (!compiler) {
            QTextStream(stderr) << "quorix-build: \"" << args[0].mid(compilerOption.size())
                                << "\" is not an HTML Help compiler: " << HTMLHelpCompilerNames().join(QStringLiteral(" or "))
                                << ".\n";
            return usage(2);
        }
        return build(args[1], args[2], *compiler);
    }
    return usage(2);
}
