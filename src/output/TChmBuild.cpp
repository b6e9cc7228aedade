/*
 * Builds a compiled HTML Help file from a project. Run checks the optional template, has the
 * contents prepare their file lists, picks a work folder, writes every listed file into it, fills
 * the CHM settings and hands them to the project writer. workFolder either resolves the project's
 * own HHP folder, refusing one that overlaps the project root, or makes a fresh temporary folder.
 * outputPages and configureProject must run before the writer, which works from the folder and
 * settings they fill. A temporary work folder is deleted after the build, whether it succeeds or
 * throws.
 */
#include "TChmBuild.h"

#include "EmptiedFolder.h"
#include "Folders.h"
#include "HtmlCleanup.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TCHMOutputHost.h"
#include "TCHMProjectWriter.h"
#include "TContents.h"
#include "TPageTemplate.h"
#include "TQrx.h"
#include "TempFiles.h"
#include "TextSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

bool isPage(const QString& file)
{
    // Compared lower-cased, so "Index.HTM" is a page too; only "htm" and "html" count.
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == u"htm" || suffix == u"html";
}

// The place of a project file inside the work folder.
QString inWorkFolder(const QString& file, const QString& rootDir, const QString& folder)
{
    // Example: root "/p/", file "/p/a/b.htm", folder "/w/" gives "/w/a/b.htm". The file must start
    // with rootDir, which outputPages checks before calling.
    return folder + file.mid(rootDir.size());
}

} // namespace

TChmBuild::TChmBuild(TQrx& project, TContents& contents, TCHMOutputHost& host, TLineEvent log)
    : m_project(project)
    , m_contents(contents)
    , m_host(host)
    , m_log(std::move(log))
{
}

QString TChmBuild::workFolder() const
{
    if (m_project.DeleteProject) {
        const QString folder = TrimBlanks(m_project.HHPFolder);
        if (folder.isEmpty())
            throw EQuorixError(QStringLiteral("Please specify folder name!"));
        const QString native = WithTrailingSeparator(ResolveBuildPath(m_project.RootDir, folder));
        // The work folder is emptied first: it must never hold the author's pages.
        if (native == m_project.RootDir || native.startsWith(m_project.RootDir) || m_project.RootDir.startsWith(native))
            throw EQuorixError(QStringLiteral("Html Help Workshop project folder cannot be the same as the Project "
                                              "Rootfolder. Please specify another one!"));
        const QString refusal = EmptiedFolderRefusal(native, m_project.RootDir, m_contents.CDir);
        if (!refusal.isEmpty())
            throw EQuorixError(QStringLiteral("The HTML Help project folder \"") + native + QStringLiteral("\" ") + refusal
                               + QStringLiteral(" It is emptied before each build: choose another one."));
        return native;
    }
    // A folder of our own under the temporary folder: nobody else's files
    // are emptied, and two builds never share one.
    QTemporaryDir temporary(GetCompileTempFolder() + QStringLiteral("quorix-chm-XXXXXX"));
    if (!temporary.isValid())
        throw EQuorixError(QStringLiteral("Cannot create a work folder in ") + GetCompileTempFolder() + QStringLiteral(": ")
                           + temporary.errorString());
    // The QTemporaryDir is destroyed on return; without this the folder would vanish before use.
    // Run deletes it itself.
    temporary.setAutoRemove(false);
    return WithTrailingSeparator(temporary.path());
}

bool TChmBuild::Run()
{
    m_log(QString());
    m_log(QStringLiteral("Creating HTML help file..."));
    // An empty setting means no template; a named one must exist, or Run stops before any folder
    // is touched.
    const QString templateFile = TrimBlanks(m_project.HtmlHelpTemplate).isEmpty()
        ? QString()
        : ProjectFilePath(m_project.RootDir, m_project.HtmlHelpTemplate);
    if (!templateFile.isEmpty() && !QFileInfo(templateFile).isFile()) {
        m_log(QStringLiteral("The template \"") + templateFile + QStringLiteral("\" is not exsiting!"));
        return false;
    }
    m_log(QStringLiteral("Preparing files..."));
    // These fill FileListForCopy, which outputPages walks.
    m_contents.PrepareCopyFile();
    m_contents.PrepareCopyFileForCHM();

    const QString folder = workFolder();
    // A project-named folder is emptied before each build, then recreated by mkpath.
    if (m_project.DeleteProject)
        DeleteFolder(folder);
    QDir().mkpath(folder);
    bool written = false;
    // A temporary folder is removed even when a step throws; the exception still reaches the
    // caller.
    try {
        outputPages(folder);
        configureProject(folder);
        TCHMProjectWriter writer(m_project.CHMSetting, m_contents.HtmlHelpCodepage);
        writer.OnInfo = m_log;
        TCHMProject& chm = m_project.CHMSetting;
        writer.Output(true, m_project.ViewCompiledFile, !m_project.DeleteProject, &m_host,
                      [this, &chm] { m_contents.MakeHtmlHelpLists(chm, m_contents.HtmlHelpCodepage); });
        // Success is judged by the help file existing afterwards.
        written = QFileInfo(m_project.CHMSetting.CHM).isFile();
    } catch (...) {
        if (!m_project.DeleteProject)
            DeleteFolder(folder);
        throw;
    }
    if (!m_project.DeleteProject)
        DeleteFolder(folder);
    return written;
}

