#pragma once

#include <QStringList>

class TCHMProject;

// What the window designer shows for a set of window options: which parts
// of its mock-up help window and which of its settings pages are there, and
// which options can be changed. Applying the rules may untick "Hide/Show"
// (no tab left to show) and "Locate" (no contents).
struct TWindowDesignState {
    bool ToolbarShown = true;
    bool NavigationShown = true; // the navigation pane and its splitter
    bool HideButtonShowsHide = true; // the "Hide" button's caption and image, else "Show"
    bool ShowToolbarEnabled = true;  // the "Show Toolbar" and "Show Navigation Pane" boxes
    bool HideShowEnabled = true;
    bool LocateEnabled = true;
    bool ToolbarPageShown = true;
    bool NavPageShown = true;
    bool TocPageShown = true;
    // The "Default Tab:" entries: the ticked tabs among "Contents", "Index",
    // "Search", "Favorites", in this order.
    QStringList DefaultTabs;
};

class TWindowDesignRules {
public:
    static TWindowDesignState Apply(TCHMProject& chm);

    // The navigation pages by their "Default Tab:" names; the index is the
    // stored default tab.
    static const QStringList& TabNames();
};
