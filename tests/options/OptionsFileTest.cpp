// The user's options file: values read and written in place, unknown keys
// kept, damaged files refused with a reason, saving through a temporary file.
#include "TEnvironmentOptions.h"
#include "TOptionsFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// As a newer version (or the author) may leave it: CR LF lines, comments,
// a key and a section this version does not know, and no final line end.
const QByteArray Written = "; Quorix options\r\n"
                           "[General]\r\n"
                           "SourceFont=Courier New,10,255,[B]\r\n"
                           "PreviewWithTemplate=1\r\n"
                           "Theme=dark\r\n"
                           "\r\n"
                           "[FONTLIST]\r\n"
                           "Count=2\r\n"
                           "Font0=Arial\r\n"
                           "Font1=宋体\r\n"
                           "\r\n"
                           "[ExternalEditor]\r\n"
                           "Default=bluefish %1\r\n"
                           "Count=1\r\n"
                           "Editor0=bluefish %1\r\n"
                           "Recent=gedit %1\r\n"
                           "\r\n"
                           "[Sync]\r\n"
                           "Server=example.invalid";

// An unreadable file gives "<missing>", so a failed comparison shows that the file was absent
// rather than empty.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(OptionsFile, ReadsTheOptionsAndWritesThemBackByteIdentical)
{
    // Runs once without and once with a UTF-8 byte-order mark, which must come back out on
    // writing.
    for (const bool mark : {false, true}) {
        const QByteArray bytes = (mark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + Written;
        QString damage;
        TOptionsFile file = TOptionsFile::FromBytes(bytes, &damage);
        // ASSERT stops this run when the file is refused, before its defaults are compared with
        // the expected values.
        ASSERT_TRUE(damage.isEmpty()) << damage.toStdString();
        const TEnvironmentOptions options = TEnvironmentOptions::Read(file);
        EXPECT_EQ(options.SourceFont, "Courier New,10,255,[B]");
        EXPECT_TRUE(options.PreviewWithTemplate);
        EXPECT_EQ(options.FontList, QStringList({"Arial", "宋体"}));
        EXPECT_EQ(options.Editors, QStringList({"bluefish %1"}));
        EXPECT_EQ(options.DefaultEditor, "bluefish %1");
        // The dialog's OK without changes.
        options.Write(file);
        // Rewriting unchanged options must reproduce the CR LF lines, the comment, the blank
        // lines, the unknown Theme key and Sync section, and the missing final line end.
        EXPECT_EQ(file.ToBytes(), bytes) << "byte-order mark " << mark;
    }
}

TEST(OptionsFile, ChangesTouchTheirLinesAndKeepKeysNotKnownHere)
{
    TOptionsFile file = TOptionsFile::FromBytes(Written);
    TEnvironmentOptions options = TEnvironmentOptions::Read(file);
    options.PreviewWithTemplate = false;
    options.FontList = {"Verdana"};
    options.Editors = {"bluefish %1", "kate %1"};
    options.DefaultEditor = "kate %1";
    options.Write(file);
    // Changed values stay on their own lines and the surplus Font1 line goes. The new Editor1 is
    // appended after the section's last key, past Recent, keeping the section's CR LF.
    EXPECT_EQ(file.ToBytes(), QByteArray("; Quorix options\r\n"
                                         "[General]\r\n"
                                         "SourceFont=Courier New,10,255,[B]\r\n"
                                         "PreviewWithTemplate=0\r\n"
                                         "Theme=dark\r\n"
                                         "\r\n"
                                         "[FONTLIST]\r\n"
                                         "Count=1\r\n"
                                         "Font0=Verdana\r\n"
                                         "\r\n"
                                         "[ExternalEditor]\r\n"
                                         "Default=kate %1\r\n"
                                         "Count=2\r\n"
                                         "Editor0=bluefish %1\r\n"
                                         "Recent=gedit %1\r\n"
                                         "Editor1=kate %1\r\n"
                                         "\r\n"
                                         "[Sync]\r\n"
                                         "Server=example.invalid"));
    // Reading back what was written gives equal options.
    EXPECT_EQ(TEnvironmentOptions::Read(file), options);
}

TEST(OptionsFile, AnEmptyFileGetsTheSectionsInOrder)
{
    TOptionsFile file;
    TEnvironmentOptions options;
    options.SourceFont = "Monospace,11,0,[]";
    options.FontList = {"Arial", "Georgia"};
    options.Editors = {};
    options.Write(file);
    // In an empty file the sections are appended in order with LF line ends and a blank line
    // between them; an empty editor list still writes Default and Count=0.
    EXPECT_EQ(file.ToBytes(), QByteArray("[General]\nSourceFont=Monospace,11,0,[]\nPreviewWithTemplate=1\n\n"
                                         "[FONTLIST]\nCount=2\nFont0=Arial\nFont1=Georgia\n\n"
                                         "[ExternalEditor]\nDefault=\nCount=0\n"));
    // Names are found without regard to case; missing keys take the defaults.
    const TOptionsFile other = TOptionsFile::FromBytes("[general]\nsourcefont = Arial,9,0,[I] \n[fontlist]\ncount=x\n");
    const TEnvironmentOptions read = TEnvironmentOptions::Read(other);
    EXPECT_EQ(read.SourceFont, "Arial,9,0,[I]");
    EXPECT_TRUE(read.PreviewWithTemplate);
    EXPECT_TRUE(read.FontList.isEmpty());
}

TEST(OptionsFile, DamagedFilesGiveTheDefaultsAndSayWhy)
{
    // A fixed seed makes the same 4096 bytes each run, so a failure can be repeated.
    QByteArray random(4096, '\0');
    QRandomGenerator generator(22);
    for (char& byte : random)
        byte = char(generator.bounded(256));
    // Each case breaks one rule: random bytes, a line one past MaxLineLength, invalid UTF-8, an
    // embedded NUL (given an explicit length so the literal is not cut at the NUL), or a size one
    // past MaxFileSize.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"a huge line", "[General]\nSourceFont=" + QByteArray(TOptionsFile::MaxLineLength + 1, 'a') + "\n"},
        {"not UTF-8", "[General]\nSourceFont=Arial\xE9,10,0,[]\n"},
        {"a NUL byte", QByteArray("[General]\nPreviewWithTemplate=0\0\n", 32)},
        {"too large", QByteArray(TOptionsFile::MaxFileSize + 1, '\n')},
    };
    for (const auto& c : cases) {
        QString damage;
        const TOptionsFile file = TOptionsFile::FromBytes(c.bytes, &damage);
        EXPECT_FALSE(damage.isEmpty()) << c.name;
        // A refused file reads as all defaults; nothing is taken from the part before the damage.
        EXPECT_EQ(TEnvironmentOptions::Read(file), TEnvironmentOptions()) << c.name;
    }
}

