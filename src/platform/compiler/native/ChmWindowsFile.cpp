/*
 * Builds the #WINDOWS object from the project's [WINDOWS] definitions: a count and the entry size,
 * then one fixed 196-byte entry per window. ChmWindowFields splits a definition into its fields,
 * and ChmWindowsFile reads numbers and page names from them. Texts go to the shared string table,
 * whose offsets the entry stores, so the caller writes that table only after this file is built.
 * Each number that parses sets its bit in the entry's valid mask; members whose bit stays clear
 * are left to the viewer.
 */
#include "ChmWindowsFile.h"

#include "ChmBytes.h"
#include "TChmStringTable.h"
#include "THhpProject.h"

#include <QList>

namespace {

// The entry as the viewer's window type structure lays it out.
constexpr quint32 EntrySize = 196;
// The tab order is written as zeros; a definition has no field for it.
constexpr int TabOrderSize = 20;

// Fields of a [WINDOWS] definition, in the order the project writes them.
enum EField {
    Caption,
    Contents,
    Index,
    DefaultFile,
    Home,
    Jump1Url,
    Jump1Text,
    Jump2Url,
    Jump2Text,
    NavigationStyle,
    NavigationWidth,
    Buttons,
    Position,
    Style,
    ExtendedStyle,
    ShowState,
    NavigationClosed,
    DefaultTab,
    TabPosition,
    NotifyId,
};

// Which members of an entry the viewer takes from it.
enum EValidMember : quint32 {
    ValidProperties = 0x2,
    ValidStyles = 0x4,
    ValidExtendedStyles = 0x8,
    ValidPosition = 0x10,
    ValidNavigationWidth = 0x20,
    ValidShowState = 0x40,
    ValidButtons = 0x100,
    ValidExpansion = 0x200,
    ValidTabPosition = 0x400,
    ValidCurrentTab = 0x2000,
};

} // namespace

// Commas split fields only outside double quotes and square brackets; quote characters are
// dropped, brackets kept and each field trimmed. Example: "a,b",[1,2],3 gives the three fields a,b
// then [1,2] then 3.
QList<QByteArray> ChmWindowFields(const QByteArray& definition)
{
    QList<QByteArray> fields;
    QByteArray field;
    bool quoted = false;
    int brackets = 0;
    for (const char c : definition) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            ++brackets, field += c;
        else if (!quoted && c == ']')
            brackets = qMax(0, brackets - 1), field += c;
        else if (!quoted && brackets == 0 && c == ',') {
            fields.append(field.trimmed());
            field.clear();
        } else
            field += c;
    }
    // The last field is appended after the loop, so an empty definition yields one empty field and
    // a trailing comma an empty last one.
    fields.append(field.trimmed());
    return fields;
}

