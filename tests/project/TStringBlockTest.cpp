#include "TStringBlock.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Strings sharing one allocation behave as strings of their own: each ends
// in '\0', outlives the block and the others, and a change to one (in any
// of the ways that write into a string) reaches no other.
TEST(StringBlock, StringsShareOneAllocationYetStayApart)
{
    using Change = void (*)(QString&);
    const struct {
        const char* name;
        Change change;
        const char16_t* expected;
    } changes[] = {
        {"append", [](QString& s) { s += QStringLiteral("+more text than the block has room for"); },
            u"Url.htm+more text than the block has room for"},
        {"prepend", [](QString& s) { s.prepend(u'>'); }, u">Url.htm"},
        {"write in place", [](QString& s) { s.data()[0] = u'u'; }, u"url.htm"},
        {"replace", [](QString& s) { s.replace(u'.', u'_'); }, u"Url_htm"},
        {"resize", [](QString& s) { s.resize(2); }, u"Ur"},
        {"assign", [](QString& s) { s = QStringLiteral("other"); }, u"other"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        for (const bool blockAlive : {true, false}) {
            auto block = std::make_unique<TStringBlock>(20, 4);
            QString title = block->Add(u"Title");
            QString url = block->Add(u"Url.htm");
            QString keywords = block->Add(3, [](char16_t* out) { std::copy_n(u"a\r\n", 3, out); });
            QString empty = block->Add(QStringView(u"", 0));
            if (!blockAlive)
                block.reset();
            EXPECT_EQ(title.utf16()[title.size()], u'\0');
            EXPECT_EQ(url.utf16()[url.size()], u'\0');
            EXPECT_TRUE(empty.isEmpty());
            EXPECT_FALSE(empty.isNull());
            const QString copy = url;
            c.change(url);
            EXPECT_EQ(url, QStringView(c.expected));
            EXPECT_EQ(url.utf16()[url.size()], u'\0');
            EXPECT_EQ(copy, "Url.htm");
            EXPECT_EQ(title, "Title");
            EXPECT_EQ(keywords, "a\r\n");
            // The last holder of the allocation writes into it without reaching the others' texts.
            title.clear();
            keywords.clear();
            QString last = copy;
            last += QStringLiteral("!!");
            EXPECT_EQ(last, "Url.htm!!");
            EXPECT_EQ(copy, "Url.htm");
        }
    }
}

TEST(StringBlock, MoreTextThanMadeForIsRefused)
{
    TStringBlock block(4, 1);
    EXPECT_EQ(block.Add(u"abcd"), "abcd");
    EXPECT_THROW(block.Add(u"e"), std::length_error);
}
