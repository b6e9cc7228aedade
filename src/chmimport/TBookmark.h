#pragma once

#include <QString>

// An anchor through which a table-of-contents entry addresses part of a page.
struct TBookmark {
    QString Name;
    QString Title;    // topic of the entry that uses it
    int Position = 0; // 1-based start of its block in the distilled body; 0 until found
    QString PieceFile; // full path of the page written for it, once split
};
