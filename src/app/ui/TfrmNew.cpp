/*
 * Builds the new-project dialog from a check list of kinds, a stacked page per kind, and one
 * title-and-folder panel that syn moves onto the page of the selected kind. A kind choice flows
 * from the list's signals through kindClicked and SetKind into syn, which also proposes the folder
 * again and refreshes the accept button. Every field edit runs updateOk, which builds a
 * TNewProject with Request and enables the button only when it is complete. Row, page and enum
 * order must agree, because a list row is used directly as the kind and as the page index.
 */
#include "TfrmNew.h"

#include "Folders.h"
#include "IUserPrompts.h"
#include "Languages.h"
#include "TCHMDecompile.h"
#include "Paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The folder picker's flags: file-system folders only, with an edit box, in
// the new style.
constexpr int FolderPickerFlags = 81;
// Rows the language drop-down shows before it scrolls.
constexpr int LanguageRowsShown = 15;
// Wide enough for a folder below the documents folder.
constexpr int DialogWidth = 500;
const QString DefaultTitle = QStringLiteral("New Help");
// Language id selected in the language list until a help file proposes its own.
const QString DefaultLanguage = QStringLiteral("0x0409");
// Filters take the form description|pattern and are translated with tr() where they are used.
const char* const ChmFilter = QT_TRANSLATE_NOOP("TfrmNew", "Windows HTML 帮助(*.CHM)|*.chm");
const char* const HhpFilter = QT_TRANSLATE_NOOP("TfrmNew", "HTML 帮助工作室项目(*.hhp)|*.hhp");

// Order is the kind order: a clicked row becomes the kind, and the pages are added in the same
// order.
const char* const KindEntries[NewProjectKindCount] = {
    QT_TRANSLATE_NOOP("TfrmNew", "创建一个空白项目"),
    QT_TRANSLATE_NOOP("TfrmNew", "使用现有 html 文件创建项目"),
    QT_TRANSLATE_NOOP("TfrmNew", "打开现有的已编译 HTML 帮助文件(.CHM)"),
    QT_TRANSLATE_NOOP("TfrmNew", "转换 Windows 帮助工作室项目 (.HHP) "),
};
// Order must follow TPageTitleMode, since Request casts the combo index straight to it.
const char* const TitleModeEntries[PageTitleModeCount] = {
    QT_TRANSLATE_NOOP("TfrmNew", "之间 <title> 与 </title> 在源中"),
    QT_TRANSLATE_NOOP("TfrmNew", "在第一个 <h1> 与 </h1> 在源中"),
    QT_TRANSLATE_NOOP("TfrmNew", "不含扩展名的文件名"),
    QT_TRANSLATE_NOOP("TfrmNew", "整个文件名"),
};

// A file field with its "..." button in one row.
QHBoxLayout* fileRow(QLineEdit* field, QPushButton* button)
{
    auto* row = new QHBoxLayout;
    // Stretch 1 gives the field all the width the button leaves.
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

} // namespace

TfrmNew::TfrmNew(const QString& defaultFolder, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_defaultFolder(defaultFolder)
    , m_prompts(prompts)
    , m_kinds(new QListWidget(this))
    , m_pages(new QStackedWidget(this))
{
    setWindowTitle(tr("新建项目"));
    for (const char* entry : KindEntries) {
        auto* item = new QListWidgetItem(tr(entry), m_kinds);
        // The check boxes only mirror the selected kind, like radio buttons; showCheckMarks ticks
        // exactly one.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Tall enough for every row with no scroll bar: row height times the kind count, plus both
    // frame edges and a 4-pixel margin.
    m_kinds->setFixedHeight(m_kinds->sizeHintForRow(0) * NewProjectKindCount + 2 * m_kinds->frameWidth() + 4);

    // The blank project has no options of its own, so its empty page only ever hosts the panel.
    const QList<QWidget*> pages = {new QWidget, createHtmlPage(), createChmPage(), createHhpPage()};
    for (int kind = 0; kind < NewProjectKindCount; ++kind) {
        // Pages from newPage already carry a QVBoxLayout; the blank page has none, so qobject_cast
        // yields null and one is made.
        m_pageLayouts[kind] = qobject_cast<QVBoxLayout*>(pages[kind]->layout());
        if (m_pageLayouts[kind] == nullptr)
            m_pageLayouts[kind] = new QVBoxLayout(pages[kind]);
        m_pageLayouts[kind]->setContentsMargins(0, 0, 0, 0);
        // The stretch keeps contents at the top; syn later inserts the panel at index 0, above the
        // page's own form.
        m_pageLayouts[kind]->addStretch(1);
        m_pages->addWidget(pages[kind]);
    }
    // The panel is built without a parent and is only placed by syn.
    m_panel = createPanel();

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("您想做什么:"), this));
    layout->addWidget(m_kinds);
    layout->addWidget(m_pages);
    layout->addWidget(buttons);

    // Clicks, check box toggles and keyboard moves all end in kindClicked; showCheckMarks blocks
    // the list's signals so that its own changes do not come back here.
    connect(m_kinds, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { kindClicked(m_kinds->row(item)); });
    connect(m_kinds, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { kindClicked(m_kinds->row(item)); });
    connect(m_kinds, &QListWidget::currentRowChanged, this, &TfrmNew::kindClicked);
    // Must come after createPanel and the page builders, which create these fields.
    for (QLineEdit* field : {m_title, m_folder, m_chmFile, m_hhpFile})
        connect(field, &QLineEdit::textChanged, this, &TfrmNew::updateOk);
    // Every edit of the CHM path tries to read that file, so typing an existing path proposes its
    // title and language at once.
    connect(m_chmFile, &QLineEdit::textChanged, this, &TfrmNew::proposeFromChm);

    // Fixed at the size of the fullest page.
    SetKind(NewFromChmFile);
    // Width is at least DialogWidth and height is whatever the CHM page needs; the dialog then
    // switches to the blank kind inside that fixed size.
    setFixedSize(std::max(DialogWidth, sizeHint().width()), sizeHint().height());
    SetKind(NewBlankProject);
}

