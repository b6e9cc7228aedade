/*
 * Tests reading and saving page files: decoding by byte-order mark first, then by the page's
 * charset declaration, then by a given or ANSI code page; encoding with marks or code pages; and
 * saving that replaces the whole file, keeps its permissions, writes through symbolic links and
 * leaves no temporary file. The PageFiles fixture gives each test a fresh QTemporaryDir, and its
 * write() and read() helpers work on names inside it. page(), pageText() and utf16leWithMark()
 * build sample pages as bytes or as text. The lock test uses flock and F_OFD_SETLK, so it needs a
 * system that provides both.
 */
#include "PageFiles.h"

#include "RecordingPrompts.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Builds a byte array from integer values, so byte sequences such as marks can be written without
// escapes.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value));
    return bytes;
}

// With an empty charset the page gets no meta tag, which is the "undeclared" case in the tests.
QByteArray page(const QByteArray& charset, const QByteArray& body)
{
    QByteArray head = "<html><head>";
    if (!charset.isEmpty())
        head += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
    return head + "<title>T</title></head><body>" + body + "</body></html>";
}

QByteArray utf16leWithMark(const QString& text)
{
    // The UTF-16LE mark comes first; then each unit is written low byte first. The high byte must
    // be 0 for ASCII, e.g. '<' becomes 3C 00.
    QByteArray bytes = bytesOf({0xFF, 0xFE});
    for (const QChar ch : text)
        bytes.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    return bytes;
}

QString pageText(const QString& charset, const QString& body)
{
    // The page is built with an empty body, and the body is then put in as text, so non-ASCII
    // bodies stay QString instead of raw bytes.
    return QString::fromUtf8(page(charset.toUtf8(), QByteArray())).replace("<body></body>", "<body>" + body + "</body>");
}


class PageFiles : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder, which QTemporaryDir removes when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.path() + u'/' + name; }

    QString write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and its data flushed, when the QFile goes out of scope, before the
        // path is returned.
        file.write(bytes);
        return path(name);
    }

    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
};

} // namespace

TEST_F(PageFiles, ReadsEachEncodingByMarkThenDeclarationThenAnsi)
{
    struct Case {
        const char* label;
        QByteArray bytes;
        QString codePage;
        QString expectedBody;
    };
    const QString chinese = QString::fromUtf8("中文");
    const QString japanese = QString::fromUtf8("日本");
    const Case cases[] = {
        {"utf-8 with mark", bytesOf({0xEF, 0xBB, 0xBF}) + page("", "中文"), "", chinese},
        {"utf-8 declared", page("utf-8", "中文"), "", chinese},
        {"utf-8 undeclared", page("", "中文"), "", chinese},
        {"utf-16le", utf16leWithMark(QString::fromUtf8(page("unicode", "中文"))), "", chinese},
        {"gb2312", page("gb2312", bytesOf({0xD6, 0xD0, 0xCE, 0xC4})), "", chinese},
        {"shift_jis", page("Shift_JIS", bytesOf({0x93, 0xFA, 0x96, 0x7B})), "", japanese},
        {"windows-1252", page("windows-1252", bytesOf({0xE9, 0x80})), "", QString::fromUtf8("é€")},
        {"undeclared ansi", page("", bytesOf({0xE9, 0x80})), "", QString::fromUtf8("é€")},
        {"code page given", page("", bytesOf({0xD6, 0xD0, 0xCE, 0xC4})), "936", chinese},
        {"given beats declared", page("windows-1252", bytesOf({0xD6, 0xD0})), "936", QString::fromUtf8("中")},
        {"unknown charset", page("x-none", bytesOf({0xE9})), "", QString::fromUtf8("é")},
    };
    for (const Case& c : cases) {
        // Every case writes to the same file name, so each case replaces the previous case's file.
        const QString text = ReadTextFile(write("page.htm", c.bytes), c.codePage);
        EXPECT_TRUE(text.contains("<body>" + c.expectedBody + "</body>")) << c.label << ": " << text.toStdString();
        // The byte-order mark picks the encoding but must not appear in the text.
        EXPECT_FALSE(text.startsWith(QChar(0xFEFF))) << c.label;
    }
}

