/*
 * Tests TPictureBrowsing::Browse, which opens a single-file picture dialog and returns the text to
 * put in a picture box. That text is a path relative to the page folder for a picture inside the
 * project, a file URL for one left outside, or the relative name of a copy saved by the user. It
 * returns nullopt when the topic is unsaved or nothing ends up chosen. The fixture creates the
 * project, topics, images and an outside folder. Its fake open dialog records the start folder,
 * checks the caption, filter and single selection, and returns `chosen`. Browse's second argument
 * turns the warning about blank spaces in a picture's filename on or off.
 */
#include "PictureBrowsing.h"
#include "RecordingPrompts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// A project with pages in "topics" and pictures in "images", and a folder
// outside it; the open dialog answers `chosen` and notes where it started.
class PictureBrowsingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        project = temp.filePath(QStringLiteral("project")) + QLatin1Char('/');
        pages = project + QStringLiteral("topics/");
        outside = temp.filePath(QStringLiteral("elsewhere"));
        for (const QString& folder : {pages, project + QStringLiteral("images"), outside})
            ASSERT_TRUE(QDir().mkpath(folder));
        where.PageFolder = pages;
        where.ProjectFolder = project;
        prompts.OnChooseFiles = [this](const QString& caption, const QString& filter, const QString& folder, bool several) {
            starts.append(folder);
            EXPECT_EQ(caption, QStringLiteral("选择图像"));
            EXPECT_TRUE(filter.startsWith(QStringLiteral("所有 (*.gif;*.jpg;*.jpeg;*.png;*.bmp)|")));
            EXPECT_FALSE(several);
            // An empty `chosen` gives an empty list, which the tests treat as a cancelled dialog.
            return chosen.isEmpty() ? QStringList() : QStringList{chosen};
        };
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // Returns empty bytes for a missing file, so a copy that was never made compares unequal
        // to "new".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
    QString project, pages, outside;
    TPictureBrowsing where;
    TRecordingPrompts prompts;
    QString chosen;
    QStringList starts;
};

TEST_F(PictureBrowsingTest, AnUnsavedTopicIsToldAndNothingOpens)
{
    where.TopicUnsaved = true;
    // For an unsaved topic the result is nothing, the user sees one message and no dialog opens.
    EXPECT_EQ(where.Browse(QString(), true, prompts), std::nullopt);
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("This function is unavailable for unsaved topic!")});
    EXPECT_TRUE(starts.isEmpty());
}

TEST_F(PictureBrowsingTest, TheDialogStartsOnThePictureTheBoxNames)
{
    write(project + QStringLiteral("images/logo b.png"), "png");
    struct TCase {
        const char* Name;
        QString Box;
        QString LastDir;
        QString Start;
    };
    // The start folder is chosen in this order: the picture the box names, if it exists; then
    // LastInsertImageDir; then the project folder. The box may name the picture relative to the
    // page, percent-encoded, or as a file URL. For example, "gone.png" resolves to a missing file
    // in "topics", so the dialog falls back to `outside`.
    const QList<TCase> cases{
        {"the box's picture", QStringLiteral("../images/logo b.png"), outside, project + QStringLiteral("images/logo b.png")},
        {"the box's picture, encoded", QStringLiteral("../images/logo%20b.png"), QString(), project + QStringLiteral("images/logo b.png")},
        {"the box's file address", QUrl::fromLocalFile(project + QStringLiteral("images/logo b.png")).toString(), QString(),
         project + QStringLiteral("images/logo b.png")},
        {"a missing picture: where pictures came from", QStringLiteral("gone.png"), outside, outside},
        {"an empty box: where pictures came from", QString(), outside, outside},
        {"nothing known: the project folder", QString(), QString(), project},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        starts.clear();
        where.LastInsertImageDir = c.LastDir;
        // `chosen` is empty, so every browse here is cancelled and only the start folder matters.
        EXPECT_EQ(where.Browse(c.Box, true, prompts), std::nullopt) << "cancelled";
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(QDir::cleanPath(starts.front()), QDir::cleanPath(c.Start));
    }
    EXPECT_TRUE(prompts.Boxes.isEmpty());
}

