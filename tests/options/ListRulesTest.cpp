// The options dialog's list rules over a list model: the extender's moves,
// deletion and duplicates, and the font page's moves between its lists.
#include "TListBoxExtendEvent.h"
#include "TSelectableList.h"

#include <gtest/gtest.h>

namespace {

// "a B c" style: items, upper case marking the selected ones.
TSelectableList List(const QString& marked)
{
    TSelectableList list;
    for (const QString& item : marked.split(' ', Qt::SkipEmptyParts)) {
        list.Items.append(item.toLower());
        list.Selected.append(item != item.toLower());
    }
    return list;
}

QString Marked(const TSelectableList& list)
{
    QStringList items;
    for (int n = 0; n < list.Count(); ++n)
        items.append(list.IsSelected(n) ? list.Items[n].toUpper() : list.Items[n]);
    return items.join(' ');
}

} // namespace

TEST(ListBoxExtend, MovesDeletesAndSorts)
{
    const struct {
        const char* name;
        QString before;
        void (*operation)(TListBoxExtendEvent&);
        QString after;
        int current; // -2: not checked
    } cases[] = {
        {"up", "a B c D", [](TListBoxExtendEvent& e) { e.UpClick(); }, "B a D c", -2},
        {"up keeps a selected block at the top", "A B c D", [](TListBoxExtendEvent& e) { e.UpClick(); }, "A B D c", -2},
        {"down", "A b C d", [](TListBoxExtendEvent& e) { e.DownClick(); }, "b A d C", 3},
        {"down at the bottom", "a b C D", [](TListBoxExtendEvent& e) { e.DownClick(); }, "a b C D", 3},
        {"five up", "a b c d e f G", [](TListBoxExtendEvent& e) { e.Up5Click(); }, "a G b c d e f", -2},
        {"five down", "A b c d e f g", [](TListBoxExtendEvent& e) { e.Down5Click(); }, "b c d e f A g", 6},
        {"all up", "a B c D", [](TListBoxExtendEvent& e) { e.AllUpClick(); }, "B D a c", -2},
        {"all down", "A b C d", [](TListBoxExtendEvent& e) { e.AllDownClick(); }, "b d A C", -2},
        {"delete", "a B C d", [](TListBoxExtendEvent& e) { e.Delete(); }, "a D", 1},
        {"delete at the end", "a b C D", [](TListBoxExtendEvent& e) { e.Delete(); }, "a B", 1},
        {"delete everything", "A B", [](TListBoxExtendEvent& e) { e.Delete(); }, "", -1},
        {"delete without a selection", "a b", [](TListBoxExtendEvent& e) { e.Delete(); }, "a b", -2},
        {"select all", "a b", [](TListBoxExtendEvent& e) { e.SelectAll(); }, "A B", -2},
        {"sort keeps the selection", "c A b", [](TListBoxExtendEvent& e) { e.Sort(); }, "A b c", -2},
    };
    for (const auto& c : cases) {
        TSelectableList list = List(c.before);
        TListBoxExtendEvent extend(list);
        c.operation(extend);
        EXPECT_EQ(Marked(list), c.after) << c.name;
        if (c.current != -2)
            EXPECT_EQ(list.Current, c.current) << c.name;
    }
}

TEST(ListBoxExtend, DuplicatesWithoutRegardToCase)
{
    TSelectableList list({"gedit %1", "Kate %1"});
    TListBoxExtendEvent extend(list);
    EXPECT_TRUE(extend.IsRemoveDuplicate());
    extend.Append({"kate %1", "bluefish %1", "GEDIT %1"});
    EXPECT_EQ(list.Items, QStringList({"gedit %1", "Kate %1", "bluefish %1"}));
    extend.SetIsRemoveDup(false);
    extend.Append({"KATE %1"});
    EXPECT_EQ(list.Count(), 4);
    // Switching it on removes them at once, the first one staying.
    extend.SetIsRemoveDup(true);
    EXPECT_EQ(list.Items, QStringList({"gedit %1", "Kate %1", "bluefish %1"}));
}

TEST(FontListMoves, SelectedFontsArriveInReverseOrder)
{
    TSelectableList all({"Verdana", "Arial", "Georgia", "Courier New", "Tahoma"}, true);
    TSelectableList current;
    // Arial, Georgia, Verdana selected: the first selected place is 0.
    for (const int n : {0, 2, 4})
        all.Selected[n] = true;
    FontListMoves::MoveSelected(all, current);
    EXPECT_EQ(current.Items, QStringList({"Verdana", "Georgia", "Arial"}));
    EXPECT_EQ(Marked(all), "COURIER NEW Tahoma") << "the remembered place is selected";
    // "排序" orders them once; the list does not stay sorted.
    TListBoxExtendEvent(current).Sort();
    EXPECT_EQ(current.Items, QStringList({"Arial", "Georgia", "Verdana"}));
    current.Add("Comic Sans MS");
    EXPECT_EQ(current.Items.back(), "Comic Sans MS");

    // Back to the list of all fonts, which keeps itself sorted; a place
    // past the end becomes the last.
    current.Selected = {false, false, true, false};
    FontListMoves::MoveSelected(current, all);
    EXPECT_EQ(all.Items, QStringList({"Courier New", "Tahoma", "Verdana"}));
    EXPECT_EQ(Marked(current), "Arial Georgia COMIC SANS MS");

    FontListMoves::MoveAll(current, all);
    EXPECT_EQ(current.Count(), 0);
    EXPECT_EQ(all.Items, QStringList({"Arial", "Comic Sans MS", "Courier New", "Georgia", "Tahoma", "Verdana"}));
    FontListMoves::SetItem(current, -1);
    EXPECT_EQ(current.Current, -1);
}