void TChmBuild::outputPages(const QString& folder)
{
    const QString& root = m_project.RootDir;
    const QString charset = TrimBlanks(m_project.HtmlHelpOutputEncoding);
    // An empty encoding setting leaves each page's charset as written.
    const auto withCharset = [&charset](const QString& page) {
        return charset.isEmpty() ? page : SetCharset(page, charset);
    };
    // A page that cannot be written is logged and skipped, so the rest of the build goes on.
    const auto save = [this](const QString& page, const QString& file) {
        QDir().mkpath(QFileInfo(file).path());
        if (!SaveHtmlFile(page, file))
            m_log(QStringLiteral("Cannot write ") + file);
    };

    TPageTemplate pageTemplate(m_contents.ExtensionList);
    const bool templated = !TrimBlanks(m_project.HtmlHelpTemplate).isEmpty();
    if (templated)
        pageTemplate.Load(ProjectFilePath(root, m_project.HtmlHelpTemplate), m_contents.FileListForCopy);

    const QStringList files = m_contents.FileListForCopy.Paths();
    for (const QString& file : files) {
        if (!file.startsWith(root))
            continue; // the collection keeps to the project folder; this is a second guard
        const QString target = inWorkFolder(file, root, folder);
        QDir().mkpath(QFileInfo(target).path());
        if (!isPage(file)) {
            // QFile::copy does not overwrite an existing file, so the old one is removed first.
            QFile::remove(target);
            QFile::copy(file, target); // a file that cannot be copied is skipped
            continue;
        }
        // Each page gets the file names from WithFileNames, loses Word markup, gets the charset
        // and has spaces collapsed in its img tags.
        const QString page = m_contents.WithFileNames(file, ReadTextFile(file));
        save(CollapseTagSpaces(withCharset(CleanWordHtml(page)), QStringLiteral("img")), target);
    }
    // Without a template the pages written above are final.
    if (!templated)
        return;

    // Overwrites the pages the loop wrote for contents items, at each item's Url inside the work
    // folder.
    m_contents.MakeTemplatedPages(pageTemplate, [&](const TContentsItem& item, const QString& page) {
        save(withCharset(page), ProjectFilePath(folder, item.Url));
    });
    // Pages out of the table of contents get the template too, without neighbours.
    for (const TopicNode* node = m_project.tnUnvisiblePages->next(m_project.tnUnvisiblePages); node != nullptr;
         node = node->next(m_project.tnUnvisiblePages)) {
        const TLeftTreeData& entry = node->entry();
        // Only linked, relative Urls with ApplyTemp unset are handled here.
        if (entry.Status != StatusLinked || entry.ApplyTemp || entry.Url.isEmpty() || IsAbsolutePath(entry.Url))
            continue;
        const QString target = ProjectFilePath(folder, StripAnchor(entry.Url));
        // Only pages the copy loop already placed are templated; the anchor is stripped, so
        // "a.htm#x" names "a.htm".
        if (!QFileInfo(target).isFile())
            continue;
        TMakePagesPara para;
        para.Title = node->text();
        const QString pageFile = ProjectFilePath(root, StripAnchor(entry.Url));
        // Read again from the project folder, not from the copy already written.
        para.Page = m_contents.WithFileNames(pageFile, ReadTextFile(pageFile));
        save(withCharset(pageTemplate.Merge(pageFile, para)), target);
    }
}

void TChmBuild::configureProject(const QString& folder)
{
    TCHMProject& chm = m_project.CHMSetting;
    chm.Folder = folder;
    chm.SourceFolder.clear();
    // HtmlHelpTitleSame chooses between the project's Title and HtmlHelpTitle.
    chm.Title = m_project.HtmlHelpTitleSame ? m_project.Title : m_project.HtmlHelpTitle;
    chm.CHM = ResolveProjectPath(m_project.RootDir, m_project.CompiledFile);
    // Thrown before mkpath would create a folder from such a path.
    if (IsWindowsAbsolutePath(chm.CHM))
        throw EQuorixError(QStringLiteral("The help file \"") + chm.CHM
                           + QStringLiteral("\" is a Windows path. Choose where to write it in the project settings."));
    QDir().mkpath(QFileInfo(chm.CHM).path());
    // A blank setting falls back to DefaultPage, the first linked or unsaved item Fill met.
    const QString defaultTopic = TrimBlanks(m_project.DefaultTopic).isEmpty() ? m_contents.DefaultPage
                                                                               : m_project.DefaultTopic;
    chm.DefaultTopic = ToSlashes(defaultTopic);
    chm.Language = m_project.Language;
    chm.Font.clear();
    chm.AutoSearch = true;
}
