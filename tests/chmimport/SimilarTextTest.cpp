// The prepared similarity test against the walk written out step by step,
// and the shared-block search against comparing every page with every other.
#include "TSharedBlocks.h"
#include "TSimilarText.h"
#include "TextSearch.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The similarity walk as defined, one character of t at a time, 1-based.
bool LiteralSimilar(const QString& a, const QString& b)
{
    // Both strings are lowered to the same length, so case never counts and positions stay
    // aligned.
    const QString x = ToLowerSameLength(a);
    const QString y = ToLowerSameLength(b);
    if (x == y)
        return true;
    // Strings shorter than 5 characters, or whose lengths differ by more than 50, are only similar
    // when equal.
    if (x.size() < 5 || y.size() < 5 || qAbs(x.size() - y.size()) > 50)
        return false;
    // The walk goes over the shorter string `s` and searches the longer string `t`.
    const QString& s = x.size() <= y.size() ? x : y;
    const QString& t = x.size() <= y.size() ? y : x;
    const qsizetype n = s.size();
    const qsizetype m = t.size();
    // p and k are 1-based positions in s and t, r is where the next search in t restarts, and runs
    // of at least 3 matches add up in total.
    qsizetype p = 1, k = 1, r = 0, run = 0, total = 0;
    while (p <= n) {
        if (k <= m && s[p - 1] == t[k - 1]) {
            ++run;
            ++p;
            r = k + 1;
        } else {
            if (run > 2)
                total += run;
            run = 0;
        }
        if (p > n)
            break;
        ++k;
        // Once t runs out, the next character of s is searched from just after the last match, or
        // from the start if nothing has matched yet.
        if (k > m) {
            ++p;
            k = r == 0 ? 1 : r;
        }
    }
    if (run > 2)
        total += run;
    // For example, "hello" against "hello!" matches a single run of 5, and 5 / 5 = 1 > 0.8.
    return double(total) / double(n) > 0.8;
}

QString RandomText(QRandomGenerator& random, int length, int letters)
{
    // The alphabet has 19 characters, and bounded(letters) with letters ≤ 19 never reaches the
    // terminating NUL; a small `letters` keeps the texts alike.
    static const char16_t Alphabet[] = u"abcdeABCDE xyzÄäéÉ.";
    QString text;
    for (int j = 0; j < length; ++j) {
        const int pick = random.bounded(letters);
        text += QChar(Alphabet[pick]);
    }
    return text;
}

// An edited copy: characters changed, dropped, added, or the case flipped.
QString Edited(QRandomGenerator& random, QString text, int edits, int letters)
{
    for (; edits > 0; --edits) {
        // The position is drawn before the kind of edit, so an empty text can only grow, by
        // insertion at 0.
        const int at = text.isEmpty() ? 0 : random.bounded(int(text.size()));
        switch (random.bounded(4)) {
        case 0:
            if (!text.isEmpty())
                text[at] = RandomText(random, 1, letters)[0];
            break;
        case 1:
            if (!text.isEmpty())
                text.remove(at, 1);
            break;
        case 2:
            text.insert(at, RandomText(random, 1 + random.bounded(3), letters));
            break;
        default:
            if (!text.isEmpty())
                text[at] = text[at].isUpper() ? text[at].toLower() : text[at].toUpper();
            break;
        }
    }
    return text;
}

TEST(SimilarTextTest, AgreesWithTheLiteralWalkOnRandomPairs)
{
    // A fixed seed makes any failing pair repeat.
    QRandomGenerator random(250025);
    int similar = 0;
    constexpr int Pairs = 100000;
    for (int i = 0; i < Pairs; ++i) {
        // Between 2 and 19 letters.
        const int letters = 2 + random.bounded(18);
        // Lengths around the limits of 5 characters and 50 apart, and longer.
        const int length = random.bounded(4) == 0 ? random.bounded(12) : random.bounded(140);
        const QString a = RandomText(random, length, letters);
        QString b;
        switch (random.bounded(4)) {
        case 0:
            b = RandomText(random, random.bounded(140), letters);
            break;
        case 1:
            // Appending 45 to 54 characters straddles the limit of 50 on the length difference.
            b = a + RandomText(random, 45 + random.bounded(10), letters);
            break;
        default:
            // Up to length / 4 + 1 edits.
            b = Edited(random, a, random.bounded(1 + length / 4 + 1), letters);
            break;
        }
        const bool expected = LiteralSimilar(a, b);
        similar += expected;
        ASSERT_EQ(TSimilarText::IsSimilar(TSimilarText(a), TSimilarText(b)), expected)
            << a.toStdString() << " / " << b.toStdString();
    }
    // Both answers are common, so both paths are exercised.
    EXPECT_GT(similar, Pairs / 10);
    EXPECT_LT(similar, Pairs * 9 / 10);
}

