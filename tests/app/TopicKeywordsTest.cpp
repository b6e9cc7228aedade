// "Set as keywords": the selected text becomes a new line of the topic's
// keyword list unless the list has it already, in any case.
#include "TopicKeywords.h"

#include <gtest/gtest.h>

namespace {

TEST(TopicKeywords, TheSelectionIsAddedOnceWhateverItsCase)
{
    const struct {
        const char* keywords;
        const char* selection;
        const char* result;
        bool added;
    } cases[] = {
        {"", "tables", "tables", true},
        {"rows", "  tables \n", "rows\ntables", true},
        {"rows\n", "tables", "rows\ntables", true},
        {"rows\nTables", "tables", "rows\nTables", false},
        {"rows\n  TABLES  \ncells", "Tables", "rows\n  TABLES  \ncells", false},
        {"rows", "   ", "rows", false},
        {"rows", "two\nlines", "rows\ntwo lines", true},
        {"tables/rows", "tables", "tables/rows\ntables", true},
        {"表格", "表格", "表格", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection);
        bool added = !c.added;
        EXPECT_EQ(WithKeyword(QString::fromUtf8(c.keywords), QString::fromUtf8(c.selection), &added),
                  QString::fromUtf8(c.result));
        EXPECT_EQ(added, c.added);
    }
}

} // namespace
