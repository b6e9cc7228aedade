/*
 * Edits one font string through a face box, a size field and a character-set list, and previews
 * face and size on a sample label. The constructor builds the controls, connects face and size
 * edits to updateSample, and ends in setDefaults. SetFontString loads a string through
 * TChmFontString::DialogFields. accept rebuilds a string with TChmFontString::Compose and closes
 * the dialog only if that succeeds. m_fontString, m_face and m_size are what callers read back
 * afterwards.
 */
#include "TfrmChmFontDialog.h"

#include "TChmFontString.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The face the sample is drawn in while the face box is empty, as it is after setDefaults.
const QString SampleFace = QStringLiteral("Microsoft Sans Serif");

} // namespace

TfrmChmFontDialog::TfrmChmFontDialog(QWidget* parent)
    : QDialog(parent)
    , cbFace(new QComboBox(this))
    , edtSize(new QLineEdit(this))
    , cbCharset(new QComboBox(this))
    , lbSample(new QLabel(QStringLiteral("AaBbYyZz"), this))
{
    setWindowTitle(tr("字体"));
    // The face box is editable, so a face not installed on this system can still be typed;
    // NoInsert keeps typed faces out of the list.
    cbFace->setEditable(true);
    cbFace->setInsertPolicy(QComboBox::NoInsert);
    cbFace->addItems(QFontDatabase::families());
    // The validator is parented to the field, so the field deletes it. It admits whole numbers
    // from 1 to 999.
    edtSize->setValidator(new QIntValidator(1, 999, edtSize));
    cbCharset->addItems(TChmFontString::CharsetEntries());

    auto* form = new QFormLayout;
    form->addRow(tr("字体:"), cbFace);
    form->addRow(tr("字体大小:"), edtSize);
    form->addRow(tr("字符集:"), cbCharset);
    auto* sample = new QGroupBox(tr("范例"), this);
    auto* sampleLayout = new QVBoxLayout(sample);
    lbSample->setAlignment(Qt::AlignCenter);
    lbSample->setMinimumHeight(50);
    sampleLayout->addWidget(lbSample);

    auto* buttons = new QDialogButtonBox(this);
    btnDefault = buttons->addButton(tr("默认"), QDialogButtonBox::ResetRole);
    btnOk = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    btnOk->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &TfrmChmFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmChmFontDialog::setDefaults);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(sample, 1);
    layout->addWidget(buttons);

    // Only face and size redraw the sample; the charset list is not connected because the sample
    // does not show it. These connections come after btnOk is set, so updateSample can already
    // enable it.
    connect(cbFace, &QComboBox::currentTextChanged, this, &TfrmChmFontDialog::updateSample);
    connect(edtSize, &QLineEdit::textChanged, this, &TfrmChmFontDialog::updateSample);
    setDefaults();
}

void TfrmChmFontDialog::setDefaults()
{
    // An empty face makes updateSample fall back to SampleFace. Size 8 matches m_size's initial
    // value.
    cbFace->setCurrentText(QString());
    edtSize->setText(QStringLiteral("8"));
    cbCharset->setCurrentIndex(0);
    updateSample();
}

void TfrmChmFontDialog::SetFontString(const QString& text)
{
    // The text is stored before it is parsed. If the dialog is then cancelled, FontString returns
    // this text unchanged, even when DialogFields rejected it.
    m_fontString = text;
    const std::optional<TChmFontString::TDialogFields> fields = TChmFontString::DialogFields(text);
    if (!fields)
        return;
    cbFace->setCurrentText(fields->Face);
    edtSize->setText(fields->Size);
    cbCharset->setCurrentIndex(fields->CharsetIndex);
    updateSample();
}

void TfrmChmFontDialog::updateSample()
{
    QFont font = lbSample->font();
    const QString face = cbFace->currentText().trimmed();
    font.setFamily(face.isEmpty() ? SampleFace : face);
    bool ok = false;
    // For example, "12" sets 12 points. An empty or non-numeric text fails toInt, so the sample
    // keeps its previous size and OK is disabled.
    const int size = edtSize->text().toInt(&ok);
    if (ok && size > 0)
        font.setPointSize(size);
    lbSample->setFont(font);
    // A size that is no number cannot be confirmed.
    if (btnOk != nullptr)
        btnOk->setEnabled(ok);
}

void TfrmChmFontDialog::accept()
{
    // If Compose yields nothing, the dialog stays open and all three results keep their earlier
    // values.
    const std::optional<QString> text =
        TChmFontString::Compose(cbFace->currentText(), edtSize->text(), cbCharset->currentIndex());
    if (!text)
        return;
    m_fontString = *text;
    m_face = cbFace->currentText();
    m_size = edtSize->text().trimmed().toInt();
    QDialog::accept();
}
