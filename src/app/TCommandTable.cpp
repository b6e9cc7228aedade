/*
 * Builds, once, the list of every menu and tool bar command with its family, tag, captions,
 * shortcut and flags, and routes a command to the handler registered for its family.
 * CommandTable::All owns the list, and Get finds a row by id through an index built from that list
 * on first use. TCommandDispatcher looks the row up, refuses unwired rows and families without a
 * handler, and passes the row's tag to that family's handler. A handler therefore tells its
 * commands apart by tag, and several ids may share one tag.
 */
#include "TCommandTable.h"

#include <QCoreApplication>
#include <QHash>

namespace {

using F = TCommandFamily;
using Id = TCommandId;

// Rows are positional: id, family, tag, menu caption, a second caption or empty, a shortcut or
// empty, then the needs-project flag and the wired flag. All returns the rows in the order they
// are written here.
QList<TCommand> makeTable()
{
    // The value for the needs-project slot of commands that act on an open project.
    const bool needsProject = true;
    // Named constants let each row read as its meaning; `always` is false because it fills the
    // needs-project slot, so these commands work with no project open.
    const bool always = false;
    // Every row in the table below uses this value; Dispatch returns false for any row whose wired
    // flag is false.
    const bool wired = true;
    // Captions in the language the program was started in (Chinese unless a
    // translation is installed).
    auto s = [](const char* text) { return QCoreApplication::translate("TCommandTable", text); };
    // Some rows share behaviour through their tag. DeleteSelection and DeleteTopic both carry
    // CmdDeleteSelection, so the tree handler cannot tell them apart, while SavePage and
    // SaveSource share captions but not tags. The family, not the menu section, decides the
    // handler: ImportToc and Exit are listed with the file menu but belong to the window family.
    // Only seven rows have shortcuts: NewBlankProject, Open, SaveProject, BuildProject,
    // CheckDocument, Undo and Redo. Captions are translated when this runs, through `s`.
    return {
        // File menu and file tool bar
        {Id::NewBlankProject, F::Project, CmdNewBlankProject, s(QT_TRANSLATE_NOOP("TCommandTable", "空白项目")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "新建")), QStringLiteral("Ctrl+N"), always, wired},
        {Id::NewFromHtml, F::Project, CmdNewFromHtml, s(QT_TRANSLATE_NOOP("TCommandTable", "从现有 HTML 文件")), {},
         {}, always, wired},
        {Id::NewFromChm, F::Project, CmdNewFromChm,
         s(QT_TRANSLATE_NOOP("TCommandTable", "来自编译的 HTML 帮助 (.CHM)")), {}, {}, always, wired},
        {Id::Open, F::Project, CmdOpenProject, s(QT_TRANSLATE_NOOP("TCommandTable", "打开")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "打开")), QStringLiteral("Ctrl+O"), always, wired},
        {Id::SaveProject, F::Project, CmdSaveProject, s(QT_TRANSLATE_NOOP("TCommandTable", "保存项目")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "保存")), QStringLiteral("Ctrl+S"), needsProject, wired},
        {Id::SaveProjectAs, F::Project, CmdSaveProjectAs, s(QT_TRANSLATE_NOOP("TCommandTable", "项目另存为...")), {},
         {}, needsProject, wired},
        {Id::CloseProject, F::Project, CmdCloseProject, s(QT_TRANSLATE_NOOP("TCommandTable", "关闭")), {}, {},
         needsProject, wired},
        {Id::ImportToc, F::Window, CmdImportToc, s(QT_TRANSLATE_NOOP("TCommandTable", "从其他项目导入目录...")), {},
         {}, needsProject, wired},
        {Id::Exit, F::Window, CmdExit, s(QT_TRANSLATE_NOOP("TCommandTable", "退出")), {}, {}, always, wired},
        // Build menu and tool bar
        {Id::BuildProject, F::Build, CmdBuildAll, s(QT_TRANSLATE_NOOP("TCommandTable", "构建项目")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "构建")), QStringLiteral("F9"), needsProject, wired},
        {Id::BuildChm, F::Build, CmdBuildChm, s(QT_TRANSLATE_NOOP("TCommandTable", "HTML 帮助 (CHM)...")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "CHM")), {}, needsProject, wired},
        {Id::BuildWebHelp, F::Build, CmdBuildWebHelp, s(QT_TRANSLATE_NOOP("TCommandTable", "网络帮助")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "网络帮助")), {}, needsProject, wired},
        {Id::BuildWord, F::Build, CmdBuildWord, s(QT_TRANSLATE_NOOP("TCommandTable", "Word 文档")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "DOC")), {}, needsProject, wired},
        {Id::BuildPdf, F::Build, CmdBuildPdf, s(QT_TRANSLATE_NOOP("TCommandTable", "PDF...")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "PDF")), {}, needsProject, wired},
        {Id::BuildSingleHtml, F::Build, CmdBuildSingleHtml, s(QT_TRANSLATE_NOOP("TCommandTable", "单个 HTML...")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "单个 HTML")), {}, needsProject, wired},
        // View menu
        {Id::ViewChm, F::ViewOutput, CmdViewChm, s(QT_TRANSLATE_NOOP("TCommandTable", "HTML 帮助 (CHM)")), {}, {},
         needsProject, wired},
        {Id::ViewWebHelp, F::ViewOutput, CmdViewWebHelp, s(QT_TRANSLATE_NOOP("TCommandTable", "网络帮助")), {}, {},
         needsProject, wired},
        {Id::ViewWord, F::ViewOutput, CmdViewWord, s(QT_TRANSLATE_NOOP("TCommandTable", "Word 文档")), {}, {},
         needsProject, wired},
        {Id::ViewPdf, F::ViewOutput, CmdViewPdf, s(QT_TRANSLATE_NOOP("TCommandTable", "PDF")), {}, {}, needsProject,
         wired},
        {Id::ViewSingleHtml, F::ViewOutput, CmdViewSingleHtml, s(QT_TRANSLATE_NOOP("TCommandTable", "单个 HTML")), {},
         {}, needsProject, wired},
        {Id::ViewChmFolder, F::ViewOutput, CmdViewChmFolder, s(QT_TRANSLATE_NOOP("TCommandTable", "HTML 帮助文件夹")),
         {}, {}, needsProject, wired},
        {Id::ViewWebHelpFolder, F::ViewOutput, CmdViewWebHelpFolder,
         s(QT_TRANSLATE_NOOP("TCommandTable", "网络帮助文件夹")), {}, {}, needsProject, wired},
        {Id::ViewWordFolder, F::ViewOutput, CmdViewWordFolder,
         s(QT_TRANSLATE_NOOP("TCommandTable", "Word 文档文件夹")), {}, {}, needsProject, wired},
        {Id::ViewPdfFolder, F::ViewOutput, CmdViewPdfFolder, s(QT_TRANSLATE_NOOP("TCommandTable", "PDF 文件夹")), {},
         {}, needsProject, wired},
        {Id::ViewSingleHtmlFolder, F::ViewOutput, CmdViewSingleHtmlFolder,
         s(QT_TRANSLATE_NOOP("TCommandTable", "单个 HTML 文件夹")), {}, {}, needsProject, wired},
        // Tools and help
        {Id::BrowseProjectFolder, F::Window, CmdBrowseProjectFolder,
         s(QT_TRANSLATE_NOOP("TCommandTable", "浏览项目文件夹")), s(QT_TRANSLATE_NOOP("TCommandTable", "浏览")), {},
         needsProject, wired},
        {Id::ProjectSettings, F::Window, CmdProjectSettings, s(QT_TRANSLATE_NOOP("TCommandTable", "项目设置...")), {},
         {}, needsProject, wired},
        {Id::ProjectSettingsTool, F::Window, CmdProjectSettingsAndIcons,
         s(QT_TRANSLATE_NOOP("TCommandTable", "项目设置")), s(QT_TRANSLATE_NOOP("TCommandTable", "设置")), {},
         needsProject, wired},
        {Id::EnvironmentOptions, F::Window, CmdEnvironmentOptions,
         s(QT_TRANSLATE_NOOP("TCommandTable", "环境选项...")), {}, {}, always, wired},
        {Id::HowToUse, F::Window, CmdHowToUse, s(QT_TRANSLATE_NOOP("TCommandTable", "如何使用...")), {}, {}, always,
         wired},
        {Id::HelpTool, F::Window, CmdHelpFile, s(QT_TRANSLATE_NOOP("TCommandTable", "帮助")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "帮助")), {}, always, wired},
        {Id::About, F::Window, CmdAbout, s(QT_TRANSLATE_NOOP("TCommandTable", "关于")), {}, {}, always, wired},
        // The tree's tool bar
        {Id::ExpandAll, F::Tree, CmdExpandAll, s(QT_TRANSLATE_NOOP("TCommandTable", "完全展开")), {}, {}, needsProject,
         wired},
        {Id::CollapseAll, F::Tree, CmdCollapseAll, s(QT_TRANSLATE_NOOP("TCommandTable", "完全折叠")), {}, {},
         needsProject, wired},
        {Id::AddTopic, F::AddTopic, CmdAddFromFocused, s(QT_TRANSLATE_NOOP("TCommandTable", "添加新项目")), {}, {},
         needsProject, wired},
        {Id::DeleteSelection, F::Tree, CmdDeleteSelection, s(QT_TRANSLATE_NOOP("TCommandTable", "删除所选")), {}, {},
         needsProject, wired},
        {Id::MoveUp, F::Tree, CmdMoveUp, s(QT_TRANSLATE_NOOP("TCommandTable", "上移")), {}, {}, needsProject, wired},
        {Id::MoveDown, F::Tree, CmdMoveDown, s(QT_TRANSLATE_NOOP("TCommandTable", "下移")), {}, {}, needsProject,
         wired},
        {Id::MoveLeft, F::Tree, CmdMoveLeft, s(QT_TRANSLATE_NOOP("TCommandTable", "左移")), {}, {}, needsProject,
         wired},
        {Id::MoveRight, F::Tree, CmdMoveRight, s(QT_TRANSLATE_NOOP("TCommandTable", "右移")), {}, {}, needsProject,
         wired},
        {Id::MoveRightAddHeading, F::Tree, CmdMoveRightAddHeading,
         s(QT_TRANSLATE_NOOP("TCommandTable", "向右移动并添加标题")), {}, {}, needsProject, wired},
        // The tree's popup menu
        {Id::AddBefore, F::AddTopic, CmdAddBefore, s(QT_TRANSLATE_NOOP("TCommandTable", "之前添加")), {}, {},
         needsProject, wired},
        {Id::AddAfter, F::AddTopic, CmdAddAfter, s(QT_TRANSLATE_NOOP("TCommandTable", "在之后添加")), {}, {},
         needsProject, wired},
        {Id::AddChild, F::AddTopic, CmdAddChild, s(QT_TRANSLATE_NOOP("TCommandTable", "添加子级")), {}, {},
         needsProject, wired},
        {Id::AddEnd, F::AddTopic, CmdAddEnd, s(QT_TRANSLATE_NOOP("TCommandTable", "添加结尾")), {}, {}, needsProject,
         wired},
        {Id::AddToToc, F::AddTopic, CmdAddToToc, s(QT_TRANSLATE_NOOP("TCommandTable", "将页面添加到目录...")), {}, {},
         needsProject, wired},
        {Id::AddPage, F::AddTopic, CmdAddPage, s(QT_TRANSLATE_NOOP("TCommandTable", "添加页面...")), {}, {},
         needsProject, wired},
        {Id::AddTemplate, F::AddTopic, CmdAddTemplate, s(QT_TRANSLATE_NOOP("TCommandTable", "添加模板...")), {}, {},
         needsProject, wired},
        {Id::DeleteTopic, F::Tree, CmdDeleteSelection, s(QT_TRANSLATE_NOOP("TCommandTable", "删除")), {}, {},
         needsProject, wired},
        {Id::RenameTopic, F::Tree, CmdRenameTopic, s(QT_TRANSLATE_NOOP("TCommandTable", "更改标题")), {}, {},
         needsProject, wired},
        {Id::CollapseBelow, F::Tree, CmdCollapseBelow, s(QT_TRANSLATE_NOOP("TCommandTable", "层叠")), {}, {},
         needsProject, wired},
        {Id::ExpandBelow, F::Tree, CmdExpandBelow, s(QT_TRANSLATE_NOOP("TCommandTable", "扩展")), {}, {}, needsProject,
         wired},
        {Id::SortAllLevels, F::Tree, CmdSortAllLevels, s(QT_TRANSLATE_NOOP("TCommandTable", "所有子项目")), {}, {},
         needsProject, wired},
        {Id::SortOneLevel, F::Tree, CmdSortOneLevel, s(QT_TRANSLATE_NOOP("TCommandTable", "一级子项")), {}, {},
         needsProject, wired},
        {Id::SetDefaultTopic, F::Tree, CmdSetDefaultTopic, s(QT_TRANSLATE_NOOP("TCommandTable", "设置为默认主题")), {},
         {}, needsProject, wired},
        {Id::UseThisTemplate, F::Tree, CmdUseThisTemplate, s(QT_TRANSLATE_NOOP("TCommandTable", "使用此模板")), {}, {},
         needsProject, wired},
        {Id::UseNoTemplate, F::Tree, CmdUseNoTemplate, s(QT_TRANSLATE_NOOP("TCommandTable", "不使用任何模板")), {}, {},
         needsProject, wired},
        // The topic bar
        {Id::LinkBlankPage, F::TopicBar, CmdLinkBlankPage, s(QT_TRANSLATE_NOOP("TCommandTable", "链接到空白页")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "链接到空白页")), {}, needsProject, wired},
        {Id::LinkExistingPage, F::TopicBar, CmdLinkExistingPage,
         s(QT_TRANSLATE_NOOP("TCommandTable", "链接到现有页面")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "链接到现有页面")), {},
         needsProject, wired},
        {Id::NoLink, F::TopicBar, CmdNoLink, s(QT_TRANSLATE_NOOP("TCommandTable", "无链接")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "无链接")), {}, needsProject, wired},
        // The topic page
        {Id::SavePage, F::Page, CmdSavePage, s(QT_TRANSLATE_NOOP("TCommandTable", "保存页面")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "保存页面")), {}, needsProject, wired},
        {Id::SaveSource, F::Page, CmdSaveSource, s(QT_TRANSLATE_NOOP("TCommandTable", "保存页面")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "保存页面")), {}, needsProject, wired},
        {Id::ExternalEditor, F::Page, CmdExternalEditor, s(QT_TRANSLATE_NOOP("TCommandTable", "External editor")), {},
         {}, needsProject, wired},
        {Id::PreviousTopic, F::Page, CmdPreviousTopic, s(QT_TRANSLATE_NOOP("TCommandTable", "上一个主题")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "上一个主题")), {}, needsProject, wired},
        {Id::NextTopic, F::Page, CmdNextTopic, s(QT_TRANSLATE_NOOP("TCommandTable", "下一个主题")),
         s(QT_TRANSLATE_NOOP("TCommandTable", "下一个主题")), {}, needsProject, wired},
        // Spelling
        {Id::CheckDocument, F::Spelling, CmdCheckDocument, s(QT_TRANSLATE_NOOP("TCommandTable", "检察文档")), {},
         QStringLiteral("F7"), needsProject, wired},
        {Id::CheckSelection, F::Spelling, CmdCheckSelection, s(QT_TRANSLATE_NOOP("TCommandTable", "检查所选")), {}, {},
         needsProject, wired},
        {Id::CheckFromCursor, F::Spelling, CmdCheckFromCursor, s(QT_TRANSLATE_NOOP("TCommandTable", "从光标检查")), {},
         {}, needsProject, wired},
        {Id::SpellingOptions, F::Spelling, CmdSpellingOptions, s(QT_TRANSLATE_NOOP("TCommandTable", "选项...")), {},
         {}, needsProject, wired},
        // The editor's history, from any control of the window
        {Id::Undo, F::History, CmdUndo, s(QT_TRANSLATE_NOOP("TCommandTable", "Undo(Ctrl-Z)")), {},
         QStringLiteral("Ctrl+Z"), always, wired},
        {Id::Redo, F::History, CmdRedo, s(QT_TRANSLATE_NOOP("TCommandTable", "Redo(Ctrl-Y)")), {},
         QStringLiteral("Ctrl+Y"), always, wired},
    };
}

} // namespace

