/*
 * Checks the spelling of a project's table-of-contents pages from the command line.
 * RunSpellCommand reads the project, opens its dictionary in a TSpellChecker and hands both to
 * CheckProjectSpelling. That function reads each page, extracts its words with PageText and
 * SplitWords, and asks the checker about each one. Misspelt words stream out through a callback,
 * while pages that could not be checked are collected and reported afterwards; the exit status
 * sums up both.
 */
#include "SpellCommand.h"

#include "PageFiles.h"
#include "PageWords.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TQrx.h"
#include "TSpellChecker.h"
#include "TopicTree.h"

#include <QFileInfo>
#include <QSet>
#include <QTextStream>

std::vector<TMisspeltWord> CheckProjectSpelling(const TQrx& project, const TSpellChecker& checker,
                                                QStringList* unreadable,
                                                const std::function<void(const TMisspeltWord&)>& onFound)
{
    std::vector<TMisspeltWord> found;
    // Keyed by the full file path after the anchor is stripped, so topics on "a.htm#x" and
    // "a.htm#y" check a.htm once.
    QSet<QString> pagesSeen;
    const TopicNode* contents = project.Tree().tableOfContents();
    for (const TopicNode* node = contents->firstChild(); node != nullptr; node = node->next(contents)) {
        const TLeftTreeData& entry = node->entry();
        const QString page = StripAnchor(entry.Url).trimmed();
        // Headings have no page, outside addresses are not the project's.
        if (page.isEmpty() || entry.Status == StatusNoLink || entry.Status == StatusOutside)
            continue;
        const QString file = ProjectFilePath(project.RootDir, page);
        if (pagesSeen.contains(file))
            continue;
        pagesSeen.insert(file);
        QString error;
        if (!QFileInfo(file).isFile()) {
            if (unreadable)
                *unreadable << QStringLiteral("%1: the page \"%2\" does not exist").arg(page, file);
            continue;
        }
        const QString html = ReadTextFile(file, QString(), &error);
        if (!error.isEmpty()) {
            if (unreadable)
                *unreadable << page + QStringLiteral(": ") + error;
            continue;
        }
        // Per page and exact in case: "Teh" and "teh" are reported separately, but a repeat of
        // either is not.
        QSet<QString> reported;
        for (const QString& word : SplitWords(PageText(html))) {
            if (reported.contains(word) || !checker.IsMisspelt(word))
                continue;
            reported.insert(word);
            found.push_back({page, word, checker.Suggest(word)});
            if (onFound)
                onFound(found.back());
        }
    }
    return found;
}

QString SpellCommandUsage()
{
    return QStringLiteral(
        "       quorix-build PROJECT.qrx --spell\n"
        "         checks the spelling of every page of the table of contents in the project's dictionary\n"
        "         and the user's word list; one line \"page: word: suggestions\" per misspelt word,\n"
        "         exit status 1 when there was one, 2 when the project, its dictionary or a page could not be read\n");
}

bool IsSpellCommand(const QStringList& args)
{
    return args.size() == 2 && args[1] == QStringLiteral("--spell");
}

int RunSpellCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // The project path is args[0]; anything other than exactly that path followed by "--spell" is
    // a usage error.
    if (!IsSpellCommand(args))
        return 2;
    TQrx project;
    try {
        project.ReadFromIni(args[0]);
    } catch (const EQuorixError& error) {
        err << "quorix-build: " << error.message() << "\n";
        return 2;
    } catch (const std::bad_alloc&) {
        err << "quorix-build: not enough memory to read " << args[0] << "\n";
        return 2;
    }
    // Load warnings are shown but do not change the exit status.
    for (const QString& warning : project.LoadWarnings)
        err << "Warning: " << warning << "\n";
    TSpellChecker checker;
    QString error;
    if (!checker.ChangeDict(project.Dictionary, &error)) {
        // Nothing checked is not "no typo": a CI job must not pass on it.
        err << "quorix-build: " << error << "\n";
        return 2;
    }
    QStringList unreadable;
    // Each line as soon as it is known: a large project takes a while.
    const std::vector<TMisspeltWord> found
        = CheckProjectSpelling(project, checker, &unreadable, [&out](const TMisspeltWord& word) {
              out << word.Page << ": " << word.Word << ": " << word.Suggestions.join(QStringLiteral(", ")) << "\n";
              out.flush();
          });
    for (const QString& line : unreadable)
        err << "Warning: " << line << "\n";
    out.flush();
    err.flush();
    // A found word decides the status even when pages were unreadable: one misspelt word and one
    // missing page still give 1.
    if (!found.empty())
        return 1;
    // A page left unchecked may hide a typo.
    return unreadable.isEmpty() ? 0 : 2;
}
