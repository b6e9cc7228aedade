#pragma once

#include <QList>
#include <memory>

class IHTMLElement;
using THtmlElementPtr = std::shared_ptr<IHTMLElement>;

// A table's cells placed as the reader sees them: a grid that honours
// rowspan and colspan, so the table dialogs and the append commands find
// columns where they are and not by a cell's place in its row.
class TTableGrid {
public:
    struct TPlace {
        THtmlElementPtr Cell;
        int Row = 0;
        int Column = 0;
        int RowSpan = 1;
        int ColumnSpan = 1;
        int IndexInRow = 0; // its place among its row's cells
    };

    static TTableGrid Of(IHTMLElement& table);

    const QList<THtmlElementPtr>& Rows() const { return m_rows; }
    const QList<TPlace>& Places() const { return m_places; }
    int RowCount() const { return int(m_rows.size()); }
    int ColumnCount() const { return m_columns; }
    // The place covering a square of the grid; null for a hole.
    const TPlace* At(int row, int column) const;
    // The place of a cell of this table (by its row's index and its own).
    const TPlace* PlaceOf(IHTMLElement& cell) const;
    // Every cell covering a grid row or column, once, in grid order.
    QList<const TPlace*> InRow(int row) const;
    QList<const TPlace*> InColumn(int column) const;

private:
    QList<THtmlElementPtr> m_rows;
    QList<TPlace> m_places;
    QList<QList<int>> m_grid; // index into m_places, -1 for a hole
    int m_columns = 0;
};
