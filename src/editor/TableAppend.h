#pragma once

class IHTMLElement;

// The table-editing drop-down's append commands. Each new cell copies the
// look of the cell it continues (width, height, alignment, background) and
// holds "&nbsp;"; spans are carried only where they keep the grid whole.

// A row at the end: one cell under each cell of the last grid row, as wide
// as it (its colspan), never taller.
void AppendRow(IHTMLElement& table);
// A column at the right: a cell after each cell that ends the last grid
// column in the row it starts in, as tall as it (its rowspan), never wider.
void AppendColumn(IHTMLElement& table);
