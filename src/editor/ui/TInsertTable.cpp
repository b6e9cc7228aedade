/*
 * Builds the table dialog and the two commands that use it. Execute shows a fresh dialog and
 * inserts the HTML of its properties at the caret. ExecuteProperties loads the table around the
 * caret and writes the values back on "应用" and again on OK. The per-column widths live in
 * m_columnWidths, a list of attribute strings parallel to the rows of the column list. Selecting a
 * row copies its width into the edit box and radio buttons, and editing those writes it back into
 * the list and the row's caption.
 */
#include "TInsertTable.h"

#include "DialogButtons.h"
#include "DHTMLEditCommands.h"
#include "IHTMLElement.h"
#include "TDHTMLEditOperation.h"
#include "TframSelectColor.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A line edit that accepts at most five digits, so an empty box is valid and signs or units cannot
// be typed; the unit is chosen with a separate control.
QLineEdit* numberBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
    box->setMaximumWidth(70);
    return box;
}

// Uses the caller's exec when one is given, otherwise QDialog::exec, so a caller can replace the
// modal loop.
int run(QDialog& dialog, const std::function<int(QDialog&)>& exec)
{
    return exec ? exec(dialog) : dialog.exec();
}

} // namespace

// Every child widget is made in the initializer list, so the pointers are valid before the layouts
// and connections use them; the column width box and unit buttons are parented to m_columnBox, so
// disabling that group disables them together.
TInsertTable::TInsertTable(QWidget* parent)
    : QDialog(parent)
    , m_rows(new QSpinBox(this))
    , m_columns(new QSpinBox(this))
    , m_border(numberBox(this))
    , m_padding(numberBox(this))
    , m_spacing(numberBox(this))
    , m_width(numberBox(this))
    , m_unit(new QComboBox(this))
    , m_borderColor(new TframSelectColor(this))
    , m_background(new TframSelectColor(this))
    , m_columnList(new QListWidget(this))
    , m_columnBox(new QGroupBox(this))
    , m_columnWidth(numberBox(m_columnBox))
    , m_percent(new QRadioButton(tr("百分比 (%)"), m_columnBox))
    , m_pixels(new QRadioButton(tr("像素 (px)"), m_columnBox))
{
    // Both spin boxes start at 1, so a table always has at least one row and one column.
    m_rows->setRange(1, 1000);
    m_columns->setRange(1, 100);
    // Index 0 is percent and index 1 is pixels; Load and Properties both rely on this order.
    m_unit->addItems({QStringLiteral("%"), QStringLiteral("px")});

    auto* size = new QGroupBox(tr("大小"), this);
    auto* sizeForm = new QFormLayout(size);
    sizeForm->addRow(tr("行数:"), m_rows);
    sizeForm->addRow(tr("列数:"), m_columns);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(m_width);
    widthRow->addWidget(m_unit);
    widthRow->addStretch();
    sizeForm->addRow(tr("宽度:"), widthRow);

    auto* look = new QGroupBox(tr("布局"), this);
    auto* lookForm = new QFormLayout(look);
    lookForm->addRow(tr("边框粗细:"), m_border);
    lookForm->addRow(tr("单元格边距:"), m_padding);
    lookForm->addRow(tr("单元格间距:"), m_spacing);
    lookForm->addRow(tr("边框颜色:"), m_borderColor);
    lookForm->addRow(tr("背景颜色:"), m_background);

    auto* columns = new QGroupBox(tr("列宽"), this);
    auto* columnsLayout = new QHBoxLayout(columns);
    m_columnList->setMaximumWidth(170);
    columnsLayout->addWidget(m_columnList);
    auto* columnForm = new QVBoxLayout(m_columnBox);
    auto* columnWidthRow = new QHBoxLayout;
    columnWidthRow->addWidget(m_columnWidth);
    columnWidthRow->addStretch();
    columnForm->addLayout(columnWidthRow);
    columnForm->addWidget(m_percent);
    columnForm->addWidget(m_pixels);
    columnForm->addStretch();
    columnsLayout->addWidget(m_columnBox, 1);

    // m_apply must exist before the Load call at the end of the constructor, which sets whether it
    // is enabled.
    QDialogButtonBox* buttons = AddOkCancelButtons(this).Box;
    m_apply = buttons->addButton(tr("应用"), QDialogButtonBox::ApplyRole);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (OnApply)
            OnApply();
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(size, 0, 0);
    grid->addWidget(look, 0, 1);
    grid->addWidget(columns, 1, 0, 1, 2);
    grid->addWidget(buttons, 2, 0, 1, 2);

    // A new column count throws away every column width and lists one empty width per column;
    // while Load sets the count, m_showing skips this so the loaded widths survive.
    connect(m_columns, &QSpinBox::valueChanged, this, [this] {
        if (!m_showing)
            resetColList();
    });
    connect(m_columnList, &QListWidget::currentRowChanged, this, [this] { columnSelected(); });
    // These are textEdited and clicked rather than textChanged or toggled, so the programmatic
    // updates in columnSelected do not write back into the list.
    connect(m_columnWidth, &QLineEdit::textEdited, this, [this] { columnWidthChanged(); });
    connect(m_percent, &QRadioButton::clicked, this, [this] { columnWidthChanged(); });
    connect(m_pixels, &QRadioButton::clicked, this, [this] { columnWidthChanged(); });
    // Starts in insert mode with default properties, so the dialog is usable as built;
    // ExecuteProperties loads again afterwards.
    Load(TTableProperties(), true);
}

