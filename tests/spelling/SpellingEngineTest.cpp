// The engine with the small dictionaries of tests/data/spelling: one in
// ISO-8859-1 in its own sub-folder, one in UTF-8 lying flat in the folder.
#include "QtPrinting.h"
#include "SpellDictionaries.h"
#include "THunspell.h"
#include "TSpellChecker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The data folder is a compile-time define; string-literal concatenation joins it with the
// dictionaries' subpath.
const QString TestDicts = QStringLiteral(QUORIX_TEST_DATA_DIR "/spelling/dicts");

// Creates an empty file together with any missing parent folders; some tests need only that a file
// exists.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

// Covers says whether the dictionary's encoding and alphabet can hold a word at all. Spell accepts
// any word that is not covered, so "Schőn" (not in ISO-8859-1) and "中文" (in UTF-8 but outside the
// alphabet) are never flagged.
TEST(SpellingEngine, WordsGoToTheEngineInTheDictionarysEncoding)
{
    struct Case {
        const char* dictionary;
        QString word;
        bool covered;
        bool accepted;
    };
    const Case cases[] = {
        {"de_latin1", QStringLiteral("Straße"), true, true},
        {"de_latin1", QStringLiteral("Straßen"), true, true}, // affix rule
        {"de_latin1", QStringLiteral("Mädchen"), true, true},
        {"de_latin1", QStringLiteral("Strase"), true, false},
        {"de_latin1", QStringLiteral("Schőn"), false, true}, // ISO-8859-1 has no "ő"
        {"de_latin1", QStringLiteral("中文"), false, true},
        {"en_utf8", QStringLiteral("café"), true, true},
        {"en_utf8", QStringLiteral("Cafés"), true, true},
        {"en_utf8", QStringLiteral("naïve"), true, true},
        {"en_utf8", QStringLiteral("cafe"), true, false},
        {"en_utf8", QStringLiteral("中文"), false, true}, // UTF-8 holds it, the alphabet does not
        {"en_utf8", QStringLiteral("Ωμέγα"), false, true},
    };
    for (const Case& c : cases) {
        const TDictionaryFiles files = FindDictionary(QString::fromLatin1(c.dictionary), {TestDicts});
        ASSERT_TRUE(files.IsValid()) << c.dictionary;
        // Each case opens a fresh engine, so no state from an earlier dictionary carries over.
        THunspell engine;
        ASSERT_TRUE(engine.Open(files.Aff, files.Dic));
        EXPECT_EQ(engine.Covers(c.word), c.covered) << c.dictionary << " " << c.word.toStdString();
        EXPECT_EQ(engine.Spell(c.word), c.accepted) << c.dictionary << " " << c.word.toStdString();
    }
}

TEST(SpellingEngine, SuggestionsComeBackAsText)
{
    THunspell latin1;
    // The name is matched without regard to case: "DE_LATIN1" finds de_latin1.
    const TDictionaryFiles german = FindDictionary(QStringLiteral("DE_LATIN1"), {TestDicts});
    ASSERT_TRUE(latin1.Open(german.Aff, german.Dic));
    // Encoding reports the dictionary's own encoding, and the words passed to the engine are
    // converted into it.
    EXPECT_EQ(latin1.Encoding(), QStringLiteral("ISO8859-1"));
    // The suggestion comes back from ISO-8859-1 with its "ß" intact.
    EXPECT_TRUE(latin1.Suggest(QStringLiteral("Strase")).contains(QStringLiteral("Straße")));

    THunspell utf8;
    const TDictionaryFiles english = FindDictionary(QStringLiteral("en_utf8"), {TestDicts});
    ASSERT_TRUE(utf8.Open(english.Aff, english.Dic));
    EXPECT_TRUE(utf8.Suggest(QStringLiteral("cafe")).contains(QStringLiteral("café")));
}

TEST(SpellingEngine, ADictionaryThatCannotBeOpenedKeepsTheOneInUse)
{
    QTemporaryDir dir;
    // A pair whose ".dic" is a folder: found by name, unreadable as a file.
    touch(dir.filePath(QStringLiteral("broken/broken.aff")));
    // The ".aff" is an empty file and the ".dic" is a folder, so lookup by name finds the pair but
    // opening it fails.
    QDir().mkpath(dir.filePath(QStringLiteral("broken/broken.dic")));
    TSpellChecker checker(dir.filePath(QStringLiteral("custom.dic")), {TestDicts, dir.path()});
    // No dictionary has been chosen yet, so nothing is reported as misspelt, not even a real typo.
    EXPECT_FALSE(checker.IsMisspelt(QStringLiteral("Strase"))) << "no dictionary: nothing is reported";

    ASSERT_TRUE(checker.ChangeDict(QStringLiteral("de_latin1")));
    // The three names fail in different ways: fr_FR is in neither folder, "broken" cannot be
    // opened, and "../dicts" is a path rather than a dictionary name.
    for (const QString& name : {QStringLiteral("fr_FR"), QStringLiteral("broken"), QStringLiteral("../dicts")}) {
        QString error;
        EXPECT_FALSE(checker.ChangeDict(name, &error)) << name.toStdString();
        EXPECT_TRUE(error.contains(name)) << error.toStdString();
        // Each failure names both the requested dictionary and the one still in use, and the
        // checker still checks with de_latin1.
        EXPECT_TRUE(error.contains(QStringLiteral("still checked with \"de_latin1\""))) << error.toStdString();
        EXPECT_EQ(checker.DictionaryName(), QStringLiteral("de_latin1"));
        EXPECT_TRUE(checker.IsMisspelt(QStringLiteral("Strase")));
        EXPECT_FALSE(checker.IsMisspelt(QStringLiteral("Straße")));
    }
    // A working name replaces the current dictionary, even one with a different encoding.
    ASSERT_TRUE(checker.ChangeDict(QStringLiteral("en_utf8")));
    EXPECT_FALSE(checker.IsMisspelt(QStringLiteral("café")));
}

