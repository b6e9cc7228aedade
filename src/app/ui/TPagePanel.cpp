/*
 * Builds the topic page panel: tabs for the HTML editor, the page source, the preview and the
 * topic options, plus a message strip below them. A TTopicPageSession created in wireWorkflow
 * drives loading and saving. This class fills and reads the views for the session and forwards
 * tree selection changes, tab changes and outside file changes to it. The editor's command layer,
 * TEditorToolBars, reaches dialogs and the project through hook lambdas set here. The options tab
 * edits the single selected topic's keywords, context number and template flag directly in its
 * tree entry and marks the project changed.
 */
#include "TPagePanel.h"

#include "AppImages.h"
#include "DesktopEditors.h"
#include "ExternalEditorCommand.h"
#include "IDHTMLEdit.h"
#include "IHTMLBrowser.h"
#include "IUserPrompts.h"
#include "InsertPicture.h"
#include "PagePreview.h"
#include "PlatformFactory.h"
#include "ProgramFolder.h"
#include "TBookmarkMarkers.h"
#include "TDHTMLEditOperation.h"
#include "TEditorToolBars.h"
#include "TEnvironmentOptions.h"
#include "EditorMenus.h"
#include "FontDescription.h"
#include "QtFonts.h"
#include "TfrmBookmark.h"
#include "TInsertTable.h"
#include "TfrmCell.h"
#include "TableAppend.h"
#include "IHTMLElement.h"
#include "TfrmInsertHyperlink.h"
#include "TfrmSelectTopic.h"
#include "TopicKeywords.h"
#include "TMainActions.h"
#include "TPageState.h"
#include "TQrx.h"
#include "TTopicPageSession.h"
#include "TfrmPageProperties.h"
#include "TfrmPictureProperties.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFormLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using namespace DHTMLEdit;

// The tags by which the editor's command layer finds the controls it drives.
struct EditorControl {
    // Set as the "tag" property on the widget or action that is created.
    int Tag;
    // Resource icon name for AppImages::ToolIcon. It is nullptr only for List entries, which
    // return before it is read.
    const char* Icon;
    // Tooltip text, passed through tr() with the TPagePanel context when the control is made.
    const char* Hint;
    // List makes a combo box; the other kinds make a tool button. Check makes the button's action
    // checkable, and DropDown adds an empty menu opened from the button's arrow.
    enum Kind { Button, Check, DropDown, List } Type;
};

// The first editor tool bar, after the page's own save button.
const EditorControl FirstEditBar[] = {
    {EDTAG_EXTERNALEDITOR, "external-editor", "External editor", EditorControl::DropDown},
    {DECMD_FINDTEXT, "find", "Search(Ctrl-F)", EditorControl::Button},
    {EDTAG_SHOWBORDERS, "show-borders", "Show object borders", EditorControl::Check},
    {EDTAG_SHOWDETAILS, "show-details", "Show details", EditorControl::Check},
    {EDTAG_UNDO, "undo", "Undo(Ctrl-Z)", EditorControl::Button},
    {EDTAG_REDO, "redo", "Redo(Ctrl-Y)", EditorControl::Button},
    {DECMD_CUT, "cut", "Cut(Ctrl-X)", EditorControl::Button},
    {DECMD_COPY, "copy", "Copy(Ctrl-C)", EditorControl::Button},
    {DECMD_PASTE, "paste", "Paste(Ctrl-V)", EditorControl::Button},
    {EDTAG_INSERTPICTURE, "picture", "Insert picture", EditorControl::Button},
    {EDTAG_INSERTHYPERLINK, "hyperlink", "Insert hyperlink", EditorControl::Button},
    {EDTAG_INSERTBOOKMARK, "bookmark", "Insert bookmark(Anchor)", EditorControl::Button},
    {EDTAG_HORIZONTALLINE, "horizontal-line", "Insert horizontal line", EditorControl::Button},
    {EDTAG_LINEBREAK, "line-break", QT_TRANSLATE_NOOP("TPagePanel", "折线 (Shift-回车键)"), EditorControl::Button},
    {EDTAG_SPECIALCHARACTER, "special-character", "Copyright", EditorControl::DropDown},
    {EDTAG_INSERTTABLE, "table", "Insert table", EditorControl::Button},
    {EDTAG_TABLEEDIT, "table-edit", "Insert Row", EditorControl::DropDown},
    {DECMD_OUTDENT, "outdent", "Outdent(Ctrl-Shift-T)", EditorControl::Button},
    {DECMD_INDENT, "indent", "Indent(Ctrl-T)", EditorControl::Button},
};

