/*
 * Carries out "--import" calls that do not ask for a listing: it checks their arguments and turns
 * existing help into a project through Tchm2qrx. Parse fills a TImportArguments or gives an error
 * text, which means exit code 2. The file must exist, and then ImportHhp or ImportChm writes the
 * project. Objects that were skipped or failed go to `err`, and the project path goes to `out`
 * only when the project was written.
 */
#include "ImportProjectCommand.h"

#include "ImportListCommand.h"
#include "Languages.h"
#include "QuorixError.h"
#include "Tchm2qrx.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString ImportOption = QStringLiteral("--import");

struct TImportArguments {
    QString File;
    QString Folder;
    QString Title;
    QString Language;
    bool Extract = false;
};

bool IsHhp(const QString& file)
{
    // The suffix is compared without case, so "Help.HHP" counts as a project file.
    return QFileInfo(file).suffix().compare(QLatin1String("hhp"), Qt::CaseInsensitive) == 0;
}

// False with `error` set for arguments the command does not take.
bool Parse(const QStringList& args, TImportArguments& parsed, QString& error)
{
    // args[0] is taken to be "--import", as IsImportProjectCommand has checked before.
    if (args.size() < 2) {
        error = QStringLiteral("--import takes a help file.");
        return false;
    }
    parsed.File = args[1];
    int i = 2;
    // Only compiled help takes a target folder, and its third argument must not look like an
    // option. For example, "--import a.chm --extract" is refused.
    if (!IsHhp(parsed.File)) {
        if (args.size() < 3 || args[2].startsWith(QLatin1String("--"))) {
            error = QStringLiteral("--import of a compiled help file takes a target folder.");
            return false;
        }
        parsed.Folder = args[2];
        i = 3;
    }
    // Every option branch requires a compiled help file, so a .hhp project accepts no options at
    // all and any extra argument ends in the error branch.
    for (; i < args.size(); ++i) {
        const QString& option = args[i];
        // When an option that takes a value comes last, it falls through to the error branch. A
        // lone trailing "--title" is reported as "not an option of --import here".
        const bool hasValue = i + 1 < args.size();
        if (option == QLatin1String("--extract") && !IsHhp(parsed.File)) {
            parsed.Extract = true;
        } else if (option == QLatin1String("--title") && hasValue && !IsHhp(parsed.File)) {
            // A repeated --title or --language overwrites the earlier value.
            parsed.Title = args[++i];
        } else if (option == QLatin1String("--language") && hasValue && !IsHhp(parsed.File)) {
            parsed.Language = args[++i];
            // The value must be an identifier that the language table knows, such as "0x0804".
            // Otherwise parsing stops with its own message.
            if (LanguageTable().GetIndexById(parsed.Language) < 0) {
                error = QStringLiteral("\"%1\" is not a language identifier such as 0x0804.").arg(parsed.Language);
                return false;
            }
        } else {
            error = QStringLiteral("\"%1\" is not an option of --import here.").arg(option);
            return false;
        }
    }
    return true;
}

} // namespace

QString ImportProjectUsage()
{
    return QStringLiteral("       quorix-build --import FILE.chm TARGET-FOLDER [--extract] [--language 0x0804] [--title T]\n"
                          "         makes a project of a compiled help file in the empty TARGET-FOLDER\n"
                          "         (--extract: the pages' shared navigation removed) and prints its path\n"
                          "       quorix-build --import FILE.hhp\n"
                          "         makes a project beside an HTML Help Workshop project and prints its path\n");
}

bool IsImportProjectCommand(const QStringList& args)
{
    // Every --import call without --list belongs to this command, so this command and the list
    // command divide all --import calls between them.
    return !args.isEmpty() && args[0] == ImportOption && !IsImportListCommand(args);
}

int RunImportProjectCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    TImportArguments parsed;
    QString error;
    if (!Parse(args, parsed, error)) {
        err << "quorix-build: " << error << "\n";
        err.flush();
        return 2;
    }
    if (!QFileInfo(parsed.File).isFile()) {
        err << "quorix-build: " << parsed.File << " is not a file.\n";
        return 1;
    }
    Tchm2qrx import;
    import.FOnChange = [&err](const QString& what, int percent) {
        err << what << " " << percent << "%\n";
        err.flush();
    };
    try {
        bool written = false;
        if (IsHhp(parsed.File)) {
            written = import.ImportHhp(parsed.File);
        } else {
            written = import.ImportChm(parsed.File, parsed.Folder, parsed.Title, parsed.Language, parsed.Extract);
        }
        // When the importer reports that nothing was written, the exit code is 1 and nothing is
        // printed here.
        if (!written)
            return 1;
    } catch (const EQuorixError& e) {
        err << "quorix-build: " << e.message() << "\n";
        err.flush();
        return 1;
    }
    // Objects that were skipped or not distilled are reported on a successful run too, and the
    // exit code stays 0.
    for (const QString& skipped : import.Skipped())
        err << "quorix-build: not written: " << skipped << "\n";
    for (const QString& failed : import.Failed())
        err << "quorix-build: not distilled: " << failed << "\n";
    // The project path goes alone on `out`, so a script can read it.
    out << import.projectFile << "\n";
    out.flush();
    err.flush();
    return 0;
}
