/*
 * Edits the page body's TPageProperties: a background picture with a fixed flag, five colours and
 * two margins, each value paired with a check box. Execute reads the body, Load fills the widgets,
 * and after OK, Properties collects them and Write applies them, with the values read first passed
 * along. updateEnabled runs on every check box toggle, so a value control is enabled only while
 * its box is ticked.
 */
#include "TfrmPageProperties.h"

#include "DialogButtons.h"
#include "IDHTMLEdit.h"
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "TDHTMLEditOperation.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

namespace {

// Captions in the index order of TPageProperties' colours; QT_TRANSLATE_NOOP only marks them for
// translation, and tr at the check box creation translates them.
const char* const ColourCaptions[TPageProperties::ColourCount] = {
    QT_TRANSLATE_NOOP("TfrmPageProperties", "背景色:"), QT_TRANSLATE_NOOP("TfrmPageProperties", "文本:"),
    QT_TRANSLATE_NOOP("TfrmPageProperties", "超链接:"), QT_TRANSLATE_NOOP("TfrmPageProperties", "访问的超链接:"),
    QT_TRANSLATE_NOOP("TfrmPageProperties", "活动超链接:")};

QLineEdit* marginBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    // 0 to 99999 pixels.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
    box->setMaximumWidth(80);
    return box;
}

} // namespace

TfrmPageProperties::TfrmPageProperties(const TPictureBrowsing& where, IUserPrompts& prompts, QWidget* parent)
    : QDialog(parent)
    , m_where(where)
    , m_prompts(prompts)
    , m_picture(new QCheckBox(tr("有背景图片"), this))
    , m_pictureText(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("..."), this))
    , m_fixed(new QCheckBox(tr("更正"), this))
    , m_topMargin(new QCheckBox(tr("指定上边距"), this))
    , m_topMarginText(marginBox(this))
    , m_leftMargin(new QCheckBox(tr("指定左边距"), this))
    , m_leftMarginText(marginBox(this))
{
    setWindowTitle(tr("页面属性"));
    // Lifts QLineEdit's default limit of 32767 characters.
    m_pictureText->setMaxLength(std::numeric_limits<int>::max());
    m_browse->setMaximumWidth(32);
    m_fixed->setToolTip(tr("背景图片不随页面滚动"));

    auto* background = new QGroupBox(tr("背景图片"), this);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_pictureText, 1);
    pictureRow->addWidget(m_browse);
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->addWidget(m_picture);
    backgroundLayout->addLayout(pictureRow);
    backgroundLayout->addWidget(m_fixed);

    auto* colours = new QGroupBox(tr("颜色"), this);
    auto* colourGrid = new QGridLayout(colours);
    for (int colour = 0; colour < TPageProperties::ColourCount; ++colour) {
        m_colours[colour] = new QCheckBox(tr(ColourCaptions[colour]), colours);
        m_colourFrames[colour] = new TframSelectColor(colours);
        colourGrid->addWidget(m_colours[colour], colour, 0);
        colourGrid->addWidget(m_colourFrames[colour], colour, 1);
        // Every colour box toggle reruns updateEnabled for the whole dialog.
        connect(m_colours[colour], &QCheckBox::toggled, this, &TfrmPageProperties::updateEnabled);
    }

    auto* margins = new QGroupBox(tr("边距 (像素)"), this);
    auto* marginGrid = new QGridLayout(margins);
    marginGrid->addWidget(m_topMargin, 0, 0);
    marginGrid->addWidget(m_topMarginText, 0, 1);
    marginGrid->addWidget(m_leftMargin, 1, 0);
    marginGrid->addWidget(m_leftMarginText, 1, 1);
    marginGrid->setColumnStretch(2, 1);

    const TDialogButtons dialogButtons = AddOkCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.Box;
    m_ok = dialogButtons.Ok;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(background);
    layout->addWidget(colours);
    layout->addWidget(margins);
    layout->addWidget(buttons);

    for (QCheckBox* box : {m_picture, m_topMargin, m_leftMargin})
        connect(box, &QCheckBox::toggled, this, &TfrmPageProperties::updateEnabled);
    connect(m_browse, &QPushButton::clicked, this, &TfrmPageProperties::browse);
    // Before Load, every box is unticked, so every value control starts disabled.
    updateEnabled();
}

void TfrmPageProperties::Load(const TPageProperties& page)
{
    m_picture->setChecked(page.Picture.On);
    // The picture text is shown only while the picture is on.
    m_pictureText->setText(page.Picture.On ? page.Picture.Text : QString());
    m_fixed->setChecked(page.FixedPicture);
    for (int colour = 0; colour < TPageProperties::ColourCount; ++colour) {
        m_colours[colour]->setChecked(page.Colours[colour].On);
        // Each frame is enabled before its text is set; the updateEnabled at the end disables the
        // frames whose box is unticked.
        m_colourFrames[colour]->SetColorEnabled(true);
        m_colourFrames[colour]->setText(page.Colours[colour].Text);
    }
    m_topMargin->setChecked(page.TopMargin.On);
    m_topMarginText->setText(page.TopMargin.Text);
    m_leftMargin->setChecked(page.LeftMargin.On);
    m_leftMarginText->setText(page.LeftMargin.Text);
    // Load's setChecked calls fire toggled only on a change, so this call makes the enabled state
    // right in every case.
    updateEnabled();
}

TPageProperties TfrmPageProperties::Properties() const
{
    TPageProperties page;
    // Each value's text is read whether or not its box is ticked; the On flag tells Write which
    // ones count.
    page.Picture = {m_picture->isChecked(), m_pictureText->text()};
    page.FixedPicture = m_fixed->isChecked();
    for (int colour = 0; colour < TPageProperties::ColourCount; ++colour)
        page.Colours[colour] = {m_colours[colour]->isChecked(), m_colourFrames[colour]->text()};
    page.TopMargin = {m_topMargin->isChecked(), m_topMarginText->text()};
    page.LeftMargin = {m_leftMargin->isChecked(), m_leftMarginText->text()};
    return page;
}

void TfrmPageProperties::updateEnabled()
{
    const bool picture = m_picture->isChecked();
    m_pictureText->setEnabled(picture);
    m_browse->setEnabled(picture);
    m_fixed->setEnabled(picture);
    // Unticking the picture box discards the typed path; ticking it again shows an empty box.
    if (!picture)
        m_pictureText->clear();
    for (int colour = 0; colour < TPageProperties::ColourCount; ++colour) {
        const bool on = m_colours[colour]->isChecked();
        // SetColorEnabled is called only when the state differs.
        if (m_colourFrames[colour]->ColorEnabled() != on)
            m_colourFrames[colour]->SetColorEnabled(on);
    }
    m_topMarginText->setEnabled(m_topMargin->isChecked());
    m_leftMarginText->setEnabled(m_leftMargin->isChecked());
}

void TfrmPageProperties::browse()
{
    // When Browse gives no value, the path box is left unchanged.
    if (const std::optional<QString> picture = m_where.Browse(m_pictureText->text(), false, m_prompts))
        m_pictureText->setText(*picture);
}

bool TfrmPageProperties::Execute(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent)
{
    // With no document or no body, the dialog is never shown.
    IHTMLDocument* document = operation.Edit().DOM();
    const THtmlElementPtr body = document ? document->body() : nullptr;
    if (!body)
        return false;
    // The values read here go to Write along with the edited ones.
    const TPageProperties read = TPageProperties::Read(*body);
    TfrmPageProperties dialog(TPictureBrowsing::Of(operation), prompts, parent);
    dialog.Load(read);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Properties().Write(*body, read);
    return true;
}