TEST(SpellingEngine, WhatIsReported)
{
    QTemporaryDir dir;
    TSpellChecker checker(dir.filePath(QStringLiteral("custom.dic")), {TestDicts});
    ASSERT_TRUE(checker.ChangeDict(QStringLiteral("en_utf8")));
    // The user's list lives in the temporary folder passed to the checker, so this Add never
    // touches the real list.
    ASSERT_TRUE(checker.Custom().Add(QStringLiteral("Quorix")));
    const struct {
        QString word;
        // "12-34" is still sent to the engine, since digits are not punctuation, and the engine
        // accepts numbers. "don't" is accepted by the dictionary itself.
        bool reported;
    } cases[] = {
        {QStringLiteral("speling"), true},
        {QStringLiteral("x"), false},      // one letter
        {QStringLiteral("--"), false},     // punctuation only
        {QStringLiteral("?!"), false},
        {QStringLiteral("12-34"), false},  // digits go to the engine, which takes numbers
        {QStringLiteral("QUORIX"), false}, // the user's list, without regard to case
        {QStringLiteral("中文"), false},   // not the dictionary's script
        {QStringLiteral("don't"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checker.IsMisspelt(c.word), c.reported) << c.word.toStdString();

    // "Change all" pairs are kept in the checker: an unknown word gives no replacement. A second
    // pair for the same word replaces the first, and lookup is case-sensitive.
    EXPECT_FALSE(checker.ChangeAllFor(QStringLiteral("teh")));
    checker.AddChangeAll(QStringLiteral("teh"), QStringLiteral("the"));
    checker.AddChangeAll(QStringLiteral("teh"), QStringLiteral("then")); // the later choice holds
    EXPECT_EQ(checker.ChangeAllFor(QStringLiteral("teh")), QStringLiteral("then"));
    EXPECT_FALSE(checker.ChangeAllFor(QStringLiteral("Teh"))) << "with regard to case";
}

// Entries read "code:display name". A dictionary needs both files, either in a folder named after
// it or lying flat. English entries come first, and the rest are sorted by display name, so
// "xx_YY", shown by its code, comes last.
TEST(SpellingDictionaries, TheOptionsListShowsEnglishFirstThenByDisplayName)
{
    QTemporaryDir dir;
    for (const char* name : {"fr_FR", "de_DE", "en_US", "en_GB", "xx_YY"}) {
        touch(dir.filePath(QStringLiteral("%1/%1.aff").arg(QLatin1String(name))));
        touch(dir.filePath(QStringLiteral("%1/%1.dic").arg(QLatin1String(name))));
    }
    touch(dir.filePath(QStringLiteral("it_IT/it_IT.aff"))); // no ".dic": not a dictionary
    touch(dir.filePath(QStringLiteral("ab_CD.aff")));       // likewise lying flat
    QTemporaryDir system;
    touch(system.filePath(QStringLiteral("pt_BR.aff")));    // Debian's flat layout
    touch(system.filePath(QStringLiteral("pt_BR.dic")));
    // The same en_US is also in the first folder; the list shows it only once.
    touch(system.filePath(QStringLiteral("en_US.aff")));    // the program's own comes first
    touch(system.filePath(QStringLiteral("en_US.dic")));

    EXPECT_EQ(ListDictionaries({dir.path(), system.path()}),
              (QStringList{QStringLiteral("en_GB:English (United Kingdom)"), QStringLiteral("en_US:English (United States)"),
                           QStringLiteral("fr_FR:French (Standard)"), QStringLiteral("de_DE:German (Standard)"),
                           QStringLiteral("pt_BR:Portuguese (Brazil)"), QStringLiteral("xx_YY:xx_YY")}));
    // When a name is in both folders, the first folder wins.
    EXPECT_EQ(FindDictionary(QStringLiteral("en_US"), {dir.path(), system.path()}).Aff,
              dir.filePath(QStringLiteral("en_US/en_US.aff")));
    // "PT_br" shows that lookup ignores case and finds the flat layout in the second folder.
    EXPECT_EQ(FindDictionary(QStringLiteral("PT_br"), {dir.path(), system.path()}).Dic,
              system.filePath(QStringLiteral("pt_BR.dic")));
    EXPECT_FALSE(FindDictionary(QStringLiteral("it_IT"), {dir.path(), system.path()}).IsValid());
    // Only the code before the ':' is kept as the dictionary's name.
    EXPECT_EQ(DictionaryChoiceName(QStringLiteral("en_GB:English (United Kingdom)")), QStringLiteral("en_GB"));
}
