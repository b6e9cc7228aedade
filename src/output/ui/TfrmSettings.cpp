/*
 * Edits a project's settings on six tabbed pages: general, HTML Help, web help, Word, PDF and
 * single HTML. The constructor builds each page, then load copies the TQrx fields into the
 * controls, Refresh applies the rules that tie fields together, and Values captures the starting
 * state in m_shown. Only after that are the change signals connected, so loading does not trigger
 * Refresh partway through. Values maps controls back to a TProjectSettingsValues, and accept hands
 * both snapshots to TProjectSettingsModel::StoreInProject. The CHM window settings (m_chm) and
 * heading fonts (m_headingFonts) are edited in child dialogs. Those dialogs run through the
 * replaceable ExecDialog.
 */
#include "TfrmSettings.h"

#include "Folders.h"
#include "IUserPrompts.h"
#include "Languages.h"
#include "Paths.h"
#include "TQrx.h"
#include "TfrmHeadingStyles.h"
#include "TfrmWindowDesigner.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// The length of the numbered icon lists "1" to "42". A list position of 0 to 41 is the stored icon
// value.
constexpr int TopicIconCount = 42;
// The upper bound of the navigation width field, which otherwise takes any int.
constexpr int Unlimited = std::numeric_limits<int>::max();
// The item data role of a charset entry's own name, which language changes
// look up; the stored value (Qt::UserRole) may differ from it in case.
constexpr int CharsetNameRole = Qt::UserRole + 1;

QLineEdit* textField()
{
    auto* field = new QLineEdit;
    // QLineEdit otherwise truncates text at 32767 characters.
    field->setMaxLength(std::numeric_limits<int>::max()); // never cut what the project holds
    return field;
}

// A spin box that only accepts lowest to highest; load's setValue clamps values outside that
// range.
QSpinBox* numberField(int lowest, int highest)
{
    auto* field = new QSpinBox;
    field->setRange(lowest, highest);
    return field;
}

QComboBox* listField(const QStringList& entries)
{
    auto* list = new QComboBox;
    list->addItems(entries);
    return list;
}

// The item text is the entry's display text. Both the stored-value role and CharsetNameRole start
// as the entry's name; only the first may later be overwritten by selectCharset.
void fillCharsets(QComboBox* list, const QList<TCharsetEntry>& entries)
{
    for (const TCharsetEntry& entry : entries) {
        list->addItem(entry.Text(), entry.Name);
        list->setItemData(list->count() - 1, entry.Name, CharsetNameRole);
    }
}

// Selects the entry of a stored charset name. A name that matches an entry
// only without case keeps its spelling, and one that matches none is shown
// as an entry of its own: either way it is stored again unchanged, never
// emptied (pages would then be saved without their charset).
void selectCharset(QComboBox* list, const QList<TCharsetEntry>& entries, const QString& stored)
{
    // A found entry gets the stored spelling as its value but keeps its own name under
    // CharsetNameRole. An empty or blank stored name that matches nothing leaves index -1, so
    // nothing is selected.
    int index = TProjectSettingsModel::CharsetIndex(entries, stored);
    if (index >= 0) {
        list->setItemData(index, stored);
    } else if (!stored.trimmed().isEmpty()) {
        list->addItem(stored, stored);
        index = list->count() - 1;
    }
    list->setCurrentIndex(index);
}

QString storedCharset(const QComboBox* list)
{
    // With nothing selected, an empty string is stored.
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

void setFieldEnabled(QWidget* field, bool enabled)
{
    field->setEnabled(enabled);
    QPalette palette = field->palette();
    // Disabled fields get the button colour as their base, so they also look inactive.
    palette.setColor(QPalette::Base, QPalette().color(enabled ? QPalette::Base : QPalette::Button));
    field->setPalette(palette);
}

// A title field that follows another while its sameness box is ticked.
void followWhileSame(QLineEdit* field, const QCheckBox* same, const QString& source)
{
    // Text is only set when it differs, so an equal follower emits no textChanged.
    if (same->isChecked() && field->text() != source)
        field->setText(source);
    setFieldEnabled(field, !same->isChecked());
}

// A list whose position is the stored value; none selected for a value
// outside it, which is then kept.
void selectPosition(QComboBox* list, int position)
{
    // For example, a stored 5 in a list of three entries selects nothing, and currentIndex then
    // reads -1.
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

// The stretch below pushes the page's grid to the top of its tab.
QWidget* pageOf(QLayout* layout)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->addLayout(layout);
    outer->addStretch(1);
    return page;
}

} // namespace

