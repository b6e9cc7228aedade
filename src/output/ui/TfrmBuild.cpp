/*
 * Builds one tab per output (CHM, web help, Word, PDF, single HTML) with its target fields, "..."
 * buttons and an options button, then fills the fields from TBuildDialogModel::FromProject. Values
 * reads every field back into one TBuildDialogValues, which both the options buttons and accept
 * use: an options button sends it through OpenSettings and copies the returned targets back, and
 * accept sends it with the active page to TBuildDialogModel::Validate. The dialog closes only when
 * Validate allows a start; otherwise it shows the message and focuses the field Validate names.
 * The pickers resolve field text against the project's root folder before opening.
 */
#include "TfrmBuild.h"

#include "Folders.h"
#include "IUserPrompts.h"
#include "Paths.h"
#include "ProgramFolder.h"
#include "TProjectSettingsModel.h"
#include "TQrx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A page's rows: a label, its field and, when given, a "..." button.
void addRow(QGridLayout* grid, const QString& label, QLineEdit* field, QPushButton* browse)
{
    // Each row is placed below the rows already in the grid, so rows show in call order.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(label), row, 0);
    grid->addWidget(field, row, 1);
    if (browse != nullptr)
        grid->addWidget(browse, row, 2);
}

// Column 1 stretches so the fields take the spare width; the options button sits right-aligned
// below, and the last stretch keeps everything at the top.
QWidget* pageWith(QGridLayout* grid, QPushButton* options)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(options);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

} // namespace

TfrmBuild::TfrmBuild(const TQrx& project, int page, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_rootDir(project.RootDir)
    , m_prompts(prompts)
{
    setWindowTitle(QCoreApplication::translate("TBuildDialogModel", qUtf8Printable(TBuildDialogModel::Caption)));
    pcPages = new QTabWidget(this);
    QStyle* look = style();
    pcPages->addTab(chmPage(), look->standardIcon(QStyle::SP_DialogHelpButton), tr("HTML 帮助 (CHM)"));
    pcPages->addTab(webHelpPage(), look->standardIcon(QStyle::SP_DriveNetIcon), tr("网络帮助"));
    pcPages->addTab(wordPage(), look->standardIcon(QStyle::SP_FileIcon), tr("Word 文档"));
    pcPages->addTab(pdfPage(), look->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("PDF"));
    pcPages->addTab(singleHtmlPage(), look->standardIcon(QStyle::SP_FileLinkIcon), tr("单个 HTML 文件"));
    // ActivePage returns the tab index as a page number, so the tabs must be added in the order of
    // the page constants; an out-of-range page opens on the CHM tab.
    pcPages->setCurrentIndex(page >= bpChm && page <= bpSingleHtml ? page : bpChm);
    pcPages->setUsesScrollButtons(false); // every page's tab in sight

    cbViewCompiled = new QCheckBox(tr("编译完成后查看已编译的文件"), this);
    btnStart = new QPushButton(tr("开始"), this);
    btnCancel = new QPushButton(tr("取消"), this);
    btnStart->setDefault(true);
    connect(btnStart, &QPushButton::clicked, this, &TfrmBuild::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmBuild::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cbViewCompiled);
    bottom->addStretch();
    bottom->addWidget(btnStart);
    bottom->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages);
    layout->addLayout(bottom);
    resize(520, 300);

    // Filled from the project.
    const TBuildDialogValues values = TBuildDialogModel::FromProject(project);
    edtCompiledFile->setText(values.CompiledFile);
    edtWebHelpFolder->setText(values.WebHelpOutputFolder);
    edtSingleHtmlFolder->setText(values.SingleHtmlOutputFolder);
    edtSingleHtmlFile->setText(values.SingleHtmlFilename);
    edtWordFile->setText(values.WordFile);
    edtPdfFile->setText(values.PDFfile);
    cbOutputHhp->setChecked(values.DeleteProject);
    edtHhpFolder->setText(values.HHPFolder);
    cbViewCompiled->setChecked(values.ViewCompiledFile);
    // The compiler is chosen by its item data, the enum as int, not by its position in the list.
    cbCompiler->setCurrentIndex(cbCompiler->findData(int(values.Compiler)));
    // setChecked emits toggled only on a change, so an unticked box would leave the folder field's
    // state unset without this call.
    updateHhpFolder();
}

