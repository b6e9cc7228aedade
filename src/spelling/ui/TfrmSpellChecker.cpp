/*
 * Builds the non-modal tool window over one TSpellSession and drives it. Start and every button
 * handler run one session call through step: a true result shows the reported word and
 * suggestions, while false hides the window, closes the session and shows the completion message.
 * An EQuorixError from the page instead closes the session, hides the window and shows the error.
 * The Cancel button, the close box and Escape each close the session, which reselects the author's
 * original selection.
 */
#include "TfrmSpellChecker.h"

#include "IUserPrompts.h"
#include "QuorixError.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSpellChecker::TfrmSpellChecker(TSpellChecker& checker, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_checker(checker)
    , m_prompts(prompts)
    , m_session(checker)
{
    setWindowTitle(tr("拼写检查"));
    // Non-modal, so the author can edit the page while a word is shown.
    setModal(false);
    edtNotfound = new QLineEdit(this);
    edtNotfound->setReadOnly(true);
    edtReplaceWith = new QLineEdit(this);
    lbSuggestions = new QListWidget(this);
    btnIgnore = new QPushButton(tr("忽略"), this);
    btnChange = new QPushButton(tr("更改"), this);
    btnChangeAll = new QPushButton(tr("全部更改"), this);
    btnAdd = new QPushButton(tr("添加到字典"), this);
    btnCancel = new QPushButton(tr("取消"), this);
    // Enter presses Change, applying whatever the replacement field holds.
    btnChange->setDefault(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(tr("未找到:"), this), 0, 0);
    fields->addWidget(edtNotfound, 0, 1);
    fields->addWidget(new QLabel(tr("替换为:"), this), 1, 0);
    fields->addWidget(edtReplaceWith, 1, 1);
    fields->addWidget(new QLabel(tr("建议:"), this), 2, 0, Qt::AlignTop);
    fields->addWidget(lbSuggestions, 2, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {btnIgnore, btnChange, btnChangeAll, btnAdd, btnCancel})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(440, 260);

    connect(btnIgnore, &QPushButton::clicked, this, &TfrmSpellChecker::btnIgnoreClick);
    connect(btnChange, &QPushButton::clicked, this, &TfrmSpellChecker::btnChangeClick);
    connect(btnChangeAll, &QPushButton::clicked, this, &TfrmSpellChecker::btnChangeAllClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSpellChecker::btnAddClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmSpellChecker::btnCancelClick);
    connect(lbSuggestions, &QListWidget::itemClicked, this, &TfrmSpellChecker::lbSuggestionsClick);
}

template <typename Step>
void TfrmSpellChecker::step(Step&& run)
{
    bool found = false;
    try {
        found = run();
    } catch (const EQuorixError& error) {
        // hide() sends no close event, so the session is closed explicitly here.
        m_session.Close();
        hide();
        m_prompts.ShowError(error.message());
        return;
    }
    showWord(found);
}

void TfrmSpellChecker::Start(IHTMLDocument& document, int mode)
{
    // With no engine IsMisspelt reports nothing, so a session would only announce completion; a
    // warning is shown instead.
    if (!m_checker.HasDictionary()) {
        m_prompts.Message(IUserPrompts::Kind::Warning,
                          QStringLiteral("No spelling dictionary could be opened, so the spelling cannot be checked."),
                          IUserPrompts::Ok);
        return;
    }
    // Closing first reselects the author's selection, so a CheckSelection session starts from it
    // rather than from the highlighted word of the old run.
    if (m_session.IsActive())
        m_session.Close();
    step([&] { return m_session.Start(document, mode); });
}

void TfrmSpellChecker::showWord(bool found)
{
    if (!found) {
        hide();
        m_session.Close();
        m_prompts.Message(IUserPrompts::Kind::Information, QStringLiteral("The spelling check is complete!"),
                          IUserPrompts::Ok);
        return;
    }
    edtNotfound->setText(m_session.Word());
    lbSuggestions->clear();
    lbSuggestions->addItems(m_session.Suggestions());
    // With no suggestions the replacement field keeps its earlier text.
    if (lbSuggestions->count() > 0) {
        lbSuggestions->setCurrentRow(0);
        edtReplaceWith->setText(lbSuggestions->item(0)->text());
    }
    // The window is centred over its owner only when it first appears, so a window the author
    // moved stays put for the rest of the run.
    if (!isVisible()) {
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        show();
    }
    raise();
}

void TfrmSpellChecker::btnIgnoreClick()
{
    step([&] { return m_session.Ignore(); });
}

void TfrmSpellChecker::btnChangeClick()
{
    const QString replacement = edtReplaceWith->text();
    // The replacement is read before the session moves on and replaces the field's contents.
    step([&] { return m_session.Change(replacement); });
}

void TfrmSpellChecker::btnChangeAllClick()
{
    const QString replacement = edtReplaceWith->text();
    step([&] { return m_session.ChangeAll(replacement); });
}

void TfrmSpellChecker::btnAddClick()
{
    QString error;
    step([&] { return m_session.Add(&error); });
    // Add moves on even when the list could not be written; the error is shown after the next word
    // or the completion message.
    if (!error.isEmpty())
        m_prompts.ShowError(error);
}

void TfrmSpellChecker::btnCancelClick()
{
    close();
}

void TfrmSpellChecker::lbSuggestionsClick()
{
    if (QListWidgetItem* item = lbSuggestions->currentItem())
        edtReplaceWith->setText(item->text());
}

void TfrmSpellChecker::closeEvent(QCloseEvent* event)
{
    // Close also runs when the session has already ended; with no original selection it only
    // clears state.
    m_session.Close();
    QDialog::closeEvent(event);
}

void TfrmSpellChecker::reject()
{
    m_session.Close();
    QDialog::reject();
}