// The second editor tool bar: the font, size and style lists, then the formatting buttons.
const EditorControl SecondEditBar[] = {
    {DECMD_SETFONTNAME, nullptr, "Font", EditorControl::List},
    {DECMD_SETFONTSIZE, nullptr, "Font size", EditorControl::List},
    {DECMD_SETBLOCKFMT, nullptr, "Style", EditorControl::List},
    {DECMD_REMOVEFORMAT, "remove-format", "Remove format", EditorControl::Button},
    {DECMD_BOLD, "bold", "Bold(Ctrl-B)", EditorControl::Check},
    {DECMD_ITALIC, "italic", "Italic(Ctrl-I)", EditorControl::Check},
    {DECMD_UNDERLINE, "underline", "Underline(Ctrl-U)", EditorControl::Check},
    {DECMD_JUSTIFYLEFT, "align-left", "Justify left", EditorControl::Check},
    {DECMD_JUSTIFYCENTER, "align-center", "Justify center", EditorControl::Check},
    {DECMD_JUSTIFYRIGHT, "align-right", "Justify right", EditorControl::Check},
    {DECMD_ORDERLIST, "numbered-list", "Numbering", EditorControl::Check},
    {DECMD_UNORDERLIST, "bulleted-list", "Bullets", EditorControl::Check},
    {DECMD_SETFORECOLOR, "fore-color", "Font color", EditorControl::DropDown},
    {DECMD_SETBACKCOLOR, "back-color", "Font backcolor", EditorControl::DropDown},
};

// The small tool bar at the top of an editing tab, in a layout without margins.
QToolBar* tabToolBar(QWidget* page, QVBoxLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(page);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return bar;
}

QWidget* blankPanel(QWidget* parent)
{
    // This panel is index 1 of each view stack and is shown in place of the view while the views
    // are disabled.
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    // A click takes the focus, so leaving the URL field for it loads the topic.
    panel->setFocusPolicy(Qt::ClickFocus);
    return panel;
}

} // namespace

TPagePanel::TPagePanel(TMainActions& actions, TQrx& project, TPageState& page, IUserPrompts& prompts,
                       QWidget* parent)
    : QWidget(parent)
    , m_actions(actions)
    , m_project(project)
    , m_page(page)
    , m_prompts(prompts)
{
    // The program starter and the URL opener are replaceable members. OpenInExternalEditor starts
    // programs and opens pages only through these two.
    StartProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    OpenUrl = &QDesktopServices::openUrl;
    QWidget* panel = this;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_pages = new QTabWidget(panel);
    // Tabs must be added in TPageTab order. ActiveTab and tabChanged convert tab indexes straight
    // to TPageTab, and selectionChanged hides the options tab by its TPageTab index.
    m_pages->addTab(createEditTab(), QCoreApplication::translate("TPagePanel", "编辑"));
    m_pages->addTab(createSourceTab(), QCoreApplication::translate("TPagePanel", "资源"));
    m_pages->addTab(createPreviewTab(), QCoreApplication::translate("TPagePanel", "预览"));
    m_pages->addTab(createTopicOptionsTab(), QCoreApplication::translate("TPagePanel", "主题选项"));
    layout->addWidget(m_pages, 1);

    // Hidden until a page needs a word with the author ("Read-only file!").
    m_messagePanel = new QLabel(panel);
    m_messagePanel->setAutoFillBackground(true);
    QPalette palette = m_messagePanel->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 225));
    m_messagePanel->setPalette(palette);
    m_messagePanel->setMargin(4);
    m_messagePanel->setWordWrap(true);
    m_messagePanel->hide();
    layout->addWidget(m_messagePanel);
    // Wiring comes after the tabs because the hooks use the editor, its tool bars, the source view
    // and the option fields built above.
    wireWorkflow();
    wireExternalEditors();
    wireTopicOptions();
}

