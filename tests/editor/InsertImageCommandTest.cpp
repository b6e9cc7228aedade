/*
 * Runs the insert-picture command against a page loaded in the real control. The fixture builds a
 * temporary project with a "topics" page folder, two pictures in "images" and one picture outside
 * the project. It points the operation's project folder and unsaved flag at fixture fields, and
 * replaces the file-open prompt with one that records each start folder and returns `chosen`. Each
 * test sets `chosen` and the selection, calls InsertImage, and then checks the body HTML, where
 * the dialog started, LastInsertImageDir and the message boxes shown.
 */
#include "InsertPicture.h"
#include "OperationTestSupport.h"
#include "RecordingPrompts.h"

#include <QDir>
#include <QTemporaryDir>

// The insert-picture command on the real control: a page in "topics" of a
// project, pictures in its "images" and outside it.
class InsertImageCommandTest : public OperationTest {
protected:
    // The folders, pictures and callbacks are in place before Load. Setup then waits for loading
    // and for the first history snapshot (Position 0), so each test starts from a settled page.
    void SetUp() override
    {
        OperationTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        // The project path ends in a slash so that appending "topics/" or "images/a.png" gives
        // paths inside it. The callback hands the command this same string as the project folder.
        project = temp.filePath(QStringLiteral("project")) + QLatin1Char('/');
        pages = project + QStringLiteral("topics/");
        ASSERT_TRUE(QDir().mkpath(pages));
        ASSERT_TRUE(SavePicture(project + QStringLiteral("images/a.png")));
        ASSERT_TRUE(SavePicture(project + QStringLiteral("images/b.png")));
        ASSERT_TRUE(SavePicture(temp.filePath(QStringLiteral("outside/c.png"))));
        // These lambdas read the fields each time they are called, so a test can change `unsaved`
        // between commands and the command sees the new value.
        op->ProjectFolder = [this] { return project; };
        op->TopicUnsaved = [this] { return unsaved; };
        // `pages` is given as the page's folder, which is why pictures in "images" are expected as
        // "../images/...".
        op->Load(page(QStringLiteral("<p>hello world</p>")), pages);
        ASSERT_TRUE(edit->WaitUntilLoaded());
        ASSERT_TRUE(QTest::qWaitFor([&] { return op->History().Position == 0; }));
        // An empty `chosen` list stands for a cancelled dialog. The caption and the multi-select
        // flag are checked on every call.
        prompts.OnChooseFiles = [this](const QString& caption, const QString&, const QString& folder, bool several) {
            EXPECT_EQ(caption, QStringLiteral("Select pictures"));
            EXPECT_TRUE(several);
            starts.append(folder);
            return chosen;
        };
    }
    // Reads the live DOM, so the space before the replaced word shows up as &nbsp; in the expected
    // strings.
    QString body() { return dom().body()->innerHTML(); }

    QTemporaryDir temp;
    QString project, pages;
    bool unsaved = false;
    TRecordingPrompts prompts;
    QStringList chosen, starts;
};

TEST_F(InsertImageCommandTest, PicturesTakeThePlaceOfTheSelection)
{
    // Both pictures from one dialog are inserted in the order chosen, side by side, in place of
    // "world".
    chosen = {project + QStringLiteral("images/a.png"), project + QStringLiteral("images/b.png")};
    ASSERT_TRUE(select(QStringLiteral("world")));
    EXPECT_TRUE(InsertImage(*op, prompts));
    EXPECT_EQ(body(), QStringLiteral("<p>hello&nbsp;<img alt=\"\" src=\"../images/a.png\"><img alt=\"\" src=\"../images/b.png\"></p>"));
    // LastInsertImageDir was still empty, so the dialog opened in the project folder.
    EXPECT_EQ(starts, QStringList{project}) << "nothing inserted before: the project folder";
    // Paths are compared with cleanPath because one side may carry a trailing slash.
    EXPECT_EQ(QDir::cleanPath(op->LastInsertImageDir), QDir::cleanPath(project + QStringLiteral("images")));
    EXPECT_TRUE(prompts.Boxes.isEmpty());

    // The next time the dialog starts where the pictures came from; a
    // caret takes the picture in place.
    chosen = {project + QStringLiteral("images/b.png")};
    ASSERT_TRUE(caretBefore(QStringLiteral("hello")));
    EXPECT_TRUE(InsertImage(*op, prompts));
    EXPECT_EQ(starts.last(), op->LastInsertImageDir);
    // Only the start is checked, because the rest of the paragraph still holds the pictures from
    // the first insertion.
    EXPECT_TRUE(body().startsWith(QStringLiteral("<p><img alt=\"\" src=\"../images/b.png\">hello"))) << body().toStdString();
}