TEST_F(PageFiles, MarksDecideBeforeAnyDeclaration)
{
    // FE FF is the big-endian mark, so the pair 4E 2D is read high byte first.
    EXPECT_EQ(DecodeTextBytes(bytesOf({0xFE, 0xFF, 0x4E, 0x2D})), QString::fromUtf8("中"));
    // An odd last byte of UTF-16 is no code unit.
    EXPECT_EQ(DecodeTextBytes(bytesOf({0xFF, 0xFE, 0x41, 0x00, 0x42})), "A");
    // The UTF-8 mark wins over the windows-1252 declaration. The two bytes C3 A9 then give one "é"
    // and not two windows-1252 characters.
    EXPECT_EQ(DecodeTextBytes(bytesOf({0xEF, 0xBB, 0xBF}) + page("windows-1252", "\xC3\xA9")).count(QChar(0xE9)), 1);
    EXPECT_EQ(DecodeTextBytes(QByteArray()), QString());
    // Only the first mark is the file's; a second is the page's own character.
    EXPECT_EQ(DecodeTextBytes(bytesOf({0xEF, 0xBB, 0xBF, 0xEF, 0xBB, 0xBF, 'x'})), QString(QChar(0xFEFF)) + "x");
}

TEST_F(PageFiles, MissingFileIsEmptyWithoutError)
{
    // page.htm must exist, so the second name lies below a file rather than below a missing
    // folder.
    write("page.htm", page("utf-8", "x"));
    // Not there, and below a file rather than a folder.
    for (const char* missing : {"none.htm", "page.htm/none.htm"}) {
        QString error;
        EXPECT_EQ(ReadTextFile(path(missing), QString(), &error), QString()) << missing;
        EXPECT_EQ(DecodeTextFile(path(missing)), QString()) << missing;
        // A file that does not exist reports no error; an error is expected only when something is
        // there but cannot be read.
        EXPECT_TRUE(error.isEmpty()) << missing;
    }
}

TEST_F(PageFiles, ReadErrorIsReturnedWithEmptyText)
{
    // A folder with a page's name exists but cannot be read as a file, so an error naming it is
    // expected.
    QDir().mkpath(path("folder.htm"));
    QString error;
    EXPECT_EQ(ReadTextFile(path("folder.htm"), QString(), &error), QString());
    EXPECT_TRUE(error.contains("folder.htm"));
}

TEST_F(PageFiles, LockedFileIsDetectedAndStillRead)
{
    // A snapshot of matching temporary files, compared at the end of the test, so leftovers from
    // this test show up there.
    const QStringList tempBefore = QDir::temp().entryList({"~wi*.tmp"});
    const QString file = write("locked.htm", page("utf-8", "x"));
    EXPECT_FALSE(IsFileLocked(file));
    EXPECT_FALSE(IsFileLocked(path("missing.htm")));
    EXPECT_FALSE(QFile::exists(path("missing.htm")));

    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    // LOCK_EX takes an exclusive lock on the whole file from a separate descriptor.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(IsFileLocked(file));
    // A locked file must still be readable.
    EXPECT_TRUE(ReadTextFile(file).contains("<body>x</body>"));
    ::close(fd);
    // Closing the descriptor releases the lock; a stale answer here would show a cached result.
    EXPECT_FALSE(IsFileLocked(file));

    // A record lock for writing, as office programs take, counts too.
    const int writer = ::open(QFile::encodeName(file).constData(), O_RDWR);
    ASSERT_GE(writer, 0);
    // Zero-initialised, so l_start and l_len are 0, which under POSIX covers the whole file.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_OFD_SETLK takes a record lock owned by the open file description. Unlike a classic fcntl
    // lock, it also conflicts with locks from the same process, so IsFileLocked can detect it
    // here.
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
    EXPECT_TRUE(IsFileLocked(file));
    ::close(writer);
    EXPECT_FALSE(IsFileLocked(file));
    // The temporary copy is gone again.
    EXPECT_EQ(QDir::temp().entryList({"~wi*.tmp"}), tempBefore);
}

