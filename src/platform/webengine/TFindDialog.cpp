/*
 * A find dialog that gathers the search text and the match-case and search-upward switches. On
 * each "find next" click it passes them to the callback given at construction, which returns
 * whether a match was found. When there is no match, the dialog tells the user.
 */
#include "TFindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(std::function<bool(const QString&, bool, bool)> find, QWidget* parent)
    : QDialog(parent)
    , m_find(std::move(find))
    , m_text(new QLineEdit(this))
    , m_matchCase(new QCheckBox(tr("区分大小写"), this))
    , m_backwards(new QCheckBox(tr("向上查找"), this))
{
    setWindowTitle(tr("查找"));
    auto* form = new QFormLayout;
    form->addRow(tr("查找内容:"), m_text);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next = buttons->addButton(tr("查找下一个"), QDialogButtonBox::AcceptRole);
    next->setDefault(true);
    buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    // Only clicked is wired for this accept-role button, so a search leaves the dialog open; the
    // close button alone rejects it.
    connect(next, &QPushButton::clicked, this, &TFindDialog::findNext);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_matchCase);
    layout->addWidget(m_backwards);
    layout->addWidget(buttons);
}

void TFindDialog::findNext()
{
    const QString text = m_text->text();
    // An empty search does nothing and shows no message.
    if (text.isEmpty())
        return;
    if (!m_find(text, m_matchCase->isChecked(), m_backwards->isChecked()))
        QMessageBox::information(this, windowTitle(), QStringLiteral("Cannot find \"%1\".").arg(text));
}
