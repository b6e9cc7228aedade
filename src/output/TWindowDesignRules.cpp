/*
 * Derives from a project's window options what the window designer shows and lets be changed, and
 * writes back to the project only by unticking Hide and Locate when the Show Toolbar option is on.
 */
#include "TWindowDesignRules.h"

#include "TCHMProject.h"

TWindowDesignState TWindowDesignRules::Apply(TCHMProject& chm)
{
    TWindowDesignState state;
    const bool anyTab = chm.Content || chm.Index || chm.Search || chm.Favorite;
    const bool panes = chm.ShowPanesToolbar;
    state.ShowToolbarEnabled = panes;
    if (panes) {
        // Example: ShowPane ticked but no tab ticked leaves the navigation pane hidden and Hide
        // unticked.
        state.NavigationShown = chm.ShowPane && anyTab;
        state.HideButtonShowsHide = state.NavigationShown;
        state.HideShowEnabled = anyTab;
        if (!anyTab)
            chm.Hide = false;
        state.LocateEnabled = chm.Content;
        if (!chm.Content)
            chm.Locate = false;
        state.ToolbarShown = !chm.HideToolbar;
    } else {
        state.ToolbarShown = false;
        state.NavigationShown = false;
        state.HideButtonShowsHide = chm.ShowPane && anyTab;
        state.HideShowEnabled = anyTab;
        state.LocateEnabled = chm.Content;
    }
    state.ToolbarPageShown = panes;
    state.NavPageShown = panes;
    state.TocPageShown = panes && chm.Content;
    // Must list the tabs in TabNames order, since the loop pairs them by index.
    const bool ticked[] = {chm.Content, chm.Index, chm.Search, chm.Favorite};
    for (int tab = 0; tab < TabNames().size(); ++tab)
        if (ticked[tab])
            state.DefaultTabs.append(TabNames()[tab]);
    return state;
}

const QStringList& TWindowDesignRules::TabNames()
{
    static const QStringList names = {QStringLiteral("Contents"), QStringLiteral("Index"), QStringLiteral("Search"),
                                      QStringLiteral("Favorites")};
    return names;
}
