#include "TSingleHtmlBuild.h"

#include "EmptiedFolder.h"
#include "Entities.h"
#include "Folders.h"
#include "PageFiles.h"
#include "PageParts.h"
#include "Paths.h"
#include "QuorixError.h"
#include "TContents.h"
#include "TContentsItem.h"
#include "TQrx.h"
#include "TextSearch.h"

#include <QDir>
#include <QFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>
#include <QFileInfo>

namespace {

const QString ContentMarker = QStringLiteral("($ALLCONTENT$)");
const QString TitleMarker = QStringLiteral("($PROJECTTITLE$)");
const QString CharsetMarker = QStringLiteral("($CHARSET$)");

EQuorixError refusalError(const QString& folder, const QString& refusal)
{
    return EQuorixError(QStringLiteral("The single HTML output folder \"%1\" %2 It is emptied before each build: "
                                       "choose another output folder in the project settings.")
                            .arg(folder, refusal));
}

} // namespace

TSingleHtmlBuild::TSingleHtmlBuild(TQrx& project, TContents& contents, TLineEvent log, TLineEvent error)
    : m_project(project)
    , m_contents(contents)
    , m_log(std::move(log))
    , m_error(std::move(error))
{
}

bool TSingleHtmlBuild::Run()
{
    if (m_contents.ContentsItems.empty()) {
        m_error(QStringLiteral("Cannot create single html! Because there is no any item in Table of Contents."));
        return false;
    }
    checkTargets();
    m_log(QString());
    m_log(QStringLiteral("Creating SingleHTML file..."));
    QString text;
    if (!readTemplate(text))
        return false;

    m_log(QStringLiteral("Preparing files..."));
    // The file's pages depend on nothing the copy list holds: once their
    // references are found they are written on other threads while the
    // list is walked and the files copied.
    QStringList around;
    const bool utf8 = utf8Template(text, around);
    const bool toc = m_project.SingleHtmlHasToc;
    std::vector<QByteArray> parts;
    QFuture<void> pages;
    const auto finishPages = qScopeGuard([&pages] {
        if (pages.isValid())
            pages.waitForFinished();
    });
    m_contents.PrepareCopyFile([&] {
        if (utf8 && m_contents.OutputThreads != 1)
            pages = QtConcurrent::run([&] { parts = m_contents.MakeSingleHtmlUtf8(toc, false); });
    });
    m_contents.PrepareCopyFileForSingleHtml();
    checkFolderHoldsNoProjectFile();
    // Deletion is synchronous here: no wait for the folder to go.
    if (!DeleteFolder(OutputFolder))
        throw EQuorixError(QStringLiteral("Cannot empty the folder \"%1\". Close the programs that use it, or "
                                          "choose another output folder.")
                               .arg(OutputFolder));

    m_log(QStringLiteral("Creating page..."));
    m_contents.OutputPagesSingleHTML(OutputFolder);

    m_log(QStringLiteral("Output files..."));
    if (utf8) {
        if (pages.isValid()) {
            m_contents.HelpWriteSingleHtml(); // this thread is free now
            pages.waitForFinished();
        } else {
            parts = m_contents.MakeSingleHtmlUtf8(toc, false);
        }
        m_contents.AnnounceSingleHtmlPages();
        parts.insert(parts.begin(), EncodeText(around.front(), EncodingUtf8)); // with the byte order mark
        parts.push_back(around.back().toUtf8());
    } else {
        text = fillTemplate(text);
    }
    if (!QDir().mkpath(OutputFolder))
        throw EQuorixError(QStringLiteral("Cannot create the folder \"%1\".").arg(OutputFolder));
    std::vector<QByteArrayView> views(parts.cbegin(), parts.cend());
    if (!(parts.empty() ? SaveHtmlFile(text, OutputFile) : SaveBuiltFile(OutputFile, views))) {
        m_error(QStringLiteral("The single HTML file \"%1\" was not written.").arg(OutputFile));
        return false;
    }

    m_log(QString());
    m_log(QStringLiteral("Filename: ") + OutputFile);
    if (m_project.ViewCompiledFile && OnShowResult)
        OnShowResult(OutputFile);
    return true;
}

// The output folder is emptied: it must not be, or hold, the project
// folder, the home folder or the root of the file system.
void TSingleHtmlBuild::checkTargets()
{
    const QString& root = m_project.RootDir;
    if (root.isEmpty() || IsWindowsAbsolutePath(root))
        throw EQuorixError(QStringLiteral("The project has no folder on this computer. Save the project before "
                                          "building the single HTML file."));
    const QString folder = ResolveProjectPath(root, TrimBlanks(m_project.SingleHtmlOutputFolder));
    if (IsWindowsAbsolutePath(folder))
        throw EQuorixError(QStringLiteral("The single HTML output folder \"%1\" is a Windows path. Choose where to "
                                          "write it in the project settings.")
                               .arg(m_project.SingleHtmlOutputFolder));
    const QString refusal = EmptiedFolderRefusal(folder, root, m_contents.CDir);
    if (!refusal.isEmpty())
        throw refusalError(folder, refusal);

    const QString name = TrimBlanks(m_project.SingleHtmlFilename);
    if (name.isEmpty())
        throw EQuorixError(QStringLiteral("Please specify the file name of the single HTML output in the project "
                                          "settings."));
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        throw EQuorixError(QStringLiteral("The single HTML file name \"%1\" must be a file name without folders.")
                               .arg(name));
    OutputFolder = WithTrailingSeparator(folder);
    OutputFile = OutputFolder + name;
}