// Connections are made only after load, Refresh and m_shown, so filling the controls triggers
// neither Refresh nor languageChosen. m_shown therefore already includes Refresh's effects, such
// as followed titles and zeroed paper sizes.
TfrmSettings::TfrmSettings(TQrx& project, IUserPrompts& prompts, QWidget* parent,
                           const std::function<QIcon(int image)>& topicImage)
    : QDialog(parent)
    , m_project(project)
    , m_prompts(prompts)
{
    setWindowTitle(
        QCoreApplication::translate("TProjectSettingsModel", qUtf8Printable(TProjectSettingsModel::Caption)));
    // This runs child dialogs modally. Tests replace it, and EditHeadingStyles passes it on to the
    // heading styles dialog.
    ExecDialog = [](QDialog& dialog) { return dialog.exec(); };

    pcPages = new QTabWidget(this);
    pcPages->addTab(generalPage(topicImage), tr("常规"));
    pcPages->addTab(htmlHelpPage(), tr("HTML 帮助"));
    pcPages->addTab(webHelpPage(), tr("网络帮助"));
    pcPages->addTab(wordPage(), QStringLiteral("Word Doc"));
    pcPages->addTab(pdfPage(), QStringLiteral("PDF"));
    pcPages->addTab(singleHtmlPage(), tr("简易 HTML"));
    pcPages->setUsesScrollButtons(false);

    auto* buttons = new QDialogButtonBox(this);
    btnOk = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    btnOk->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmSettings::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TfrmSettings::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPages, 1);
    layout->addWidget(buttons);
    resize(620, 480);

    load();
    Refresh();
    // The values as first shown, handed to StoreInProject together with the final ones in accept.
    m_shown = Values();

    // The fields others follow, and the choices that switch fields.
    for (QLineEdit* source : {edtTitle, edtHtmlHelpTemplate, edtDefaultTopic})
        connect(source, &QLineEdit::textChanged, this, &TfrmSettings::Refresh);
    for (QCheckBox* box : {chkHtmlHelpTitleSame, chkWebTitleSame, chkWebTemplateSame, chkWebDefaultSame,
             chkWordTitleSame, chkSingleTitleSame, chkAddHint, chkToc})
        connect(box, &QCheckBox::toggled, this, &TfrmSettings::Refresh);
    for (QRadioButton* choice : {rbDefaultTemplate, rbDiscard})
        connect(choice, &QRadioButton::toggled, this, &TfrmSettings::Refresh);
    connect(cbPaperSize, &QComboBox::currentIndexChanged, this, &TfrmSettings::Refresh);
    // activated fires only on a user choice, so setting the language in load does not change the
    // page charset.
    connect(cbLanguage, &QComboBox::activated, this, &TfrmSettings::languageChosen);
    // The preview follows every index change; load calls showBackground itself, since it runs
    // before this connection.
    connect(cbBackground, &QComboBox::currentIndexChanged, this, &TfrmSettings::showBackground);
}

// The button is named after its field plus "Browse", which BrowseButton relies on; the field's
// objectName must be set before this call. The width fits "...." plus 16 pixels of padding.
QPushButton* TfrmSettings::browseButton(QLineEdit* field)
{
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(field->objectName() + QStringLiteral("Browse"));
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return button;
}

QPushButton* TfrmSettings::BrowseButton(const QLineEdit* field) const
{
    // Returns nullptr for a null field or one that has no browse button. Refresh only asks for
    // fields built with browseButton.
    return field == nullptr ? nullptr : findChild<QPushButton*>(field->objectName() + QStringLiteral("Browse"));
}

