/*
 * Lets the author pick a topic from a tree view over a model built from the project tree, with an
 * address field that follows the selected node and a browse button for files under the project
 * root. Initialize must run once the address is filled, since it sets the model mode and selects
 * the node with that address. The dialog accepts either a non-blank address or, through the none
 * button, an empty one, and each expand and collapse is recorded in the model.
 */
#include "TfrmSelectTopic.h"

#include "IUserPrompts.h"
#include "Paths.h"
#include "TQrx.h"
#include "TTopicItemDelegate.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const char* const PageFilter = QT_TRANSLATE_NOOP("TfrmSelectTopic", "HTML 文件 (*.html, *.htm)|*.html;*.htm");

// Every index below `parent`, depth first.
template <typename Visit>
void forEachIndex(const QAbstractItemModel& model, const QModelIndex& parent, Visit visit)
{
    // Recursion goes as deep as the tree, and only column 0 is visited.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        visit(index);
        forEachIndex(model, index, visit);
    }
}

} // namespace

TfrmSelectTopic::TfrmSelectTopic(TQrx& project, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_project(project)
    , m_prompts(prompts)
    , m_model(project.Tree())
    , m_view(new QTreeView(this))
    , m_address(new QLineEdit(this))
    , m_expandAll(new QPushButton(tr("完全展开"), this))
    , m_browse(new QPushButton(QStringLiteral("..."), this))
{
    setWindowTitle(tr("选择主题"));
    m_view->setModel(&m_model);
    m_view->setItemDelegate(new TTopicItemDelegate(project, m_view));
    m_view->setHeaderHidden(true);
    // The view is a read-only single pick: no editing, one node at a time and no dragging.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setDragEnabled(false);
    m_browse->setToolTip(tr("选择文件夹中的文件"));

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    // ActionRole buttons emit neither accepted nor rejected, so the none button is wired to its
    // own handler below.
    m_none = buttons->addButton(tr("无"), QDialogButtonBox::ActionRole);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(new QLabel(tr("网址:"), this));
    addressRow->addWidget(m_address, 1);
    addressRow->addWidget(m_browse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("主题数:"), this));
    layout->addWidget(m_view, 1);
    layout->addWidget(m_expandAll, 0, Qt::AlignLeft);
    layout->addLayout(addressRow);
    layout->addWidget(buttons);
    resize(420, 480);

    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex& index) { m_model.SetExpanded(index, true); });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex& index) { m_model.SetExpanded(index, false); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmSelectTopic::nodeSelected);
    // Accept is enabled only for a non-blank address.
    connect(m_address, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_ok->setEnabled(!text.trimmed().isEmpty()); });
    connect(m_expandAll, &QPushButton::clicked, this, &TfrmSelectTopic::expandAll);
    connect(m_browse, &QPushButton::clicked, this, &TfrmSelectTopic::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No address: OK all the same, although "确定" is off.
    connect(m_none, &QPushButton::clicked, this, [this] {
        m_address->clear();
        accept();
    });
    m_ok->setEnabled(false);
}

void TfrmSelectTopic::Initialize(int mode)
{
    m_model.SetMode(mode);
    // The root row is opened so that its first level is visible.
    m_view->expand(m_model.index(0, 0));
    const QModelIndex found = m_model.FindUrl(m_address->text().trimmed());
    if (found.isValid()) {
        // Setting the current index fires nodeSelected, which rewrites the address with the node's
        // own URL.
        m_view->setCurrentIndex(found);
        m_view->scrollTo(found);
    }
    m_ok->setEnabled(!m_address->text().trimmed().isEmpty());
}

void TfrmSelectTopic::nodeSelected(const QModelIndex& index)
{
    // A root or a heading names no page.
    if (const TopicNode* node = m_model.NodeAt(index))
        m_address->setText(node->isRoot() ? QString() : node->entry().Url);
}

void TfrmSelectTopic::expandAll()
{
    m_view->expandAll();
    // The view opens every branch without saying so one by one.
    forEachIndex(m_model, QModelIndex(), [this](const QModelIndex& index) {
        // Only nodes with children have an expanded state to record.
        if (m_model.hasChildren(index))
            m_model.SetExpanded(index, true);
    });
    // Keeps the selected node in view after the tree grows.
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

void TfrmSelectTopic::browse()
{
    const QString file =
        m_prompts.ChooseFiles(QStringLiteral("..."), tr(PageFilter), m_project.RootDir, false).value(0);
    if (!file.isEmpty())
        m_address->setText(RelativePath(m_project.RootDir, file));
}