QWidget* TfrmNew::createPanel()
{
    auto* panel = new QWidget;
    m_title = new QLineEdit(DefaultTitle, panel);
    m_folderLabel = new QLabel(panel);
    m_folder = new QLineEdit(panel);
    m_folderButton = new QPushButton(QStringLiteral("..."), panel);
    // The button is three times the width of its own text.
    m_folderButton->setFixedWidth(m_folderButton->fontMetrics().horizontalAdvance(QStringLiteral("...")) * 3);
    auto* layout = new QFormLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(tr("项目标题:"), m_title);
    // syn sets the label text for each kind.
    layout->addRow(m_folderLabel, fileRow(m_folder, m_folderButton));
    connect(m_folderButton, &QPushButton::clicked, this, &TfrmNew::chooseFolder);
    return panel;
}

QFormLayout* TfrmNew::newPage(QWidget*& page)
{
    // The page's QVBoxLayout holds the form, and the constructor looks for it to add the panel and
    // the stretch.
    page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    return form;
}

void TfrmNew::addFileField(QFormLayout* form, const QString& label, QLineEdit*& field, QPushButton*& button,
                           const QString& filter)
{
    // The form was already added to the page's layout in newPage, so parentWidget() gives the
    // page.
    field = new QLineEdit(form->parentWidget());
    button = new QPushButton(QStringLiteral("..."), form->parentWidget());
    form->addRow(label, fileRow(field, button));
    // The lambda captures the pointer just created, so each button fills its own field.
    connect(button, &QPushButton::clicked, this, [this, field, filter] { chooseFile(field, filter); });
}

QWidget* TfrmNew::createHtmlPage()
{
    QWidget* page = nullptr;
    QFormLayout* form = newPage(page);
    m_titleMode = new QComboBox(page);
    for (const char* entry : TitleModeEntries)
        m_titleMode->addItem(tr(entry));
    m_titleMode->setCurrentIndex(0);
    form->addRow(tr("从中获取标题:"), m_titleMode);
    m_keepStructure = new QCheckBox(tr("保持文件夹结构"), page);
    m_keepStructure->setChecked(true);
    // The check box goes into the page's vertical layout, below the form.
    page->layout()->addWidget(m_keepStructure);
    return page;
}

QWidget* TfrmNew::createChmPage()
{
    QWidget* page = nullptr;
    QFormLayout* form = newPage(page);
    addFileField(form, tr("指定 CHM 文件:"), m_chmFile, m_chmButton, tr(ChmFilter));
    m_language = new QComboBox(page);
    m_language->setMaxVisibleItems(LanguageRowsShown);
    QStringList names;
    // Names come in the order LanguageTable indexes them, so a combo index is a table index, which
    // Request passes on.
    LanguageTable().NameToStringLists(names);
    m_language->addItems(names);
    m_language->setCurrentIndex(LanguageTable().GetIndexById(DefaultLanguage));
    form->addRow(tr("语言:"), m_language);
    m_extract = new QCheckBox(tr("提取内容"), page);
    page->layout()->addWidget(m_extract);
    return page;
}

QWidget* TfrmNew::createHhpPage()
{
    QWidget* page = nullptr;
    // The HHP page has only the file field; its project supplies the title and folder.
    addFileField(newPage(page), tr("HHP 文件:"), m_hhpFile, m_hhpButton, tr(HhpFilter));
    return page;
}

void TfrmNew::SetKind(int kind)
{
    // Out-of-range kinds are ignored without a sync. Any in-range kind, even the current one, runs
    // syn, which resets the folder field.
    if (kind < 0 || kind >= NewProjectKindCount)
        return;
    m_kind = kind;
    syn();
}