TPagePanel::~TPagePanel() = default;

QWidget* TPagePanel::createEditTab()
{
    using Id = TCommandId;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Builds one control from a table entry and adds it to `bar`. Combo boxes are also remembered
    // in m_editLists so SetViewsEnabled can recolour them.
    auto makeControl = [this](QToolBar* bar, const EditorControl& control) {
        if (control.Type == EditorControl::List) {
            auto* list = new QComboBox(bar);
            list->setProperty("tag", control.Tag);
            list->setToolTip(tr(control.Hint));
            if (control.Tag == DECMD_SETFONTNAME) {
                list->setEditable(true);
                list->setMinimumContentsLength(14);
            } else if (control.Tag == DECMD_SETFONTSIZE) {
                // Offers the sizes 1 to 7 and also accepts typed text.
                for (int size = 1; size <= 7; ++size)
                    list->addItem(QString::number(size));
                list->setEditable(true);
                list->setMinimumContentsLength(2);
            } else {
                list->setMinimumContentsLength(12);
            }
            m_editLists.append(list);
            bar->addWidget(list);
            return;
        }
        // The action is parented to the bar but shown only as the button's default action. The
        // button carries the same tag, so a lookup by tag finds either one.
        auto* action = new QAction(AppImages::ToolIcon(QString::fromLatin1(control.Icon)), tr(control.Hint), bar);
        action->setProperty("tag", control.Tag);
        action->setCheckable(control.Type == EditorControl::Check);
        auto* button = new QToolButton(bar);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolTipDuration(3000);
        button->setProperty("tag", control.Tag);
        if (control.Type == EditorControl::DropDown) {
            button->setMenu(new QMenu(button));
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
        bar->addWidget(button);
    };

    auto* first = new QToolBar(page);
    first->setIconSize(QSize(16, 16));
    // This is the shared SavePage action, so its enabled state is the one UpdateIdle sets.
    first->addAction(m_actions.Action(Id::SavePage));
    for (const EditorControl& control : FirstEditBar)
        makeControl(first, control);
    // The spell checker's drop-down.
    auto* spelling = new QToolButton(first);
    spelling->setIcon(AppImages::ToolIcon(QStringLiteral("spelling")));
    spelling->setToolTip(tr("拼写检查"));
    spelling->setAutoRaise(true);
    // Any click opens the menu of shared spell-check actions; the button has no command of its
    // own.
    spelling->setPopupMode(QToolButton::InstantPopup);
    auto* spellingMenu = new QMenu(spelling);
    for (Id id : {Id::CheckDocument, Id::CheckSelection, Id::CheckFromCursor})
        spellingMenu->addAction(m_actions.Action(id));
    spellingMenu->addSeparator();
    spellingMenu->addAction(m_actions.Action(Id::SpellingOptions));
    spelling->setMenu(spellingMenu);
    first->addWidget(spelling);

    auto* second = new QToolBar(page);
    second->setIconSize(QSize(16, 16));
    for (const EditorControl& control : SecondEditBar)
        makeControl(second, control);
    // Kept so SetViewsEnabled can enable or disable both bars together.
    m_editBars = {first, second};

    m_editStack = new QStackedWidget(page);
    m_editor = CreateDHTMLEdit(m_editStack);
    m_editor->widget()->setProperty("tag", EDTAG_EDITOR);
    // Stack order matters: index 0 is the editor and index 1 the blank panel, as SetViewsEnabled
    // selects them.
    m_editStack->addWidget(m_editor->widget());
    m_editStack->addWidget(blankPanel(m_editStack));
    // The command layer finds the tool bars' controls by their Tags.
    m_editorToolBars = new TEditorToolBars(*m_editor, *page, this);

    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(m_editStack, 1);
    return page;
}

QWidget* TPagePanel::createSourceTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    QToolBar* bar = tabToolBar(page, layout);
    bar->addAction(m_actions.Action(TCommandId::SaveSource));
    m_sourceStack = new QStackedWidget(page);
    m_source = new QPlainTextEdit(m_sourceStack);
    // No wrapping, so each source line stays one visual line.
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sourceStack->addWidget(m_source);
    m_sourceStack->addWidget(blankPanel(m_sourceStack));
    layout->addWidget(bar);
    layout->addWidget(m_sourceStack, 1);
    return page;
}

