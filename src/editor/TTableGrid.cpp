/*
 * Lays a table's cells out on a grid of squares, each holding the index of the place that covers
 * it, so lookups by grid square (At, InRow, InColumn) and by a cell's row and cell index (PlaceOf)
 * read one layout. The grid is a snapshot made by Of, and after the table changes a new one must
 * be made.
 */
#include "TTableGrid.h"

#include "IHTMLElement.h"

#include <algorithm>

TTableGrid TTableGrid::Of(IHTMLElement& table)
{
    TTableGrid g;
    g.m_rows = table.rows();
    g.m_grid = QList<QList<int>>(g.m_rows.size());
    for (int r = 0; r < g.m_rows.size(); ++r) {
        int c = 0;
        int indexInRow = 0;
        for (const THtmlElementPtr& cell : g.m_rows[r]->cells()) {
            // Skips squares already taken by cells of rows above that span down. For example, with
            // A rowspan=2 at (0,0), row 1's first cell lands at column 1.
            while (c < g.m_grid[r].size() && g.m_grid[r][c] >= 0)
                ++c;
            // Rows left from r to the table's end, r included. In a 3-row table at r = 1, rowspan
            // 5 becomes 2, rowspan 0 becomes 2 and a negative one becomes 1.
            const int reach = int(g.m_rows.size()) - r;
            const int rowSpanAsked = cell->property(QStringLiteral("rowSpan")).toInt();
            // rowspan="0" runs to the end of the table.
            const int rowSpan = rowSpanAsked == 0 ? reach : std::clamp(rowSpanAsked, 1, reach);
            const int columnSpan = std::max(1, cell->property(QStringLiteral("colSpan")).toInt());
            const int index = int(g.m_places.size());
            g.m_places.append({cell, r, c, rowSpan, columnSpan, indexInRow++});
            for (int y = r; y < r + rowSpan; ++y) {
                // Rows grow only as far as their cells reach, so a row may be shorter than
                // ColumnCount, and At treats squares past a row's end as holes.
                if (g.m_grid[y].size() < c + columnSpan)
                    g.m_grid[y].resize(c + columnSpan, -1);
                for (int x = c; x < c + columnSpan; ++x)
                    g.m_grid[y][x] = index;
            }
            c += columnSpan;
            g.m_columns = std::max(g.m_columns, c);
        }
    }
    return g;
}

const TTableGrid::TPlace* TTableGrid::At(int row, int column) const
{
    if (row < 0 || row >= m_grid.size() || column < 0 || column >= m_grid[row].size() || m_grid[row][column] < 0)
        return nullptr;
    return &m_places[m_grid[row][column]];
}

const TTableGrid::TPlace* TTableGrid::PlaceOf(IHTMLElement& cell) const
{
    // Elements are handed out anew at every call: a cell is known by where it is.
    const THtmlElementPtr row = cell.parentElement();
    if (!row)
        return nullptr;
    const int rowIndex = row->property(QStringLiteral("rowIndex")).toInt();
    const int cellIndex = cell.cellIndex();
    for (const TPlace& place : m_places)
        if (place.Row == rowIndex && place.IndexInRow == cellIndex)
            return &place;
    return nullptr;
}

QList<const TTableGrid::TPlace*> TTableGrid::InRow(int row) const
{
    QList<const TPlace*> places;
    for (int c = 0; c < m_columns; ++c)
        if (const TPlace* place = At(row, c); place && !places.contains(place))
            places.append(place);
    return places;
}

QList<const TTableGrid::TPlace*> TTableGrid::InColumn(int column) const
{
    QList<const TPlace*> places;
    for (int r = 0; r < RowCount(); ++r)
        if (const TPlace* place = At(r, column); place && !places.contains(place))
            places.append(place);
    return places;
}