TEST(GetEncodingType, FollowsTheCharsetDeclaration)
{
    struct Case {
        const char* charset;
        int expected;
    } const cases[] = {
        {"utf-8", EncodingUtf8}, {"UTF-8", EncodingUtf8}, {"unicode", EncodingUtf16}, {"gb2312", 936},
        {"shift_jis", 932},      {"windows-1252", 1252},  {"x-none", 0},
        {"utf-8 ", 65001},  // the charset table ignores the blank: UTF-8 without mark
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetEncodingType(pageText(QString::fromUtf8(c.charset), "x")), c.expected) << c.charset;
    // A page without any declaration is ANSI.
    EXPECT_EQ(GetEncodingType("<html><body>x</body></html>"), EncodingAnsi);
}

TEST(EncodeText, WritesMarksAndCodePages)
{
    EXPECT_EQ(EncodeText("é", EncodingUtf8), bytesOf({0xEF, 0xBB, 0xBF, 0xC3, 0xA9}));
    EXPECT_EQ(EncodeText("é", EncodingUtf16), bytesOf({0xFF, 0xFE, 0xE9, 0x00}));
    // EncodingAnsi writes the ANSI page: "é€" becomes E9 80 here.
    EXPECT_EQ(EncodeText(QString::fromUtf8("é€"), EncodingAnsi), bytesOf({0xE9, 0x80}));
    // A negative page also writes single ANSI bytes.
    EXPECT_EQ(EncodeText(QString::fromUtf8("é"), -5), bytesOf({0xE9}));
    EXPECT_EQ(EncodeText(QString::fromUtf8("中文"), 936), bytesOf({0xD6, 0xD0, 0xCE, 0xC4}));
    EXPECT_EQ(EncodeText(QString::fromUtf8("日本"), 932), bytesOf({0x93, 0xFA, 0x96, 0x7B}));
    // A character the page lacks becomes "?".
    EXPECT_EQ(EncodeText(QString::fromUtf8("中"), 1252), "?");
}

TEST_F(PageFiles, SavesPagesInTheirDeclaredEncodingAndReadsThemBack)
{
    struct Case {
        const char* charset;
        QByteArray expectedStart;
        QByteArray body;
    };
    const Case cases[] = {
        {"utf-8", bytesOf({0xEF, 0xBB, 0xBF}), "中文"},
        {"unicode", bytesOf({0xFF, 0xFE, '<', 0}), QByteArray()},
        {"gb2312", "<html>", bytesOf({0xD6, 0xD0, 0xCE, 0xC4})},
        {"shift_jis", "<html>", bytesOf({0x93, 0xFA, 0x96, 0x7B})},
        {"windows-1252", "<html>", bytesOf({0xE9})},
        {"", "<html>", bytesOf({0xE9})},
    };
    // Kept in step with cases by index: each case's text body is the entry with the same position
    // here.
    const QString bodies[] = {QString::fromUtf8("中文"), QString::fromUtf8("中文"), QString::fromUtf8("中文"),
                              QString::fromUtf8("日本"), QString::fromUtf8("é"), QString::fromUtf8("é")};
    int index = 0;
    for (const Case& c : cases) {
        const QString html = pageText(QString::fromUtf8(c.charset), bodies[index++]);
        ASSERT_TRUE(SaveHtmlFile(html, path("saved.htm"))) << c.charset;
        const QByteArray bytes = read("saved.htm");
        EXPECT_TRUE(bytes.startsWith(c.expectedStart)) << c.charset;
        // The UTF-16 case leaves its body empty, because its bytes have a zero after each ASCII
        // unit and cannot contain the ASCII "<body>".
        if (!c.body.isEmpty()) {
            EXPECT_TRUE(bytes.contains("<body>" + c.body + "</body>")) << c.charset;
        }
        // Reading the saved file must return exactly the text that was saved, declaration
        // included.
        EXPECT_EQ(ReadTextFile(path("saved.htm")), html) << c.charset;
    }
}

