/*
 * Tests the string helpers and the text format used for fonts. IsSimilarText is checked three
 * ways. First against a table of expected answers. Then against referenceSimilar, a direct
 * step-by-step form of the same walk, on twenty thousand seeded random pairs. Last on two long
 * texts that the test name requires to be handled in linear time.
 */
#include "FontDescription.h"
#include "TextUtils.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// The similarity walk exactly as described, one step at a time, to check the
// faster walk against.
bool referenceSimilar(const QString& a, const QString& b)
{
    // Case is ignored by lowering both texts once, and equal texts are similar whatever their
    // length, so "" with "" and "abcd" with "ABCD" pass before the size limits.
    const QString x = a.toLower();
    const QString y = b.toLower();
    if (x == y)
        return true;
    // Otherwise both texts need at least five characters and may differ in length by at most 50.
    if (x.size() < 5 || y.size() < 5 || qAbs(x.size() - y.size()) > 50)
        return false;
    // s is the shorter text and t the longer; with equal sizes x becomes s.
    const QString& s = x.size() <= y.size() ? x : y;
    const QString& t = x.size() <= y.size() ? y : x;
    // p walks s and k walks t. r is the position in t just after the last match, -1 before any.
    // run counts the current streak of matches, and total sums the streaks that counted.
    qsizetype p = 0, k = 0, r = -1, run = 0, total = 0;
    while (p < s.size()) {
        // A match moves p and k on and records where in t to resume; reaching the end of s ends
        // the walk with the streak still open.
        if (k < t.size() && s[p] == t[k]) {
            ++run;
            ++p;
            r = k + 1;
            if (p >= s.size())
                break;
        } else {
            // A mismatch closes the streak, which counts only from three characters on, so
            // scattered single matches add nothing.
            if (run > 2)
                total += run;
            run = 0;
        }
        ++k;
        // Running off the end of t gives up on s's current character: p skips it and k restarts
        // just after the last match, or at 0 if nothing has matched yet.
        if (k >= t.size()) {
            ++p;
            k = r < 0 ? 0 : r;
        }
    }
    if (run > 2)
        total += run;
    // Similar when the counted streaks cover more than 80 percent of the shorter text: "chapter 1
    // intro" and "chapter 2 intro" count the streaks "chapter " (8) and " intro" (6), so 14 of 15
    // characters.
    return double(total) / double(s.size()) > 0.8;
}

} // namespace