QByteArray ChmWindowsFile(const THhpProject& project, TChmStringTable& strings,
                          const std::function<QByteArray(const QByteArray& projectPath)>& pageInHelp)
{
    // No windows gives an empty result, which the caller takes as no #WINDOWS file at all.
    if (project.Windows.isEmpty())
        return QByteArray();
    QByteArray out;
    PutDword(out, quint32(project.Windows.size()));
    PutDword(out, EntrySize);
    for (const auto& [name, definition] : project.Windows) {
        QList<QByteArray> fields = ChmWindowFields(definition);
        // Definitions may stop early; padding to NotifyId + 1 fields keeps every index below in
        // range, with missing fields read as empty.
        while (fields.size() <= NotifyId)
            fields.append(QByteArray());
        const auto text = [&](EField field) { return strings.Add(fields[field]); };
        // A page: named by its place in the help file, or kept as written when
        // it is a URL or in another help file.
        const auto page = [&](EField field) {
            const QByteArray& value = fields[field];
            if (value.isEmpty())
                return quint32(0);
            const qsizetype hash = value.contains('#') ? value.indexOf('#') : value.size();
            // Anything with ':' (a URL or a page in another help file) is kept as written.
            // Otherwise the part before '#' is looked up among the added files and the anchor put
            // back, so "topics\intro.htm#top" becomes "topics/intro.htm#top"; a page that was not
            // added is kept as written too.
            const QByteArray stored = value.contains(':') ? QByteArray() : pageInHelp(value.left(hash));
            return strings.Add(stored.isEmpty() ? value : stored + value.mid(hash));
        };
        quint32 valid = 0;
        // An empty or unreadable field gives 0 and leaves the member's bit clear.
        const auto number = [&](EField field, quint32 member) {
            quint32 value = 0;
            if (ReadChmNumber(fields[field], value))
                valid |= member;
            return value;
        };
        const quint32 properties = number(NavigationStyle, ValidProperties);
        const quint32 style = number(Style, ValidStyles);
        const quint32 extendedStyle = number(ExtendedStyle, ValidExtendedStyles);
        // The position is four numbers in brackets; the first and last characters are cut off
        // before splitting on commas.
        QList<QByteArray> corners = fields[Position].mid(1, fields[Position].size() - 2).split(',');
        quint32 rect[4] = {0, 0, 0, 0};
        if (fields[Position].startsWith('[') && corners.size() == 4) {
            bool all = true;
            for (int n = 0; n < 4; ++n)
                all = ReadChmNumber(corners[n], rect[n]) && all;
            if (all)
                valid |= ValidPosition;
        }
        const quint32 showState = number(ShowState, ValidShowState);
        const quint32 navigationWidth = number(NavigationWidth, ValidNavigationWidth);
        const quint32 buttons = number(Buttons, ValidButtons);
        const quint32 closed = number(NavigationClosed, ValidExpansion);
        const quint32 tab = number(DefaultTab, ValidCurrentTab);
        const quint32 tabPosition = number(TabPosition, ValidTabPosition);
        quint32 notifyId = 0;
        // The notify id has no valid bit; an unreadable one stays 0.
        ReadChmNumber(fields[NotifyId], notifyId);

        QByteArray entry;
        // The dwords and zero blocks below add up to exactly EntrySize, 196 bytes; adding or
        // dropping one trips the assert and shifts every later member for the viewer.
        PutDword(entry, EntrySize);
        PutDword(entry, 0); // ANSI strings
        PutDword(entry, strings.Add(name));
        PutDword(entry, valid);
        PutDword(entry, properties);
        PutDword(entry, text(Caption));
        PutDword(entry, style);
        PutDword(entry, extendedStyle);
        for (const quint32 corner : rect)
            PutDword(entry, corner);
        PutDword(entry, showState);
        for (int handle = 0; handle < 6; ++handle)
            PutDword(entry, 0); // window handles and info types, set at run time
        PutDword(entry, navigationWidth);
        for (int n = 0; n < 4; ++n)
            PutDword(entry, 0); // topic pane, set at run time
        PutDword(entry, page(Contents));
        PutDword(entry, page(Index));
        PutDword(entry, page(DefaultFile));
        PutDword(entry, page(Home));
        PutDword(entry, buttons);
        PutDword(entry, closed);
        PutDword(entry, tab);
        PutDword(entry, tabPosition);
        PutDword(entry, notifyId);
        // The tab order block sits between the notify id and the history count.
        entry.append(TabOrderSize, '\0');
        PutDword(entry, 0); // history entries: the viewer's default
        PutDword(entry, text(Jump1Text));
        PutDword(entry, text(Jump2Text));
        PutDword(entry, page(Jump1Url));
        PutDword(entry, page(Jump2Url));
        for (int n = 0; n < 4; ++n)
            PutDword(entry, 0); // minimum size
        PutDword(entry, 0);     // information types
        PutDword(entry, 0);     // custom tabs
        Q_ASSERT(quint32(entry.size()) == EntrySize);
        out += entry;
    }
    return out;
}
