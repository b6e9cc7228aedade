#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A list box as the options' list rules see it: its entries, which are
// selected, the current one and whether it keeps itself sorted.
struct TSelectableList {
    QStringList Items;
    QList<bool> Selected; // one per item
    int Current = -1;
    bool Sorted = false;

    TSelectableList() = default;
    explicit TSelectableList(QStringList items, bool sorted = false);

    int Count() const { return int(Items.size()); }
    bool IsSelected(int n) const { return n >= 0 && n < Selected.size() && Selected[n]; }
    QList<int> SelectedRows() const;
    int FirstSelected() const; // -1 for none
    // Added at the end, or in its sorted place when the list is sorted.
    int Add(const QString& item, bool selected = false);
    void RemoveAt(int n);
    void Move(int from, int to);
    void ClearSelection();
    // Selects only `n` and makes it current.
    void SelectOnly(int n);
};

// The font list page's moves between the list of all fonts and the list of
// the editor's fonts.
namespace FontListMoves {
// ">" and "<": every selected item, from the last to the first, goes to the
// end of `to` (so they arrive there in reverse order); then the first
// position that was selected in `from` is selected there (SetItem).
void MoveSelected(TSelectableList& from, TSelectableList& to);
// ">>" and "<<": every item, in order.
void MoveAll(TSelectableList& from, TSelectableList& to);
// Selects `index`, -1 meaning the first and a place past the end the last.
void SetItem(TSelectableList& list, int index);
} // namespace FontListMoves