QWidget* TPagePanel::createPreviewTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    QToolBar* bar = tabToolBar(page, layout);
    bar->addAction(m_actions.Action(TCommandId::PreviousTopic));
    bar->addAction(m_actions.Action(TCommandId::NextTopic));
    m_previewStack = new QStackedWidget(page);
    m_preview = CreateHTMLBrowser(m_previewStack);
    m_previewStack->addWidget(m_preview->widget());
    m_previewStack->addWidget(blankPanel(m_previewStack));
    layout->addWidget(bar);
    layout->addWidget(m_previewStack, 1);
    return page;
}

QWidget* TPagePanel::createTopicOptionsTab()
{
    auto* options = new QWidget(this);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(new QLabel(tr("关键字: (列出要创建索引的关键字)"), options));
    m_keywords = new QPlainTextEdit(options);
    layout->addWidget(m_keywords, 1);
    auto* form = new QFormLayout;
    m_contextNumber = new QLineEdit(options);
    // Accepts digits only. The empty string also matches, so the field can be cleared.
    m_contextNumber->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_contextNumber));
    m_contextNumber->setMaximumWidth(160);
    form->addRow(tr("关联 ID (仅数字):"), m_contextNumber);
    layout->addLayout(form);
    m_noTemplate = new QCheckBox(tr("不将模板应用于此页面"), options);
    layout->addWidget(m_noTemplate);
    return options;
}

void TPagePanel::SetViewsEnabled(bool enabled)
{
    m_viewsEnabled = enabled;
    for (QStackedWidget* stack : {m_editStack, m_sourceStack, m_previewStack})
        stack->setCurrentIndex(enabled ? 0 : 1);
    m_editor->widget()->setEnabled(enabled);
    for (QToolBar* bar : std::as_const(m_editBars))
        bar->setEnabled(enabled);
    for (QComboBox* list : std::as_const(m_editLists)) {
        QPalette listPalette = list->palette();
        // The lists' edit areas take the panel's Button colour in place of Base while the views
        // are disabled.
        listPalette.setColor(QPalette::Base, palette().color(enabled ? QPalette::Base : QPalette::Button));
        list->setPalette(listPalette);
    }
}


void TPagePanel::SetTopicFieldsEnabled(bool enabled)
{
    for (QWidget* field : {static_cast<QWidget*>(m_keywords), static_cast<QWidget*>(m_contextNumber),
                           static_cast<QWidget*>(m_noTemplate)})
        field->setEnabled(enabled);
}

bool TPagePanel::EditorHasFocus(const QWidget* focus) const
{
    const QWidget* editor = m_editor->widget();
    // True for the editor widget or any widget inside it; a null focus gives false.
    return focus != nullptr && (focus == editor || editor->isAncestorOf(focus));
}

bool TPagePanel::EditorReady() const
{
    // A busy editor is not ready, even while it is shown and enabled.
    return m_viewsEnabled && m_editor->widget()->isEnabled() && !m_editor->Busy();
}

// ---- the page's workflow --------------------------------------------------------

