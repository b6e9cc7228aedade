/*
 * Turns the table dialog's values into a new table's HTML, reads them from an existing table, and
 * writes back only those the author changed. Read and Write both measure columns on a TTableGrid
 * of the table, so a column index means the same grid column in each. Write takes the values Read
 * gave as its second argument to tell which boxes were touched.
 */
#include "TTableProperties.h"

#include "IHTMLElement.h"
#include "IHTMLStyle.h"
#include "TTableGrid.h"

namespace {

// Used for every attribute Write sets, the table's and the cells' widths alike, so clearing a
// column's width takes the attribute off its cells.
void put(IHTMLElement& element, const QString& name, const QString& value)
{
    if (value.isEmpty())
        element.removeAttribute(name);
    else
        element.setAttribute(name, value);
}

} // namespace

QString TTableProperties::ColumnEntry(int column, const QString& width)
{
    // Column 0 with width 30% gives Col1 : "30%".
    return QStringLiteral("Col%1 : \"%2\"").arg(column + 1).arg(width);
}

void TTableProperties::SetColumns(int columns)
{
    Columns = columns;
    ColumnWidths = QStringList(columns, QString());
}

QString TTableProperties::InsertHtml() const
{
    QString html = QStringLiteral("<table border=\"") + Border + QStringLiteral("\" cellPadding=\"") + CellPadding
        + QStringLiteral("\" cellspacing=\"") + CellSpacing
        + QStringLiteral("\" style=\"border-collapse: collapse\" bordercolor=\"") + BorderColor
        + QStringLiteral("\" width=\"") + Width.Number + (Width.Percent ? QStringLiteral("%") : QStringLiteral("px"))
        + QStringLiteral("\"  bgcolor=\"") + Background + QStringLiteral("\">");
    for (int r = 0; r < Rows; ++r) {
        html += QStringLiteral("<tr>");
        for (int c = 0; c < Columns; ++c) {
            // value() gives an empty width for a column past the list's end, so such cells get no
            // width attribute.
            const QString width = ColumnWidths.value(c);
            html += width.isEmpty() ? QStringLiteral("<td>&nbsp;</td>")
                                    : QStringLiteral("<td width=\"") + width + QStringLiteral("\">&nbsp;</td>");
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

TTableProperties TTableProperties::Read(IHTMLElement& table)
{
    TTableProperties properties;
    const TTableGrid grid = TTableGrid::Of(table);
    properties.Rows = grid.RowCount();
    properties.Columns = grid.ColumnCount();
    // The default holds two empty widths; cleared so the list gets exactly one entry per grid
    // column.
    properties.ColumnWidths.clear();
    // A column's width is that of the first row's cell standing in it alone.
    for (int c = 0; c < grid.ColumnCount(); ++c) {
        const TTableGrid::TPlace* place = grid.At(0, c);
        // Say row 0 holds A colspan=2 and then B. Columns 0 and 1 get no width, since A spans
        // both, and column 2 gets B's. A hole in row 0 also gives none.
        const bool alone = place && place->Column == c && place->ColumnSpan == 1;
        properties.ColumnWidths.append(alone ? place->Cell->getAttribute(QStringLiteral("width")) : QString());
    }
    properties.Border = table.getAttribute(QStringLiteral("border"));
    properties.CellPadding = table.getAttribute(QStringLiteral("cellpadding"));
    properties.CellSpacing = table.getAttribute(QStringLiteral("cellspacing"));
    properties.BorderColor = table.getAttribute(QStringLiteral("bordercolor"));
    properties.Background = table.getAttribute(QStringLiteral("bgcolor"));
    properties.Width = TWidthText::Parse(table.getAttribute(QStringLiteral("width")));
    return properties;
}

void TTableProperties::Write(IHTMLElement& table, const TTableProperties& read) const
{
    // Each entry pairs an attribute name with references to the edited value and the value Read
    // gave; only a differing pair is written.
    const struct {
        const char* name;
        const QString& now;
        const QString& before;
    } boxes[] = {
        {"border", Border, read.Border},
        {"bordercolor", BorderColor, read.BorderColor},
        {"bgcolor", Background, read.Background},
        {"cellspacing", CellSpacing, read.CellSpacing},
        {"cellpadding", CellPadding, read.CellPadding},
    };
    for (const auto& box : boxes)
        if (box.now != box.before)
            put(table, QString::fromLatin1(box.name), box.now);
    if (Width != read.Width) {
        put(table, QStringLiteral("width"), Width.Attribute());
        // The style's width would otherwise still hold the old one.
        if (Width.Number.isEmpty())
            table.style()->removeProperty(QStringLiteral("width"));
        else
            table.style()->setProperty(QStringLiteral("width"),
                                       Width.Number + (Width.Percent ? QStringLiteral("%") : QStringLiteral("px")));
    }
    // Built from the table as it is now, after the writes above, which add or remove no rows or
    // cells.
    const TTableGrid grid = TTableGrid::Of(table);
    // Columns beyond either the grid's or the list's length are left alone.
    for (int c = 0; c < grid.ColumnCount() && c < ColumnWidths.size(); ++c) {
        // Unchanged widths are skipped, so a column whose cells disagree keeps each cell's own
        // width.
        if (ColumnWidths[c] == read.ColumnWidths.value(c))
            continue;
        // Cells standing in the column alone; one spanning it has a width of its own.
        for (const TTableGrid::TPlace* place : grid.InColumn(c))
            if (place->Column == c && place->ColumnSpan == 1)
                put(*place->Cell, QStringLiteral("width"), ColumnWidths[c]);
    }
}
