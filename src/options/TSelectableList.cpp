/*
 * Keeps a list box's entries and their selection flags in two parallel lists, and every change
 * edits both together. Current moves along with insertions and removals. FontListMoves uses Add,
 * RemoveAt and SelectOnly to carry entries between the all-fonts list and the editor's list.
 */
#include "TSelectableList.h"

#include <algorithm>

TSelectableList::TSelectableList(QStringList items, bool sorted)
    : Sorted(sorted)
{
    // Sorting is case-insensitive. Every entry starts unselected and Current stays -1.
    if (sorted)
        std::sort(items.begin(), items.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    Items = std::move(items);
    Selected = QList<bool>(Items.size(), false);
}

QList<int> TSelectableList::SelectedRows() const
{
    QList<int> rows;
    for (int n = 0; n < Count(); ++n)
        if (IsSelected(n))
            rows.append(n);
    return rows;
}

int TSelectableList::FirstSelected() const
{
    const QList<int> rows = SelectedRows();
    return rows.isEmpty() ? -1 : rows.front();
}

int TSelectableList::Add(const QString& item, bool selected)
{
    int at = Count();
    if (Sorted)
        at = int(std::upper_bound(Items.begin(), Items.end(), item,
                                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; })
                 - Items.begin());
    Items.insert(at, item);
    Selected.insert(at, selected);
    // An entry inserted at or above Current pushes Current down one, while -1 stays -1.
    if (Current >= at)
        ++Current;
    return at;
}

void TSelectableList::RemoveAt(int n)
{
    Items.removeAt(n);
    Selected.removeAt(n);
    // Example: with three entries and Current 2, removing entry 2 leaves Current at 1. Removing
    // the current entry elsewhere leaves Current on the entry that took its place. Removing the
    // only entry gives -1.
    if (Current > n || Current >= Count())
        --Current;
}

void TSelectableList::Move(int from, int to)
{
    Items.move(from, to);
    Selected.move(from, to);
}

void TSelectableList::ClearSelection()
{
    Selected.fill(false);
}

void TSelectableList::SelectOnly(int n)
{
    ClearSelection();
    // An index out of range only clears the selection and leaves Current as it was.
    if (n >= 0 && n < Count()) {
        Selected[n] = true;
        Current = n;
    }
}

namespace FontListMoves {

void MoveSelected(TSelectableList& from, TSelectableList& to)
{
    const int first = from.FirstSelected();
    // Walks from the end so that removals do not shift the indices still to visit.
    for (int n = from.Count() - 1; n >= 0; --n) {
        if (!from.IsSelected(n))
            continue;
        to.Add(from.Items[n]);
        from.RemoveAt(n);
    }
    SetItem(from, first);
}

void MoveAll(TSelectableList& from, TSelectableList& to)
{
    for (const QString& item : std::as_const(from.Items))
        to.Add(item);
    // The source is replaced by an empty list that keeps its Sorted setting.
    from = TSelectableList({}, from.Sorted);
}

void SetItem(TSelectableList& list, int index)
{
    if (list.Count() == 0) {
        list.Current = -1;
        return;
    }
    // Example: index -1 in a list of four selects 0, and index 9 selects 3.
    list.SelectOnly(std::clamp(index, 0, list.Count() - 1));
}

} // namespace FontListMoves
