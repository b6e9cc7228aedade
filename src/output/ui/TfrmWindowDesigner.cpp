/*
 * Shows a mock help window (menu bar, toolbar, navigation tabs with a sample contents tree, index,
 * search and favourites, plus a topic pane) above a tabbed panel of window options, and keeps the
 * two in step. ClassToControl loads a TCHMProject into the controls and the dialog's own geometry,
 * with m_loading holding back the redraw handlers until one refreshMockup at the end. After that,
 * each toggled option redraws the mock-up through refreshMockup, which ends in applyPaneRules;
 * that method asks TWindowDesignRules::Apply which controls, tabs and settings pages to enable or
 * show. A 500 ms timer runs TrackPosition, which records the window's normal position and size and
 * the navigation pane width. ControlToClass writes those values, the chosen fonts and the ticked
 * options back to a TCHMProject.
 */
#include "TfrmWindowDesigner.h"

#include "TChmFontString.h"
#include "TWindowDesignRules.h"
#include "TfrmChmFontDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <limits>

namespace {

// Period of the m_tracking timer that runs TrackPosition to sample the window's geometry.
constexpr int TrackingIntervalMs = 500;
// Icon size in pixels used when toolbar text is off; with text on, the toolbar's original icon
// size kept in m_buttonImages is restored.
constexpr int SmallButton = 20;
// Face given to the font samples when the font dialog returns an empty face name.
const QString SampleFace = QStringLiteral("Microsoft Sans Serif");

// ButtonCaptions, ButtonBoxes, ButtonFields and ButtonImages are parallel, 11 entries each: index
// n is the same button in the mock toolbar, on the Toolbar page, in TCHMProject and as a standard
// icon. A new button needs an entry in all four. applyPaneRules relies on index 0 being Hide/Show
// and index 1 being Locate.
const char16_t* const ButtonCaptions[] = {u"Hide", u"Locate", u"Back", u"Forward", u"Stop", u"Refresh", u"Home",
                                          u"Print", u"Option", u"Jump 1", u"Jump 2"};
const char16_t* const ButtonBoxes[] = {u"Hide/Show", u"Locate", u"Back", u"Forward", u"Stop", u"Refresh", u"Home",
                                       u"Print", u"Option", u"Jump 1", u"Jump 2"};
// Member pointers, so that ClassToControl and optionsFromControls copy every button flag in one
// loop.
bool TCHMProject::* const ButtonFields[] = {&TCHMProject::Hide, &TCHMProject::Locate, &TCHMProject::Back,
    &TCHMProject::bForward, &TCHMProject::Stop, &TCHMProject::Refresh, &TCHMProject::Home, &TCHMProject::Print,
    &TCHMProject::Option, &TCHMProject::Jump1, &TCHMProject::Jump2};
const QStyle::StandardPixmap ButtonImages[] = {QStyle::SP_ArrowLeft, QStyle::SP_FileDialogContentsView,
    QStyle::SP_ArrowBack, QStyle::SP_ArrowForward, QStyle::SP_BrowserStop, QStyle::SP_BrowserReload,
    QStyle::SP_DirHomeIcon, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogDetailedView,
    QStyle::SP_CommandLink, QStyle::SP_CommandLink};

// Parallel to TocFields, 14 entries, one row each in lstTocStyles; an asterisk marks options that
// the mock-up does not draw.
const char16_t* const TocCaptions[] = {u"Use folders instead of books", u"Automatically track selection",
    u"Select entire row", u"Plus/Minus squares", u"Show selection when focus lost", u"Start line from the root",
    u"Draw lines between items", u"Only expand a single heading", u"Right-to-left reading order*",
    u"Scroll bar on left side*", u"Border*", u"Dialog Frame*", u"Raised edge*", u"Sunken edge*"};
// Read and written by index in ClassToControl and optionsFromControls, so the order must follow
// TocCaptions.
bool TCHMProject::* const TocFields[] = {&TCHMProject::UseFolder, &TCHMProject::AutoTrack, &TCHMProject::SelectRow,
    &TCHMProject::PlusMinus, &TCHMProject::ShowSelection, &TCHMProject::ShowRoot, &TCHMProject::DrawLines,
    &TCHMProject::AutoExpand, &TCHMProject::RightToLeft, &TCHMProject::LeftScroll, &TCHMProject::Border,
    &TCHMProject::DialogFrame, &TCHMProject::RaisedEdge, &TCHMProject::SunkenEdge};
// Row indices into lstTocStyles for the styles that refreshMockup and refreshTreeImages draw; they
// must match the first eight TocCaptions. Rows 8 to 13 have no name because nothing reads them one
// at a time.
enum TocStyle { tsUseFolder, tsAutoTrack, tsSelectRow, tsPlusMinus, tsShowSelection, tsShowRoot, tsDrawLines,
                tsAutoExpand };

// Read-only text of the mock topic pane, shown in red by createMockup.
const QString TopicText = QStringLiteral(
    "Use the panel at the bottom of this window to set the properties of the CHM window. The other elements in the "
    "interface (e.g. Menus, Toolbar) have no real functions.  They only show you the window style visually. But "
    "there are some exceptions:\n"
    "\n"
    "1. Move and resize this window to set the default position and size of the window. \n"
    "2. Drag the splitter to set the width of the navigation pane on the left of the window. \n"
    "\n"
    "Click OK to save the settings and close this designer. \n"
    "Click NO to close this designer without any changes.\n"
    "\n"
    "Asterisk means the properties cannot be shown visually.");

// A book, closed or open, drawn for the sample tree.
QIcon bookIcon(bool open)
{
    // A 16x16 transparent picture: the open book is two white pages side by side, and the closed
    // one is a blue cover with a darker spine strip.
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QColor(40, 40, 120));
    if (open) {
        painter.setBrush(Qt::white);
        painter.drawRect(1, 3, 6, 10);
        painter.drawRect(8, 3, 6, 10);
    } else {
        painter.setBrush(QColor(70, 90, 190));
        painter.drawRect(3, 1, 10, 13);
        painter.fillRect(4, 2, 2, 12, QColor(30, 40, 110));
    }
    return QIcon(picture);
}

