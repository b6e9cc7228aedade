/*
 * Builds the environment options dialog with three tabs, keeping the three lists as
 * TSelectableList models beside their QListWidgets. Each button runs the same round trip: take
 * copies the widget's selection into the model, a TListBoxExtendEvent or FontListMoves call
 * changes the model, and showList rebuilds the widget from it. File, font and detection dialogs
 * are reached through the PickFont, ChooseProgram, DetectEditors and DescribeEditor members set in
 * the constructor. Result reads the final state back into a TEnvironmentOptions.
 */
#include "TfrmOptions.h"

#include "EditorDetection.h"
#include "FontDescription.h"
#include "QtFonts.h"
#include "TListBoxExtendEvent.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmOptions::TfrmOptions(const TEnvironmentOptions& options, const QStringList& allFonts, QWidget* parent)
    : QDialog(parent)
    , DefaultExtend(options.DefaultEditor)
    , m_all(allFonts, true)
    , m_current(options.FontList)
    , m_editors(options.Editors)
{
    setWindowTitle(tr("环境选项"));
    // The hooks are plain members set here, so the dialog's logic only calls through them. A
    // cancelled font dialog gives nullopt.
    PickFont = [this](const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        return ok ? std::optional<QFont>(font) : std::nullopt;
    };
    ChooseProgram = [this] {
        return QFileDialog::getOpenFileName(this, tr("选择执行文件"), QString(),
                                            tr("可执行文件 (*)"));
    };
    // Collects programs for three extensions in turn, so one program can appear more than once;
    // detectEditors filters that out.
    DetectEditors = [] {
        QStringList found;
        for (const char* extension : {".htm", ".html", ".txt"})
            DetectEditorsFor(QString::fromLatin1(extension), found, TDesktopFolders::ForUser());
        return found;
    };
    DescribeEditor = [](const QString& commandLine) {
        return std::make_pair(QIcon::fromTheme(QStringLiteral("text-html")), commandLine);
    };
    // The editor's fonts are not offered twice.
    for (const QString& font : options.FontList) {
        // The match is exact and case-sensitive, and only the first occurrence is removed.
        const qsizetype at = m_all.Items.indexOf(font);
        if (at >= 0)
            m_all.RemoveAt(int(at));
    }

    auto* layout = new QVBoxLayout(this);
    m_pages = new QTabWidget(this);
    m_pages->addTab(createGeneralPage(options), tr("常规"));
    m_pages->addTab(createFontsPage(), tr("字体列表"));
    m_pages->addTab(createEditorsPage(), tr("外部编辑器"));
    layout->addWidget(m_pages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    showList(m_allList, m_all);
    showList(m_currentList, m_current);
    // indexOf gives -1 when the default is not in the list, and SetItem turns -1 into the first
    // entry. The next line then drops that selection so that no entry looks chosen.
    FontListMoves::SetItem(m_editors, int(m_editors.Items.indexOf(DefaultExtend)));
    if (!m_editors.Items.contains(DefaultExtend))
        m_editors.ClearSelection();
    showList(m_editorList, m_editors);
    setButtons();
    resize(560, 420);
}

QWidget* TfrmOptions::createGeneralPage(const TEnvironmentOptions& options)
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("源字体:"), page), 0, 0);
    m_sourceFont = new QLineEdit(options.SourceFont, page);
    // The field is read-only, so its text changes only through the font dialog in
    // changeSourceFont.
    m_sourceFont->setReadOnly(true);
    grid->addWidget(m_sourceFont, 0, 1);
    grid->addWidget(addButton(page, tr("更改"), [this] { changeSourceFont(); }), 0, 2);
    m_preview = new QCheckBox(tr("使用模板预览"), page);
    m_preview->setChecked(options.PreviewWithTemplate);
    grid->addWidget(m_preview, 1, 0, 1, 3);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* TfrmOptions::createFontsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("所有字体:"), page), 0, 0);
    grid->addWidget(new QLabel(tr("当前字体:"), page), 0, 2);
    m_allList = new QListWidget(page);
    m_currentList = new QListWidget(page);
    for (QListWidget* list : {m_allList, m_currentList})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->addWidget(m_allList, 1, 0);
    grid->addWidget(m_currentList, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(addButton(page, QStringLiteral(">"), [this] { fontMove(true, false); }));
    moves->addWidget(addButton(page, QStringLiteral(">>"), [this] { fontMove(true, true); }));
    moves->addWidget(addButton(page, QStringLiteral("<"), [this] { fontMove(false, false); }));
    moves->addWidget(addButton(page, QStringLiteral("<<"), [this] { fontMove(false, true); }));
    moves->addStretch();
    grid->addLayout(moves, 1, 1);
    auto* order = new QVBoxLayout;
    // Copies the widget's selection into m_current before the command and rebuilds the widget
    // after it, so the model and the box agree.
    const auto onCurrent = [this](void (*command)(TListBoxExtendEvent&)) {
        take(m_currentList, m_current);
        TListBoxExtendEvent extend(m_current);
        command(extend);
        showList(m_currentList, m_current);
    };
    order->addWidget(
        addButton(page, tr("向上"), [onCurrent] { onCurrent([](TListBoxExtendEvent& e) { e.UpClick(); }); }));
    order->addWidget(
        addButton(page, tr("向下"), [onCurrent] { onCurrent([](TListBoxExtendEvent& e) { e.DownClick(); }); }));
    order->addWidget(
        addButton(page, tr("排序"), [onCurrent] { onCurrent([](TListBoxExtendEvent& e) { e.Sort(); }); }));
    order->addStretch();
    grid->addLayout(order, 1, 3);
    return page;
}

