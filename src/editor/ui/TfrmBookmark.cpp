/*
 * Lays out the bookmark dialog over a TInsertBookmark, which holds the name, the page's other
 * names and the decisions, while the widgets only mirror it. Typing copies the text into Name and
 * asks OkEnabled again, "清除" clears and ends with the Cleared result, and OK runs Apply before
 * closing.
 */
#include "TfrmBookmark.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmBookmark::TfrmBookmark(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_logic(operation, prompts)
{
    setWindowTitle(m_logic.Caption());
    edtName = new QLineEdit(m_logic.Name, this);
    lbNames = new QListWidget(this);
    lbNames->addItems(m_logic.PageNames);
    // The other names are shown for reference only, so none can be selected.
    lbNames->setSelectionMode(QAbstractItemView::NoSelection);
    auto* note = new QLabel(tr("要找到书签, 请按下\"显示详细信息\"按钮. 之后, 书签将显示为红色框 （无内容) 或点状红色下划线 (有内容)."),
                            this);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    btnClear = buttons->addButton(tr("清除"), QDialogButtonBox::ResetRole);
    // "清除" is shown only when the logic is renaming an existing bookmark, and it is not
    // auto-default, so Enter still means OK.
    btnClear->setVisible(m_logic.Renaming());
    btnClear->setAutoDefault(false);
    btnOK->setDefault(true);
    btnOK->setEnabled(m_logic.OkEnabled());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("书签名称:"), this));
    layout->addWidget(edtName);
    layout->addWidget(new QLabel(tr("此页面上的其他书签:"), this));
    layout->addWidget(lbNames, 1);
    layout->addWidget(note);
    layout->addWidget(buttons);
    resize(360, 360);

    connect(edtName, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_logic.Name = text;
        btnOK->setEnabled(m_logic.OkEnabled());
    });
    connect(btnClear, &QPushButton::clicked, this, [this] {
        m_logic.Clear();
        done(Cleared);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmBookmark::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmBookmark::accept()
{
    // Name is refreshed from the box, and OK is refused both when OkEnabled is false and when
    // Apply fails.
    m_logic.Name = edtName->text();
    if (!m_logic.OkEnabled() || !m_logic.Apply())
        return; // a name the page cannot hold: said, and the dialog stays
    QDialog::accept();
}