// Built on the first call and kept for the rest of the program; the language makes that first
// initialisation happen once even when callers run concurrently. Captions therefore stay in the
// language that was in effect when All was first called, and a translation installed later does
// not change them.
const QList<TCommand>& CommandTable::All()
{
    static const QList<TCommand> table = makeTable();
    return table;
}

const TCommand& CommandTable::Get(TCommandId id)
{
    // Maps each id, as an int, to its row index. It is built on the first Get from the finished
    // table; if two rows shared an id, insert would keep the later row.
    static const QHash<int, qsizetype> index = [] {
        QHash<int, qsizetype> map;
        for (qsizetype i = 0; i < All().size(); ++i)
            map.insert(int(All()[i].Id), i);
        return map;
    }();
    // An id with no row gets value()'s default of 0, which is the first row, NewBlankProject.
    return All()[index.value(int(id))];
}

void TCommandDispatcher::SetHandler(TCommandFamily family, Handler handler)
{
    // One handler per family; setting it again replaces the earlier one, and an empty
    // std::function counts as no handler in Dispatch.
    m_handlers[family] = std::move(handler);
}

// True only when a handler ran. Example: BuildChm is wired and its family is Build, so with a
// Build handler set, that handler is called with CmdBuildChm and the result is true; with no
// handler set, the result is false and nothing happens.
bool TCommandDispatcher::Dispatch(TCommandId id) const
{
    const TCommand& command = CommandTable::Get(id);
    // Checked before the handler lookup, so an unwired command never reaches a handler even when
    // its family has one.
    if (!command.Wired)
        return false;
    const auto handler = m_handlers.find(command.Family);
    if (handler == m_handlers.end() || !handler->second)
        return false;
    // The handler gets the tag, not the id, and the same tag can come from more than one id.
    handler->second(command.Tag);
    return true;
}
