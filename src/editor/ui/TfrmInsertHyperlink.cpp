/*
 * Shows the fields of a TInsertHyperlink (m_logic) in two line edits, a bookmark combo and a check
 * box. Data moves in two directions: pull copies the boxes into the logic, and push copies the
 * logic's address and bookmark back into the boxes. Each kind button pulls, lets the logic act,
 * then pushes. Each edit runs updateOk, which pulls and enables OK by the logic's OkEnabled. The
 * dialog ends through Remove (RemoveLink) or OK (Apply).
 */
#include "TfrmInsertHyperlink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmInsertHyperlink::TfrmInsertHyperlink(TDHTMLEditOperation& operation, IUserPrompts& prompts, TTopicPicker picker,
                                         QWidget* parent)
    : QDialog(parent)
    , m_logic(operation, prompts)
    , m_picker(std::move(picker))
{
    setWindowTitle(QCoreApplication::translate("TInsertHyperlink", qUtf8Printable(TInsertHyperlink::Caption)));
    edtText = new QLineEdit(this);
    edtAddress = new QLineEdit(this);
    cbBookmark = new QComboBox(this);
    cbBookmark->setEditable(true);
    cbBookmark->setInsertPolicy(QComboBox::NoInsert);
    cbNewWindow = new QCheckBox(tr("在新窗口中打开地址"), this);
    btnFile = new QPushButton(tr("文件"), this);
    btnEmail = new QPushButton(tr("电子邮件地址"), this);
    btnWeb = new QPushButton(tr("网址"), this);
    btnInternal = new QPushButton(tr("内部页面"), this);
    // Without this, Enter in a box could press one of these buttons; only OK is the default
    // button.
    for (QPushButton* button : {btnFile, btnEmail, btnWeb, btnInternal})
        button->setAutoDefault(false);

    auto* buttons = new QDialogButtonBox(this);
    btnRemove = buttons->addButton(tr("删除链接"), QDialogButtonBox::ResetRole);
    btnOK = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    btnRemove->setAutoDefault(false);
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("文本:"), this), 0, 0);
    grid->addWidget(edtText, 0, 1);
    grid->addWidget(new QLabel(tr("地址:"), this), 1, 0);
    grid->addWidget(edtAddress, 1, 1);
    auto* kinds = new QHBoxLayout;
    for (QPushButton* button : {btnFile, btnEmail, btnWeb, btnInternal})
        kinds->addWidget(button);
    kinds->addStretch();
    grid->addLayout(kinds, 2, 1);
    grid->addWidget(new QLabel(tr("书签:"), this), 3, 0);
    grid->addWidget(cbBookmark, 3, 1);
    grid->addWidget(cbNewWindow, 4, 1);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addWidget(buttons);
    // Fixed width of 460; the height is whatever the layout asks for.
    resize(460, sizeHint().height());

    // The boxes as the link, selection or picture under the caret gives them.
    m_shownText = m_logic.Text;
    // m_shownText lets pull leave m_logic.Text alone until the author edits the box, so the
    // logic's own text is not overwritten by the unchanged box.
    edtText->setText(m_logic.Text);
    // A picture has no link text to edit.
    edtText->setEnabled(!m_logic.PictureMode());
    edtAddress->setText(m_logic.Address);
    // The list is filled first because fillBookmarks keeps whatever text is already in the combo;
    // the next line then sets the logic's bookmark.
    fillBookmarks();
    cbBookmark->setEditText(m_logic.Bookmark);
    cbNewWindow->setChecked(m_logic.NewWindow);
    // Removing only makes sense over an existing link.
    btnRemove->setEnabled(m_logic.LinkMode());
    updateOk();

    connect(edtText, &QLineEdit::textChanged, this, &TfrmInsertHyperlink::updateOk);
    // Bookmark names depend on the address, so the list is rebuilt each time the address changes.
    connect(edtAddress, &QLineEdit::textChanged, this, [this] {
        fillBookmarks();
        updateOk();
    });
    connect(cbBookmark, &QComboBox::editTextChanged, this, &TfrmInsertHyperlink::updateOk);
    connect(btnFile, &QPushButton::clicked, this, [this] {
        pull();
        // When BrowseFile returns false, the boxes keep what they show.
        if (m_logic.BrowseFile())
            push();
    });
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        pull();
        // The returned spot is selected so that typing replaces that part of the address.
        const TInsertHyperlink::TTypingSpot spot = m_logic.EmailAddress();
        push();
        edtAddress->setFocus();
        edtAddress->setSelection(spot.Start, spot.Length);
    });
    connect(btnWeb, &QPushButton::clicked, this, [this] {
        pull();
        const TInsertHyperlink::TTypingSpot spot = m_logic.WebAddress();
        push();
        edtAddress->setFocus();
        edtAddress->setCursorPosition(spot.Start);
    });
    connect(btnInternal, &QPushButton::clicked, this, [this] {
        pull();
        const QString text = m_logic.Text;
        // When this returns false, nothing is pushed and the boxes stay as they were.
        if (!m_logic.InternalPage(m_picker))
            return;
        push();
        // Setting the box fires updateOk and pull; the text now differs from m_shownText, so the
        // logic takes the same title back.
        if (m_logic.Text != text)
            edtText->setText(m_logic.Text); // the topic's title

    });
    connect(btnRemove, &QPushButton::clicked, this, [this] {
        // Calls QDialog::accept directly, which skips this class's accept, its OkEnabled check and
        // Apply.
        m_logic.RemoveLink();
        QDialog::accept();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmInsertHyperlink::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmInsertHyperlink::pull()
{
    // An untouched text box means the logic's Text is kept as it is.
    if (edtText->text() != m_shownText)
        m_logic.Text = edtText->text();
    m_logic.Address = edtAddress->text();
    m_logic.Bookmark = cbBookmark->currentText();
    m_logic.NewWindow = cbNewWindow->isChecked();
}

void TfrmInsertHyperlink::push()
{
    // Each box changed pulls all of them again.
    const QString bookmark = m_logic.Bookmark;
    // Setting the address fires fillBookmarks and updateOk, whose pull reloads m_logic.Bookmark
    // from the combo; that is why the bookmark was copied first and is restored on the next line.
    edtAddress->setText(m_logic.Address);
    cbBookmark->setEditText(bookmark);
}

void TfrmInsertHyperlink::fillBookmarks()
{
    // clear() also empties the edit text, so the typed bookmark is saved and put back after the
    // refill.
    const QString typed = cbBookmark->currentText();
    cbBookmark->clear();
    cbBookmark->addItems(m_logic.BookmarkNames(edtAddress->text()));
    cbBookmark->setEditText(typed);
}

void TfrmInsertHyperlink::updateOk()
{
    pull();
    btnOK->setEnabled(m_logic.OkEnabled());
}

void TfrmInsertHyperlink::accept()
{
    pull();
    // Checked again so that accept reached in any other way does nothing while OK would be
    // disabled.
    if (!m_logic.OkEnabled())
        return;
    m_logic.Apply();
    QDialog::accept();
}