TEST_F(PageFiles, CharactersTheDeclaredPageLacksAreNotLost)
{
    // No declaration means ANSI (windows-1252 here), which has no Chinese.
    const QString html = pageText("", QString::fromUtf8("中文 é"));
    ASSERT_TRUE(SaveHtmlFile(html, path("mixed.htm")));
    // Text the declared page cannot hold is saved as UTF-8 with a mark, so no character turns into
    // "?".
    EXPECT_TRUE(read("mixed.htm").startsWith(bytesOf({0xEF, 0xBB, 0xBF})));
    EXPECT_EQ(ReadTextFile(path("mixed.htm")), html);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // The stream version chooses UTF-8 with a mark in the same way.
    SaveHtmlToStream(html, &buffer);
    EXPECT_TRUE(buffer.data().startsWith(bytesOf({0xEF, 0xBB, 0xBF})));
}

TEST_F(PageFiles, SaveTextFileReplacesWholeFilesAndLeavesNoTemporaryFile)
{
    write("t.txt", QByteArray(1000, 'x'));
    ASSERT_TRUE(SaveTextFile("abc", path("t.txt"), EncodingAnsi));
    // The old 1000 bytes are gone completely, so the file was cut to the new length and not
    // overwritten in place.
    EXPECT_EQ(read("t.txt"), "abc");
    // Only t.txt remains, so no temporary file from the save was left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.txt"});

    ASSERT_TRUE(SaveTextFile("[GENERAL]", path("p.qrx"), EncodingUtf8));
    // A UTF-8 save puts the mark first, also for files that are not HTML.
    EXPECT_EQ(read("p.qrx"), bytesOf({0xEF, 0xBB, 0xBF}) + "[GENERAL]");
}

TEST_F(PageFiles, EmptyTextWritesNothing)
{
    write("keep.htm", "old");
    // Saving empty text reports success but leaves an existing file untouched.
    EXPECT_TRUE(SaveTextFile("", path("keep.htm"), EncodingUtf8));
    EXPECT_EQ(read("keep.htm"), "old");
    EXPECT_TRUE(SaveTextFile("", path("new.htm"), EncodingUtf8));
    // Empty text also creates no new file.
    EXPECT_FALSE(QFile::exists(path("new.htm")));
}

TEST_F(PageFiles, ReadOnlyPageIsNotOverwritten)
{
    const QString file = write("ro.htm", "old");
    // No write bit for anyone, so the save has to fail and not replace the file.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QString error;
    EXPECT_FALSE(SaveTextFile("new", file, EncodingAnsi, &error));
    EXPECT_TRUE(error.contains("ro.htm"));
    EXPECT_EQ(read("ro.htm"), "old");
}

