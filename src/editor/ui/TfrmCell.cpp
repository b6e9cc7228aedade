/*
 * Builds the cell properties dialog and its command. The dialog never reads the document itself:
 * the read function returns the merged TCellProperties for a scope, load shows them, and
 * Properties turns the boxes back into values. Execute binds reading and writing to the caret's
 * cell for the current scope. Each tri-state check box maps On, Mixed and Off to checked,
 * partially checked and unchecked, and updateEnabled keeps its edits usable only when fully
 * checked.
 */
#include "TfrmCell.h"

#include "DialogButtons.h"
#include "IHTMLElement.h"
#include "TDHTMLEditOperation.h"
#include "TframSelectColor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Button ids are these indexes plus one and are cast straight to Scope, so the order must match
// the Scope values 1 to 4.
const char* const ScopeCaptions[] = {QT_TRANSLATE_NOOP("TfrmCell", "此单元格"), QT_TRANSLATE_NOOP("TfrmCell", "整行"),
                                     QT_TRANSLATE_NOOP("TfrmCell", "整列"), QT_TRANSLATE_NOOP("TfrmCell", "所有单元格")};

QLineEdit* numberBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
    box->setMaximumWidth(70);
    return box;
}

// No value, or a value missing from the list, gives index -1, so the combo shows nothing rather
// than a wrong alignment.
void showAlign(QComboBox* box, const std::optional<QString>& value, const QStringList& values)
{
    box->setCurrentIndex(value ? int(values.indexOf(*value)) : -1);
}

// No selection maps back to an empty optional.
std::optional<QString> alignOf(const QComboBox* box, const QStringList& values)
{
    const int index = box->currentIndex();
    return index >= 0 ? std::optional<QString>(values[index]) : std::nullopt;
}

Qt::CheckState checkOf(const TCellProperties::TValue& value)
{
    return value.Is == TCellProperties::TValue::On    ? Qt::Checked
        : value.Is == TCellProperties::TValue::Mixed ? Qt::PartiallyChecked
                                                      : Qt::Unchecked;
}

// Only a fully checked box carries the text; Mixed and Off drop it, so a half-checked box never
// reports the text it shows.
TCellProperties::TValue valueOf(const QCheckBox* box, const QString& text)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return {TCellProperties::TValue::On, text};
    case Qt::PartiallyChecked:
        return {TCellProperties::TValue::Mixed, QString()};
    default:
        return {TCellProperties::TValue::Off, QString()};
    }
}

} // namespace