QWidget* TfrmSettings::generalPage(const std::function<QIcon(int)>& topicImage)
{
    auto* grid = new QGridLayout;
    edtTitle = textField();
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    grid->addWidget(new QLabel(tr("标题:")), 0, 0);
    grid->addWidget(edtTitle, 0, 1, 1, 3);

    edtRootDir = textField();
    edtRootDir->setObjectName(QStringLiteral("edtRootDir"));
    QPushButton* rootBrowse = browseButton(edtRootDir);
    connect(rootBrowse, &QPushButton::clicked, this, [this] { pickFolder(edtRootDir, true); });
    grid->addWidget(new QLabel(tr("项目文件夹:")), 1, 0);
    grid->addWidget(edtRootDir, 1, 1, 1, 2);
    grid->addWidget(rootBrowse, 1, 3);

    QStringList numbers;
    for (int n = 1; n <= TopicIconCount; ++n)
        numbers.append(QString::number(n));
    cbHasChild = listField(numbers);
    cbNoChild = listField(numbers);
    // Without a topicImage callback, the lists show bare numbers.
    if (topicImage) {
        for (int position = 0; position < TopicIconCount; ++position) {
            cbHasChild->setItemIcon(position, topicImage(position));
            cbNoChild->setItemIcon(position, topicImage(position));
        }
    }
    auto* icons = new QHBoxLayout;
    icons->addWidget(new QLabel(tr("有子级:")));
    icons->addWidget(cbHasChild);
    icons->addSpacing(12);
    icons->addWidget(new QLabel(tr("无子:")));
    icons->addWidget(cbNoChild);
    icons->addStretch(1);
    grid->addWidget(new QLabel(tr("默认图标:")), 2, 0);
    grid->addLayout(icons, 2, 1, 1, 3);

    cbEncoding = new QComboBox;
    // The editor encoding is filled from EditorCharsets, a separate list from the page charsets on
    // the HTML Help page.
    fillCharsets(cbEncoding, TProjectSettingsModel::EditorCharsets());
    grid->addWidget(new QLabel(tr("编辑器编码:")), 3, 0);
    grid->addWidget(cbEncoding, 3, 1, 1, 3);

    auto* newTopics = new QGroupBox(tr("创建新主题时, 请使用"));
    auto* newGrid = new QGridLayout(newTopics);
    rbDefaultTemplate = new QRadioButton(tr("默认空白页"));
    rbCustomTemplate = new QRadioButton(tr("自定义页面"));
    lbCustomTemplate = new QLabel(tr("文件名:"));
    edtCustomTemplate = textField();
    edtCustomTemplate->setObjectName(QStringLiteral("edtCustomTemplate"));
    QPushButton* customBrowse = browseButton(edtCustomTemplate);
    connect(customBrowse, &QPushButton::clicked, this, &TfrmSettings::pickCustomTemplate);
    newGrid->addWidget(rbDefaultTemplate, 0, 0, 1, 3);
    newGrid->addWidget(rbCustomTemplate, 1, 0, 1, 3);
    newGrid->addWidget(lbCustomTemplate, 2, 0);
    newGrid->addWidget(edtCustomTemplate, 2, 1);
    newGrid->addWidget(customBrowse, 2, 2);
    newGrid->setColumnStretch(1, 1);
    grid->addWidget(newTopics, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

QWidget* TfrmSettings::htmlHelpPage()
{
    auto* grid = new QGridLayout;
    edtCompiledFile = textField();
    edtCompiledFile->setObjectName(QStringLiteral("edtCompiledFile"));
    QPushButton* fileBrowse = browseButton(edtCompiledFile);
    connect(fileBrowse, &QPushButton::clicked, this, [this] {
        pickFile(edtCompiledFile, tr("Windows HTML 帮助(*.CHM)|*.chm"), QStringLiteral("chm"), false);
    });
    grid->addWidget(new QLabel(tr("编译文件:")), 0, 0);
    grid->addWidget(edtCompiledFile, 0, 1);
    grid->addWidget(fileBrowse, 0, 2);

    edtHtmlHelpTitle = textField();
    chkHtmlHelpTitleSame = new QCheckBox(tr("与项目标题相同"));
    grid->addWidget(new QLabel(tr("标题:")), 1, 0);
    grid->addWidget(edtHtmlHelpTitle, 1, 1);
    grid->addWidget(chkHtmlHelpTitleSame, 2, 1);

    edtHtmlHelpTemplate = textField();
    edtHtmlHelpTemplate->setObjectName(QStringLiteral("edtHtmlHelpTemplate"));
    QPushButton* templateBrowse = browseButton(edtHtmlHelpTemplate);
    // The template buttons pass mode 2 to pickTopic, and the default-topic buttons pass 1.
    connect(templateBrowse, &QPushButton::clicked, this, [this] { pickTopic(edtHtmlHelpTemplate, 2); });
    grid->addWidget(new QLabel(tr("模板:")), 3, 0);
    grid->addWidget(edtHtmlHelpTemplate, 3, 1);
    grid->addWidget(templateBrowse, 3, 2);

    edtDefaultTopic = textField();
    edtDefaultTopic->setObjectName(QStringLiteral("edtDefaultTopic"));
    QPushButton* topicBrowse = browseButton(edtDefaultTopic);
    connect(topicBrowse, &QPushButton::clicked, this, [this] { pickTopic(edtDefaultTopic, 1); });
    grid->addWidget(new QLabel(tr("默认主题:")), 4, 0);
    grid->addWidget(edtDefaultTopic, 4, 1);
    grid->addWidget(topicBrowse, 4, 2);
    // The HTML Help page's two topic buttons; webHelpPage appends its two to this list.
    m_topicButtons = {templateBrowse, topicBrowse};

    cbLanguage = new QComboBox;
    const TLanguages& languages = LanguageTable();
    for (int n = 0; n < languages.GetCount(); ++n)
        cbLanguage->addItem(languages.GetItem(n).Name, languages.GetItem(n).Id);
    cbLanguage->setMaxVisibleItems(20);
    grid->addWidget(new QLabel(tr("语言:")), 5, 0);
    grid->addWidget(cbLanguage, 5, 1, 1, 2);

    cbOutputEncoding = new QComboBox;
    fillCharsets(cbOutputEncoding, TProjectSettingsModel::OutputCharsets());
    grid->addWidget(new QLabel(tr("页面字符集:")), 6, 0);
    grid->addWidget(cbOutputEncoding, 6, 1, 1, 2);

    btnDesign = new QPushButton(tr("设计 CHM 样式..."));
    connect(btnDesign, &QPushButton::clicked, this, &TfrmSettings::DesignWindow);
    auto* designRow = new QHBoxLayout;
    designRow->addStretch(1);
    designRow->addWidget(btnDesign);
    grid->addLayout(designRow, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

QWidget* TfrmSettings::webHelpPage()
{
    auto* grid = new QGridLayout;
    edtWebFolder = textField();
    edtWebFolder->setObjectName(QStringLiteral("edtWebFolder"));
    QPushButton* folderBrowse = browseButton(edtWebFolder);
    connect(folderBrowse, &QPushButton::clicked, this, [this] { pickFolder(edtWebFolder, false); });
    grid->addWidget(new QLabel(tr("输出文件夹:")), 0, 0);
    grid->addWidget(edtWebFolder, 0, 1);
    grid->addWidget(folderBrowse, 0, 2);

    edtWebTitle = textField();
    chkWebTitleSame = new QCheckBox(tr("与项目标题相同"));
    grid->addWidget(new QLabel(tr("标题:")), 1, 0);
    grid->addWidget(edtWebTitle, 1, 1);
    grid->addWidget(chkWebTitleSame, 1, 3);

    edtWebTemplate = textField();
    edtWebTemplate->setObjectName(QStringLiteral("edtWebTemplate"));
    QPushButton* templateBrowse = browseButton(edtWebTemplate);
    connect(templateBrowse, &QPushButton::clicked, this, [this] { pickTopic(edtWebTemplate, 2); });
    chkWebTemplateSame = new QCheckBox(tr("与 HTML 帮助相同"));
    grid->addWidget(new QLabel(tr("模板:")), 2, 0);
    grid->addWidget(edtWebTemplate, 2, 1);
    grid->addWidget(templateBrowse, 2, 2);
    grid->addWidget(chkWebTemplateSame, 2, 3);

    edtWebDefault = textField();
    edtWebDefault->setObjectName(QStringLiteral("edtWebDefault"));
    QPushButton* topicBrowse = browseButton(edtWebDefault);
    connect(topicBrowse, &QPushButton::clicked, this, [this] { pickTopic(edtWebDefault, 1); });
    chkWebDefaultSame = new QCheckBox(tr("与 HTML 帮助相同"));
    grid->addWidget(new QLabel(tr("默认主题:")), 3, 0);
    grid->addWidget(edtWebDefault, 3, 1);
    grid->addWidget(topicBrowse, 3, 2);
    grid->addWidget(chkWebDefaultSame, 3, 3);
    m_topicButtons += {templateBrowse, topicBrowse};

    cbWebLanguage = listField(TProjectSettingsModel::WebHelpLanguages());
    chkShowIndex = new QCheckBox(tr("显示索引"));
    grid->addWidget(new QLabel(tr("界面语言:")), 4, 0);
    grid->addWidget(cbWebLanguage, 4, 1);
    grid->addWidget(chkShowIndex, 4, 3);

    auto* navigation = new QGroupBox(tr("导航"));
    auto* navGrid = new QGridLayout(navigation);
    chkStartFromRoot = new QCheckBox(tr("从根开始行"));
    chkDrawLines = new QCheckBox(tr("绘制线"));
    chkAutoCollapse = new QCheckBox(tr("自动折叠"));
    chkRealColorIcon = new QCheckBox(tr("使用真彩色图标"));
    // Any int is accepted, including negatives, so load shows a stored width unclamped.
    edtNavWidth = numberField(std::numeric_limits<int>::min(), Unlimited);
    navGrid->addWidget(chkStartFromRoot, 0, 0);
    navGrid->addWidget(chkDrawLines, 0, 1);
    navGrid->addWidget(chkAutoCollapse, 1, 0);
    navGrid->addWidget(chkRealColorIcon, 1, 1);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(tr("导航宽度:")));
    widthRow->addWidget(edtNavWidth);
    widthRow->addStretch(1);
    navGrid->addLayout(widthRow, 2, 0, 1, 2);

    auto* top = new QGroupBox(tr("顶部框架"));
    auto* topGrid = new QGridLayout(top);
    framFontColor = new TframSelectColor;
    framBackColor = new TframSelectColor;
    // The list position is stored as WebBackground, and showBackground maps it to a picture.
    cbBackground = listField(TProjectSettingsModel::WebBackgrounds());
    imgBackground = new QLabel;
    imgBackground->setFixedHeight(24);
    imgBackground->setMinimumWidth(120);
    imgBackground->setFrameShape(QFrame::StyledPanel);
    topGrid->addWidget(new QLabel(tr("字体颜色:")), 0, 0);
    topGrid->addWidget(framFontColor, 0, 1);
    topGrid->addWidget(new QLabel(tr("背景色:")), 1, 0);
    topGrid->addWidget(framBackColor, 1, 1);
    topGrid->addWidget(new QLabel(tr("背景:")), 2, 0);
    topGrid->addWidget(cbBackground, 2, 1);
    topGrid->addWidget(imgBackground, 3, 0, 1, 2);

    auto* groups = new QHBoxLayout;
    groups->addWidget(navigation, 1);
    groups->addWidget(top, 1);
    grid->addLayout(groups, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

QWidget* TfrmSettings::wordPage()
{
    auto* grid = new QGridLayout;
    edtWordFile = textField();
    edtWordFile->setObjectName(QStringLiteral("edtWordFile"));
    QPushButton* fileBrowse = browseButton(edtWordFile);
    connect(fileBrowse, &QPushButton::clicked, this, [this] {
        pickFile(edtWordFile, tr("Word 文档 (*.doc;*.docx)|*.doc;*.docx"), QStringLiteral("docx"), true);
    });
    grid->addWidget(new QLabel(tr("Word 文件:")), 0, 0);
    grid->addWidget(edtWordFile, 0, 1);
    grid->addWidget(fileBrowse, 0, 2);
    edtWordTitle = textField();
    chkWordTitleSame = new QCheckBox(tr("与项目标题相同"));
    grid->addWidget(new QLabel(tr("标题:")), 1, 0);
    grid->addWidget(edtWordTitle, 1, 1);
    grid->addWidget(chkWordTitleSame, 1, 3);

    auto* page = new QGroupBox(tr("页面设置"));
    auto* pageGrid = new QGridLayout(page);
    // The list position maps to a paper code through PaperIndexForCode and PaperCodeForIndex. The
    // height and width fields only take effect for the custom entry; see Refresh.
    cbPaperSize = listField(TProjectSettingsModel::PaperSizes());
    edtPaperHeight = numberField(0, 9999);
    edtPaperWidth = numberField(0, 9999);
    pageGrid->addWidget(new QLabel(tr("纸张大小")), 0, 0);
    pageGrid->addWidget(cbPaperSize, 0, 1, 1, 3);
    pageGrid->addWidget(new QLabel(tr("高度:")), 1, 0);
    pageGrid->addWidget(edtPaperHeight, 1, 1);
    pageGrid->addWidget(new QLabel(tr("宽度:")), 1, 2);
    pageGrid->addWidget(edtPaperWidth, 1, 3);
    pageGrid->addWidget(new QLabel(tr("边缘 (毫米):")), 2, 0, 1, 4);
    edtMarginTop = numberField(0, 999);
    edtMarginBottom = numberField(0, 999);
    edtMarginLeft = numberField(0, 999);
    edtMarginRight = numberField(0, 999);
    pageGrid->addWidget(new QLabel(tr("顶部:")), 3, 0);
    pageGrid->addWidget(edtMarginTop, 3, 1);
    pageGrid->addWidget(new QLabel(tr("底部:")), 3, 2);
    pageGrid->addWidget(edtMarginBottom, 3, 3);
    pageGrid->addWidget(new QLabel(tr("左侧:")), 4, 0);
    pageGrid->addWidget(edtMarginLeft, 4, 1);
    pageGrid->addWidget(new QLabel(tr("右侧:")), 4, 2);
    pageGrid->addWidget(edtMarginRight, 4, 3);

    auto* elements = new QGroupBox(tr("元素"));
    auto* elementGrid = new QGridLayout(elements);
    chkCover = new QCheckBox(tr("封面"));
    chkHeader = new QCheckBox(tr("标题"));
    chkFooter = new QCheckBox(tr("页脚"));
    chkToc = new QCheckBox(tr("目录"));
    lbShowLevel = new QLabel(tr("显示级别:"));
    // Limited to 1 to 9, the same range as the nine heading levels.
    edtShowLevel = numberField(1, 9);
    lbTocCaption = new QLabel(tr("标题:"));
    edtTocCaption = textField();
    elementGrid->addWidget(chkCover, 0, 0);
    elementGrid->addWidget(chkHeader, 0, 1);
    elementGrid->addWidget(chkFooter, 0, 2);
    elementGrid->addWidget(chkToc, 1, 0);
    elementGrid->addWidget(lbShowLevel, 1, 1);
    elementGrid->addWidget(edtShowLevel, 1, 2);
    elementGrid->addWidget(lbTocCaption, 2, 0);
    elementGrid->addWidget(edtTocCaption, 2, 1, 1, 2);

    auto* enhancements = new QGroupBox(tr("增强功能"));
    auto* enhanceGrid = new QGridLayout(enhancements);
    chkTitleNumber = new QCheckBox(tr("添加标题编号"));
    chkAddHint = new QCheckBox(tr("在超链接后添加提示"));
    lbHintFormat = new QLabel(tr("提示格式:"));
    edtHintFormat = textField();
    // The position of this list is stored as StartNewPage.
    cbStartNewPage = listField({tr("连续"), tr("对于第一级主题"), tr("对于每个主题")});
    enhanceGrid->addWidget(chkTitleNumber, 0, 0, 1, 2);
    enhanceGrid->addWidget(chkAddHint, 1, 0, 1, 2);
    enhanceGrid->addWidget(lbHintFormat, 2, 0);
    enhanceGrid->addWidget(edtHintFormat, 2, 1);
    enhanceGrid->addWidget(new QLabel(tr("开始新页面:")), 3, 0);
    enhanceGrid->addWidget(cbStartNewPage, 3, 1);

    auto* outside = new QGroupBox(tr("目录外的主题"));
    auto* outsideGrid = new QGridLayout(outside);
    rbDiscard = new QRadioButton(tr("放弃"));
    rbAddenda = new QRadioButton(tr("集成到"));
    lbAddenda = new QLabel(tr("标题:"));
    edtAddenda = textField();
    outsideGrid->addWidget(rbDiscard, 0, 0);
    outsideGrid->addWidget(rbAddenda, 1, 0);
    outsideGrid->addWidget(lbAddenda, 1, 1);
    outsideGrid->addWidget(edtAddenda, 1, 2);

    btnHeadingStyles = new QPushButton(tr("标题样式.."));
    connect(btnHeadingStyles, &QPushButton::clicked, this, &TfrmSettings::EditHeadingStyles);

    auto* left = new QVBoxLayout;
    left->addWidget(page);
    left->addWidget(elements);
    auto* right = new QVBoxLayout;
    right->addWidget(enhancements);
    right->addWidget(outside);
    auto* styles = new QHBoxLayout;
    styles->addStretch(1);
    styles->addWidget(btnHeadingStyles);
    right->addLayout(styles);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    grid->addLayout(columns, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

QWidget* TfrmSettings::pdfPage()
{
    auto* grid = new QGridLayout;
    edtPdfFile = textField();
    edtPdfFile->setObjectName(QStringLiteral("edtPdfFile"));
    QPushButton* fileBrowse = browseButton(edtPdfFile);
    connect(fileBrowse, &QPushButton::clicked, this, [this] {
        pickFile(edtPdfFile, tr("PDF 文件 (*.pdf)|*.pdf"), QStringLiteral("pdf"), true);
    });
    grid->addWidget(new QLabel(tr("PDF 文件:")), 0, 0);
    grid->addWidget(edtPdfFile, 0, 1);
    grid->addWidget(fileBrowse, 0, 2);

    auto* pdf = new QGroupBox(QStringLiteral("PDF"));
    auto* pdfGrid = new QGridLayout(pdf);
    // These lists store the selected position; their texts are not stored.
    cbPanes = listField({tr("仅页面"), tr("书签和页面"), tr("缩略图和页面")});
    cbMagnification = listField({tr("默认"), tr("适应窗口"), tr("适合宽度"),
                                 tr("适合可见"), tr("缩放系数(100%)")});
    cbPageLayout = listField({tr("默认"), tr("单页"), tr("连续"),
                              tr("连续饰面")});
    pdfGrid->addWidget(new QLabel(tr("窗格:")), 0, 0);
    pdfGrid->addWidget(cbPanes, 0, 1);
    pdfGrid->addWidget(new QLabel(tr("放大:")), 1, 0);
    pdfGrid->addWidget(cbMagnification, 1, 1);
    pdfGrid->addWidget(new QLabel(tr("页面布局:")), 2, 0);
    pdfGrid->addWidget(cbPageLayout, 2, 1);
    pdfGrid->setColumnStretch(1, 1);
    grid->addWidget(pdf, 1, 0, 1, 3);

    btnWordSettings = new QPushButton(tr("Word Doc 设置..."));
    // Moves to the Word page, which holds the options shared with PDF.
    connect(btnWordSettings, &QPushButton::clicked, this, [this] { SetPage(TProjectSettingsModel::spWord); });
    auto* more = new QHBoxLayout;
    more->addWidget(new QLabel(tr("其他选项, 请参阅 ")));
    more->addWidget(btnWordSettings);
    more->addStretch(1);
    grid->addLayout(more, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

QWidget* TfrmSettings::singleHtmlPage()
{
    auto* grid = new QGridLayout;
    edtSingleFolder = textField();
    edtSingleFolder->setObjectName(QStringLiteral("edtSingleFolder"));
    QPushButton* folderBrowse = browseButton(edtSingleFolder);
    connect(folderBrowse, &QPushButton::clicked, this, [this] { pickFolder(edtSingleFolder, false); });
    grid->addWidget(new QLabel(tr("输出文件夹:")), 0, 0);
    grid->addWidget(edtSingleFolder, 0, 1);
    grid->addWidget(folderBrowse, 0, 2);
    edtSingleTitle = textField();
    chkSingleTitleSame = new QCheckBox(tr("与项目标题相同"));
    grid->addWidget(new QLabel(tr("标题:")), 1, 0);
    grid->addWidget(edtSingleTitle, 1, 1);
    grid->addWidget(chkSingleTitleSame, 1, 3);
    edtSingleFile = textField();
    grid->addWidget(new QLabel(tr("文件名:")), 2, 0);
    grid->addWidget(edtSingleFile, 2, 1);
    chkSingleHasToc = new QCheckBox(tr("带目录 (仅用于网络使用)"));
    grid->addWidget(chkSingleHasToc, 3, 1);
    grid->setColumnStretch(1, 1);
    return pageOf(grid);
}

void TfrmSettings::load()
{
    const TQrx& p = m_project;
    edtTitle->setText(p.Title);
    // The project folder is shown with the documents placeholder. Values and pickFolder convert it
    // back.
    edtRootDir->setText(PathToDocumentsPlaceholder(p.RootDir));
    selectPosition(cbHasChild, p.HasChild);
    selectPosition(cbNoChild, p.NoChild);
    selectCharset(cbEncoding, TProjectSettingsModel::EditorCharsets(), p.Encoding);
    // Both radio buttons are set explicitly, so one is always checked after load.
    rbDefaultTemplate->setChecked(p.DefaultTemplate);
    rbCustomTemplate->setChecked(!p.DefaultTemplate);
    edtCustomTemplate->setText(p.CustomTemplate);

    edtCompiledFile->setText(p.CompiledFile);
    edtHtmlHelpTitle->setText(p.HtmlHelpTitle);
    chkHtmlHelpTitleSame->setChecked(p.HtmlHelpTitleSame);
    edtHtmlHelpTemplate->setText(p.HtmlHelpTemplate);
    edtDefaultTopic->setText(p.DefaultTopic);
    cbLanguage->setCurrentIndex(LanguageTable().GetIndexById(p.Language));
    selectCharset(cbOutputEncoding, TProjectSettingsModel::OutputCharsets(), p.HtmlHelpOutputEncoding);
    // The CHM window settings are kept as a copy; only DesignWindow changes them until accept
    // stores them.
    m_chm = p.CHMSetting;

    edtWebFolder->setText(p.WebHelpOutputFolder);
    edtWebTitle->setText(p.WebHelpTitle);
    chkWebTitleSame->setChecked(p.WebHelpTilteSame);
    edtWebTemplate->setText(p.WebHelpTemplate);
    chkWebTemplateSame->setChecked(p.WebHelpTemplateSame);
    edtWebDefault->setText(p.WebHelpDefault);
    chkWebDefaultSame->setChecked(p.WebHelpDefaultSame);
    selectPosition(cbWebLanguage, p.WebHelpLanguage);
    chkShowIndex->setChecked(p.ShowIndex);
    chkStartFromRoot->setChecked(p.StartFromRoot);
    chkDrawLines->setChecked(p.DrawLines);
    chkAutoCollapse->setChecked(p.AutoCollapse);
    chkRealColorIcon->setChecked(p.RealColorIcon);
    edtNavWidth->setValue(p.NavWidth);
    framFontColor->setText(p.WebFontColor);
    framBackColor->setText(p.WebBackColor);
    selectPosition(cbBackground, p.WebBackground);
    // Called by hand because the background list's signal is connected only after load.
    showBackground();

    const TDocPDFSettings& doc = p.DocSetting;
    edtWordFile->setText(p.WordFile);
    edtWordTitle->setText(p.WordFileTitle);
    chkWordTitleSame->setChecked(p.WordFileTitleSame);
    // The paper code is turned into its list position here; Values maps it back with
    // PaperCodeForIndex.
    cbPaperSize->setCurrentIndex(TDocPDFSettings::PaperIndexForCode(doc.PaperSize));
    edtPaperHeight->setValue(doc.Height);
    edtPaperWidth->setValue(doc.Width);
    edtMarginTop->setValue(doc.Top);
    edtMarginBottom->setValue(doc.Bottom);
    edtMarginLeft->setValue(doc.Left);
    edtMarginRight->setValue(doc.Right);
    chkCover->setChecked(doc.Cover);
    chkHeader->setChecked(doc.Header);
    chkFooter->setChecked(doc.Footer);
    chkToc->setChecked(doc.Toc);
    edtShowLevel->setValue(doc.ShowLevel);
    edtTocCaption->setText(doc.TOCCaption);
    chkTitleNumber->setChecked(doc.TitleNumber);
    chkAddHint->setChecked(doc.AddHint);
    edtHintFormat->setText(doc.HintFormat);
    selectPosition(cbStartNewPage, doc.StartNewPage);
    rbDiscard->setChecked(doc.Discard);
    rbAddenda->setChecked(!doc.Discard);
    edtAddenda->setText(doc.Addenda);
    // The heading fonts are kept as a copy; only EditHeadingStyles changes them.
    m_headingFonts = doc.HeadingFont;

    edtPdfFile->setText(p.PDFfile);
    selectPosition(cbPanes, doc.Panes);
    selectPosition(cbMagnification, doc.Magnification);
    selectPosition(cbPageLayout, doc.PageLayout);

    edtSingleFolder->setText(p.SingleHtmlOutputFolder);
    edtSingleTitle->setText(p.SingleHtmlTitle);
    chkSingleTitleSame->setChecked(p.SingleHtmlSame);
    edtSingleFile->setText(p.SingleHtmlFilename);
    chkSingleHasToc->setChecked(p.SingleHtmlHasToc);
}

void TfrmSettings::Refresh()
{
    const QString title = edtTitle->text();
    // Every title follows the project title while its box is ticked. The web template and default
    // topic follow the HTML Help ones. A following field is disabled so it cannot be typed into.
    followWhileSame(edtHtmlHelpTitle, chkHtmlHelpTitleSame, title);
    followWhileSame(edtWebTitle, chkWebTitleSame, title);
    followWhileSame(edtWordTitle, chkWordTitleSame, title);
    followWhileSame(edtSingleTitle, chkSingleTitleSame, title);
    followWhileSame(edtWebTemplate, chkWebTemplateSame, edtHtmlHelpTemplate->text());
    // The browse button of a following field is disabled along with the field.
    BrowseButton(edtWebTemplate)->setEnabled(!chkWebTemplateSame->isChecked());
    followWhileSame(edtWebDefault, chkWebDefaultSame, edtDefaultTopic->text());
    BrowseButton(edtWebDefault)->setEnabled(!chkWebDefaultSame->isChecked());

    // The custom template name and its browse button are only usable while the custom-page choice
    // is selected.
    const bool custom = !rbDefaultTemplate->isChecked();
    lbCustomTemplate->setEnabled(custom);
    setFieldEnabled(edtCustomTemplate, custom);
    BrowseButton(edtCustomTemplate)->setEnabled(custom);

    // The custom paper size keeps what was entered; a size never set starts
    // at the one the dialog presents.
    const bool customPaper = cbPaperSize->currentIndex() == TDocPDFSettings::CustomPaperIndex;
    // For example, choosing the custom size with both fields at 0 fills in CustomHeight and
    // CustomWidth. A custom size the author already entered is left as it is.
    if (customPaper && edtPaperHeight->value() == 0 && edtPaperWidth->value() == 0) {
        edtPaperHeight->setValue(TProjectSettingsModel::CustomHeight);
        edtPaperWidth->setValue(TProjectSettingsModel::CustomWidth);
    } else if (!customPaper) {
        // Any size other than custom zeroes both fields, so only a custom size stores a height and
        // width.
        edtPaperHeight->setValue(0);
        edtPaperWidth->setValue(0);
    }
    setFieldEnabled(edtPaperHeight, customPaper);
    setFieldEnabled(edtPaperWidth, customPaper);

    lbHintFormat->setEnabled(chkAddHint->isChecked());
    setFieldEnabled(edtHintFormat, chkAddHint->isChecked());
    // The TOC level and caption apply only while the TOC box is ticked. The addenda title applies
    // only while outside topics are integrated rather than discarded.
    for (QWidget* field : {static_cast<QWidget*>(lbShowLevel), static_cast<QWidget*>(lbTocCaption)})
        field->setEnabled(chkToc->isChecked());
    setFieldEnabled(edtShowLevel, chkToc->isChecked());
    setFieldEnabled(edtTocCaption, chkToc->isChecked());
    lbAddenda->setEnabled(!rbDiscard->isChecked());
    setFieldEnabled(edtAddenda, !rbDiscard->isChecked());
}

TProjectSettingsValues TfrmSettings::Values() const
{
    // Starting from the project's own values keeps every field this dialog does not show.
    TProjectSettingsValues v = TProjectSettingsModel::FromProject(m_project);
    v.Title = edtTitle->text().trimmed();
    const QString root = DocumentsPlaceholderToPath(edtRootDir->text().trimmed());
    // An empty folder is passed on as empty; only a non-empty one goes through
    // WithTrailingSeparator.
    v.RootDir = root.isEmpty() ? root : WithTrailingSeparator(root);
    v.HasChild = cbHasChild->currentIndex();
    v.NoChild = cbNoChild->currentIndex();
    v.Encoding = storedCharset(cbEncoding);
    v.DefaultTemplate = rbDefaultTemplate->isChecked();
    v.CustomTemplate = edtCustomTemplate->text().trimmed();

    v.CompiledFile = edtCompiledFile->text().trimmed();
    v.HtmlHelpTitle = edtHtmlHelpTitle->text().trimmed();
    v.HtmlHelpTitleSame = chkHtmlHelpTitleSame->isChecked();
    v.HtmlHelpTemplate = edtHtmlHelpTemplate->text().trimmed();
    v.DefaultTopic = edtDefaultTopic->text().trimmed();
    // The stored language is the selected item's Id. With nothing selected, it is an empty string.
    v.Language = cbLanguage->currentIndex() < 0 ? QString() : cbLanguage->currentData().toString();
    v.HtmlHelpOutputEncoding = storedCharset(cbOutputEncoding);
    v.CHMSetting = m_chm;

    v.WebHelpOutputFolder = edtWebFolder->text().trimmed();
    v.WebHelpTitle = edtWebTitle->text().trimmed();
    v.WebHelpTilteSame = chkWebTitleSame->isChecked();
    v.WebHelpTemplate = edtWebTemplate->text().trimmed();
    v.WebHelpTemplateSame = chkWebTemplateSame->isChecked();
    v.WebHelpDefault = edtWebDefault->text().trimmed();
    v.WebHelpDefaultSame = chkWebDefaultSame->isChecked();
    v.WebHelpLanguage = cbWebLanguage->currentIndex();
    v.ShowIndex = chkShowIndex->isChecked();
    v.StartFromRoot = chkStartFromRoot->isChecked();
    v.DrawLines = chkDrawLines->isChecked();
    v.AutoCollapse = chkAutoCollapse->isChecked();
    v.RealColorIcon = chkRealColorIcon->isChecked();
    v.NavWidth = edtNavWidth->value();
    v.WebFontColor = framFontColor->text();
    v.WebBackColor = framBackColor->text();
    v.WebBackground = cbBackground->currentIndex();

    v.WordFile = edtWordFile->text().trimmed();
    v.WordFileTitle = edtWordTitle->text();
    v.WordFileTitleSame = chkWordTitleSame->isChecked();
    TDocPDFSettings& doc = v.DocSetting;
    // The paper code is derived from the list position; Refresh has already set the height and
    // width fields to match it.
    doc.PaperSize = TDocPDFSettings::PaperCodeForIndex(cbPaperSize->currentIndex());
    doc.Height = edtPaperHeight->value();
    doc.Width = edtPaperWidth->value();
    doc.Top = edtMarginTop->value();
    doc.Bottom = edtMarginBottom->value();
    doc.Left = edtMarginLeft->value();
    doc.Right = edtMarginRight->value();
    doc.Cover = chkCover->isChecked();
    doc.Header = chkHeader->isChecked();
    doc.Footer = chkFooter->isChecked();
    doc.Toc = chkToc->isChecked();
    doc.ShowLevel = edtShowLevel->value();
    doc.TOCCaption = edtTocCaption->text();
    doc.TitleNumber = chkTitleNumber->isChecked();
    doc.AddHint = chkAddHint->isChecked();
    doc.HintFormat = edtHintFormat->text();
    doc.StartNewPage = cbStartNewPage->currentIndex();
    doc.Discard = rbDiscard->isChecked();
    doc.Addenda = edtAddenda->text();
    // The child dialogs' results are read from the kept copies, not from any control on these
    // pages.
    doc.HeadingFont = m_headingFonts;
    v.PDFfile = edtPdfFile->text().trimmed();
    doc.Panes = cbPanes->currentIndex();
    doc.Magnification = cbMagnification->currentIndex();
    doc.PageLayout = cbPageLayout->currentIndex();

    v.SingleHtmlOutputFolder = edtSingleFolder->text().trimmed();
    v.SingleHtmlTitle = edtSingleTitle->text().trimmed();
    v.SingleHtmlSame = chkSingleTitleSame->isChecked();
    v.SingleHtmlFilename = edtSingleFile->text().trimmed();
    v.SingleHtmlHasToc = chkSingleHasToc->isChecked();
    return v;
}

void TfrmSettings::accept()
{
    // Refresh runs first so that following fields hold their sources' text before Values reads
    // them. StoreInProject gets the starting and final values, and its result is kept in
    // m_changed.
    Refresh();
    m_changed = TProjectSettingsModel::StoreInProject(m_shown, Values(), m_project);
    QDialog::accept();
}

void TfrmSettings::SetPage(int page)
{
    // Page numbers outside the tab range are ignored.
    if (page >= 0 && page < pcPages->count())
        pcPages->setCurrentIndex(page);
}

int TfrmSettings::Page() const
{
    return pcPages->currentIndex();
}

void TfrmSettings::languageChosen(int index)
{
    // The model chooses a charset for the chosen language and may also consult m_chm. An empty
    // answer leaves the page charset as it is.
    const QString charset = TProjectSettingsModel::LanguageChosen(index, m_chm);
    if (charset.isEmpty())
        return;
    for (int n = 0; n < cbOutputEncoding->count(); ++n) {
        // Items are matched by CharsetNameRole, not by the stored value, because selectCharset may
        // have changed that value's case. If no item matches, the selection stays.
        if (cbOutputEncoding->itemData(n, CharsetNameRole).toString() == charset) {
            cbOutputEncoding->setCurrentIndex(n);
            return;
        }
    }
}

void TfrmSettings::showBackground()
{
    // An index of -1 is also passed to the model. An empty picture path clears the preview.
    const QString picture = TProjectSettingsModel::BackgroundPicture(cbBackground->currentIndex());
    if (picture.isEmpty()) {
        imgBackground->clear();
        return;
    }
    // The picture is scaled to the label's fixed 24-pixel height, keeping its aspect ratio.
    imgBackground->setPixmap(QPixmap(picture).scaledToHeight(imgBackground->height(), Qt::SmoothTransformation));
}

void TfrmSettings::DesignWindow()
{
    TfrmWindowDesigner designer(this);
    designer.ClassToControl(m_chm, true);
    // The window designer edits m_chm only through ControlToClass, so a cancelled design leaves
    // the settings unchanged.
    if (ExecDialog(designer) == QDialog::Accepted)
        designer.ControlToClass(m_chm);
}

void TfrmSettings::EditHeadingStyles()
{
    TfrmHeadingStyles styles(this);
    // The heading styles dialog shares ExecDialog, so its nested font dialogs run the same way as
    // this one.
    styles.ExecDialog = ExecDialog;
    styles.SetFonts(m_headingFonts);
    if (ExecDialog(styles) == QDialog::Accepted)
        m_headingFonts = styles.Fonts();
}

void TfrmSettings::pickFile(QLineEdit* field, const QString& filter, const QString& suffix, bool confirmOverwrite)
{
    // The browse starts at the field's file, resolved against the project folder, split into its
    // folder and file name.
    const QFileInfo start(ResolveProjectPath(m_project.RootDir, field->text().trimmed()));
    const QString chosen =
        m_prompts.ChooseSaveFile(windowTitle(), filter, start.path(), start.fileName(), suffix, confirmOverwrite);
    // An empty answer leaves the field unchanged. A chosen path is stored with native separators.
    if (!chosen.isEmpty())
        field->setText(QDir::toNativeSeparators(chosen));
}

void TfrmSettings::pickFolder(QLineEdit* field, bool projectFolder)
{
    const QString entered = field->text().trimmed();
    // The project folder field holds the documents placeholder; other folders are resolved against
    // the project folder.
    QString start = projectFolder ? DocumentsPlaceholderToPath(entered) : ResolveProjectPath(m_project.RootDir, entered);
    // An empty, relative or Windows-style start falls back to the root. mkpath creates a missing
    // start folder, and if that fails the start also falls back to the root.
    if (entered.isEmpty() || !IsAbsolutePath(start) || IsWindowsAbsolutePath(start) || !QDir().mkpath(start))
        start = QDir::rootPath();
    QString chosen = start;
    // A cancelled folder browse leaves the field unchanged.
    if (!BrowseForFolder(&m_prompts, chosen, QStringLiteral("Select a folder:")))
        return;
    chosen = QDir::toNativeSeparators(chosen);
    field->setText(projectFolder ? PathToDocumentsPlaceholder(chosen) : chosen);
}

void TfrmSettings::pickTopic(QLineEdit* field, int mode)
{
    QString address = field->text().trimmed();
    // Without a PickTopic callback, or when it declines, the field keeps its text.
    if (PickTopic && PickTopic(address, mode))
        field->setText(address);
}

void TfrmSettings::pickCustomTemplate()
{
    const QFileInfo start(ResolveProjectPath(m_project.RootDir, edtCustomTemplate->text().trimmed()));
    const QStringList chosen = m_prompts.ChooseFiles(tr("选择 HTML 文件作为模板"),
        tr("HTML 文件 (*.html, *.htm)|*.html;*.htm"), start.path(), false);
    // Only the first chosen file is used.
    if (!chosen.isEmpty())
        edtCustomTemplate->setText(QDir::toNativeSeparators(chosen.front()));
}
