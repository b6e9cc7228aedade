#pragma once

#include "TSelectableList.h"

// Moving, deleting, sorting and de-duplicating the selected entries of a
// list box (the options' editor and font lists). Works on the list it is
// given; the dialog shows the list again afterwards.
class TListBoxExtendEvent {
public:
    explicit TListBoxExtendEvent(TSelectableList& list)
        : ListTable(&list)
    {
    }

    TSelectableList* ListTable;

    // Each selected entry whose upper neighbour is not selected moves up one.
    void UpClick() { UpClick(*ListTable); }
    static void UpClick(TSelectableList& list);
    // Each selected entry whose lower neighbour is not selected moves down
    // one; the current entry becomes the one below the lowest selected.
    void DownClick() { DownClick(*ListTable); }
    static void DownClick(TSelectableList& list);
    void Up5Click();
    void Down5Click();
    // The selected entries, in order, to the top / the bottom.
    void AllUpClick();
    void AllDownClick();
    // Deletes the selected entries and selects the one now at the first
    // deleted place (the last entry when that is past the end).
    void Delete();
    void SelectAll();
    // Sorts once; the list does not stay sorted.
    void Sort();
    // Keeps the first of entries equal without regard to case.
    void RemoveDuplicate();
    // Appends, skipping entries already there while duplicates are removed.
    void Append(const QStringList& items);
    bool IsRemoveDuplicate() const { return isRemoveDuplicate_; }
    void SetIsRemoveDup(bool value);

private:
    bool isRemoveDuplicate_ = true;
};
