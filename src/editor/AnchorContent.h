#pragma once

#include <QString>

// Whether a link or a bookmark can go around the HTML of a selection:
// it holds no other anchor (links and bookmarks never nest) and no block
// (an anchor is inline).
bool AnchorCanHold(const QString& html);