void TPagePanel::wireWorkflow()
{
    // The session receives the editor and this panel, and it exists before any hook below can call
    // it.
    m_session = std::make_unique<TTopicPageSession>(m_project, m_page, m_prompts, *m_editor, *this);
    m_session->ProgramFolder = ProgramDataFolder();
    // A replaced page starts with an empty undo history, and listeners learn of it through
    // pageReplaced.
    m_session->OnHistoryReset = [this] {
        m_editorToolBars->Operation().History().Clear();
        emit pageReplaced();
    };
    m_session->OnWatchFile = [this](const QString& file) { watch(file); };
    m_session->OnTopicLinkShown = [this] { emit topicLinkShown(); };
    m_editorToolBars->Operation().Hooks.ExternalEditor = [this](const QString& editor) { OpenInExternalEditor(editor); };
    // Pictures and the page's and pictures' properties, through their dialogs.
    {
        TDHTMLEditOperation& operation = m_editorToolBars->Operation();
        operation.ProjectFolder = [this] { return m_project.RootDir; };
        operation.TopicUnsaved = [this] { return m_page.CurrentStatus == StatusUnsaved; };
        operation.Hooks.InsertImage = [this, &operation] { InsertImage(operation, m_prompts); };
        operation.Hooks.PageProperties = [this, &operation] { TfrmPageProperties::Execute(operation, m_prompts, window()); };
        operation.Hooks.PictureProperties
            = [this, &operation] { TfrmPictureProperties::Execute(operation, m_prompts, window()); };
        // Tables: the table and cell dialogs, and the append commands on
        // the caret's table.
        operation.Hooks.Table = [this, &operation] { TInsertTable::Execute(operation, window()); };
        operation.Hooks.TableProperties = [this, &operation] { TInsertTable::ExecuteProperties(operation, window()); };
        operation.Hooks.CellProperties = [this, &operation] { TfrmCell::Execute(operation, window()); };
        // Runs `command` on the table around the caret: the element under the caret if it is a
        // TABLE, otherwise its nearest TABLE ancestor. With neither, nothing happens. For example,
        // a caret inside a cell's text climbs to the enclosing table.
        const auto onTable = [&operation](void (*command)(IHTMLElement&)) {
            THtmlElementPtr table = operation.GetElementUnderCaret();
            if (table && table->tagName() != QLatin1String("TABLE"))
                table = operation.GetParent(table, QStringLiteral("TABLE"));
            if (table)
                command(*table);
        };
        operation.Hooks.AppendRow = [onTable] { onTable(&AppendRow); };
        operation.Hooks.AppendColumn = [onTable] { onTable(&AppendColumn); };
    }
    // "Set as keywords": into the topic's keyword list, which stores it and
    // marks the project changed.
    m_editorToolBars->Operation().Hooks.KeywordsPageVisible = [this] { return optionsTopic() != nullptr; };
    m_editorToolBars->Operation().Hooks.AddToKeywords = [this] {
        bool added = false;
        const QString keywords
            = WithKeyword(m_keywords->toPlainText(), m_editorToolBars->Operation().GetSelText(), &added);
        // Only a new keyword touches the memo. With "help" already listed, a selection of " Help "
        // leaves both the memo and the project unchanged.
        if (added)
            m_keywords->setPlainText(keywords);
    };
    // Hyperlinks (pages of the project picked in the select-topic dialog),
    // bookmarks and the bookmarks' markers.
    {
        TDHTMLEditOperation& operation = m_editorToolBars->Operation();
        // Opens the select-topic dialog at `address` and returns the address left in its field, or
        // nothing if the dialog is cancelled.
        TTopicPicker pickTopic = [this](const QString& address) -> std::optional<TPickedTopic> {
            TfrmSelectTopic picker(m_project, m_prompts, window());
            picker.AddressField()->setText(address);
            picker.Initialize(TSelectTopicModel::PickTopic);
            if (picker.exec() != QDialog::Accepted)
                return std::nullopt;
            // The title of the topic picked, not of one left selected while
            // a file was chosen instead.
            const QString picked = picker.AddressField()->text();
            const TopicNode* topic = picker.model().NodeAt(picker.treeView()->currentIndex());
            // The title is used only when the tree's current node is a non-root topic whose Url
            // equals the trimmed address. For example, a topic at a.htm left selected while the
            // field says b.htm gives an empty title.
            const bool titled = topic != nullptr && !topic->isRoot() && topic->entry().Url == picked.trimmed();
            return TPickedTopic{picked, titled ? topic->text() : QString()};
        };
        operation.Hooks.InsertHyperlink = [this, pickTopic] {
            TfrmInsertHyperlink dialog(m_editorToolBars->Operation(), m_prompts, pickTopic, window());
            dialog.exec();
        };
        operation.Hooks.Bookmarks = [this] {
            TfrmBookmark dialog(m_editorToolBars->Operation(), m_prompts, window());
            dialog.exec();
        };
        // Shared so that every copy of the hook lambda uses one marker object, which lives as long
        // as any copy does.
        auto markers = std::make_shared<TBookmarkMarkers>(*m_editor);
        operation.Hooks.ShowBookmarkDetail = [markers] { markers->Show(); };
    }

    // The tree asks this guard before changing its selection, so the session's answer can hold the
    // current selection.
    m_project.Tree().selectionGuard = [this] { return m_session->SelectionMayChange(); };
    connect(&m_project.Tree(), &TopicTree::selectionChanged, this, &TPagePanel::selectionChanged);
    connect(m_pages, &QTabWidget::currentChanged, this, &TPagePanel::tabChanged);
    // Counts every change, including the one setPlainText makes. SetSourceText records the count
    // after loading, so only later edits make SourceText rebuild the text.
    connect(m_source->document(), &QTextDocument::contentsChanged, this, [this] { ++m_sourceEdits; });
    // Links in the preview stay where they are and only say where they lead.
    m_preview->OnLinkClicked = [this](const QString& address) {
        QString shown = address;
        const QUrl url(address);
        if (url.isLocalFile()) {
            shown = url.toLocalFile();
            if (shown.startsWith(m_previewFolder))
                shown = shown.mid(m_previewFolder.size());
            if (url.hasFragment())
                shown += QLatin1Char('#') + url.fragment(QUrl::FullyDecoded);
        }
        ShowMessage(QStringLiteral("Hyperlinks are disabled under Preview mode.\nhref: ") + shown);
    };

    // Another program changed the page: asked about at once while the
    // program is in front, else when it comes to the front again.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this](const QString& file) {
        // A file replaced by renaming is watched no more.
        if (!m_watcher.files().contains(file) && QFileInfo::exists(file))
            m_watcher.addPath(file);
        if (QGuiApplication::applicationState() == Qt::ApplicationActive)
            checkOutsideChangeSoon();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkOutsideChangeSoon();
    });
}

