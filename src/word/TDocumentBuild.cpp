/*
 * Runs one Word or PDF build. It first checks the project folder, the target and the table of
 * contents. It then sets up a TChmToDocPDF from the project's settings, with the writer's events
 * routed into the log. Next it copies the pages into a fresh temporary folder, writes the combined
 * page there, and hands that page with a builder from the factory to the writer. Problems found
 * before any work are thrown as errors, or for an empty table of contents sent to the error event;
 * the working folder is removed on every exit once it is named.
 */
#include "TDocumentBuild.h"

#include "DocStructure.h"
#include "Folders.h"
#include "IDocumentBuilder.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TChmToDocPDF.h"
#include "TContents.h"
#include "TDocCombinedHtml.h"
#include "TQrx.h"
#include "TempFiles.h"
#include "TextSearch.h"

#include <QDir>
#include <QFile>

namespace {

const QString CombinedPage = QStringLiteral("quorix-document.htm");

// Deletes the working folder when the build leaves, however it leaves.
struct TWorkingFolder {
    QString Path;
    // Runs on a normal return and on any exception thrown after the folder is named, so no
    // temporary folder stays behind.
    ~TWorkingFolder()
    {
        if (!Path.isEmpty())
            DeleteFolder(Path);
    }
};

} // namespace

TDocumentBuild::TDocumentBuild(TQrx& project, TContents& contents, TBuilderFactory factory, TLineEvent log,
                               TLineEvent error)
    : m_project(project)
    , m_contents(contents)
    , m_factory(std::move(factory))
    , m_error(std::move(error))
{
    // Every line written is the last line a progress step compares with, so
    // a step never overwrites a message or an error.
    m_log = [this, log = std::move(log)](const QString& line) {
        m_lastLine = line;
        log(line);
    };
}

bool TDocumentBuild::Run(bool onlyWord)
{
    const QString kind = onlyWord ? QStringLiteral("Word") : QStringLiteral("PDF");
    const QString& root = m_project.RootDir;
    // A project not yet saved has no folder, and one stored with a Windows path has none here.
    // Both stop the run before anything is written.
    if (root.isEmpty() || IsWindowsAbsolutePath(root))
        throw EQuorixError(QStringLiteral("The project has no folder on this computer. Save the project before "
                                          "building the %1 file.")
                               .arg(kind));
    const QString stored = TrimBlanks(onlyWord ? m_project.WordFile : m_project.PDFfile);
    if (stored.isEmpty())
        throw EQuorixError(QStringLiteral("Please specify the %1 file in the build settings.").arg(kind));
    const QString target = ResolveProjectPath(root, stored);
    // The resolved target is checked as well as the project folder.
    if (IsWindowsAbsolutePath(target))
        throw EQuorixError(QStringLiteral("The %1 file \"%2\" is a Windows path. Choose where to write it in the "
                                          "build settings.")
                               .arg(kind, stored));
    // An empty table of contents goes to the window as a message, not as an exception, and Run
    // answers false.
    if (m_contents.ContentsItems.empty()) {
        m_error(QStringLiteral("Cannot create the %1 file: the table of contents is empty.").arg(kind));
        return false;
    }

    TChmToDocPDF doc;
    doc.Settings.Assign(m_project.DocSetting);
    doc.OnlyWord = onlyWord;
    doc.pdf = target;
    doc.Title = m_project.WordFileTitleSame ? m_project.Title : m_project.WordFileTitle;
    doc.OpenResult = m_project.ViewCompiledFile;
    doc.List = AssignToTitleList(m_contents, doc.Settings.Discard, doc.Settings.Addenda);
    // Set before any build step, so the caller knows the file even when the run fails.
    OutputFile = doc.OutputFile();
    doc.FOnChange = [this](const QString& info, int) {
        if (info.isEmpty())
            return;
        // Two lines count as the same step when their first ten characters match without regard to
        // case, for example "Converting page 2" and "Converting page 3". The percent is ignored.
        const bool same = OnReplaceLine && !m_lastLine.isEmpty()
            && info.left(10).compare(m_lastLine.left(10), Qt::CaseInsensitive) == 0;
        // Recorded here as well, because OnReplaceLine does not pass through m_log.
        m_lastLine = info;
        if (same)
            OnReplaceLine(info);
        else
            m_log(info);
    };
    // doc lives until Run returns, so the reference held by this handler stays valid for every
    // call the writer makes. Having no answer, or a refusal, sets Abort.
    doc.FOnDenied = [this, &doc](const QString& file) {
        const QString question = QStringLiteral("\"%1\" access denied! It probably has been opened. Please close it "
                                                "and retry.")
                                     .arg(file);
        if (!OnRetry || !OnRetry(question))
            doc.Abort = true;
    };
    doc.FOnMsg = [this](const QString& text) { m_log(text); };
    doc.FOnError = [this](const QString& message) { m_log(QStringLiteral("Error: ") + message); };
    doc.Cancelled = Cancelled;
    doc.OnOpenResult = OnShowResult;

    TWorkingFolder work{NewRandomTempFolder()};
    if (!QDir().mkpath(work.Path))
        throw EQuorixError(QStringLiteral("Cannot create the working folder \"%1\".").arg(work.Path));
    m_log(QStringLiteral("Preparing files..."));
    m_contents.PrepareCopyFile();
    m_contents.OutputPagesSingleHTML(work.Path);
    TDocCombinedHtml combined(m_contents, doc.List);
    combined.TitleNumber = doc.Settings.TitleNumber;
    combined.AddHint = doc.Settings.AddHint;
    combined.HintFormat = doc.Settings.HintFormat;
    // The bookmarked empty paragraph is wanted only when a cover or a table of contents comes
    // first.
    combined.Front = doc.Settings.Cover || doc.Settings.Toc;
    combined.Title = doc.Title;
    const QString page = WithTrailingSeparator(work.Path) + CombinedPage;
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly) || file.write(combined.Make().toUtf8()) < 0 || !file.flush())
        throw EQuorixError(QStringLiteral("Cannot write the page \"%1\".").arg(page));
    // Closed before the builder opens the page, so every byte written is in the file.
    file.close();

    std::unique_ptr<IDocumentBuilder> builder = m_factory(int(doc.List.size()));
    const bool written = doc.OutputWord(*builder, page);
    if (written)
        m_log(QStringLiteral("Filename: ") + OutputFile);
    // A written file counts only when the writer did not also mark the run failed.
    return written && !doc.Failed;
}