TEST_F(PictureBrowsingTest, APictureInTheProjectIsLinkedRelativelyAndABlankWarnedAbout)
{
    chosen = project + QStringLiteral("images/my logo.png");
    write(chosen, "png");
    // With the warning off nothing is shown. With it on, the same relative path comes back after a
    // single warning box that offers only Yes.
    EXPECT_EQ(where.Browse(QString(), false, prompts), QStringLiteral("../images/my logo.png"));
    EXPECT_TRUE(prompts.Boxes.isEmpty()) << "the page's background warns of nothing";
    EXPECT_EQ(where.Browse(QString(), true, prompts), QStringLiteral("../images/my logo.png"));
    ASSERT_EQ(prompts.Boxes.size(), 1);
    EXPECT_EQ(prompts.Boxes.front().BoxKind, IUserPrompts::Kind::Warning);
    EXPECT_EQ(prompts.Boxes.front().ButtonsShown, IUserPrompts::Yes);
    EXPECT_TRUE(prompts.Boxes.front().Text.startsWith(QStringLiteral("Blank spaces in picture filename")));
}

TEST_F(PictureBrowsingTest, APictureLeftOutsideIsNamedByItsFileAddress)
{
    chosen = outside + QStringLiteral("/a b.png");
    write(chosen, "png");
    prompts.Answer = IUserPrompts::No;
    // The fully encoded URL writes the space as %20. No blank warning is shown even with the
    // warning on, so that warning applies only to relative names.
    EXPECT_EQ(where.Browse(QString(), true, prompts), QUrl::fromLocalFile(chosen).toString(QUrl::FullyEncoded));
    EXPECT_EQ(prompts.Boxes.size(), 1) << "the question only, no blank warning";
    EXPECT_TRUE(prompts.Boxes.front().Text.startsWith(QStringLiteral("The picture you selected is outside")));
}

// Yes: a copy in the page folder named relatively; the box changes only
// when the copy was really made.
TEST_F(PictureBrowsingTest, APictureFromOutsideIsNamedOnlyOnceReallyCopied)
{
    chosen = outside + QStringLiteral("/logo.png");
    write(chosen, "new");
    const QString existing = pages + QStringLiteral("logo.png");
    struct TCase {
        const char* Name;
        QString Target;                   // the save dialog's answer
        IUserPrompts::Button Replace;     // the answer to replacing
        std::optional<QString> Box;
        QByteArray Existing;              // the page folder's logo.png afterwards
    };
    // The Answers queue gives Yes to the copy question, and Answer then answers the replace
    // question. In the "a new name" case the target doesn't exist, so the copy is made without
    // that question and "logo 2.png" comes back.
    const QList<TCase> cases{
        {"save dialog cancelled", QString(), IUserPrompts::Yes, std::nullopt, "old"},
        {"replacing refused", existing, IUserPrompts::No, std::nullopt, "old"},
        {"a new name", pages + QStringLiteral("logo 2.png"), IUserPrompts::No, QStringLiteral("logo 2.png"), "old"},
        {"replacing agreed", existing, IUserPrompts::Yes, QStringLiteral("logo.png"), "new"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The existing file is reset every round, so a replacement agreed in one case doesn't
        // carry over to the next.
        write(existing, "old");
        prompts.Answers = {IUserPrompts::Yes};
        prompts.Answer = c.Replace;
        QList<TRecordingPrompts::TSaveFileRequest> requests;
        prompts.OnChooseSaveFile = [&](const TRecordingPrompts::TSaveFileRequest& request) {
            requests.append(request);
            return c.Target;
        };
        EXPECT_EQ(where.Browse(QString(), false, prompts), c.Box);
        ASSERT_EQ(requests.size(), 1);
        // The save dialog opens in the page folder, suggests the source file's name and shows a
        // filter for all files.
        EXPECT_EQ(QDir::cleanPath(requests.front().Folder), QDir::cleanPath(pages));
        EXPECT_EQ(requests.front().Name, QStringLiteral("logo.png"));
        EXPECT_EQ(requests.front().Filter, QStringLiteral("所有文件(*.*)|*.*"));
        EXPECT_EQ(read(existing), c.Existing);
        // The source picture is never modified, whether or not a copy was made.
        EXPECT_EQ(read(chosen), QByteArray("new"));
    }
    // Only the "a new name" case wrote this file, and it holds the source's bytes.
    EXPECT_EQ(read(pages + QStringLiteral("logo 2.png")), QByteArray("new"));
}

} // namespace
