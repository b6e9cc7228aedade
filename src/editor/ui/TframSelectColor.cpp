/*
 * Implements the colour selector: a line edit with the colour's text and a tool button whose icon
 * is a swatch of the colour that text names. Every text change, whether typed or made by setText,
 * repaints the swatch from Colour(), which parses the text with ReadFrameColour. The button runs
 * Select, which asks PickColour and writes the choice back as text, and this triggers the same
 * repaint.
 */
#include "TframSelectColor.h"

#include "FrameColourText.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr int SwatchSize = 16;

// The picker's custom colours, as the original picker stored them (blue,
// green, red): the colour menus' colours that its basic ones lack.
const quint32 CustomColoursStored[16] = {0x000080, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                         0xC0C0C0, 0x00FF00, 0xFF00FF, 0xFFFF00, 0xC0DCC0, 0xF0FBFF,
                                         0xF0CAA6, 0xA4A0A0, 0x808022, 0x808022};

// Unpacks a value with red in the low byte and blue in the third, e.g. 0x123456 gives red 0x56,
// green 0x34 and blue 0x12.
QColor fromStored(quint32 bgr)
{
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

std::optional<QColor> pickColour(QWidget* parent, const QColor& initial)
{
    // The custom colours are set again before every opening, so changes the author makes to them
    // do not carry over.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, fromStored(CustomColoursStored[i]));
    const QColor chosen = QColorDialog::getColor(initial, parent, TframSelectColor::tr("颜色"));
    // getColor returns an invalid colour on cancel, which becomes no value here.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace

TframSelectColor::TframSelectColor(QWidget* parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_select(new QToolButton(this))
{
    // The default picker is parented to the top-level window; a replaced PickColour bypasses
    // QColorDialog entirely.
    PickColour = [this](const QColor& initial) { return pickColour(window(), initial); };
    m_edit->setMinimumWidth(80);
    m_select->setToolTip(tr("选择"));
    m_select->setIconSize(QSize(SwatchSize, SwatchSize));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_select);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        repaintSwatch();
        emit textChanged(text);
    });
    connect(m_edit, &QLineEdit::editingFinished, this, &TframSelectColor::repaintSwatch);
    connect(m_select, &QToolButton::clicked, this, &TframSelectColor::Select);
    repaintSwatch();
}

QString TframSelectColor::text() const
{
    return m_edit->text();
}

void TframSelectColor::setText(const QString& text)
{
    m_edit->setText(text);
    repaintSwatch();
}

std::optional<quint32> TframSelectColor::Colour() const
{
    return ReadFrameColour(m_edit->text());
}

void TframSelectColor::SetColorEnabled(bool enabled)
{
    m_enabled = enabled;
    m_edit->setEnabled(enabled);
    m_select->setEnabled(enabled);
    // Clearing emits textChanged, so the swatch repaints as crossed out; enabling again does not
    // bring the text back.
    if (!enabled)
        m_edit->clear();
    // The disabled palette greys the box; enabled it is the usual white.
}

void TframSelectColor::Select()
{
    const std::optional<quint32> current = Colour();
    // With no readable colour the picker starts on black.
    const QColor initial = current ? QColor::fromRgb(*current) : QColor(Qt::black);
    const std::optional<QColor> chosen = PickColour ? PickColour(initial) : std::nullopt;
    if (!chosen)
        return;
    // Only the RGB bits are kept, dropping alpha, before the colour becomes text again.
    setText(FrameColourText(chosen->rgb() & 0xffffff));
}

void TframSelectColor::repaintSwatch()
{
    // m_swatch caches the parsed colour, so SwatchColour reports what the icon shows.
    m_swatch = Colour();
    QPixmap swatch(SwatchSize, SwatchSize);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    if (m_swatch)
        painter.setBrush(QColor::fromRgb(*m_swatch));
    // The frame is one pixel smaller than the pixmap so its right and bottom edges stay inside;
    // without a brush it is left hollow.
    painter.drawRect(0, 0, SwatchSize - 1, SwatchSize - 1);
    if (!m_swatch) // no colour: the frame crossed out
        painter.drawLine(0, SwatchSize - 1, SwatchSize - 1, 0);
    painter.end();
    m_select->setIcon(QIcon(swatch));
}
