/*
 * Edits the fonts of nine heading levels. Each level owns a TfrmFontDialog built once in the
 * constructor and opened through EditLevel, either by its button or by its clickable label.
 * SetFonts keeps the given fonts in m_fonts and loads each dialog. refreshLabels previews each
 * dialog's font and colour. Fonts reads the dialogs back onto the kept fonts, so fields no dialog
 * edits survive. ExecDialog runs every font dialog and can be replaced.
 */
#include "TfrmHeadingStyles.h"

#include "TfrmFontDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Opens its level's font dialog when clicked.
class TClickableLabel : public QLabel {
public:
    // The callback is stored by move and called on every mouse release, whichever button was
    // released.
    TClickableLabel(std::function<void()> onClick, QWidget* parent)
        : QLabel(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base handler runs first, so QLabel's own release handling finishes before the dialog
        // opens.
        QLabel::mouseReleaseEvent(event);
        m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

} // namespace

TfrmHeadingStyles::TfrmHeadingStyles(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("标题样式"));
    ExecDialog = [](QDialog& dialog) { return dialog.exec(); };

    auto* labels = new QWidget;
    auto* labelColumn = new QVBoxLayout(labels);
    auto* buttonColumn = new QVBoxLayout;
    for (int level = 1; level <= Levels; ++level) {
        auto* dialog = new TfrmFontDialog(this);
        dialog->setWindowTitle(QStringLiteral("Leve %1").arg(level));
        // Level n is kept at index n-1, the same mapping EditLevel and refreshLabels use.
        FontDialogs[size_t(level - 1)] = dialog;
        auto* label = new TClickableLabel([this, level] { EditLevel(level); }, labels);
        labelColumn->addWidget(label);
        LevelLabels.append(label);
        auto* button = new QPushButton(QStringLiteral("Level %1").arg(level), this);
        connect(button, &QPushButton::clicked, this, [this, level] { EditLevel(level); });
        buttonColumn->addWidget(button);
        LevelButtons.append(button);
    }
    labelColumn->addStretch(1);
    buttonColumn->addStretch(1);
    // The labels sit in a resizable scroll area, so all nine stay reachable when large fonts make
    // the column taller than the dialog.
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(labels);
    scroll->setWidgetResizable(true);

    auto* row = new QHBoxLayout;
    row->addWidget(scroll, 1);
    row->addLayout(buttonColumn);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(buttons);
    resize(480, 420);
}

void TfrmHeadingStyles::SetFonts(const TFonts& fonts)
{
    m_fonts = fonts;
    // Each dialog gets the level's face, styles and colour converted to Qt types. refreshLabels
    // then shows them.
    for (size_t n = 0; n < fonts.size(); ++n)
        FontDialogs[n]->AssignFont(ToQFont(fonts[n]), ToQColor(fonts[n]));
    refreshLabels();
}

TfrmHeadingStyles::TFonts TfrmHeadingStyles::Fonts() const
{
    TFonts fonts;
    for (size_t n = 0; n < fonts.size(); ++n) {
        const TfrmFontDialog* dialog = FontDialogs[n];
        // A level whose dialog was never confirmed keeps its font exactly.
        const bool untouched = dialog->FFont == ToQFont(m_fonts[n]) && dialog->FColor == ToQColor(m_fonts[n]);
        // The kept font is the base of FromQFont, so strike-out and any other unedited field come
        // from the original.
        fonts[n] = untouched ? m_fonts[n] : FromQFont(dialog->FFont, dialog->FColor, m_fonts[n]);
    }
    return fonts;
}

void TfrmHeadingStyles::EditLevel(int level)
{
    // Levels outside 1 to 9 are ignored, so FontDialogs is never indexed out of range.
    if (level < 1 || level > Levels)
        return;
    TfrmFontDialog* dialog = FontDialogs[size_t(level - 1)];
    if (ExecDialog(*dialog) == QDialog::Accepted)
        refreshLabels();
    else
        dialog->Apply(); // shows its unchanged font again
}

void TfrmHeadingStyles::refreshLabels()
{
    for (int n = 0; n < Levels; ++n) {
        const TfrmFontDialog* dialog = FontDialogs[size_t(n)];
        QLabel* label = LevelLabels[n];
        label->setFont(dialog->FFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, dialog->FColor);
        label->setPalette(palette);
        // For example, level 1 with a face of Arial reads "Level1: Arial", drawn in that font and
        // colour.
        label->setText(QStringLiteral("Level%1: %2").arg(n + 1).arg(dialog->FFont.family()));
    }
}

QFont TfrmHeadingStyles::ToQFont(const TFont& font)
{
    QFont qfont(font.Name);
    // Sizes of 0 or below leave QFont's default point size in place.
    if (font.Size > 0)
        qfont.setPointSize(font.Size);
    qfont.setBold(font.Bold);
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.StrikeOut);
    return qfont;
}

QColor TfrmHeadingStyles::ToQColor(const TFont& font)
{
    // The colour is packed with red in the lowest byte, then green, then blue. For example,
    // 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    const quint32 bgr = quint32(font.Color);
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

TFont TfrmHeadingStyles::FromQFont(const QFont& qfont, const QColor& colour, TFont font)
{
    font.Name = qfont.family();
    font.Size = qfont.pointSize();
    // This packs the colour the same way ToQColor unpacks it: red in the low byte, blue in the
    // third.
    font.Color = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    font.Bold = qfont.bold();
    font.Italic = qfont.italic();
    font.Underline = qfont.underline();
    return font;
}
