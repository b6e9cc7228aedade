/*
 * Reads and writes the align, valign, bgcolor, width and height attributes of a group of table
 * cells picked by scope. CellsOf finds the cell's TABLE, lays it out with TTableGrid and takes the
 * places of the cell itself, its row, its column or the whole grid. Read folds each attribute over
 * those cells into one shared value, or into a mixed one when they differ. Write compares the
 * dialog's values with that earlier Read of the same cells and touches only what changed, so Read
 * must come first. Empty values remove the attribute instead of writing it empty.
 */
#include "TCellProperties.h"

#include "IHTMLElement.h"
#include "TTableGrid.h"

#include <QCoreApplication>

namespace {

const QString AlignAttribute = QStringLiteral("align");
const QString VAlignAttribute = QStringLiteral("valign");
const QString BackgroundAttribute = QStringLiteral("bgcolor");
const QString WidthAttribute = QStringLiteral("width");
const QString HeightAttribute = QStringLiteral("height");

// Only the exact upper-case names "TD" and "TH" match.
bool isCell(IHTMLElement& element)
{
    const QString tag = element.tagName();
    return tag == QLatin1String("TD") || tag == QLatin1String("TH");
}

// Starts at the parent, so `cell` itself is never taken; gives the nearest TABLE ancestor, or
// nullptr when there is none.
THtmlElementPtr tableOf(IHTMLElement& cell)
{
    for (THtmlElementPtr element = cell.parentElement(); element; element = element->parentElement())
        if (element->tagName() == QLatin1String("TABLE"))
            return element;
    return nullptr;
}

// The cells' common value, or none when any differs from the one before it.
std::optional<QString> common(const QList<THtmlElementPtr>& cells, const QString& name)
{
    // Stays empty until the first cell, so an empty list gives nullopt, which callers treat as
    // mixed. The comparison is exact: "left", "left", "Left" stops at the third cell.
    std::optional<QString> value;
    for (const THtmlElementPtr& cell : cells) {
        const QString own = cell->getAttribute(name);
        if (value && *value != own)
            return std::nullopt;
        value = own;
    }
    return value;
}

// Width and height go through TWidthText so equal sizes compare alike. A common empty text, as
// when no cell has the attribute, is Off; for example, "#ff0000" on every cell is On with that
// text.
TCellProperties::TValue valueOf(const QList<THtmlElementPtr>& cells, const QString& name, bool width)
{
    const std::optional<QString> value = common(cells, name);
    if (!value)
        return {TCellProperties::TValue::Mixed, QString()};
    const QString text = width ? TWidthText::Parse(*value).Attribute() : *value;
    return {text.isEmpty() ? TCellProperties::TValue::Off : TCellProperties::TValue::On, text};
}

// Only On values are written, trimmed (" 120 " gives "120"); Off and Mixed give "", which put
// turns into a removal.
QString written(const TCellProperties::TValue& value)
{
    return value.Is == TCellProperties::TValue::On ? value.Text.trimmed() : QString();
}

void put(IHTMLElement& cell, const QString& name, const QString& value)
{
    if (value.isEmpty())
        cell.removeAttribute(name);
    else
        cell.setAttribute(name, value);
}

} // namespace

// Index for index these match AlignValues. The static list is translated once, at the first call.
const QStringList& TCellProperties::AlignCaptions()
{
    static const QStringList captions = {
        QCoreApplication::translate("TCellProperties", "默认"),
        QCoreApplication::translate("TCellProperties", "左"),
        QCoreApplication::translate("TCellProperties", "右"),
        QCoreApplication::translate("TCellProperties", "居中"),
        QCoreApplication::translate("TCellProperties", "两端对齐"),
    };
    return captions;
}

const QStringList& TCellProperties::AlignValues()
{
    static const QStringList values = {QString(), QStringLiteral("Left"), QStringLiteral("Right"),
                                       QStringLiteral("Center"), QStringLiteral("Justify")};
    return values;
}

const QStringList& TCellProperties::VAlignCaptions()
{
    static const QStringList captions = {
        QCoreApplication::translate("TCellProperties", "默认"),
        QCoreApplication::translate("TCellProperties", "顶部"),
        QCoreApplication::translate("TCellProperties", "中间"),
        QCoreApplication::translate("TCellProperties", "基线"),
        QCoreApplication::translate("TCellProperties", "底部"),
    };
    return captions;
}