// An output folder inside the project folder is fine as long as none of
// the project's pages or the files they use lie in it.
void TSingleHtmlBuild::checkFolderHoldsNoProjectFile() const
{
    QStringList files = m_contents.FileListForCopy.Paths();
    for (const TContents::TItemList* items : {&m_contents.ContentsItems, &m_contents.NonContentsItems}) {
        for (const auto& item : *items) {
            if (item->Accessible && item->Status == StatusLinked)
                files << m_contents.ItemFilePath(*item);
        }
    }
    const QString refusal = EmptiedFolderRefusal(OutputFolder, m_project.RootDir, m_contents.CDir, files);
    if (!refusal.isEmpty())
        throw refusalError(OutputFolder, refusal);
}

bool TSingleHtmlBuild::readTemplate(QString& text) const
{
    const QString file = m_contents.CDir
        + (m_project.SingleHtmlHasToc ? QStringLiteral("singleb.htm") : QStringLiteral("singlehtml.htm"));
    if (QFileInfo(file).isFile())
        text = ReadTextFile(file);
    if (!ContainsNoCase(text, ContentMarker)) {
        m_error(QStringLiteral("The single HTML template \"%1\" is missing or has no %2. Reinstall Quorix to "
                               "restore it.")
                    .arg(file, ContentMarker));
        return false;
    }
    return true;
}

// Whether the file can be written as UTF-8 parts, as SaveHtmlFile would
// encode fillTemplate's text: when that is UTF-8 (the charset the template
// declares before the contents) and the template names the contents once.
// `around` is the template filled, before and after the contents; the
// pages are encoded where they are written, and no text of the whole file
// is made.
bool TSingleHtmlBuild::utf8Template(const QString& text, QStringList& around) const
{
    if (!templateAround(text, around))
        return false;
    // The contents begin with "<": the charset read from the whole text is
    // the one read from the template's part before them and that "<".
    return around.size() == 2 && GetCharset(around.front() + u'<') == u"utf-8";
}

// One pass over the template, so a page or a title that happens to contain
// a placeholder keeps it as written. The contents, tens of megabytes, are
// written straight into the file's text, reserved once: the template is
// filled with a stand-in for them, a noncharacter that no template, title
// or charset holds (else the contents are filled in as any other value).
QString TSingleHtmlBuild::templateTitle() const
{
    return EncodeEntities(m_project.SingleHtmlSame ? m_project.Title : m_project.SingleHtmlTitle);
}

// The template filled but for the contents, cut where they go; false when
// the template, the title or the charset holds the stand-in that marks them.
bool TSingleHtmlBuild::templateAround(const QString& text, QStringList& around) const
{
    const QString title = templateTitle();
    const QString standIn(1, QChar(0xFDD0));
    if (text.contains(standIn) || title.contains(standIn) || m_project.Encoding.contains(standIn))
        return false;
    around = FillPlaceholders(text, {{ContentMarker, standIn}, {TitleMarker, title}, {CharsetMarker, m_project.Encoding}})
                 .split(standIn);
    return true;
}

QString TSingleHtmlBuild::fillTemplate(const QString& text)
{
    const QString toc = m_project.SingleHtmlHasToc ? m_contents.MakeSingleHtmlTOC() : QString();
    QStringList around;
    if (!templateAround(text, around)) {
        QString content = toc;
        m_contents.AppendSingleHtml(content);
        return FillPlaceholders(text, {{ContentMarker, content}, {TitleMarker, templateTitle()},
                                       {CharsetMarker, m_project.Encoding}});
    }
    qsizetype expected = 0; // as AppendSingleHtml reckons, with room for references that grow
    for (const auto& item : m_contents.ContentsItems)
        expected += item->Style.size() + item->Content.size() + item->Title.size() + 160;
    QString html;
    html.reserve(around.join(QString()).size() + toc.size() + expected + expected / 16);
    html += around.front();
    qsizetype contentStart = -1;
    qsizetype contentSize = 0;
    for (qsizetype n = 1; n < around.size(); ++n) {
        if (contentStart < 0) {
            contentStart = html.size();
            html += toc;
            m_contents.AppendSingleHtml(html);
            contentSize = html.size() - contentStart;
        } else {
            html += QString(html.constData() + contentStart, contentSize); // a template naming the contents twice
        }
        html += around[n];
    }
    return html;
}
