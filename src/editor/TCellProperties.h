#pragma once

#include "TWidthText.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class IHTMLElement;
using THtmlElementPtr = std::shared_ptr<IHTMLElement>;

// What the cell dialog edits over the cells of a scope: the caret's cell,
// its row, its column or every cell (rows and columns as the grid has them,
// so merged cells count where they stand). A value the cells do not share
// is mixed and left as each cell has it.
class TCellProperties {
public:
    enum Scope { ThisCell = 1, Row = 2, Column = 3, AllCells = 4 };
    // Horizontal and vertical alignment: captions and the values written.
    static const QStringList& AlignCaptions();
    static const QStringList& AlignValues();   // "" for "默认"
    static const QStringList& VAlignCaptions();
    static const QStringList& VAlignValues();

    // A value a box may switch on: off, on with a text, or greyed (mixed).
    struct TValue {
        enum State { Off, On, Mixed } Is = Off;
        QString Text;
        bool operator==(const TValue&) const = default;
    };

    // The alignment values ("Left", "" for none); none when mixed or not among them.
    std::optional<QString> Align;
    std::optional<QString> VAlign;
    TValue Background;
    TValue Width;  // Text as TWidthText's attribute ("30%", "120")
    TValue Height;

    bool operator==(const TCellProperties&) const = default;

    // The cells of a scope around `cell` (a TD or TH of a table).
    static QList<THtmlElementPtr> CellsOf(IHTMLElement& cell, Scope scope);
    // The cell holding `element` or `element` itself; none outside a cell.
    static THtmlElementPtr CellAround(const THtmlElementPtr& element);
    static TCellProperties Read(const QList<THtmlElementPtr>& cells);
    // Into every cell, the values that differ from `read`: an alignment of
    // "" or a value off or empty takes its attribute out; mixed ones stay.
    void Write(const QList<THtmlElementPtr>& cells, const TCellProperties& read) const;
    // A value read from a cell as the alignment boxes know it: "left " is "Left".
    static std::optional<QString> Known(const QString& value, const QStringList& values);
};
