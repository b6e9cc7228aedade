/*
 * Appends a row or a column by reading a TTableGrid of the table first, so the new cells follow
 * the grid's last row or column rather than the last cell of each HTML row. Neither changes a
 * table without rows.
 */
#include "TableAppend.h"

#include "IHTMLElement.h"
#include "TTableGrid.h"

namespace {

void copyLook(IHTMLElement& from, IHTMLElement& to)
{
    for (const char* name : {"width", "height", "align", "valign", "bgcolor"}) {
        const QString attribute = QString::fromLatin1(name);
        if (from.hasAttribute(attribute))
            to.setAttribute(attribute, from.getAttribute(attribute));
    }
}

void setSpan(IHTMLElement& cell, const QString& name, int span)
{
    // A span of 1 or less writes no attribute, leaving the HTML default of one.
    if (span > 1)
        cell.setAttribute(name, QString::number(span));
}

} // namespace

void AppendRow(IHTMLElement& table)
{
    const TTableGrid grid = TTableGrid::Of(table);
    if (grid.RowCount() == 0)
        return;
    // Cells reaching down into the last row from above count too, each once, in column order.
    const QList<const TTableGrid::TPlace*> above = grid.InRow(grid.RowCount() - 1);
    const THtmlElementPtr row = table.insertRow(-1);
    for (const TTableGrid::TPlace* place : above) {
        const THtmlElementPtr cell = row->insertCell(-1);
        copyLook(*place->Cell, *cell);
        setSpan(*cell, QStringLiteral("colspan"), place->ColumnSpan);
        cell->setInnerHTML(QStringLiteral("&nbsp;"));
    }
}

void AppendColumn(IHTMLElement& table)
{
    const TTableGrid grid = TTableGrid::Of(table);
    const int last = grid.ColumnCount() - 1;
    for (int r = 0; r < grid.RowCount(); ++r) {
        const TTableGrid::TPlace* place = grid.At(r, last);
        // For example, a last-column cell with rowspan=2 starting in row 0 gets one new cell with
        // rowspan=2 in row 0, and row 1 gets none.
        if (place && place->Row != r)
            continue; // a tall cell's new neighbour, added in its first row, covers this one
        const THtmlElementPtr cell = grid.Rows()[r]->insertCell(-1);
        if (place) {
            copyLook(*place->Cell, *cell);
            setSpan(*cell, QStringLiteral("rowspan"), place->RowSpan);
        }
        cell->setInnerHTML(QStringLiteral("&nbsp;"));
    }
}