const QStringList& TCellProperties::VAlignValues()
{
    static const QStringList values = {QString(), QStringLiteral("Top"), QStringLiteral("Middle"),
                                       QStringLiteral("Baseline"), QStringLiteral("Bottom")};
    return values;
}

// The match ignores case and surrounding spaces and answers the list's own spelling: " CENTER "
// gives "Center". A missing attribute ("") matches the leading empty entry; a value in no list,
// such as "absmiddle", gives nullopt, just as mixed does.
std::optional<QString> TCellProperties::Known(const QString& value, const QStringList& values)
{
    const QString trimmed = value.trimmed().toLower();
    for (const QString& known : values)
        if (known.compare(trimmed, Qt::CaseInsensitive) == 0)
            return known;
    return std::nullopt;
}

// Checks `element` itself first and stops at BODY; null input or no cell below BODY gives nullptr.
THtmlElementPtr TCellProperties::CellAround(const THtmlElementPtr& element)
{
    for (THtmlElementPtr at = element; at && at->tagName() != QLatin1String("BODY"); at = at->parentElement())
        if (isCell(*at))
            return at;
    return nullptr;
}

QList<THtmlElementPtr> TCellProperties::CellsOf(IHTMLElement& cell, Scope scope)
{
    const THtmlElementPtr table = tableOf(cell);
    if (!table)
        return {};
    const TTableGrid grid = TTableGrid::Of(*table);
    const TTableGrid::TPlace* place = grid.PlaceOf(cell);
    // A cell the grid has no place for gives an empty list, as does one outside a table.
    if (!place)
        return {};
    QList<const TTableGrid::TPlace*> places;
    switch (scope) {
    case ThisCell:
        places = {place};
        break;
    case Row:
        places = grid.InRow(place->Row);
        break;
    case Column:
        places = grid.InColumn(place->Column);
        break;
    case AllCells:
        for (const TTableGrid::TPlace& each : grid.Places())
            places.append(&each);
        break;
    }
    // The places point into `grid`, which ends with this call, so the cells are copied out before
    // returning.
    QList<THtmlElementPtr> cells;
    for (const TTableGrid::TPlace* each : places)
        cells.append(each->Cell);
    return cells;
}

TCellProperties TCellProperties::Read(const QList<THtmlElementPtr>& cells)
{
    TCellProperties properties;
    const std::optional<QString> align = common(cells, AlignAttribute);
    // Align is nullopt both when the cells differ and when their shared value is in no list.
    properties.Align = align ? Known(*align, AlignValues()) : std::nullopt;
    const std::optional<QString> valign = common(cells, VAlignAttribute);
    properties.VAlign = valign ? Known(*valign, VAlignValues()) : std::nullopt;
    properties.Background = valueOf(cells, BackgroundAttribute, false);
    properties.Width = valueOf(cells, WidthAttribute, true);
    properties.Height = valueOf(cells, HeightAttribute, true);
    return properties;
}

void TCellProperties::Write(const QList<THtmlElementPtr>& cells, const TCellProperties& read) const
{
    for (const THtmlElementPtr& cell : cells) {
        // Alignment is written only when the dialog chose one that differs from what was read; ""
        // removes it from each cell.
        if (Align && Align != read.Align)
            put(*cell, AlignAttribute, *Align);
        if (VAlign && VAlign != read.VAlign)
            put(*cell, VAlignAttribute, *VAlign);
        // The three boxed values share one rule, so they are walked as a table.
        const struct {
            const QString& name;
            const TValue& now;
            const TValue& before;
        } values[] = {
            {BackgroundAttribute, Background, read.Background},
            {WidthAttribute, Width, read.Width},
            {HeightAttribute, Height, read.Height},
        };
        // Mixed now means "leave each cell as it is". Going from Mixed to anything else writes
        // every cell; for example, Width read Mixed and set to On "50%" puts width="50%" on all of
        // them.
        for (const auto& value : values)
            if (value.now.Is != TValue::Mixed
                && (value.before.Is == TValue::Mixed || written(value.now) != written(value.before)))
                put(*cell, value.name, written(value.now));
    }
}