// A trailing separator keeps an empty last piece, but an empty text gives no pieces at all; an
// empty separator leaves the text as one trimmed piece.
TEST(SplitAndTrim, KeepsTheLastPieceAndTrimsEach)
{
    EXPECT_EQ(SplitAndTrim("a, b ,\tc", ","), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(SplitAndTrim("a,b,", ","), (QStringList{"a", "b", ""}));
    EXPECT_EQ(SplitAndTrim("", ","), QStringList());
    EXPECT_EQ(SplitAndTrim(" x ", ","), QStringList{"x"});
    EXPECT_EQ(SplitAndTrim("a::b", "::"), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitAndTrim(" a ", ""), QStringList{"a"});
}

// Only the first run of digits counts, so "16.0.5" gives 16. No digits give 0, and a run too large
// for int is held at INT_MAX instead of wrapping.
TEST(FirstNumber, ReadsTheFirstRunOfDigits)
{
    EXPECT_EQ(FirstNumber("16.0.5"), 16);
    EXPECT_EQ(FirstNumber("Word 2010 (14)"), 2010);
    EXPECT_EQ(FirstNumber("none"), 0);
    EXPECT_EQ(FirstNumber(""), 0);
    EXPECT_EQ(FirstNumber("x99999999999999999999"), INT_MAX);
}

// Each row is checked against both IsSimilarText and referenceSimilar, so the table also ties the
// reference walk to the stated answers.
TEST(IsSimilarText, FindsTheSameTitleWithSmallChanges)
{
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    } const cases[] = {
        {"Chapter 1 Intro", "Chapter 2 Intro", true},
        {"abcd", "abcd", true},
        {"abcd", "abce", false},
        {"ABCDE", "abcde", true},
        {"Home | Contents | Index", "Home | Contents | Index | Search", true},  // contained
        {"abcdefghij", "klmnopqrst", false},
        {"", "", true},
        {"", "abcdef", false},
        {"Previous page Next page", "Previous page  Next page", true},
        {"abcd", "ABCD", true},
        {"Page 3 of 10", "Page 10 of 10", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSimilarText(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a << " / " << c.b;
        EXPECT_EQ(referenceSimilar(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.a;
    }
    // Ten and sixty-one characters differ by 51, one more than the allowed 50, so even texts of a
    // single repeated letter are not similar.
    EXPECT_FALSE(IsSimilarText(QString(10, u'a'), QString(61, u'a')));
}

// The fixed seed draws the same 20000 pairs on every run, so any failure repeats.
TEST(IsSimilarText, AgreesWithTheStepByStepWalk)
{
    QRandomGenerator random(20240611);
    for (int i = 0; i < 20000; ++i) {
        const auto make = [&] {
            QString text;
            // Texts of 3 to 39 letters drawn from a to d, so the five-character floor, equal
            // copies and long shared streaks all come up often.
            const int size = random.bounded(3, 40);
            for (int j = 0; j < size; ++j)
                text += QChar(u'a' + random.bounded(4));
            return text;
        };
        QString a = make();
        // Half the pairs start as copies, since two independent random texts are rarely similar.
        QString b = random.bounded(2) ? make() : a;
        // Small edits of the same text make similar and dissimilar pairs.
        for (int edits = random.bounded(4); edits > 0 && !b.isEmpty(); --edits)
            b[random.bounded(int(b.size()))] = QChar(u'a' + random.bounded(5));
        // ASSERT stops at the first disagreement and prints that pair, instead of reporting
        // thousands.
        ASSERT_EQ(IsSimilarText(a, b), referenceSimilar(a, b)) << a.toStdString() << " / " << b.toStdString();
    }
}

// The sizes differ by only one, so these texts are really walked. Since no character matches, the
// step-by-step walk would scan all of t for each of s's two million characters, which is why the
// reference is not called here.
TEST(IsSimilarText, LongDissimilarTextsTakeLinearTime)
{
    const QString a(2000000, u'a');
    const QString b = QString(2000000, u'b') + "x";
    EXPECT_FALSE(IsSimilarText(a, b));
}

TEST(FontDescription, RoundTripsFonts)
{
    TFont font;
    font.Name = "Arial";
    font.Size = 10;
    font.Color = 255;
    font.Bold = true;
    font.StrikeOut = true;
    EXPECT_EQ(FontToString(font), "Arial,10,255,[BS]");
    TFont read;
    StringToFont("Arial,10,255,[BS]", read);
    EXPECT_EQ(read, font);

    TFont plain;
    plain.Name = "Courier New";
    plain.Size = 9;
    EXPECT_EQ(FontToString(plain), "Courier New,9,0,[]");

    // read still holds bold and strike-out from the earlier parse, so the last check shows that
    // styles missing from the brackets are reset.
    StringToFont("Times,12,0,[IU]", read);
    EXPECT_EQ(read.Name, "Times");
    EXPECT_TRUE(read.Italic && read.Underline);
    EXPECT_FALSE(read.Bold || read.StrikeOut);
}

// Too few or too many fields, a size that is not a number, an empty colour and an empty text are
// each rejected whole, leaving every field of the font as it was.
TEST(FontDescription, MalformedTextLeavesTheFontUnchanged)
{
    TFont font;
    font.Name = "Arial";
    font.Size = 10;
    const TFont before = font;
    for (const char* text : {"Arial,10,0", "Arial,10,0,[B],x", "Arial,ten,0,[B]", "Arial,10,,[B]", ""}) {
        StringToFont(text, font);
        EXPECT_EQ(font, before) << text;
    }
}