QWidget* TfrmOptions::createEditorsPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(tr("外部编辑器:"), page), 0, 0);
    m_editorList = new QListWidget(page);
    m_editorList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_editorList->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* remove = new QAction(tr("删除"), m_editorList);
    connect(remove, &QAction::triggered, this, [this] {
        editorCommand([](TSelectableList& list) { TListBoxExtendEvent(list).Delete(); });
    });
    auto* makeDefaultAction = new QAction(tr("默认外部编辑器"), m_editorList);
    connect(makeDefaultAction, &QAction::triggered, this, [this] { makeDefault(); });
    m_editorList->addActions({remove, makeDefaultAction});
    connect(m_editorList, &QListWidget::itemSelectionChanged, this, [this] { showEditor(); });
    grid->addWidget(m_editorList, 1, 0, 8, 1);
    auto* shown = new QHBoxLayout;
    m_editorIcon = new QLabel(page);
    m_editorIcon->setFixedSize(16, 16);
    m_editorDescription = new QLabel(page);
    shown->addWidget(m_editorIcon);
    shown->addWidget(m_editorDescription, 1);
    grid->addLayout(shown, 9, 0, 1, 2);
    // Captions are marked with QT_TRANSLATE_NOOP and translated by tr in this class's context when
    // each button is made. Rows start at 1, below the label.
    const struct {
        const char* caption;
        std::function<void()> clicked;
    } buttons[] = {
        {QT_TRANSLATE_NOOP("TfrmOptions", "添加..."), [this] { addEditor(); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "检测"), [this] { detectEditors(); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "清除"),
         [this] { editorCommand([](TSelectableList& list) { list = TSelectableList(); }); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "删除"),
         [this] { editorCommand([](TSelectableList& list) { TListBoxExtendEvent(list).Delete(); }); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "向上"),
         [this] { editorCommand([](TSelectableList& list) { TListBoxExtendEvent::UpClick(list); }); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "向下"),
         [this] { editorCommand([](TSelectableList& list) { TListBoxExtendEvent::DownClick(list); }); }},
        {QT_TRANSLATE_NOOP("TfrmOptions", "默认"), [this] { makeDefault(); }},
    };
    int row = 1;
    for (const auto& button : buttons)
        grid->addWidget(addButton(page, tr(button.caption), button.clicked), row++, 1);
    grid->setRowStretch(row, 1);
    return page;
}

QPushButton* TfrmOptions::addButton(QWidget* page, const QString& caption, std::function<void()> clicked)
{
    auto* button = new QPushButton(caption, page);
    // The button is not auto-default, so it does not take over the dialog's default action when
    // focused. Every button is also recorded for Button to find.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(clicked));
    m_buttons.append(button);
    return button;
}

QPushButton* TfrmOptions::Button(const QString& caption) const
{
    // Captions repeat across pages ("向上" is on two), so a button on the shown page wins, then one
    // on any page. Returns nullptr when no button has that text.
    for (QPushButton* button : m_buttons)
        if (button->text() == caption && m_pages->currentWidget()->isAncestorOf(button))
            return button;
    for (QPushButton* button : m_buttons)
        if (button->text() == caption)
            return button;
    return nullptr;
}

void TfrmOptions::ShowPage(Page page)
{
    m_pages->setCurrentIndex(page);
}

TEnvironmentOptions TfrmOptions::Result() const
{
    TEnvironmentOptions options;
    // The lists come from the models, not the widgets. DefaultExtend is the text last made
    // default.
    options.SourceFont = m_sourceFont->text();
    options.PreviewWithTemplate = m_preview->isChecked();
    options.FontList = m_current.Items;
    options.Editors = m_editors.Items;
    options.DefaultEditor = DefaultExtend;
    return options;
}