void TPagePanel::checkOutsideChangeSoon()
{
    // Not inside the signal: the question is a modal box.
    QTimer::singleShot(0, this, [this] { m_session->CheckOutsideChange(); });
}

void TPagePanel::watch(const QString& file)
{
    // At most one file is watched. Every earlier path is dropped, and an empty name leaves nothing
    // watched.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!file.isEmpty())
        m_watcher.addPath(file);
}

void TPagePanel::selectionChanged()
{
    // The session handles the new selection before the options tab and its fields are updated for
    // it.
    m_session->SelectionChanged();
    const TopicNode* topic = optionsTopic();
    // Templates have no topic options.
    m_pages->setTabVisible(int(TPageTab::TopicOptions),
                           topic == nullptr || topic->topRoot() != m_project.tnTemplates);
    fillTopicOptions();
}

void TPagePanel::tabChanged(int index)
{
    // m_shownTab is the tab the session last accepted. It can differ from currentIndex while a
    // change is being refused.
    const int from = m_shownTab;
    if (index == from)
        return;
    if (!m_session->TabMayChange(TPageTab(from))) {
        // The editor is still loading its page: the tab stays.
        m_pages->setCurrentIndex(from);
        return;
    }
    m_shownTab = index;
    m_session->TabChanged(TPageTab(index));
}

TPageTab TPagePanel::ActiveTab() const
{
    return TPageTab(m_pages->currentIndex());
}

void TPagePanel::SetSourceText(const QString& text)
{
    // Any CRLF in the given text makes SourceText write every line end back as CRLF.
    m_sourceCrLf = text.contains(QLatin1String("\r\n"));
    m_source->setPlainText(text);
    m_sourceGiven = text;
    // Taken after setPlainText, whose own contentsChanged has already raised the counter.
    m_sourceEditsAtGiven = m_sourceEdits;
}