void TfrmNew::kindClicked(int row)
{
    // A row of -1 (no current row) or the current kind only restores the marks. For example,
    // clicking the ticked box of the selected entry unticks it, and showCheckMarks ticks it again.
    if (row >= 0 && row != m_kind)
        SetKind(row);
    else
        showCheckMarks(); // the selected entry unticked by its check box is ticked again
}

void TfrmNew::showCheckMarks()
{
    // Blocking stops setCheckState and setCurrentRow from firing itemChanged and currentRowChanged
    // back into kindClicked.
    const QSignalBlocker blocker(m_kinds);
    for (int row = 0; row < m_kinds->count(); ++row)
        m_kinds->item(row)->setCheckState(row == m_kind ? Qt::Checked : Qt::Unchecked);
    m_kinds->setCurrentRow(m_kind);
}

void TfrmNew::syn()
{
    showCheckMarks();
    m_pages->setCurrentIndex(m_kind);
    // An HTML Help Workshop project names its own title and folder: the
    // panel waits on the blank project's page, which is not shown.
    QVBoxLayout* host = m_pageLayouts[m_kind == NewFromHhpProject ? NewBlankProject : m_kind];
    // The panel moves only when the host page changes; removeWidget first detaches it from the old
    // page's layout.
    if (m_panel->parentWidget() != host->parentWidget()) {
        if (m_panel->parentWidget() != nullptr)
            m_panel->parentWidget()->layout()->removeWidget(m_panel);
        // insertWidget reparents the panel to the host page, which hides it, so show() is needed.
        host->insertWidget(0, m_panel);
        m_panel->show();
    }
    m_folderLabel->setText(TNewProject::FolderLabel(m_kind));
    // Any kind change discards a folder typed earlier. HTML-file imports start with an empty
    // folder; the other kinds start with the default folder, shown with the documents-folder
    // placeholder, which Request expands back.
    m_folder->setText(m_kind == NewFromHtmlFiles ? QString() : PathToDocumentsPlaceholder(m_defaultFolder));
    // Keeps the start of a long path in view.
    m_folder->setCursorPosition(0);
    // setText only signals when the text changes, so the button is refreshed here for kind changes
    // that leave the fields as they were.
    updateOk();
}

void TfrmNew::SetChmFile(const QString& file)
{
    // setText fires textChanged, so the title and language are proposed and the button refreshed,
    // just as for typing.
    m_chmFile->setText(file);
}

void TfrmNew::proposeFromChm()
{
    const QFileInfo file(m_chmFile->text().trimmed());
    // Half-typed or missing paths are ignored.
    if (!file.isFile())
        return;
    const TCHMDecompile::TChmInfo info = TCHMDecompile::ReadChmInfo(file.absoluteFilePath());
    // Replaces any title typed already. An empty CHM title leaves the field alone, and an unknown
    // language id leaves the selection as it is.
    if (!info.Title.isEmpty())
        m_title->setText(info.Title);
    const int language = LanguageTable().GetIndexById(info.LangID);
    if (language >= 0)
        m_language->setCurrentIndex(language);
}

TNewProject TfrmNew::Request() const
{
    // Every field is read whatever the kind; TNewProject::Complete decides which ones count.
    TNewProject request;
    request.Kind = m_kind;
    request.Title = m_title->text();
    request.Folder = DocumentsPlaceholderToPath(m_folder->text().trimmed());
    request.TitleMode = TPageTitleMode(m_titleMode->currentIndex());
    request.KeepStructure = m_keepStructure->isChecked();
    request.ChmFile = m_chmFile->text().trimmed();
    request.LanguageIndex = m_language->currentIndex();
    request.ExtractContent = m_extract->isChecked();
    request.HhpFile = m_hhpFile->text().trimmed();
    return request;
}

void TfrmNew::updateOk()
{
    m_ok->setEnabled(Request().Complete());
}

void TfrmNew::chooseFolder()
{
    // The folder asked for is made, so that the picker can open on it.
    QString folder = DocumentsPlaceholderToPath(m_folder->text().trimmed());
    // Empty, relative or uncreatable paths start the picker at the documents folder. mkpath runs
    // before the picker opens, so the folder stays on disk even if the author cancels.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QDir().mkpath(folder))
        folder = DocumentsFolder();
    if (BrowseForFolder(&m_prompts, folder, QStringLiteral("Select a folder:"), FolderPickerFlags))
        m_folder->setText(PathToDocumentsPlaceholder(QDir::toNativeSeparators(folder)));
}

void TfrmNew::chooseFile(QLineEdit* field, const QString& filter)
{
    const QString current = field->text().trimmed();
    // An empty field gives an empty start folder.
    const QString folder = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    // value(0) gives an empty string when nothing was chosen, so a cancel leaves the field
    // untouched.
    const QString file = m_prompts.ChooseFiles(tr("打开"), filter, folder, false).value(0);
    if (!file.isEmpty())
        field->setText(file);
}
