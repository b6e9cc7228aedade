// The words of a page as the unattended check walks them.
#include "PageWords.h"
#include "QtPrinting.h"

#include <gtest/gtest.h>

// PageText turns the HTML into the text a reader sees, and SplitWords cuts that text into words;
// each case checks both steps together.
TEST(PageWords, TheWordsAReaderSees)
{
    // Head, title, style, script (in either case, with a space before '>') and comments yield no
    // words, so "Titel" is dropped. Character references, whether named, decimal or hex, decode to
    // the same "ß". "&nbsp;" separates words, apostrophes and "3.14" stay inside a word, and a
    // hyphen splits one. Markup inside a word does not split it.
    const struct {
        const char* name;
        QString html;
        QStringList words;
    } cases[] = {
        {"split by markup", QStringLiteral("<p>The <b>sp</b>elling</p>"), {"The", "spelling"}},
        {"blocks end words", QStringLiteral("<p>one</p><p>two<br>three</p><div>four</div>"), {"one", "two", "three", "four"}},
        {"scripts and styles", QStringLiteral("<head><title>Titel</title><style>p { colr: red }</style></head>"
                                              "<body><script type=\"text/javascript\">var wrongg = '<p>';</script>"
                                              "<p>text</p><SCRIPT>if (a < b) notthis();</SCRIPT ><!-- commnt --></body>"),
         {"text"}},
        {"references", QStringLiteral("<p>Stra&szlig;e Stra&#223;e Stra&#xDF;e caf&eacute;&nbsp;bar</p>"),
         {"Straße", "Straße", "Straße", "café", "bar"}},
        {"attributes are not text", QStringLiteral("<p title=\"wrng > here\"><img alt=\"nope\">seen</p>"), {"seen"}},
        {"apostrophes and numbers", QStringLiteral("<p>don't stop 3.14 well-known</p>"), {"don't", "stop", "3.14", "well", "known"}},
        {"a lone angle bracket", QStringLiteral("<p>a < b and c</p>"), {"a", "b", "and", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWords(PageText(c.html)), c.words) << c.name;
}

// A full-width comma and a run of Chinese with no spaces sit right next to Latin words here.
TEST(PageWords, ChineseIsNotOneFalseWord)
{
    const QStringList words = SplitWords(QStringLiteral("图片说明Caption，下一步Next"));
    EXPECT_TRUE(words.contains(QStringLiteral("Caption")));
    EXPECT_TRUE(words.contains(QStringLiteral("Next")));
    // "Caption" has seven characters, so any longer word containing it would have Chinese glued
    // onto it.
    for (const QString& word : words)
        EXPECT_FALSE(word.contains(QStringLiteral("Caption")) && word.size() > 7) << word.toStdString();
}

// A word is checked only if it has at least two characters and is not made up only of punctuation.
// "é" is one character and fails, "1-" passes because the digit is not punctuation, and "中文"
// passes on its length of two.
TEST(PageWords, OnlyWordsOfTwoCharactersAndNotAllPunctuationAreChecked)
{
    const struct {
        QString word;
        bool checked;
    } cases[] = {{"a", false}, {"ab", true}, {"--", false}, {"!?", false}, {"~`", false},
                 {"12", true}, {"1-", true}, {"é", false}, {"中文", true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsCheckableWord(c.word), c.checked) << c.word.toStdString();
}