QString TPagePanel::SourceText() const
{
    // Unedited, the text given: the view's own line ends never make a page dirty.
    if (m_sourceEdits == m_sourceEditsAtGiven)
        return m_sourceGiven;
    // toRawText separates blocks with U+2029, which is turned back into LF here. For example,
    // given "a\r\nb" and edited in the view to end in "bc", the result is "a\r\nbc".
    QString text = m_source->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    if (m_sourceCrLf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void TPagePanel::ShowPreview(const QString& html, const QString& baseFolder)
{
    m_previewPage = html;
    // Kept so the link handler can show local links relative to this folder.
    m_previewFolder = baseFolder;
    m_preview->LoadHtml(html, baseFolder);
}

void TPagePanel::ShowMessage(const QString& text)
{
    m_messagePanel->setText(text);
    // An empty text hides the panel, and Message() then returns an empty string.
    m_messagePanel->setVisible(!text.isEmpty());
}

QString TPagePanel::Message() const
{
    return m_messagePanel->isVisible() ? m_messagePanel->text() : QString();
}

void TPagePanel::DispatchPage(int tag)
{
    // Both save commands save through the session, whichever tab is shown. Unknown tags do
    // nothing.
    switch (tag) {
    case CmdSavePage:
    case CmdSaveSource:
        m_session->Save();
        break;
    case CmdPreviousTopic:
    case CmdNextTopic: {
        const TopicNode* topic = optionsTopic();
        // Previous and next need one non-root topic selected. The neighbour, if PagePreview finds
        // one, is selected in the tree.
        if (topic == nullptr)
            break;
        if (TopicNode* neighbour = tag == CmdPreviousTopic ? PagePreview::TopicBefore(topic) : PagePreview::TopicAfter(topic))
            m_project.Tree().select(neighbour);
        break;
    }
    case CmdExternalEditor:
        m_editorToolBars->Operation().Run(EDTAG_EXTERNALEDITOR);
        break;
    default:
        break;
    }
}

bool TPagePanel::PageSavedOrGivenUp()
{
    return m_session->SavedOrGivenUp();
}

bool TPagePanel::PageSavedIfDirty()
{
    return m_session->SavedIfDirty();
}

void TPagePanel::UpdateIdle()
{
    // Both save actions need the session to allow saving and the command to be wired.
    // UpdateCommandStates sets these same actions, so whichever call comes later decides.
    const bool canSave = m_session->CanSave();
    for (TCommandId id : {TCommandId::SavePage, TCommandId::SaveSource})
        m_actions.Action(id)->setEnabled(canSave && CommandTable::Get(id).Wired);
}

void TPagePanel::TopicLinkChanged()
{
    m_session->TopicLinkChanged();
}

// The editors offered are the programs the desktop associates with HTML
// pages; without one on the button, it opens the page in the desktop's own.
void TPagePanel::wireExternalEditors()
{
    const QList<TDesktopEditor> desktopEditors = DesktopHtmlEditors();
    // Describes a command line for the editor tool bar. Exists is true when a program path was
    // found. The icon is loaded from the file for an absolute name; otherwise it is a theme icon,
    // with text-html as the fallback.
    m_editorToolBars->DescribeEditor = [desktopEditors](const QString& commandLine) {
        const TExternalProgram found = DescribeExternalProgram(commandLine, desktopEditors);
        TEditorToolBars::TEditorProgram program;
        program.Exists = !found.Path.isEmpty();
        program.Description = found.Description;
        program.Icon = QFileInfo(found.Icon).isAbsolute() ? QIcon(found.Icon)
                                                          : QIcon::fromTheme(found.Icon, QIcon::fromTheme(QStringLiteral("text-html")));
        return program;
    };
    // The list itself comes with the options (ApplyOptions).
    m_editorToolBars->MakeExternalEditor();
}

void TPagePanel::ApplyOptions(const TEnvironmentOptions& options)
{
    if (!options.SourceFont.isEmpty()) {
        // StringToFont reads the options string into a copy of the source view's current font.
        TFont font = FromQFont(m_source->font());
        StringToFont(options.SourceFont, font);
        m_source->setFont(ToQFont(font, m_source->font()));
    }
    m_session->PreviewWithTemplate = options.PreviewWithTemplate;
    if (QComboBox* fonts = m_editorToolBars->Combo(DHTMLEdit::DECMD_SETFONTNAME)) {
        // Signals are blocked so that refilling the list does not run a font command. The
        // previously shown text is put back as edit text with no item selected, and the list ends
        // with the entry for editing the font list.
        const QSignalBlocker blocker(fonts);
        const QString shown = fonts->currentText();
        fonts->clear();
        fonts->addItems(options.FontList);
        fonts->addItem(EditorMenus::EditFontListCaption);
        fonts->setCurrentIndex(-1);
        fonts->setEditText(shown);
    }
    TDHTMLEditOperation& operation = m_editorToolBars->Operation();
    operation.ExternalEditor = options.Editors;
    operation.DefaultExtend = options.DefaultEditor;
    // Reset before MakeExternalEditor rebuilds the drop-down from the new editor list.
    operation.ExternalEditorOnButton = -1;
    m_editorToolBars->MakeExternalEditor();
}

void TPagePanel::OpenInExternalEditor(const QString& commandLine)
{
    if (!m_session->ReadyForExternalEditor())
        return;
    const QString file = m_page.CurrentURL;
    // A blank command line opens the page with the desktop's handler through OpenUrl. Otherwise
    // the first element of the built command is the program and the rest are its arguments.
    if (commandLine.trimmed().isEmpty()) {
        if (!OpenUrl(QUrl::fromLocalFile(file)))
            m_prompts.ShowError(QStringLiteral("Cannot open \"%1\".").arg(file));
        return;
    }
    const QStringList command = ExternalEditorCommand(commandLine, file);
    // An empty command and a failed start give the same error, naming the command line.
    if (command.isEmpty() || !StartProgram(command.front(), command.mid(1)))
        m_prompts.ShowError(QStringLiteral("Cannot start the external editor \"%1\".").arg(commandLine));
}

// ---- topic options --------------------------------------------------------------

TopicNode* TPagePanel::optionsTopic() const
{
    const QList<TopicNode*>& selection = m_project.Tree().selection();
    // Only a selection of exactly one non-root node counts; no node, several nodes or a root gives
    // null.
    return selection.size() == 1 && !selection.front()->isRoot() ? selection.front() : nullptr;
}

void TPagePanel::fillTopicOptions()
{
    const TopicNode* topic = optionsTopic();
    m_fillingOptions = true;
    // Stored keywords use CRLF and the memo uses LF. m_fillingOptions stops the memo's textChanged
    // from storing this text back as if the author had changed it.
    m_keywords->setPlainText(topic != nullptr ? QString(topic->entry().Keywords).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                              : QString());
    m_contextNumber->setText(topic != nullptr ? topic->entry().ContextNumber : QString());
    m_noTemplate->setChecked(topic != nullptr && topic->entry().ApplyTemp);
    m_fillingOptions = false;
}

void TPagePanel::wireTopicOptions()
{
    // Only what the author changes is stored, and only when it differs.
    const auto store = [this](auto member, const auto& value) {
        TopicNode* topic = optionsTopic();
        // Skipped while filling, without a single topic, or when the value is unchanged, so
        // selecting a topic never marks the project changed.
        if (m_fillingOptions || topic == nullptr || topic->entry().*member == value)
            return;
        topic->entry().*member = value;
        m_project.ProjectChanged = true;
    };
    connect(m_keywords, &QPlainTextEdit::textChanged, this, [this, store] {
        // Converted back to CRLF: for example, memo "a\nb" is stored as "a\r\nb".
        store(&TLeftTreeData::Keywords, m_keywords->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    });
    connect(m_contextNumber, &QLineEdit::textEdited, this,
            [store](const QString& text) { store(&TLeftTreeData::ContextNumber, text.trimmed()); });
    // setChecked in fillTopicOptions does not emit clicked, so only the author's clicks are
    // stored.
    connect(m_noTemplate, &QCheckBox::clicked, this, [store](bool checked) { store(&TLeftTreeData::ApplyTemp, checked); });
}
