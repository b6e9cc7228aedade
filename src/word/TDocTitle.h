#pragma once

#include <QString>

struct TContentsItem;

// One entry of the document's title list: a topic of the table of contents
// (level 0 at the top), the "Addenda" heading or a page out of the contents.
struct TDocTitle {
    QString Topic;
    int Index = 0;
    int Level = 0;
    QString Url;
    int Icon = 0;
    int Status = 0;
    QString Keywords;
    QString ContextNumber;
    QString ChapterNumber;
    QString Bookmark; // "Bookmark" + position in the list
    const TContentsItem* Item = nullptr; // the page it shows; null for the addenda heading
};
