/*
 * Dialog over TApplyTemplate: shows the logic's label and two boxes preset from whether the page's
 * template is used for HTML Help and for web help. Only OK hands the boxes to the logic's Apply;
 * Cancel closes without calling it.
 */
#include "TfrmApplyTemplate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The logic keeps the captions as written; they show in the program's language.
QString caption(const QString& text)
{
    // Looked up under the "TApplyTemplate" context by the caption's source text, which is returned
    // unchanged when no translation exists.
    return QCoreApplication::translate("TApplyTemplate", qUtf8Printable(text));
}

} // namespace

TfrmApplyTemplate::TfrmApplyTemplate(TQrx& project, const TopicNode& page, QWidget* parent)
    : QDialog(parent)
    , m_logic(project, page)
{
    setWindowTitle(caption(TApplyTemplate::Caption));
    lbMessage = new QLabel(m_logic.Label(), this);
    cbHtmlHelp = new QCheckBox(caption(TApplyTemplate::HtmlHelpCaption), this);
    cbHtmlHelp->setChecked(m_logic.UsedForHtmlHelp());
    cbWebHelp = new QCheckBox(caption(TApplyTemplate::WebHelpCaption), this);
    cbWebHelp->setChecked(m_logic.UsedForWebHelp());

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(caption(TApplyTemplate::OkCaption), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(caption(TApplyTemplate::CancelCaption), QDialogButtonBox::RejectRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbMessage);
    layout->addWidget(cbHtmlHelp);
    layout->addWidget(cbWebHelp);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog takes the size its contents need and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmApplyTemplate::accept()
{
    // Applied before closing, so the caller sees the project already changed once exec returns
    // Accepted.
    m_logic.Apply(cbHtmlHelp->isChecked(), cbWebHelp->isChecked());
    QDialog::accept();
}