// A count edited by hand past its keys reads the keys there are, at once.
TEST(OptionsFile, ACountPastItsKeysReadsTheKeysThereAre)
{
    // nullptr asks for no reason. A count of two billion must not drive reading to that many keys,
    // and -5 must give none.
    const TOptionsFile file = TOptionsFile::FromBytes("[FONTLIST]\nCount=2000000000\nFont0=Arial\nFont1=Verdana\n"
                                                      "[ExternalEditor]\nCount=-5\nEditor0=gedit %1\n",
                                                      nullptr);
    const TEnvironmentOptions options = TEnvironmentOptions::Read(file);
    EXPECT_LE(options.FontList.size(), 3);
    EXPECT_EQ(options.FontList.mid(0, 2), (QStringList{"Arial", "Verdana"}));
    // A negative count reads as an empty list even though Editor0 is present.
    EXPECT_TRUE(options.Editors.isEmpty());
}

TEST(OptionsStore, StartsFromTheInstallationsCopyAndKeepsADamagedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString install = dir.filePath("share/options.ini");
    WriteAll(install, "[FONTLIST]\nCount=1\nFont0=Arial\n");
    const TOptionsStore store(dir.filePath("user/Brellan/Quorix/options.ini"), install);
    QString message;
    TOptionsFile file = store.Open(&message);
    EXPECT_TRUE(message.isEmpty());
    // Open copies the installation's file to the user path when the user has none.
    EXPECT_EQ(ReadAll(store.Path()), "[FONTLIST]\nCount=1\nFont0=Arial\n") << "copied on first use";
    EXPECT_EQ(TEnvironmentOptions::Read(file).FontList, QStringList({"Arial"}));

    file.WriteString("FONTLIST", "Font0", "Georgia");
    ASSERT_TRUE(store.Save(file));
    EXPECT_EQ(ReadAll(store.Path()), "[FONTLIST]\nCount=1\nFont0=Georgia\n");
    // Saving goes through a temporary file in the same folder; afterwards the folder must hold
    // only options.ini.
    EXPECT_TRUE(QDir(QFileInfo(store.Path()).absolutePath()).entryList(QDir::Files) == QStringList({"options.ini"}))
        << "no temporary file left";

    WriteAll(store.Path(), "\x01\x02garbage");
    file = store.Open(&message);
    // The message names the damaged file with native separators, and Open gives the defaults.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(store.Path()))) << message.toStdString();
    EXPECT_EQ(TEnvironmentOptions::Read(file), TEnvironmentOptions());
    TEnvironmentOptions().Write(file);
    ASSERT_TRUE(store.Save(file));
    // Saving over a damaged file first keeps its bytes beside it as path + ".damaged"; the next
    // Open finds a good file and reports nothing.
    EXPECT_EQ(ReadAll(store.Path() + ".damaged"), "\x01\x02garbage") << "what was there is kept beside";
    store.Open(&message);
    EXPECT_TRUE(message.isEmpty());

    // Without an installation's copy the file starts empty.
    const TOptionsStore bare(dir.filePath("other/options.ini"), dir.filePath("none/options.ini"));
    // With no installation copy, Open gives an empty file and no message.
    EXPECT_EQ(TEnvironmentOptions::Read(bare.Open(&message)), TEnvironmentOptions());
    EXPECT_TRUE(message.isEmpty());
}