void TfrmOptions::take(QListWidget* box, TSelectableList& list) const
{
    // Bounded by both counts in case the widget and the model differ in length. Current becomes -1
    // when the widget has no current row.
    for (int n = 0; n < list.Count() && n < box->count(); ++n)
        list.Selected[n] = box->item(n)->isSelected();
    list.Current = box->currentRow();
}

void TfrmOptions::showList(QListWidget* box, const TSelectableList& list)
{
    // Signals are blocked while the box is rebuilt, so itemSelectionChanged does not call
    // showEditor on each step. The editor list calls it once at the end instead.
    const QSignalBlocker blocker(box);
    box->clear();
    for (int n = 0; n < list.Count(); ++n) {
        auto* item = new QListWidgetItem(list.Items[n], box);
        // The default editor, compared exactly, in bold.
        if (box == m_editorList && list.Items[n] == DefaultExtend) {
            QFont bold = box->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
    if (list.Current >= 0 && list.Current < box->count())
        box->setCurrentRow(list.Current, QItemSelectionModel::NoUpdate);
    for (int n = 0; n < list.Count(); ++n)
        box->item(n)->setSelected(list.IsSelected(n));
    if (box == m_editorList)
        showEditor();
}

void TfrmOptions::fontMove(bool include, bool all)
{
    // Both lists are taken first because either one may be the source, and the widget's selection
    // is what the user sees.
    take(m_allList, m_all);
    take(m_currentList, m_current);
    TSelectableList& from = include ? m_all : m_current;
    TSelectableList& to = include ? m_current : m_all;
    if (all)
        FontListMoves::MoveAll(from, to);
    else
        FontListMoves::MoveSelected(from, to);
    showList(m_allList, m_all);
    showList(m_currentList, m_current);
    (include ? m_allList : m_currentList)->setFocus();
    setButtons();
}

void TfrmOptions::setButtons()
{
    // Button looks these up by caption. Moves out of an empty list are disabled.
    Button(QStringLiteral(">"))->setEnabled(m_all.Count() > 0);
    Button(QStringLiteral(">>"))->setEnabled(m_all.Count() > 0);
    Button(QStringLiteral("<"))->setEnabled(m_current.Count() > 0);
    Button(QStringLiteral("<<"))->setEnabled(m_current.Count() > 0);
}

void TfrmOptions::editorCommand(const std::function<void(TSelectableList&)>& command)
{
    take(m_editorList, m_editors);
    command(m_editors);
    showList(m_editorList, m_editors);
    m_editorList->setFocus();
}

void TfrmOptions::showEditor()
{
    const int row = m_editorList->currentRow();
    // When there is no current row, or the row is past the model's end, the icon and text are
    // cleared.
    if (row < 0 || row >= m_editors.Count()) {
        m_editorIcon->clear();
        m_editorDescription->clear();
        return;
    }
    const auto [icon, description] = DescribeEditor(m_editors.Items[row]);
    m_editorIcon->setPixmap(icon.pixmap(16, 16));
    m_editorDescription->setText(description);
}

void TfrmOptions::changeSourceFont()
{
    TFont font;
    // The current text is parsed into a TFont and handed to the dialog on top of the dialog's own
    // font. FromQFont keeps the parsed font as its base, so whatever QFont does not hold, such as
    // the colour, survives.
    StringToFont(m_sourceFont->text(), font);
    const std::optional<QFont> chosen = PickFont(ToQFont(font, this->font()));
    if (chosen)
        m_sourceFont->setText(FontToString(FromQFont(*chosen, font)));
}

void TfrmOptions::addEditor()
{
    QString path = ChooseProgram();
    if (path.isEmpty())
        return;
    // A command line: a path with blanks is quoted.
    if (path.contains(QLatin1Char(' ')))
        path = QLatin1Char('"') + path + QLatin1Char('"');
    // The editor list is unsorted, so Add appends. The new entry becomes the only selected entry
    // and the current one.
    editorCommand([&path](TSelectableList& list) { list.SelectOnly(list.Add(path)); });
}

void TfrmOptions::detectEditors()
{
    const QStringList found = DetectEditors();
    editorCommand([&found](TSelectableList& list) {
        // Skips lines already listed, ignoring case, including lines added earlier in this same
        // loop. Also skips lines whose program is not found.
        for (const QString& line : found)
            if (!list.Items.contains(line, Qt::CaseInsensitive) && EditorProgramExists(line))
                list.Add(line);
    });
}

void TfrmOptions::makeDefault()
{
    take(m_editorList, m_editors);
    // The first selected entry, by its exact text, becomes the default, and showList then moves
    // the bold to it. With nothing selected, nothing changes.
    const int row = m_editors.FirstSelected();
    if (row < 0)
        return;
    DefaultExtend = m_editors.Items[row];
    showList(m_editorList, m_editors);
}
