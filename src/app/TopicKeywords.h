#pragma once

#include <QString>

// A topic's keyword list (one keyword a line, as its memo shows it) with
// `keyword`, its blanks and line breaks collapsed, as a new last line.
// Unchanged, with `added` false, when the keyword is empty or a line equal
// to it without case is there.
QString WithKeyword(const QString& keywords, const QString& keyword, bool* added);
