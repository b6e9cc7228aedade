#pragma once

#include <QString>

// How a viewer first shows a PDF, written into the file's document catalog:
// `pageLayout` 1 single page, 3 facing pages (0 and 2 the viewer's own);
// `panes` 1 bookmarks, 2 thumbnails beside the pages; `magnification` 1
// fit the width, 2 the whole page, 3 the visible width, 4 100%, each on the
// first page at its top. With all three 0 nothing is written; otherwise
// `target` is replaced only once the whole new file is written (source and
// target may be the same file). Throws EQuorixError when the source is no
// readable PDF or the target cannot be written.
void SetPdfViewOptions(const QString& source, const QString& target, int panes, int pageLayout, int magnification);
