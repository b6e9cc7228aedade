#pragma once

#include "TWidthText.h"

#include <QString>
#include <QStringList>

class IHTMLElement;

// What the table dialog edits: a new table's shape and look, or those of
// the table under the caret. Columns are the grid's (TTableGrid), so widths
// land on the right cells of tables with merged cells.
class TTableProperties {
public:
    int Rows = 2;
    int Columns = 2;
    QString Border = QStringLiteral("1");
    QString CellPadding = QStringLiteral("2");
    QString CellSpacing = QStringLiteral("0");
    QString BorderColor = QStringLiteral("#000000");
    QString Background;
    TWidthText Width{QStringLiteral("100"), true};
    // One per column: its width ("30%", "120"), empty for none.
    QStringList ColumnWidths{QString(), QString()};

    bool operator==(const TTableProperties&) const = default;

    // The column list's entry: "Col" + number from 1 + " : \"" + width + "\"".
    static QString ColumnEntry(int column, const QString& width);
    // A new column count: every column's width empty.
    void SetColumns(int columns);

    // The new table: its start tag and Rows rows of Columns cells of "&nbsp;".
    QString InsertHtml() const;
    // The table's values; columns and widths from the grid.
    static TTableProperties Read(IHTMLElement& table);
    // The values that differ from `read` (what Read gave) go into the table;
    // an empty box takes its attribute out. Untouched, nothing is written.
    void Write(IHTMLElement& table, const TTableProperties& read) const;
};