// Nothing to insert leaves the page, its selection and where pictures came
// from as they were.
TEST_F(InsertImageCommandTest, NothingInsertedChangesNothing)
{
    // In every case the command returns false. Box is the expected start of the single information
    // box, or empty when no box should appear.
    struct TCase {
        const char* Name;
        bool Unsaved;
        QStringList Chosen;
        QString Box; // the one box shown, if any
    };
    const QString outside = temp.filePath(QStringLiteral("outside/c.png"));
    const QList<TCase> cases{
        {"unsaved topic", true, {project + QStringLiteral("images/a.png")},
         QStringLiteral("This function is unavailable for unsaved topic!")},
        {"dialog cancelled", false, {}, QString()},
        {"copy offered, save dialog cancelled", false, {outside}, QStringLiteral("The pictures you selected are outside")},
    };
    const QString before = body();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        prompts.Boxes.clear();
        starts.clear();
        unsaved = c.Unsaved;
        chosen = c.Chosen;
        // Yes answers the copy question in the outside-picture case, so the command goes on to the
        // save dialog, which that case expects to end cancelled.
        prompts.Answer = IUserPrompts::Yes;
        // The selection is made again each round, so the check on the selected text is independent
        // of earlier rounds.
        ASSERT_TRUE(select(QStringLiteral("world")));
        EXPECT_FALSE(InsertImage(*op, prompts));
        EXPECT_EQ(body(), before);
        EXPECT_EQ(op->GetSelText(), QStringLiteral("world"));
        EXPECT_TRUE(op->LastInsertImageDir.isEmpty());
        EXPECT_EQ(prompts.Boxes.size(), c.Box.isEmpty() ? 0 : 1);
        if (!c.Box.isEmpty()) {
            EXPECT_TRUE(prompts.Boxes.front().Text.startsWith(c.Box));
            EXPECT_EQ(prompts.Boxes.front().BoxKind, IUserPrompts::Kind::Information);
        }
        // The dialog never opens for an unsaved topic, so that check must come before the file
        // prompt.
        EXPECT_EQ(starts.isEmpty(), c.Unsaved) << "no dialog for an unsaved topic";
    }
}

TEST_F(InsertImageCommandTest, PicturesLeftOutsideAreLinkedByTheirFileAddresses)
{
    const QString outside = temp.filePath(QStringLiteral("outside/c.png"));
    chosen = {outside};
    // No declines copying, so the outside picture is linked by its fully encoded file URL.
    prompts.Answer = IUserPrompts::No;
    ASSERT_TRUE(caretAfter(QStringLiteral("world")));
    EXPECT_TRUE(InsertImage(*op, prompts));
    EXPECT_EQ(body(), QStringLiteral("<p>hello world<img alt=\"\" src=\"%1\"></p>")
                          .arg(QUrl::fromLocalFile(outside).toString(QUrl::FullyEncoded)));
    // The remembered folder moves to the outside folder even though nothing was copied.
    EXPECT_EQ(QDir::cleanPath(op->LastInsertImageDir), QDir::cleanPath(temp.filePath(QStringLiteral("outside"))));
}