TfrmCell::TfrmCell(std::function<TCellProperties(TCellProperties::Scope)> read, QWidget* parent)
    : QDialog(parent)
    , m_read(std::move(read))
    , m_scopes(new QButtonGroup(this))
    , m_picture(new QLabel(this))
    , m_align(new QComboBox(this))
    , m_valign(new QComboBox(this))
    , m_backgroundBox(new QCheckBox(tr("背景色:"), this))
    , m_background(new TframSelectColor(this))
    , m_widthBox(new QCheckBox(tr("指定宽度:"), this))
    , m_width(numberBox(this))
    , m_widthPixels(new QRadioButton(tr("以像素为单位"), this))
    , m_widthPercent(new QRadioButton(tr("百分比"), this))
    , m_heightBox(new QCheckBox(tr("指定高度:"), this))
    , m_height(numberBox(this))
    , m_heightPixels(new QRadioButton(tr("以像素为单位"), this))
    , m_heightPercent(new QRadioButton(tr("百分比"), this))
    , m_widthRow(new QWidget(this))
    , m_heightRow(new QWidget(this))
{
    setWindowTitle(tr("单元格属性"));
    m_align->addItems(TCellProperties::AlignCaptions());
    m_valign->addItems(TCellProperties::VAlignCaptions());

    auto* scope = new QGroupBox(tr("应用于"), this);
    auto* scopeLayout = new QGridLayout(scope);
    // Ids n + 1 equal the Scope values, which lets rbScope and idClicked convert between ids and
    // scopes.
    for (int n = 0; n < 4; ++n) {
        auto* button = new QRadioButton(tr(ScopeCaptions[n]), scope);
        m_scopes->addButton(button, n + 1);
        scopeLayout->addWidget(button, n, 0);
    }
    // The scope picture spans all four radio rows.
    scopeLayout->addWidget(m_picture, 0, 1, 4, 1);
    connect(m_scopes, &QButtonGroup::idClicked, this,
            [this](int id) { SetScope(TCellProperties::Scope(id)); });

    auto* layout = new QGroupBox(tr("布局"), this);
    auto* form = new QFormLayout(layout);
    form->addRow(tr("水平对齐:"), m_align);
    form->addRow(tr("垂直对齐:"), m_valign);
    form->addRow(m_backgroundBox, m_background);
    m_backgroundBox->setTristate(true);
    // Width and height rows are built by the same loop; each row gets its own QButtonGroup, so the
    // width and height unit buttons are exclusive separately.
    for (auto [box, row, text, pixels, percent] :
         {std::tuple{m_widthBox, m_widthRow, m_width, m_widthPixels, m_widthPercent},
          std::tuple{m_heightBox, m_heightRow, m_height, m_heightPixels, m_heightPercent}}) {
        box->setTristate(true);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(box);
        rowLayout->addWidget(text);
        rowLayout->addWidget(pixels);
        rowLayout->addWidget(percent);
        rowLayout->addStretch();
        auto* units = new QButtonGroup(row);
        units->addButton(pixels);
        units->addButton(percent);
        form->addRow(row);
        // Every check state change runs updateEnabled, which empties and disables the edits unless
        // the box is fully checked.
        connect(box, &QCheckBox::stateChanged, this, &TfrmCell::updateEnabled);
    }
    connect(m_backgroundBox, &QCheckBox::stateChanged, this, &TfrmCell::updateEnabled);

    QDialogButtonBox* buttons = AddOkCancelButtons(this).Box;
    m_apply = buttons->addButton(tr("应用"), QDialogButtonBox::ApplyRole);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });

    auto* main = new QVBoxLayout(this);
    main->addWidget(scope);
    main->addWidget(layout);
    main->addWidget(buttons);
    // This first SetScope loads the values, so the read function is already called during
    // construction.
    SetScope(TCellProperties::ThisCell);
}

QRadioButton* TfrmCell::rbScope(TCellProperties::Scope scope) const
{
    return qobject_cast<QRadioButton*>(m_scopes->button(scope));
}

void TfrmCell::SetScope(TCellProperties::Scope scope)
{
    m_scope = scope;
    // SetScope also refreshes after Apply: it reads the cells again, reloads every box and redraws
    // the picture.
    m_scopes->button(scope)->setChecked(true);
    load();
    drawScope();
}

void TfrmCell::load()
{
    // m_loaded keeps the read values for Loaded(), which Execute passes to Write with the new
    // ones.
    m_loaded = m_read(m_scope);
    // Width belongs to columns and height to rows: a scope that cannot set
    // one leaves it as each cell has it.
    const bool widthOffered = m_scope == TCellProperties::Column || m_scope == TCellProperties::AllCells;
    const bool heightOffered = m_scope == TCellProperties::Row || m_scope == TCellProperties::AllCells;
    // A hidden row is forced to Mixed, so its box is partially checked and Properties also reports
    // Mixed; e.g. for Row only height is shown and width comes back Mixed.
    if (!widthOffered)
        m_loaded.Width = {TCellProperties::TValue::Mixed, QString()};
    if (!heightOffered)
        m_loaded.Height = {TCellProperties::TValue::Mixed, QString()};
    m_widthRow->setVisible(widthOffered);
    m_heightRow->setVisible(heightOffered);

    showAlign(m_align, m_loaded.Align, TCellProperties::AlignValues());
    showAlign(m_valign, m_loaded.VAlign, TCellProperties::VAlignValues());
    m_backgroundBox->setCheckState(checkOf(m_loaded.Background));
    m_background->setText(m_loaded.Background.Text);
    // The tuples hold copies of m_loaded's values, so the loop leaves m_loaded unchanged; a text
    // that Parse reads as percent checks percent, and any other checks pixels.
    for (auto [value, box, text, pixels, percent] :
         {std::tuple{m_loaded.Width, m_widthBox, m_width, m_widthPixels, m_widthPercent},
          std::tuple{m_loaded.Height, m_heightBox, m_height, m_heightPixels, m_heightPercent}}) {
        box->setCheckState(checkOf(value));
        const TWidthText width = TWidthText::Parse(value.Text);
        text->setText(width.Number);
        (width.Percent ? percent : pixels)->setChecked(true);
    }
    // Run after the check states are set, so any box not fully checked ends empty and disabled
    // whatever text was loaded.
    updateEnabled();
}