// Calls setTabVisible only when the tab's visibility differs from `shown`.
void showTab(QTabWidget* tabs, int index, bool shown)
{
    if (tabs->isTabVisible(index) != shown)
        tabs->setTabVisible(index, shown);
}

} // namespace

// The mock-up and the settings panel are built here, and position tracking starts at once, before
// ClassToControl has loaded anything.
TfrmWindowDesigner::TfrmWindowDesigner(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visual CHM designer"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    // The font dialogs run through ExecDialog; by default this is a plain modal exec.
    ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
    // When the platform name starts with "wayland", the position comes from the Left/Top spin
    // boxes rather than from pos(). createSettings shows those boxes only in that case, so this
    // must be set before createMockup runs.
    m_positionTyped = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes any size the author gives it, as the help window would.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(createMockup(), 1);

    // The timer is never stopped here. Until the dialog is visible, TrackPosition reads only the
    // typed position, if any, and refreshes the caption.
    connect(&m_tracking, &QTimer::timeout, this, &TfrmWindowDesigner::TrackPosition);
    m_tracking.start(TrackingIntervalMs);
}

QWidget* TfrmWindowDesigner::createMockup()
{
    auto* mockup = new QWidget(this);
    auto* layout = new QVBoxLayout(mockup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Not native, so the menu bar is drawn inside the mock-up instead of being handed to the
    // platform's global menu.
    mnuMock = new QMenuBar(mockup);
    mnuMock->setNativeMenuBar(false);
    for (const char16_t* menu : {u"&File", u"&Edit", u"&View", u"&Go", u"&Help"})
        mnuMock->addMenu(QString::fromUtf16(menu));
    tbMock = new QToolBar(mockup);
    // Each MockButtons entry n is the action for ButtonCaptions[n]; refreshMockup shows or hides
    // it by the matching ToolbarBoxes entry.
    for (int n = 0; n < int(std::size(ButtonCaptions)); ++n)
        MockButtons.append(tbMock->addAction(style()->standardIcon(ButtonImages[n]), QString::fromUtf16(ButtonCaptions[n])));
    // Kept before refreshMockup can shrink the icons, so that turning toolbar text back on
    // restores this size.
    m_buttonImages = tbMock->iconSize();
    layout->addWidget(tbMock);
    layout->addWidget(mnuMock);

    spMock = new QSplitter(Qt::Horizontal, mockup);
    // Neither pane can be dragged down to nothing.
    spMock->setChildrenCollapsible(false);
    pcNav = new QTabWidget;
    // Any width the help window's pane may have, however narrow for its tabs.
    pcNav->setMinimumWidth(40);
    pcNav->setUsesScrollButtons(true);
    tvContents = new QTreeWidget;
    tvContents->setHeaderHidden(true);
    // Creates a child item under `parent` holding a single column of text.
    const auto add = [](QTreeWidgetItem* parent, const QString& text) { return new QTreeWidgetItem(parent, {text}); };
    auto* welcome = new QTreeWidgetItem(tvContents, {QStringLiteral("Welcome")});
    add(welcome, QStringLiteral("Introduction"));
    add(welcome, QStringLiteral("What's new"));
    auto* guide = new QTreeWidgetItem(tvContents, {QStringLiteral("User's guide")});
    auto* start = add(guide, QStringLiteral("Getting started"));
    add(start, QStringLiteral("Installing"));
    add(start, QStringLiteral("First steps"));
    add(guide, QStringLiteral("Working with topics"));
    new QTreeWidgetItem(tvContents, {QStringLiteral("Reference")});
    new QTreeWidgetItem(tvContents, {QStringLiteral("Contact")});
    // Starts with one heading open, so the sample shows both open and closed heading icons.
    welcome->setExpanded(true);
    // Expanding or collapsing a heading swaps its open and closed icon.
    connect(tvContents, &QTreeWidget::itemExpanded, this, &TfrmWindowDesigner::refreshTreeImages);
    connect(tvContents, &QTreeWidget::itemCollapsed, this, &TfrmWindowDesigner::refreshTreeImages);
    // With "Only expand a single heading" ticked, clicking a heading opens it and collapses its
    // siblings. For example, clicking "User's guide" collapses "Welcome"; leaves and clicks with
    // the option off do nothing here.
    connect(tvContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!lstTocStyles->item(tsAutoExpand)->checkState() || item->childCount() == 0)
            return;
        // One heading open at a time.
        QTreeWidgetItem* parent = item->parent();
        const int count = parent != nullptr ? parent->childCount() : tvContents->topLevelItemCount();
        for (int n = 0; n < count; ++n) {
            QTreeWidgetItem* sibling = parent != nullptr ? parent->child(n) : tvContents->topLevelItem(n);
            sibling->setExpanded(sibling == item);
        }
    });
    pcNav->addTab(tvContents, QStringLiteral("&Contents"));

    auto* index = new QWidget;
    auto* indexLayout = new QVBoxLayout(index);
    indexLayout->addWidget(new QLabel(QStringLiteral("Type in the k&eywords to  find:")));
    indexLayout->addWidget(new QLineEdit);
    lbKeywords = new QListWidget;
    // The leading spaces indent "Keyword 1.1" as a sub-keyword in the sample.
    lbKeywords->addItems({QStringLiteral("Keyword 1"), QStringLiteral("Keyword 2"), QStringLiteral("  Keyword 1.1")});
    indexLayout->addWidget(lbKeywords, 1);
    auto* display = new QHBoxLayout;
    display->addStretch(1);
    display->addWidget(new QPushButton(QStringLiteral("display")));
    indexLayout->addLayout(display);
    pcNav->addTab(index, QStringLiteral("I&ndex"));

    auto* search = new QWidget;
    auto* searchLayout = new QVBoxLayout(search);
    searchLayout->addWidget(new QLabel(QStringLiteral("Type in the word(s) to search for:")));
    searchLayout->addWidget(new QLineEdit);
    searchLayout->addWidget(new QPushButton(QStringLiteral("List Topics")));
    searchLayout->addWidget(new QListWidget, 1);
    pcNav->addTab(search, QStringLiteral("&Search"));
    auto* favorites = new QWidget;
    auto* favoritesLayout = new QVBoxLayout(favorites);
    favoritesLayout->addWidget(new QLabel(QStringLiteral("Topics:")));
    favoritesLayout->addWidget(new QListWidget, 1);
    favoritesLayout->addWidget(new QPushButton(QStringLiteral("Add")));
    pcNav->addTab(favorites, QStringLiteral("&Favorites"));
    // Turning to a navigation tab selects its name in "Default Tab:". TabNames is indexed by pcNav
    // page, so its order has to follow the four addTab calls; page -1 clears the selection.
    connect(pcNav, &QTabWidget::currentChanged, this, [this](int page) {
        TableToCheck(page >= 0 ? TWindowDesignRules::TabNames().value(page) : QString());
    });

    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(4, 4, 4, 4);
    mmTopic = new QTextEdit;
    mmTopic->setReadOnly(true);
    mmTopic->setPlainText(TopicText);
    mmTopic->setLineWrapMode(QTextEdit::WidgetWidth);
    QPalette topicColours = mmTopic->palette();
    topicColours.setColor(QPalette::Text, Qt::red);
    mmTopic->setPalette(topicColours);
    rightLayout->addWidget(mmTopic, 1);
    rightLayout->addWidget(createSettings());

    // The pane's width is the author's; the topic side gives way first.
    right->setMinimumWidth(80);
    spMock->addWidget(pcNav);
    spMock->addWidget(right);
    // Stretch 0 on the pane means that when the window is resized, the topic side takes up the
    // change and the pane width stays as the author set it.
    spMock->setStretchFactor(0, 0);
    spMock->setStretchFactor(1, 1);
    // Only a dragged, visible pane sets m_paneWidth; a hidden pane's width says nothing about the
    // setting.
    connect(spMock, &QSplitter::splitterMoved, this, [this] {
        if (pcNav->isVisible())
            m_paneWidth = pcNav->width();
    });
    layout->addWidget(spMock, 1);
    return mockup;
}

