/*
 * Edits a TSelectableList in place for the list-box buttons: moves, deletes, sorts and
 * de-duplicates. The Selected flags travel with their entries through TSelectableList's Move and
 * RemoveAt. The instance methods work on ListTable, while UpClick and DownClick also exist as
 * static methods that a caller can apply to any list.
 */
#include "TListBoxExtendEvent.h"

#include <algorithm>

void TListBoxExtendEvent::UpClick(TSelectableList& list)
{
    // Walking top down lets a selected block move as one. With A B C D and C, D selected, C moves
    // to index 1, then D finds B above it and moves to index 2, giving A C D B. Current follows
    // only the entry that moved.
    for (int n = 1; n < list.Count(); ++n) {
        if (list.IsSelected(n) && !list.IsSelected(n - 1)) {
            list.Move(n, n - 1);
            if (list.Current == n)
                list.Current = n - 1;
        }
    }
}

void TListBoxExtendEvent::DownClick(TSelectableList& list)
{
    int lowest = -1;
    // Bottom up, mirroring UpClick. An empty or one-entry list is left as it is.
    for (int n = list.Count() - 2; n >= 0; --n) {
        if (list.IsSelected(n) && !list.IsSelected(n + 1))
            list.Move(n, n + 1);
    }
    for (int n = 0; n < list.Count(); ++n)
        if (list.IsSelected(n))
            lowest = n;
    // Example: in five entries with index 1 selected, the entry moves to 2 and Current becomes 3.
    // A selection already at the bottom leaves Current on the last entry.
    if (lowest >= 0)
        list.Current = std::min(lowest + 1, list.Count() - 1);
}

void TListBoxExtendEvent::Up5Click()
{
    for (int step = 0; step < 5; ++step)
        UpClick();
}

void TListBoxExtendEvent::Down5Click()
{
    for (int step = 0; step < 5; ++step)
        DownClick();
}

void TListBoxExtendEvent::AllUpClick()
{
    TSelectableList& list = *ListTable;
    int to = 0;
    // Each selected entry goes to the next slot from the top. The entries in between shift down
    // one, so later indices stay valid and the selected entries keep their order.
    for (int n = 0; n < list.Count(); ++n)
        if (list.IsSelected(n))
            list.Move(n, to++);
}

void TListBoxExtendEvent::AllDownClick()
{
    TSelectableList& list = *ListTable;
    int to = list.Count() - 1;
    for (int n = list.Count() - 1; n >= 0; --n)
        if (list.IsSelected(n))
            list.Move(n, to--);
}

void TListBoxExtendEvent::Delete()
{
    TSelectableList& list = *ListTable;
    const int first = list.FirstSelected();
    if (first < 0)
        return;
    // Removing from the end keeps the lower indices valid. Example: five entries with 3 and 4
    // selected leave three entries, and index 2 is selected.
    for (int n = list.Count() - 1; n >= 0; --n)
        if (list.IsSelected(n))
            list.RemoveAt(n);
    if (list.Count() == 0)
        list.Current = -1;
    else
        list.SelectOnly(std::min(first, list.Count() - 1));
}

void TListBoxExtendEvent::SelectAll()
{
    ListTable->Selected.fill(true);
}

void TListBoxExtendEvent::Sort()
{
    TSelectableList& list = *ListTable;
    QList<std::pair<QString, bool>> entries;
    for (int n = 0; n < list.Count(); ++n)
        entries.append({list.Items[n], list.IsSelected(n)});
    // The sort is stable and case-insensitive, so entries equal but for case keep their order.
    // Each selection flag travels with its entry.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    for (int n = 0; n < list.Count(); ++n) {
        list.Items[n] = entries[n].first;
        list.Selected[n] = entries[n].second;
    }
}

void TListBoxExtendEvent::RemoveDuplicate()
{
    TSelectableList& list = *ListTable;
    // Each entry is compared with all entries before it and removed on a case-insensitive match,
    // so the first spelling stays: "Vim", "vim" leaves "Vim".
    for (int n = list.Count() - 1; n > 0; --n) {
        for (int before = 0; before < n; ++before) {
            if (list.Items[before].compare(list.Items[n], Qt::CaseInsensitive) == 0) {
                list.RemoveAt(n);
                break;
            }
        }
    }
}

void TListBoxExtendEvent::Append(const QStringList& items)
{
    for (const QString& item : items)
        if (!isRemoveDuplicate_ || !ListTable->Items.contains(item, Qt::CaseInsensitive))
            ListTable->Add(item);
}

void TListBoxExtendEvent::SetIsRemoveDup(bool value)
{
    isRemoveDuplicate_ = value;
    // Switching on also clears duplicates already in the list. Switching off leaves the list as it
    // is.
    if (value)
        RemoveDuplicate();
}
