/*
 * Edits a font and a colour. The constructor builds a family list, a size box, a colour frame,
 * style boxes and a preview label, and connects every control to updatePreview. AssignFont stores
 * FFont and FColor, and Apply copies them into the controls. accept reads the result back from the
 * preview label, so the preview is what the caller gets in FFont and FColor.
 */
#include "TfrmFontDialog.h"

#include "DialogButtons.h"
#include "FrameColourText.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TfrmFontDialog::TfrmFontDialog(QWidget* parent)
    : QDialog(parent)
    , m_name(new QComboBox(this))
    , m_size(new QSpinBox(this))
    , m_colour(new TframSelectColor(this))
    , m_bold(new QCheckBox(tr("粗体"), this))
    , m_italic(new QCheckBox(tr("斜体"), this))
    , m_underline(new QCheckBox(tr("下划线"), this))
    , m_preview(new QLabel(this))
{
    setWindowTitle(tr("字体"));
    m_name->setEditable(true);
    // Typed family names are not added to the list, but the typed text still reaches
    // currentTextChanged and so the preview.
    m_name->setInsertPolicy(QComboBox::NoInsert);
    m_name->addItems(QFontDatabase::families());
    m_size->setRange(SmallestSize, LargestSize);

    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    styles->addStretch(1);
    auto* form = new QFormLayout;
    form->addRow(tr("字体名称:"), m_name);
    form->addRow(tr("大小:"), m_size);
    form->addRow(tr("颜色:"), m_colour);
    form->addRow(styles);

    auto* preview = new QGroupBox(tr("预览"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setMinimumHeight(60);
    previewLayout->addWidget(m_preview);

    const TDialogButtons dialogButtons = AddOkCancelButtons(this);
    QDialogButtonBox* buttons = dialogButtons.Box;
    m_ok = dialogButtons.Ok;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(preview, 1);
    layout->addWidget(buttons);

    connect(m_name, &QComboBox::currentTextChanged, this, &TfrmFontDialog::updatePreview);
    connect(m_size, &QSpinBox::valueChanged, this, &TfrmFontDialog::updatePreview);
    connect(m_colour, &TframSelectColor::textChanged, this, &TfrmFontDialog::updatePreview);
    for (QCheckBox* box : {m_bold, m_italic, m_underline})
        connect(box, &QCheckBox::toggled, this, &TfrmFontDialog::updatePreview);
    // Shows the default-constructed FFont and black before any AssignFont.
    Apply();
}

void TfrmFontDialog::AssignFont(const QFont& font, const QColor& colour)
{
    FFont = font;
    FColor = colour;
    Apply();
}

void TfrmFontDialog::Apply()
{
    m_applying = true;
    m_name->setCurrentText(FFont.family());
    // pointSize() is -1 for a font sized in pixels, so QFontInfo resolves its actual point size;
    // the clamp then shows a 150-point font as 100.
    const int points = FFont.pointSize() > 0 ? FFont.pointSize() : QFontInfo(FFont).pointSize();
    m_size->setValue(std::clamp(points, SmallestSize, LargestSize));
    // The mask drops the alpha byte and keeps 24 bits of RGB, e.g. 0xff336699 gives 0x336699.
    m_colour->setText(FrameColourText(FColor.rgb() & 0xffffff));
    m_bold->setChecked(FFont.bold());
    m_italic->setChecked(FFont.italic());
    m_underline->setChecked(FFont.underline());
    m_applying = false;
    updatePreview();
}

void TfrmFontDialog::updatePreview()
{
    // While Apply fills the controls, each setter fires a change signal; skipping here avoids
    // building a preview from half-filled controls, and Apply makes one call at its end.
    if (m_applying)
        return;
    // Starting from FFont carries over attributes the dialog has no control for.
    QFont font = FFont;
    font.setFamily(m_name->currentText().trimmed());
    font.setPointSize(m_size->value());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    m_preview->setFont(font);
    m_preview->setText(font.family());
    QPalette palette = m_preview->palette();
    const std::optional<quint32> colour = m_colour->Colour();
    // When the colour frame yields no colour, the preview falls back to black, and accept then
    // stores black in FColor.
    palette.setColor(QPalette::WindowText, colour ? QColor::fromRgb(*colour) : QColor(Qt::black));
    m_preview->setPalette(palette);
}

void TfrmFontDialog::accept()
{
    // The preview already holds the font built from every control, so no control is read again
    // here.
    FFont = m_preview->font();
    FColor = m_preview->palette().color(QPalette::WindowText);
    QDialog::accept();
}