QPushButton* TfrmBuild::optionsButton(const QString& caption, int page)
{
    auto* button = new QPushButton(caption);
    // Each button keeps its build page; openSettings maps it to the settings page.
    connect(button, &QPushButton::clicked, this, [this, page] { openSettings(page); });
    OptionButtons.append(button);
    return button;
}

void TfrmBuild::openSettings(int page)
{
    TBuildDialogValues values = Values();
    // Unset OpenSettings or unconfirmed settings leave every field as it was.
    if (!OpenSettings || !OpenSettings(TProjectSettingsModel::PageOfBuildPage(page), values))
        return;
    // Only the targets come back; the HHP box, HHP folder, compiler and view box keep what the
    // dialog shows.
    edtCompiledFile->setText(values.CompiledFile);
    edtWebHelpFolder->setText(values.WebHelpOutputFolder);
    edtSingleHtmlFolder->setText(values.SingleHtmlOutputFolder);
    edtSingleHtmlFile->setText(values.SingleHtmlFilename);
    edtWordFile->setText(values.WordFile);
    edtPdfFile->setText(values.PDFfile);
}

// `name`: the field the button fills.
QPushButton* TfrmBuild::browseButton(const char* name)
{
    auto* button = new QPushButton(QStringLiteral("..."));
    // Named after its field, e.g. "edtWordFile" gives "edtWordFileBrowse", which is how
    // BrowseButton finds it again.
    button->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    // Wide enough for four dots plus 16 pixels of margin.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

QWidget* TfrmBuild::chmPage()
{
    auto* grid = new QGridLayout;
    edtCompiledFile = new QLineEdit;
    edtCompiledFile->setObjectName(QStringLiteral("edtCompiledFile"));
    QPushButton* browse = browseButton("edtCompiledFile");
    connect(browse, &QPushButton::clicked, this, [this] {
        // The CHM picker does not ask before overwriting an existing file; the Word and PDF
        // pickers do.
        pickFile(edtCompiledFile, tr("Windows HTML 帮助(*.chm)|*.chm"), QStringLiteral("chm"), false);
    });
    addRow(grid, tr("编译文件:"), edtCompiledFile, browse);

    cbOutputHhp = new QCheckBox(tr("输出 Html 帮助研讨会项目 (hhp)"));
    // The box spans all three columns; the folder row below has no label so it sits under the box.
    grid->addWidget(cbOutputHhp, grid->rowCount(), 0, 1, 3);
    edtHhpFolder = new QLineEdit;
    edtHhpFolder->setObjectName(QStringLiteral("edtHhpFolder"));
    btnHhpFolder = browseButton("edtHhpFolder");
    connect(btnHhpFolder, &QPushButton::clicked, this, [this] { pickFolder(edtHhpFolder, false); });
    addRow(grid, QString(), edtHhpFolder, btnHhpFolder);
    // Toggling the box enables or disables the HHP folder field and its button together.
    connect(cbOutputHhp, &QCheckBox::toggled, this, &TfrmBuild::updateHhpFolder);

    cbCompiler = new QComboBox;
    cbCompiler->setObjectName(QStringLiteral("cbCompiler"));
    for (EHTMLHelpCompiler choice : HTMLHelpCompilerChoices())
        cbCompiler->addItem(HTMLHelpCompilerCaption(choice), int(choice));
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(tr("编译器:")), row, 0);
    grid->addWidget(cbCompiler, row, 1, 1, 2);

    lbWhyChm = new QLabel(tr("<a href=\"why\">为什么我的 CHM 文件无法工作?</a>"));
    lbWhyChm->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(lbWhyChm, &QLabel::linkActivated, this, [this] {
        // Opens the help page only when it exists as a file and the desktop opens it; otherwise
        // the error names the path tried.
        const QString page = ChmHelpPage();
        if (!QFileInfo(page).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
            m_prompts.ShowError(QStringLiteral("Cannot open the help page \"%1\".").arg(page));
    });
    grid->addWidget(lbWhyChm, grid->rowCount(), 0, 1, 3);
    return pageWith(grid, optionsButton(tr("HTML 帮助选项..."), bpChm));
}

QWidget* TfrmBuild::webHelpPage()
{
    auto* grid = new QGridLayout;
    edtWebHelpFolder = new QLineEdit;
    edtWebHelpFolder->setObjectName(QStringLiteral("edtWebHelpFolder"));
    QPushButton* browse = browseButton("edtWebHelpFolder");
    // Output folders are always resolved against the project, unlike the HHP folder.
    connect(browse, &QPushButton::clicked, this, [this] { pickFolder(edtWebHelpFolder, true); });
    addRow(grid, tr("输出文件夹:"), edtWebHelpFolder, browse);
    return pageWith(grid, optionsButton(tr("网络帮助选项..."), bpWebHelp));
}

QWidget* TfrmBuild::wordPage()
{
    auto* grid = new QGridLayout;
    edtWordFile = new QLineEdit;
    edtWordFile->setObjectName(QStringLiteral("edtWordFile"));
    QPushButton* browse = browseButton("edtWordFile");
    connect(browse, &QPushButton::clicked, this, [this] {
        pickFile(edtWordFile, tr("Word 文档 (*.doc *.docx)|*.doc;*.docx"), QStringLiteral("docx"), true);
    });
    addRow(grid, tr("Word 文件:"), edtWordFile, browse);
    return pageWith(grid, optionsButton(tr("Word 文档选项..."), bpWord));
}

QWidget* TfrmBuild::pdfPage()
{
    auto* grid = new QGridLayout;
    edtPdfFile = new QLineEdit;
    edtPdfFile->setObjectName(QStringLiteral("edtPdfFile"));
    QPushButton* browse = browseButton("edtPdfFile");
    connect(browse, &QPushButton::clicked, this, [this] {
        pickFile(edtPdfFile, tr("PDF 文件 (*.pdf)|*.pdf"), QStringLiteral("pdf"), true);
    });
    addRow(grid, tr("PDF 文件:"), edtPdfFile, browse);
    return pageWith(grid, optionsButton(tr("PDF 选项..."), bpPdf));
}

QWidget* TfrmBuild::singleHtmlPage()
{
    auto* grid = new QGridLayout;
    edtSingleHtmlFolder = new QLineEdit;
    edtSingleHtmlFolder->setObjectName(QStringLiteral("edtSingleHtmlFolder"));
    QPushButton* browse = browseButton("edtSingleHtmlFolder");
    connect(browse, &QPushButton::clicked, this, [this] { pickFolder(edtSingleHtmlFolder, true); });
    addRow(grid, tr("输出文件夹:"), edtSingleHtmlFolder, browse);
    edtSingleHtmlFile = new QLineEdit;
    // The file name has no "..." button, so the row has no third column and BrowseButton finds
    // none for it.
    addRow(grid, tr("文件名:"), edtSingleHtmlFile, nullptr);
    return pageWith(grid, optionsButton(tr("单个 HTML 选项..."), bpSingleHtml));
}

QPushButton* TfrmBuild::BrowseButton(const QLineEdit* field) const
{
    // A null field, or one without a "..." button, gives null.
    return field == nullptr ? nullptr : findChild<QPushButton*>(field->objectName() + QStringLiteral("Browse"));
}

QString TfrmBuild::ChmHelpPage()
{
    return ProgramDataFolder() + QStringLiteral("/help/CHM files cannot work.htm");
}

TBuildDialogValues TfrmBuild::Values() const
{
    TBuildDialogValues values;
    values.CompiledFile = edtCompiledFile->text();
    values.WebHelpOutputFolder = edtWebHelpFolder->text();
    values.SingleHtmlOutputFolder = edtSingleHtmlFolder->text();
    values.SingleHtmlFilename = edtSingleHtmlFile->text();
    values.WordFile = edtWordFile->text();
    values.PDFfile = edtPdfFile->text();
    values.DeleteProject = cbOutputHhp->isChecked();
    values.HHPFolder = edtHhpFolder->text();
    values.ViewCompiledFile = cbViewCompiled->isChecked();
    // Reads back the int stored as item data when the box was filled.
    values.Compiler = EHTMLHelpCompiler(cbCompiler->currentData().toInt());
    return values;
}

int TfrmBuild::ActivePage() const
{
    return pcPages->currentIndex();
}

void TfrmBuild::accept()
{
    // Validate asks its questions through this callback, shown as warnings; the user's answer is
    // its result.
    const TBuildValidation result = TBuildDialogModel::Validate(ActivePage(), Values(), m_rootDir, [this](const QString& question) {
        return m_prompts.AskYes(IUserPrompts::Kind::Warning, question);
    });
    if (result.Start) {
        QDialog::accept();
        return;
    }
    // The dialog stays open; an empty message means only the focus moves.
    if (!result.Message.isEmpty())
        m_prompts.ShowError(result.Message);
    // TBuildDialogField::None maps to no field, so the focus stays where it was.
    if (QLineEdit* field = fieldOf(result.Focus))
        field->setFocus();
}

QLineEdit* TfrmBuild::fieldOf(TBuildDialogField field) const
{
    switch (field) {
    case TBuildDialogField::CompiledFile:
        return edtCompiledFile;
    case TBuildDialogField::HHPFolder:
        return edtHhpFolder;
    case TBuildDialogField::WebHelpOutputFolder:
        return edtWebHelpFolder;
    case TBuildDialogField::SingleHtmlOutputFolder:
        return edtSingleHtmlFolder;
    case TBuildDialogField::SingleHtmlFilename:
        return edtSingleHtmlFile;
    case TBuildDialogField::WordFile:
        return edtWordFile;
    case TBuildDialogField::PDFfile:
        return edtPdfFile;
    case TBuildDialogField::None:
        break;
    }
    return nullptr;
}

void TfrmBuild::updateHhpFolder()
{
    const bool enabled = cbOutputHhp->isChecked();
    edtHhpFolder->setEnabled(enabled);
    btnHhpFolder->setEnabled(enabled);
    QPalette fieldPalette = edtHhpFolder->palette();
    // A disabled field also takes the button colour as its background, so it looks inactive.
    fieldPalette.setColor(QPalette::Base, palette().color(enabled ? QPalette::Base : QPalette::Button));
    edtHhpFolder->setPalette(fieldPalette);
}

void TfrmBuild::pickFile(QLineEdit* field, const QString& filter, const QString& suffix, bool confirmOverwrite)
{
    // The resolved text is split into a starting folder and file name for the save picker.
    const QString start = ResolveBuildPath(m_rootDir, field->text().trimmed());
    const QFileInfo info(start);
    const QString chosen =
        m_prompts.ChooseSaveFile(windowTitle(), filter, info.path(), info.fileName(), suffix, confirmOverwrite);
    // An empty choice, the picker cancelled, leaves the field unchanged.
    if (!chosen.isEmpty())
        field->setText(QDir::toNativeSeparators(chosen));
}

void TfrmBuild::pickFolder(QLineEdit* field, bool resolved)
{
    const QString entered = field->text().trimmed();
    // The project folder field is taken as entered; a relative one still
    // means a folder of the project.
    QString start = resolved || !IsAbsolutePath(entered) ? ResolveProjectPath(m_rootDir, entered) : entered;
    // mkpath creates the starting folder if it is missing; a start that is not absolute, that
    // IsWindowsAbsolutePath accepts, or that cannot be created falls back to the root.
    if (!IsAbsolutePath(start) || IsWindowsAbsolutePath(start) || !QDir().mkpath(start))
        start = QDir::rootPath();
    QString chosen = start;
    // chosen goes in as the start and comes back as the picked folder when BrowseForFolder returns
    // true.
    if (BrowseForFolder(&m_prompts, chosen, QStringLiteral("Select a folder:")))
        field->setText(QDir::toNativeSeparators(chosen));
}