// Builds the settings tabs Interface, Toolbar, Nav, TOC and Other at indices 0 to 4.
// applyPaneRules shows and hides indices 1 to 3 by number, so the order must stay.
QWidget* TfrmWindowDesigner::createSettings()
{
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    pcSettings = new QTabWidget;
    pcSettings->setStyleSheet(QStringLiteral("QTabWidget::pane { border: 2px solid red; }"));

    auto* interfacePage = new QWidget;
    auto* interfaceLayout = new QVBoxLayout(interfacePage);
    chkShowMSDNMenu = new QCheckBox(QStringLiteral("Show MSDN menu"));
    chkShowPanesToolbar = new QCheckBox(QStringLiteral("With navigation pane, topic pane and button"));
    chkShowToolbar = new QCheckBox(QStringLiteral("Show Toolbar"));
    chkShowPane = new QCheckBox(QStringLiteral("Show Navigation Pane"));
    for (QCheckBox* box : {chkShowMSDNMenu, chkShowPanesToolbar, chkShowToolbar, chkShowPane})
        interfaceLayout->addWidget(box);
    interfaceLayout->addStretch(1);
    pcSettings->addTab(interfacePage, QStringLiteral("Interface"));

    auto* toolbarPage = new QWidget;
    auto* toolbarGrid = new QGridLayout(toolbarPage);
    // Four rows per column: box n goes to row n % 4, column n / 4. Jump 2 (n = 10) lands at row 2,
    // column 2, which leaves row 3, column 2 for chkShowToolbarText.
    for (int n = 0; n < int(std::size(ButtonBoxes)); ++n) {
        auto* box = new QCheckBox(QString::fromUtf16(ButtonBoxes[n]));
        ToolbarBoxes.append(box);
        toolbarGrid->addWidget(box, n % 4, n / 4);
    }
    chkShowToolbarText = new QCheckBox(QStringLiteral("Show Toolbar Text"));
    toolbarGrid->addWidget(chkShowToolbarText, 3, 2);
    pcSettings->addTab(toolbarPage, QStringLiteral("Toolbar"));

    auto* navPage = new QWidget;
    auto* navGrid = new QGridLayout(navPage);
    chkContents = new QCheckBox(QStringLiteral("Contents"));
    chkIndex = new QCheckBox(QStringLiteral("Index"));
    chkSearch = new QCheckBox(QStringLiteral("Search"));
    chkFavorite = new QCheckBox(QStringLiteral("Favorite"));
    btnContentsFont = new QPushButton(QStringLiteral("Font..."));
    btnIndexFont = new QPushButton(QStringLiteral("Font..."));
    cbDefaultTab = new QComboBox;
    chkAutoShowHide = new QCheckBox(QStringLiteral("Auto Show/Hide*"));
    chkAutoSync = new QCheckBox(QStringLiteral("Auto Sync*"));
    navGrid->addWidget(chkContents, 0, 0);
    navGrid->addWidget(btnContentsFont, 0, 1);
    navGrid->addWidget(chkIndex, 1, 0);
    navGrid->addWidget(btnIndexFont, 1, 1);
    navGrid->addWidget(chkSearch, 2, 0);
    navGrid->addWidget(chkFavorite, 3, 0);
    navGrid->addWidget(new QLabel(QStringLiteral("Default Tab:")), 0, 2);
    navGrid->addWidget(cbDefaultTab, 1, 2);
    navGrid->addWidget(chkAutoShowHide, 2, 2);
    navGrid->addWidget(chkAutoSync, 3, 2);
    pcSettings->addTab(navPage, QStringLiteral("Nav"));
    connect(btnContentsFont, &QPushButton::clicked, this, &TfrmWindowDesigner::ChooseContentsFont);
    connect(btnIndexFont, &QPushButton::clicked, this, &TfrmWindowDesigner::ChooseIndexFont);
    // activated fires only on a user choice, not on the programmatic setCurrentIndex in
    // TableToCheck, so the combo and the tab do not drive each other in a loop.
    connect(cbDefaultTab, &QComboBox::activated, this, [this] { CheckToTable(cbDefaultTab->currentText()); });

    lstTocStyles = new QListWidget;
    // One checkable row per TocCaptions entry, in that order, all unticked until ClassToControl
    // loads them.
    for (const char16_t* caption : TocCaptions) {
        auto* item = new QListWidgetItem(QString::fromUtf16(caption), lstTocStyles);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    pcSettings->addTab(lstTocStyles, QStringLiteral("TOC"));

    auto* otherPage = new QWidget;
    auto* otherLayout = new QVBoxLayout(otherPage);
    chkSavePosition = new QCheckBox(QStringLiteral("Save Position*"));
    chkStayOnTop = new QCheckBox(QStringLiteral("Stay on top*"));
    chkMaximize = new QCheckBox(QStringLiteral("Maximize(Called by other programs only)"));
    for (QCheckBox* box : {chkSavePosition, chkStayOnTop, chkMaximize})
        otherLayout->addWidget(box);
    edtLeft = new QSpinBox;
    edtTop = new QSpinBox;
    // Full int range, so any stored position, negative included, loads without the default 0 to 99
    // clamping.
    for (QSpinBox* field : {edtLeft, edtTop})
        field->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    auto* typed = new QHBoxLayout;
    typed->addWidget(new QLabel(QStringLiteral("Left:")));
    typed->addWidget(edtLeft);
    typed->addWidget(new QLabel(QStringLiteral("Top:")));
    typed->addWidget(edtTop);
    typed->addStretch(1);
    auto* typedBox = new QWidget;
    typedBox->setLayout(typed);
    // The typed position boxes appear only when m_positionTyped is set.
    typedBox->setVisible(m_positionTyped);
    otherLayout->addWidget(typedBox);
    otherLayout->addStretch(1);
    pcSettings->addTab(otherPage, QStringLiteral("Other"));
    // This box maximises the designer window itself; changeEvent keeps it in step the other way.
    connect(chkMaximize, &QCheckBox::toggled, this, &TfrmWindowDesigner::maximizeToggled);

    // Every option that the mock-up shows redraws it.
    for (QCheckBox* box : ToolbarBoxes)
        connect(box, &QCheckBox::toggled, this, &TfrmWindowDesigner::refreshMockup);
    for (QCheckBox* box : {chkShowMSDNMenu, chkStayOnTop, chkShowToolbarText, chkContents, chkIndex, chkSearch,
             chkFavorite})
        connect(box, &QCheckBox::toggled, this, &TfrmWindowDesigner::refreshMockup);
    // The three options that feed the pane rules call applyPaneRules directly, since they change
    // nothing else on the mock-up.
    for (QCheckBox* box : {chkShowToolbar, chkShowPane, chkShowPanesToolbar})
        connect(box, &QCheckBox::toggled, this, &TfrmWindowDesigner::applyPaneRules);
    // itemChanged fires when a row's check state changes, so each TOC style redraws the sample
    // tree.
    connect(lstTocStyles, &QListWidget::itemChanged, this, &TfrmWindowDesigner::refreshMockup);

    auto* buttons = new QVBoxLayout;
    btnOK = new QPushButton(QStringLiteral("OK"));
    QFont bold = btnOK->font();
    bold.setBold(true);
    btnOK->setFont(bold);
    QPalette red = btnOK->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    btnOK->setPalette(red);
    btnNO = new QPushButton(QStringLiteral("NO"));
    for (QPushButton* button : {btnOK, btnNO}) {
        // Both buttons get the same fixed width: the width of "NO" plus 28 pixels.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("NO")) + 28);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnNO, &QPushButton::clicked, this, &QDialog::reject);

    row->addWidget(pcSettings, 1);
    row->addLayout(buttons);
    return panel;
}

// With m_loading set, the setChecked calls below trigger no refreshMockup, applyPaneRules or
// maximizeToggled. When the project has no contents and index, those two boxes are disabled and
// unticked, whatever the project stores.
void TfrmWindowDesigner::ClassToControl(const TCHMProject& chm, bool hasContentAndIndex)
{
    m_loading = true;
    chkContents->setEnabled(hasContentAndIndex);
    chkIndex->setEnabled(hasContentAndIndex);
    chkContents->setChecked(hasContentAndIndex && chm.Content);
    chkIndex->setChecked(hasContentAndIndex && chm.Index);

    // The Normal* values start as the stored geometry, so ControlToClass returns them unchanged
    // unless TrackPosition sees the window move or resize.
    NormalTop = chm.Top;
    NormalLeft = chm.Left;
    NormalHeight = chm.Height;
    NormalWidth = chm.Width;
    edtLeft->setValue(chm.Left);
    edtTop->setValue(chm.Top);
    move(chm.Left, chm.Top);
    resize(chm.Width, chm.Height);
    m_paneWidth = chm.PaneWidth;
    // Splits the stored width between the pane and the topic side. For example, Width 800 and
    // PaneWidth 250 give {250, 550}. qMax keeps the topic side at least 1 when PaneWidth reaches
    // Width.
    spMock->setSizes({chm.PaneWidth, qMax(1, chm.Width - chm.PaneWidth)});

    ContentsFontA = chm.ContentsFont;
    IndexFontA = chm.IndexFont;

    chkShowMSDNMenu->setChecked(chm.ShowMSDNMenu);
    chkShowPanesToolbar->setChecked(chm.ShowPanesToolbar);
    chkShowToolbar->setChecked(!chm.HideToolbar);
    chkShowPane->setChecked(chm.ShowPane);
    for (int n = 0; n < ToolbarBoxes.size(); ++n)
        ToolbarBoxes[n]->setChecked(chm.*ButtonFields[n]);
    chkShowToolbarText->setChecked(!chm.HideToolbarText);
    chkSearch->setChecked(chm.Search);
    chkFavorite->setChecked(chm.Favorite);
    chkAutoShowHide->setChecked(chm.AutoShowHide);
    chkAutoSync->setChecked(chm.AutoSync);
    for (int n = 0; n < lstTocStyles->count(); ++n)
        lstTocStyles->item(n)->setCheckState(chm.*TocFields[n] ? Qt::Checked : Qt::Unchecked);
    chkSavePosition->setChecked(chm.SavePosition);
    chkStayOnTop->setChecked(chm.StayOnTop);
    chkMaximize->setChecked(chm.Maximize);
    m_loading = false;

    // One redraw with every loaded value, after m_loading is cleared so that refreshMockup does
    // not return early.
    refreshMockup();
    // An out-of-range DefaultTab leaves pcNav on its current page.
    if (chm.DefaultTab >= 0 && chm.DefaultTab < pcNav->count())
        pcNav->setCurrentIndex(chm.DefaultTab);
    // If the current tab is hidden, the empty name makes findText return -1, so "Default Tab:"
    // shows no selection.
    TableToCheck(pcNav->isTabVisible(pcNav->currentIndex()) ? TWindowDesignRules::TabNames().value(pcNav->currentIndex())
                                                            : QString());
    pcSettings->setCurrentIndex(0);

    // Applies the face and size parsed from a stored font string to a sample widget. Missing parts
    // keep the widget's own, and a string that does not parse changes nothing; there is no
    // SampleFace fallback here.
    const auto sampleFont = [](QWidget* sample, const QString& text) {
        if (const std::optional<TChmFontString::TSample> parsed = TChmFontString::ParseSample(text)) {
            QFont font = sample->font();
            if (!parsed->Face.isEmpty())
                font.setFamily(parsed->Face);
            if (parsed->Size > 0)
                font.setPointSize(parsed->Size);
            sample->setFont(font);
        }
    };
    sampleFont(tvContents, ContentsFontA);
    sampleFont(lbKeywords, IndexFontA);
    updateCaption();
}

// Copies only the check-box options, not geometry, fonts or default tab. applyPaneRules also uses
// it to fill a scratch TCHMProject. Content and Index read the boxes, which ClassToControl leaves
// unticked when they are disabled.
void TfrmWindowDesigner::optionsFromControls(TCHMProject& chm) const
{
    chm.ShowMSDNMenu = chkShowMSDNMenu->isChecked();
    chm.ShowPanesToolbar = chkShowPanesToolbar->isChecked();
    chm.HideToolbar = !chkShowToolbar->isChecked();
    chm.ShowPane = chkShowPane->isChecked();
    for (int n = 0; n < ToolbarBoxes.size(); ++n)
        chm.*ButtonFields[n] = ToolbarBoxes[n]->isChecked();
    chm.HideToolbarText = !chkShowToolbarText->isChecked();
    chm.Content = chkContents->isChecked();
    chm.Index = chkIndex->isChecked();
    chm.Search = chkSearch->isChecked();
    chm.Favorite = chkFavorite->isChecked();
    chm.AutoShowHide = chkAutoShowHide->isChecked();
    chm.AutoSync = chkAutoSync->isChecked();
    for (int n = 0; n < lstTocStyles->count(); ++n)
        chm.*TocFields[n] = lstTocStyles->item(n)->checkState() == Qt::Checked;
    chm.SavePosition = chkSavePosition->isChecked();
    chm.StayOnTop = chkStayOnTop->isChecked();
    chm.Maximize = chkMaximize->isChecked();
}

// Geometry comes from the Normal* values and m_paneWidth that TrackPosition keeps, not from the
// live window, and DefaultTab is the navigation page now shown.
void TfrmWindowDesigner::ControlToClass(TCHMProject& chm) const
{
    chm.Top = NormalTop;
    chm.Left = NormalLeft;
    chm.Height = NormalHeight;
    chm.Width = NormalWidth;
    chm.PaneWidth = m_paneWidth;
    chm.DefaultTab = pcNav->currentIndex();
    chm.ContentsFont = ContentsFontA;
    chm.IndexFont = IndexFontA;
    optionsFromControls(chm);
}

// Redraws the mock-up from the controls; it does nothing while ClassToControl is loading.
void TfrmWindowDesigner::refreshMockup()
{
    if (m_loading)
        return;
    for (int n = 0; n < MockButtons.size(); ++n)
        MockButtons[n]->setVisible(ToolbarBoxes[n]->isChecked());
    const QCheckBox* const tabs[] = {chkContents, chkIndex, chkSearch, chkFavorite};
    // The four navigation tabs follow Contents, Index, Search and Favorite in order, which must
    // match the addTab order in createMockup.
    for (int tab = 0; tab < 4; ++tab)
        showTab(pcNav, tab, tabs[tab]->isChecked());
    mnuMock->setVisible(chkShowMSDNMenu->isChecked());

    const bool text = chkShowToolbarText->isChecked();
    tbMock->setToolButtonStyle(text ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    // Text under icons uses the toolbar's original icon size; icon-only mode shrinks the icons to
    // SmallButton.
    tbMock->setIconSize(text ? m_buttonImages : QSize(SmallButton, SmallButton));

    // The sample tree's styles.
    const auto on = [this](int style) { return lstTocStyles->item(style)->checkState() == Qt::Checked; };
    // Rebuilt from scratch each time, so an option that is unticked drops its rule. "Plus/Minus
    // squares" works the other way: unticked, it removes the branch images.
    QString sheet;
    if (on(tsAutoTrack))
        sheet += QStringLiteral("QTreeView::item:hover { color: blue; text-decoration: underline; }");
    if (on(tsSelectRow))
        sheet += QStringLiteral("QTreeView { show-decoration-selected: 1; }");
    if (!on(tsPlusMinus))
        sheet += QStringLiteral("QTreeView::branch { image: none; }");
    if (on(tsDrawLines))
        sheet += QStringLiteral("QTreeView::branch:has-siblings { border-left: 1px dotted gray; }");
    tvContents->setStyleSheet(sheet);
    tvContents->setMouseTracking(on(tsAutoTrack));
    tvContents->setRootIsDecorated(on(tsShowRoot));
    QPalette colours = tvContents->palette();
    // With "Show selection when focus lost" ticked, the unfocused tree shows a lighter highlight;
    // otherwise the highlight takes the base colour and the selection text the normal text colour,
    // so the selection vanishes when focus leaves.
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     on(tsShowSelection) ? colours.color(QPalette::Active, QPalette::Highlight).lighter(130)
                                         : colours.color(QPalette::Active, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, on(tsShowSelection) ? QPalette::HighlightedText : QPalette::Text));
    tvContents->setPalette(colours);
    // Icons are updated first, and the pane rules last, so that the rules may still hide the
    // toolbar or pane drawn above.
    refreshTreeImages();
    applyPaneRules();
}

void TfrmWindowDesigner::applyPaneRules()
{
    if (m_loading)
        return;
    // A scratch project holding only the ticked options. Its geometry keeps TCHMProject's
    // defaults, which the rules receive as they are.
    TCHMProject chm;
    optionsFromControls(chm);
    const TWindowDesignState state = TWindowDesignRules::Apply(chm);
    chkShowToolbar->setEnabled(state.ShowToolbarEnabled);
    // Both boxes follow ShowToolbarEnabled.
    chkShowPane->setEnabled(state.ShowToolbarEnabled);
    tbMock->setVisible(state.ToolbarShown);
    // isHidden reads the widget's own flag, so this also works before the dialog itself is shown,
    // when isVisible would be false.
    const bool wasShown = !pcNav->isHidden();
    pcNav->setVisible(state.NavigationShown);
    // A pane that reappears is given the stored width again, since hiding lost its size.
    if (state.NavigationShown && !wasShown)
        spMock->setSizes({m_paneWidth, qMax(1, spMock->width() - m_paneWidth)});
    // The mock Hide button becomes "Show" with a right arrow when the rules say so.
    QAction* hide = MockButtons[0];
    hide->setText(state.HideButtonShowsHide ? QStringLiteral("Hide") : QStringLiteral("Show"));
    hide->setIcon(style()->standardIcon(state.HideButtonShowsHide ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight));
    QCheckBox* hideShow = ToolbarBoxes[0];
    QCheckBox* locate = ToolbarBoxes[1];
    // Hide/Show and Locate are enabled and unticked here only while the toolbar option is enabled;
    // otherwise both keep their state. Unticking fires toggled, which redraws again through
    // refreshMockup.
    if (state.ShowToolbarEnabled) {
        hideShow->setEnabled(state.HideShowEnabled);
        if (!chm.Hide)
            hideShow->setChecked(false);
        locate->setEnabled(state.LocateEnabled);
        if (!chm.Locate)
            locate->setChecked(false);
    }
    // Settings pages Toolbar, Nav and TOC appear only where the rules allow.
    showTab(pcSettings, 1, state.ToolbarPageShown);
    showTab(pcSettings, 2, state.NavPageShown);
    showTab(pcSettings, 3, state.TocPageShown);

    // "Default Tab:" lists the ticked tabs and shows the current page's.
    if (cbDefaultTab->count() != state.DefaultTabs.size()
        || [&] {
               for (int n = 0; n < state.DefaultTabs.size(); ++n)
                   if (cbDefaultTab->itemText(n) != state.DefaultTabs[n])
                       return true;
               return false;
           }()) {
        cbDefaultTab->clear();
        cbDefaultTab->addItems(state.DefaultTabs);
        cbDefaultTab->setCurrentIndex(state.DefaultTabs.isEmpty() ? -1 : 0);
    }
    // Then the visible current page's name is selected over that default.
    const int page = pcNav->currentIndex();
    if (page >= 0 && pcNav->isTabVisible(page))
        TableToCheck(TWindowDesignRules::TabNames().value(page));
}

// A breadth-first walk of the whole sample tree. Leaves get a page icon; headings get an open or
// closed book, or a folder when "Use folders instead of books" is ticked. For example, an expanded
// "Welcome" shows open and "Reference" shows a page.
void TfrmWindowDesigner::refreshTreeImages()
{
    const bool folders = lstTocStyles->item(tsUseFolder)->checkState() == Qt::Checked;
    const QIcon closed = folders ? style()->standardIcon(QStyle::SP_DirClosedIcon) : bookIcon(false);
    const QIcon open = folders ? style()->standardIcon(QStyle::SP_DirOpenIcon) : bookIcon(true);
    const QIcon page = style()->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> items;
    for (int n = 0; n < tvContents->topLevelItemCount(); ++n)
        items.append(tvContents->topLevelItem(n));
    while (!items.isEmpty()) {
        QTreeWidgetItem* item = items.takeFirst();
        item->setIcon(0, item->childCount() == 0 ? page : item->isExpanded() ? open : closed);
        for (int n = 0; n < item->childCount(); ++n)
            items.append(item->child(n));
    }
}

// Turns a tab name into its pcNav page; a name not in TabNames is ignored.
void TfrmWindowDesigner::CheckToTable(const QString& text)
{
    const int page = TWindowDesignRules::TabNames().indexOf(text);
    if (page >= 0)
        pcNav->setCurrentIndex(page);
}

// A name not in the combo gives -1 and clears its selection.
void TfrmWindowDesigner::TableToCheck(const QString& text)
{
    cbDefaultTab->setCurrentIndex(cbDefaultTab->findText(text));
}

// Stores the chosen font string for ControlToClass and shows it on the sample tree. An empty face
// falls back to SampleFace, and the size is kept at least 1 for setPointSize; a cancelled dialog
// changes nothing.
void TfrmWindowDesigner::ChooseContentsFont()
{
    TfrmChmFontDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Font of Contents"));
    dialog.SetFontString(ContentsFontA);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    ContentsFontA = dialog.FontString();
    QFont font = tvContents->font();
    font.setFamily(dialog.FaceName().isEmpty() ? SampleFace : dialog.FaceName());
    font.setPointSize(qMax(1, dialog.FontSize()));
    tvContents->setFont(font);
}

// Same as ChooseContentsFont, for the index keyword list.
void TfrmWindowDesigner::ChooseIndexFont()
{
    TfrmChmFontDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Font of Index"));
    dialog.SetFontString(IndexFontA);
    if (ExecDialog(dialog) != QDialog::Accepted)
        return;
    IndexFontA = dialog.FontString();
    QFont font = lbKeywords->font();
    font.setFamily(dialog.FaceName().isEmpty() ? SampleFace : dialog.FaceName());
    font.setPointSize(qMax(1, dialog.FontSize()));
    lbKeywords->setFont(font);
}

// Runs every TrackingIntervalMs. Position and size are taken only while the window is shown in its
// normal state, so a maximised or minimised window does not overwrite the restore geometry.
void TfrmWindowDesigner::TrackPosition()
{
    // A maximised window keeps the size it will be restored to; a minimised
    // one has no position worth keeping (it may lie off the screen).
    if (isVisible() && !isMaximized() && !isMinimized()) {
        if (m_positionTyped) {
            NormalLeft = edtLeft->value();
            NormalTop = edtTop->value();
        } else {
            NormalLeft = pos().x();
            NormalTop = pos().y();
        }
        NormalWidth = width();
        NormalHeight = height();
        // The pane width is kept only while the pane is shown and has a real width.
        if (pcNav->isVisible() && pcNav->width() > 0)
            m_paneWidth = pcNav->width();
    } else if (m_positionTyped) {
        NormalLeft = edtLeft->value();
        NormalTop = edtTop->value();
    }
    // The caption shows the tracked geometry on every tick, including while the window is hidden.
    updateCaption();
}

void TfrmWindowDesigner::updateCaption()
{
    setWindowTitle(QStringLiteral("Visual CHM designer - [Left:%1,Top:%2,Width:%3,Height:%4]")
                       .arg(NormalLeft)
                       .arg(NormalTop)
                       .arg(NormalWidth)
                       .arg(NormalHeight));
}

// Ignored while loading and before the window is shown, since showEvent applies the loaded state
// then. It is also ignored when the window already matches, which stops a loop with changeEvent.
void TfrmWindowDesigner::maximizeToggled(bool on)
{
    if (m_loading || !isVisible() || on == isMaximized())
        return;
    if (on)
        showMaximized();
    else
        showNormal();
}

// Keeps the Maximize box in step when the window is maximised or restored by other means. The
// blocker stops toggled from calling maximizeToggled, which would change the window state again.
void TfrmWindowDesigner::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && chkMaximize->isChecked() != isMaximized()) {
        const QSignalBlocker quiet(chkMaximize);
        chkMaximize->setChecked(isMaximized());
    }
}

// Applies a loaded Maximize once the window is visible, which maximizeToggled skips while hidden.
// It then restores the stored pane width against the shown window's width.
void TfrmWindowDesigner::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (chkMaximize->isChecked() && !isMaximized())
        showMaximized();
    if (pcNav->isVisible())
        spMock->setSizes({m_paneWidth, qMax(1, width() - m_paneWidth)});
}