void TfrmCell::updateEnabled()
{
    for (auto [box, text, pixels, percent] : {std::tuple{m_widthBox, m_width, m_widthPixels, m_widthPercent},
                                              std::tuple{m_heightBox, m_height, m_heightPixels, m_heightPercent}}) {
        // Partially checked counts as off: the edit is emptied and pixels is chosen, so checking
        // the box again starts from a blank width.
        const bool on = box->checkState() == Qt::Checked;
        if (!on) {
            text->clear();
            pixels->setChecked(true);
        }
        for (QWidget* widget : {static_cast<QWidget*>(text), static_cast<QWidget*>(pixels), static_cast<QWidget*>(percent)})
            widget->setEnabled(on);
    }
    // SetColorEnabled(false) empties the colour text whenever the box is not fully checked.
    m_background->SetColorEnabled(m_backgroundBox->checkState() == Qt::Checked);
    // Checking the box again restores the loaded colour that disabling had emptied; a colour typed
    // before unchecking is not kept.
    if (m_backgroundBox->checkState() == Qt::Checked && m_background->text().isEmpty())
        m_background->setText(m_loaded.Background.Text);
}

void TfrmCell::drawScope()
{
    // Three columns by four rows; the top-left square is the caret's cell.
    const int square = 12;
    // 37 by 49 pixels: the extra pixel fits the last grid lines at 36 and 48.
    QPixmap picture(3 * square + 1, 4 * square + 1);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // The caret's top-left square is always shaded; Row adds the rest of row 0, Column the
            // rest of column 0, and AllCells every square.
            const bool affected = m_scope == TCellProperties::AllCells || (row == 0 && column == 0)
                || (m_scope == TCellProperties::Row && row == 0) || (m_scope == TCellProperties::Column && column == 0);
            painter.fillRect(column * square, row * square, square, square, affected ? QColor(0x80, 0x80, 0x80) : Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(column * square, row * square, square, square);
        }
    }
    painter.end();
    m_picture->setPixmap(picture);
}

TCellProperties TfrmCell::Properties() const
{
    TCellProperties properties;
    properties.Align = alignOf(m_align, TCellProperties::AlignValues());
    properties.VAlign = alignOf(m_valign, TCellProperties::VAlignValues());
    properties.Background = valueOf(m_backgroundBox, m_background->text());
    // Width and height become attribute text from number and unit, but valueOf keeps that text
    // only when the box is fully checked.
    properties.Width = valueOf(m_widthBox, TWidthText{m_width->text().trimmed(), m_widthPercent->isChecked()}.Attribute());
    properties.Height
        = valueOf(m_heightBox, TWidthText{m_height->text().trimmed(), m_heightPercent->isChecked()}.Attribute());
    return properties;
}

bool TfrmCell::Execute(TDHTMLEditOperation& operation, QWidget* parent, const std::function<int(QDialog&)>& exec)
{
    // CellAround finds the cell holding the caret's element; without one the dialog is not shown.
    const THtmlElementPtr cell = TCellProperties::CellAround(operation.GetElementUnderCaret());
    if (!cell)
        return false;
    // The read function and write lambda hold references to cell and dialog, which both outlive
    // every call because the dialog runs inside this function.
    TfrmCell dialog([&](TCellProperties::Scope scope) { return TCellProperties::Read(TCellProperties::CellsOf(*cell, scope)); },
                    parent);
    const auto write = [&] {
        // Writes go to the cells of the scope selected at that moment, with that scope's loaded
        // values passed alongside.
        dialog.Properties().Write(TCellProperties::CellsOf(*cell, dialog.CurrentScope()), dialog.Loaded());
    };
    // Setting the scope again after writing reloads, so Loaded matches what was just written
    // before the next Apply or OK.
    dialog.OnApply = [&] {
        write();
        dialog.SetScope(dialog.CurrentScope()); // what the cells now have
    };
    // A cancel leaves whatever Apply already wrote.
    if ((exec ? exec(dialog) : dialog.exec()) != QDialog::Accepted)
        return false;
    write();
    return true;
}