// Pages as lists of blocks, each page standing at one of them.
struct TPages {
    // At is the index of the block each page currently stands at; Text gives an empty string once
    // a page runs past its last block, which ends the loops.
    std::vector<std::vector<QString>> Blocks;
    std::vector<size_t> At;
    QString Text(size_t page) const { return At[page] < Blocks[page].size() ? Blocks[page][At[page]] : QString(); }
};

// Every page compared with every other, as the boilerplate search is defined.
void LiteralRemoveShared(TPages& pages, int toc, int threshold)
{
    const size_t count = pages.Blocks.size();
    for (size_t j = 0; j < count; ++j) {
        for (;;) {
            const QString text = pages.Text(j);
            if (text.isEmpty())
                break;
            int shared = 0;
            // Counting stops at the threshold, since more matches change nothing.
            for (size_t k = 0; k < size_t(toc) && shared < threshold; ++k) {
                if (k != j && LiteralSimilar(text, pages.Text(k)))
                    ++shared;
            }
            if (shared < threshold)
                break;
            for (size_t k = 0; k < count; ++k) {
                if (k != j && LiteralSimilar(text, pages.Text(k)))
                    ++pages.At[k];
            }
            ++pages.At[j];
        }
    }
}

// With `ahead`, the answers for that many pages on are worked out together
// on every core first.
void IndexedRemoveShared(TPages& pages, int toc, int threshold, int ahead = 0)
{
    const int count = int(pages.Blocks.size());
    TSharedBlocks blocks(count, toc, threshold);
    for (int k = 0; k < count; ++k)
        blocks.Set(k, pages.Text(size_t(k)));
    for (int j = 0; j < count; ++j) {
        if (ahead > 0)
            blocks.AnswerAhead(j, j + ahead);
        while (blocks.IsShared(j)) {
            // Every page found similar moves to its next block and is registered again.
            for (const int other : blocks.SimilarPages(j)) {
                ++pages.At[size_t(other)];
                blocks.Set(other, pages.Text(size_t(other)));
            }
            ++pages.At[size_t(j)];
            blocks.Set(j, pages.Text(size_t(j)));
        }
    }
}

TEST(SharedBlocksTest, MovesEveryPageAsComparingAllPairsDoes)
{
    QRandomGenerator random(2525);
    // Shared texts with small differences, short ones, and unique ones.
    const QStringList common = {"Copyright 2005 Example Corp.", "Copyright 2006 Example Corp", "Home | Next | Previous",
                                "Page 1 of 10", "Page 10 of 10", "Top", "top", "Back to top of page"};
    for (int trial = 0; trial < 300; ++trial) {
        const int count = 2 + random.bounded(40);
        const int toc = 1 + random.bounded(count);
        // Rounded to the nearest whole number: toc 7 gives 5.6, so 6, and toc 1 gives 0.8, so 1.
        const int threshold = int(std::nearbyint(0.8 * toc));
        TPages pages;
        for (int page = 0; page < count; ++page) {
            std::vector<QString> blocks;
            // Pages have 0 to 6 blocks. Random blocks can be empty, which stops a page early.
            const int size = random.bounded(7);
            for (int b = 0; b < size; ++b) {
                if (random.bounded(3) == 0)
                    blocks.push_back(RandomText(random, random.bounded(30), 6));
                else
                    blocks.push_back(Edited(random, common[random.bounded(int(common.size()))], random.bounded(3), 6));
            }
            pages.Blocks.push_back(blocks);
        }
        pages.At.assign(size_t(count), 0);
        // Copies, so that all three methods start from the same pages.
        TPages indexed = pages;
        TPages ahead = pages;
        LiteralRemoveShared(pages, toc, threshold);
        IndexedRemoveShared(indexed, toc, threshold);
        ASSERT_EQ(indexed.At, pages.At) << "trial " << trial;
        // Answering ahead by 1 to 16 pages must move the pages just as answering one page at a
        // time does.
        IndexedRemoveShared(ahead, toc, threshold, 1 + trial % 16);
        ASSERT_EQ(ahead.At, pages.At) << "trial " << trial << ", answered ahead";
    }
}

} // namespace
