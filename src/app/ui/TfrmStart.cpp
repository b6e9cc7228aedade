/*
 * Offers the start-up choice between creating a project, opening one or opening a recent one, each
 * as a radio button. syncLists enables the kind list only for create and the recent list only for
 * open recent. Callers read the result through choice, projectKind and recentEntry once the dialog
 * is accepted.
 */
#include "TfrmStart.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmStart::TfrmStart(const QStringList& recent, bool canCreate, QWidget* parent)
    : QDialog(parent)
    , m_create(new QRadioButton(tr("创建一个新项目"), this))
    , m_open(new QRadioButton(tr("打开一个现有项目"), this))
    , m_openRecent(new QRadioButton(tr("打开最近的项目:"), this))
    , m_kinds(new QListWidget(this))
    , m_recent(new QListWidget(this))
{
    setWindowTitle(tr("项目文件"));
    // These are the same four labels, in the same order, as the new-project dialog's kind list.
    m_kinds->addItems({tr("创建一个空白项目"), tr("使用现有 html 文件创建项目"),
                       tr("打开现有的已编译 HTML 帮助文件(.CHM)"),
                       tr("转换 Windows 帮助工作室项目 (.HHP) ")});
    m_kinds->setCurrentRow(0);
    // High enough for the four rows.
    m_kinds->setMaximumHeight(m_kinds->sizeHintForRow(0) * 4 + 2 * m_kinds->frameWidth() + 4);
    m_recent->addItems(recent);
    if (m_recent->count() > 0)
        m_recent->setCurrentRow(0);
    m_create->setEnabled(canCreate);
    // Radio buttons sharing a parent are auto-exclusive, so this one starts checked alone, even
    // when the recent list is empty.
    m_openRecent->setChecked(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The recent list is enabled only while open recent is checked, so a double-click there
    // accepts that choice.
    connect(m_recent, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    for (QRadioButton* button : {m_create, m_open, m_openRecent})
        connect(button, &QRadioButton::toggled, this, &TfrmStart::syncLists);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_create);
    layout->addWidget(m_kinds);
    layout->addWidget(m_open);
    layout->addWidget(m_openRecent);
    layout->addWidget(m_recent, 1);
    layout->addWidget(buttons);
    resize(520, 420);
    syncLists();
}

void TfrmStart::syncLists()
{
    m_kinds->setEnabled(m_create->isChecked());
    m_recent->setEnabled(m_openRecent->isChecked());
}

TfrmStart::Choice TfrmStart::choice() const
{
    if (m_create->isChecked())
        return CreateProject;
    if (m_open->isChecked())
        return OpenProject;
    return OpenRecent;
}

int TfrmStart::projectKind() const
{
    // With no current row (-1), the first kind is used.
    return std::max(0, m_kinds->currentRow());
}

QString TfrmStart::recentEntry() const
{
    const QListWidgetItem* item = m_recent->currentItem();
    // An empty recent list has no current item and gives an empty string.
    return item ? item->text() : QString();
}

QRadioButton* TfrmStart::button(Choice choice) const
{
    switch (choice) {
    case CreateProject:
        return m_create;
    case OpenProject:
        return m_open;
    case OpenRecent:
        break;
    }
    // OpenRecent, and any other value, falls through to the open-recent button.
    return m_openRecent;
}