TEST_F(PageFiles, SaveHtmlFileShowsTheErrorThenRetriesWithTheNameChosen)
{
    const QString file = write("ro.htm", "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    const QString html = pageText("utf-8", "new");

    // Without prompts there is no way to ask for another name, so the save just fails.
    EXPECT_FALSE(SaveHtmlFile(html, file)); // nobody to ask: the save fails
    {
        TRecordingPrompts prompts; // the author cancels the other name
        EXPECT_FALSE(SaveHtmlFile(html, file, &prompts));
        // The error is shown once before another name is asked for.
        EXPECT_EQ(prompts.Errors().size(), 1);
    }
    {
        TRecordingPrompts prompts;
        QStringList offered;
        // Records the folder and name offered and answers with a different path.
        prompts.OnChooseSaveFile = [&](const TRecordingPrompts::TSaveFileRequest& request) {
            offered.append(request.Folder + "/" + request.Name);
            return path("other.htm");
        };
        QString savedAs;
        EXPECT_TRUE(SaveHtmlFile(html, file, &prompts, &savedAs));
        // The offered folder and name are those of the file that could not be written.
        EXPECT_EQ(offered, QStringList{file});
        EXPECT_EQ(savedAs, path("other.htm"));
        EXPECT_EQ(prompts.Errors().size(), 1);
        EXPECT_EQ(ReadTextFile(path("other.htm")), html);
        // Saving under the new name leaves the read-only original as it was.
        EXPECT_EQ(read("ro.htm"), "old");
    }
}

TEST_F(PageFiles, SavingKeepsPermissionsAndWritesThroughLinks)
{
    const QString file = write("p.htm", "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(SaveTextFile("new", file, EncodingAnsi));
    // The 0x0700 bits are Qt's ReadUser, WriteUser and ExeUser, which describe the current user
    // and not the file's mode, so they are masked out.
    const QFileDevice::Permissions modeBits(0x7777 & ~0x0700);  // owner, group, other
    EXPECT_EQ(QFile::permissions(file) & modeBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    // On this platform QFile::link makes a symbolic link.
    ASSERT_TRUE(QFile::link(file, path("link.htm")));
    ASSERT_TRUE(SaveTextFile("linked", path("link.htm"), EncodingAnsi));
    // The link is still a link, so the save wrote through it and did not replace it with a regular
    // file.
    EXPECT_TRUE(QFileInfo(path("link.htm")).isSymLink());
    EXPECT_EQ(read("p.htm"), "linked");
}

// A file a build makes is written from its parts (more than the system
// takes in one call among them), replaces the old one keeping its
// permissions, writes where a link leads, and leaves nothing behind when it
// cannot be written.
TEST_F(PageFiles, BuiltFileIsWrittenWholeFromItsParts)
{
    std::vector<QByteArray> pieces;
    // Every seventh piece has no comma, so the parts vary in length. The 3000 parts add up to more
    // than one write call takes.
    for (int i = 0; i < 3000; ++i)
        pieces.push_back(QByteArray::number(i) + (i % 7 == 0 ? QByteArray() : QByteArray(",")));
    // The views point into pieces, which must stay alive until the last SaveBuiltFile call.
    const std::vector<QByteArrayView> parts(pieces.cbegin(), pieces.cend());
    QByteArray whole;
    for (const QByteArray& piece : pieces)
        whole += piece;

    const QString file = write("built.htm", "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    ASSERT_TRUE(SaveBuiltFile(file, parts));
    EXPECT_EQ(read("built.htm"), whole);
    const QFileDevice::Permissions modeBits(0x7777 & ~0x0700);  // owner, group, other
    EXPECT_EQ(QFile::permissions(file) & modeBits,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);

    ASSERT_TRUE(QFile::link(file, path("link.htm")));
    ASSERT_TRUE(SaveBuiltFile(path("link.htm"), {QByteArrayView("linked")}));
    EXPECT_TRUE(QFileInfo(path("link.htm")).isSymLink());
    EXPECT_EQ(read("built.htm"), "linked");
    // A link to a file not made yet makes it.
    ASSERT_TRUE(QFile::link(path("later.htm"), path("ahead.htm")));
    // The link's target does not exist yet; saving through the link must create the target and
    // keep the link.
    ASSERT_TRUE(SaveBuiltFile(path("ahead.htm"), {QByteArrayView("made")}));
    EXPECT_TRUE(QFileInfo(path("ahead.htm")).isSymLink());
    EXPECT_EQ(read("later.htm"), "made");
    QFile::remove(path("ahead.htm"));
    QFile::remove(path("later.htm"));

    QString error;
    // The folder "none" does not exist, so the save fails and returns an error.
    EXPECT_FALSE(SaveBuiltFile(path("none/built.htm"), parts, &error));
    EXPECT_FALSE(error.isEmpty());
    // Only built.htm and link.htm remain. Hidden entries are counted too, so a dot-named temporary
    // file would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary file left
}

TEST(WriteTextToStream, RewindsAndCutsOlderLongerContent)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    // 100 bytes of older content, longer than anything written below.
    buffer.write(QByteArray(100, 'x'));
    WriteTextToStream("ab", EncodingUtf16, &buffer);
    // The buffer holds only the new bytes: writing started at the beginning and the old tail was
    // cut off.
    EXPECT_EQ(buffer.data(), bytesOf({0xFF, 0xFE, 'a', 0, 'b', 0}));
    WriteTextToStream(QString::fromUtf8("中"), 936, &buffer);
    EXPECT_EQ(buffer.data(), bytesOf({0xD6, 0xD0}));
    // A null stream is accepted and must not crash.
    WriteTextToStream("x", EncodingAnsi, nullptr);
}
