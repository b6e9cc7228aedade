// The user's word list: read before every change, written whole.
#include "CodePages.h"
#include "QtPrinting.h"
#include "TCustomDictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a file that was never written compares
// equal to an empty list.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT inside a void helper ends only this helper, so the calling test goes on and
    // fails later on the file's contents.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(CustomDictionary, AddingTwiceStoresOnceLowerCasedAndTrimmed)
{
    QTemporaryDir dir;
    // None of the folders on this path exist yet, so the first Add must create them before it
    // writes the list.
    const QString path = dir.filePath(QStringLiteral("Brellan/Quorix/custom.dic")); // folders made on the way
    TCustomDictionary list(path);
    list.Load();
    EXPECT_TRUE(list.Words().isEmpty()) << "a missing file is an empty list";
    // "Quorix " and " QUORIX" both come down to "quorix", so the second Add leaves the file
    // unchanged.
    ASSERT_TRUE(list.Add(QStringLiteral("Quorix ")));
    ASSERT_TRUE(list.Add(QStringLiteral(" QUORIX")));
    ASSERT_TRUE(list.Add(QStringLiteral("chmcmd")));
    // The file holds one lower-cased word per line, each ending in "\n", in sorted order: "chmcmd"
    // comes before "quorix" even though it was added last.
    EXPECT_EQ(readAll(path), QByteArray("chmcmd\nquorix\n"));
    // The lookup ignores case as well: "Quorix" finds the stored "quorix".
    EXPECT_TRUE(list.Contains(QStringLiteral("Quorix")));
}

TEST(CustomDictionary, EditsMadeInATextEditorSurvive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.dic"));
    TCustomDictionary list(path);
    ASSERT_TRUE(list.Add(QStringLiteral("alpha")));
    ASSERT_TRUE(list.Add(QStringLiteral("beta")));
    // The user removes one word and adds another, with Windows line ends.
    writeAll(path, "alpha\r\nZeta\r\n\r\n");
    // Add reads the file again before it writes, so "beta" stays removed, "Zeta" is lower-cased,
    // CRLF line ends become "\n", and the blank line is dropped.
    ASSERT_TRUE(list.Add(QStringLiteral("gamma")));
    EXPECT_EQ(readAll(path), QByteArray("alpha\ngamma\nzeta\n"));
    EXPECT_FALSE(list.Contains(QStringLiteral("beta")));
}

TEST(CustomDictionary, WordsTheCodePageCannotHoldAreNotLost)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("custom.dic"));
    TCustomDictionary list(path);
    ASSERT_TRUE(list.Add(QStringLiteral("Straße")));
    // Only the system code page is checked here, and only while every word fits it; the test
    // expects no particular encoding after "Дом" is added.
    EXPECT_EQ(readAll(path), TextToAnsi(QStringLiteral("straße\n"), 0)) << "the system code page while it holds them";
    ASSERT_TRUE(list.Add(QStringLiteral("Дом")));
    TCustomDictionary again(path);
    again.Load();
    // A fresh list loaded from the file gives back both words, so neither was lost when "Дом" was
    // written; "straße" sorts first because 's' comes before 'д'.
    EXPECT_EQ(again.Words(), (QStringList{QStringLiteral("straße"), QStringLiteral("дом")}));
}