void TInsertTable::Load(const TTableProperties& table, bool insert)
{
    m_showing = true;
    setWindowTitle(insert ? QStringLiteral("Insert table") : QStringLiteral("Table properties"));
    // Apply is offered only when editing an existing table, and rows and columns can be chosen
    // only for a new one.
    m_apply->setEnabled(!insert);
    m_rows->setEnabled(insert);
    m_columns->setEnabled(insert);
    m_rows->setValue(table.Rows);
    m_columns->setValue(table.Columns);
    m_border->setText(table.Border);
    m_padding->setText(table.CellPadding);
    m_spacing->setText(table.CellSpacing);
    m_borderColor->setText(table.BorderColor);
    m_background->setText(table.Background);
    m_width->setText(table.Width.Number);
    m_unit->setCurrentIndex(table.Width.Percent ? 0 : 1);
    // The widths come from the properties rather than from Columns, so their count can differ from
    // the spin box; the column handlers check the index against m_columnWidths for that reason.
    m_columnWidths = table.ColumnWidths;
    m_columnList->clear();
    for (int c = 0; c < m_columnWidths.size(); ++c)
        m_columnList->addItem(TTableProperties::ColumnEntry(c, m_columnWidths[c]));
    m_showing = false;
    // With no widths the current row stays -1 and no signal fires, so columnSelected is also
    // called directly to disable and untitle the column box.
    m_columnList->setCurrentRow(m_columnWidths.isEmpty() ? -1 : 0);
    columnSelected();
}

TTableProperties TInsertTable::Properties() const
{
    TTableProperties table;
    table.Rows = m_rows->value();
    table.Columns = m_columns->value();
    table.Border = m_border->text();
    table.CellPadding = m_padding->text();
    table.CellSpacing = m_spacing->text();
    table.BorderColor = m_borderColor->text();
    table.Background = m_background->text();
    // The width number is trimmed, and a unit index of 0 means percent.
    table.Width = {m_width->text().trimmed(), m_unit->currentIndex() == 0};
    table.ColumnWidths = m_columnWidths;
    return table;
}

void TInsertTable::resetColList()
{
    // One empty string per column, e.g. a count of 3 gives three empty widths.
    m_columnWidths = QStringList(m_columns->value(), QString());
    m_columnList->clear();
    for (int c = 0; c < m_columnWidths.size(); ++c)
        m_columnList->addItem(TTableProperties::ColumnEntry(c, QString()));
    // columnSelected is also called directly, so the column box is refreshed even if no row change
    // is signalled.
    m_columnList->setCurrentRow(0);
    columnSelected();
}

void TInsertTable::columnSelected()
{
    const int c = m_columnList->currentRow();
    m_columnBox->setEnabled(c >= 0);
    if (c < 0 || c >= m_columnWidths.size()) {
        m_columnBox->setTitle(QString());
        return;
    }
    // Titles are 1-based, so row 0 shows Col1.
    m_columnBox->setTitle(QStringLiteral("Col%1").arg(c + 1));
    // Parse splits the stored width into number and unit; a width that is not percent checks the
    // pixels button.
    const TWidthText width = TWidthText::Parse(m_columnWidths[c]);
    m_columnWidth->setText(width.Number);
    (width.Percent ? m_percent : m_pixels)->setChecked(true);
}

void TInsertTable::columnWidthChanged()
{
    const int c = m_columnList->currentRow();
    if (c < 0 || c >= m_columnWidths.size())
        return;
    // The trimmed number and the checked unit are recombined into an attribute string, stored at
    // the selected index, and the row caption is rewritten so the list shows the new width at
    // once.
    const TWidthText width{m_columnWidth->text().trimmed(), m_percent->isChecked()};
    m_columnWidths[c] = width.Attribute();
    m_columnList->item(c)->setText(TTableProperties::ColumnEntry(c, m_columnWidths[c]));
}

bool TInsertTable::Execute(TDHTMLEditOperation& operation, QWidget* parent, const std::function<int(QDialog&)>& exec)
{
    // Nothing is written to the document unless this insert-mode dialog is accepted.
    TInsertTable dialog(parent);
    if (run(dialog, exec) != QDialog::Accepted)
        return false;
    // A selection is deleted first, so the table takes its place.
    if (operation.SomethingSelected())
        operation.ExecCommand(DHTMLEdit::DECMD_DELETE);
    operation.InsertHTML(dialog.Properties().InsertHtml());
    return true;
}

bool TInsertTable::ExecuteProperties(TDHTMLEditOperation& operation, QWidget* parent,
                                     const std::function<int(QDialog&)>& exec)
{
    // The caret is usually inside a cell, so a non-TABLE element is replaced by its TABLE
    // ancestor; with no element or no ancestor the command returns false without showing the
    // dialog.
    THtmlElementPtr table = operation.GetElementUnderCaret();
    if (table && table->tagName() != QLatin1String("TABLE"))
        table = operation.GetParent(table, QStringLiteral("TABLE"));
    if (!table)
        return false;
    // read holds the table's values, passed to Write together with the new ones.
    TTableProperties read = TTableProperties::Read(*table);
    TInsertTable dialog(parent);
    dialog.Load(read, false);
    // Each Apply writes the current values and then makes them the new read, so the next write is
    // given what was last written; the references stay valid because the lambda only runs while
    // the dialog executes here.
    dialog.OnApply = [&] {
        const TTableProperties now = dialog.Properties();
        now.Write(*table, read);
        read = now;
    };
    // A cancel leaves in place whatever Apply already wrote.
    if (run(dialog, exec) != QDialog::Accepted)
        return false;
    dialog.Properties().Write(*table, read);
    return true;
}
