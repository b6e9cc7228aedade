/*
 * Tests the page-properties command, whose dialog reads the page's body attributes into
 * checkboxes, edit boxes and colour frames and writes back only what changed. The fixture's `run`
 * queues a scripted answer for the next TfrmPageProperties dialog and then calls Execute, so the
 * lambda works on the real dialog before it is confirmed. `bodyTag` pulls the current body start
 * tag out of the control's HTML for exact comparison. The tests cover untouched round trips, the
 * attribute each field writes, when boxes are enabled, how colour text is stored, cancel and undo,
 * and the "..." browse button on a dialog built directly from a TPictureBrowsing.
 */
#include "ModalDialogAnswer.h"
#include "OperationTestSupport.h"
#include "RecordingPrompts.h"
#include "TfrmPageProperties.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every page ends with this same content; the field test checks the page still ends with it after
// each change.
const QString Content = QStringLiteral("<p>hello world</p>");

QString pageWithBody(const QString& bodyTag)
{
    // The caller supplies the whole body start tag, so each case controls its attributes exactly.
    return QStringLiteral("<html><head><title>t</title></head>") + bodyTag + Content + QStringLiteral("</body></html>");
}

} // namespace

class PagePropertiesTest : public OperationTest {
protected:
    // The page's body tag as the page is now.
    QString bodyTag()
    {
        // captured() with no group is the whole match; it is empty when the HTML has no body tag.
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("<body[^>]*>")).match(edit->DocumentHTML());
        return match.captured();
    }
    // The command with its dialog: `fill` works the dialog, which is then
    // confirmed.
    bool run(std::function<void(TfrmPageProperties&)> fill)
    {
        // The answer has to be queued before Execute, because Execute shows the dialog modally.
        // Without a flag the dialog is confirmed; the cancel test passes false.
        AnswerNextDialog<TfrmPageProperties>(std::move(fill));
        return TfrmPageProperties::Execute(*op, prompts, nullptr);
    }

    TRecordingPrompts prompts;
};

// Confirming the dialog without a change leaves the page as it was, to the
// byte, whatever the body holds; the boxes show what the Part's reading
// rules say.
TEST_F(PagePropertiesTest, ConfirmedUntouchedThePageStaysAsItWas)
{
    struct TCase {
        const char* Body;
        bool Picture, TopMargin, LeftMargin, Background;
    };
    // A margin box is ticked only when both of its attributes are present. For example,
    // topmargin="15" alone leaves Top margin unticked, while topmargin="0" with marginheight="0"
    // ticks it. bgcolor="" leaves Background colour unticked, and bgproperties without background
    // leaves Picture unticked.
    const TCase cases[] = {
        {"<body>", false, false, false, false},
        {"<body topmargin=\"15\" leftmargin=\"10\">", false, false, false, false},
        {"<body marginheight=\"3\" bgproperties=\"FIXED\">", false, false, false, false},
        {"<body background=\"bg.gif\" bgproperties=\"fixed\" bgcolor=\"#FFFFFF\" text=\"black\" link=\"#00f\" "
         "vlink=\"#800080\" alink=\"#FF0000\" topmargin=\"0\" marginheight=\"0\" leftmargin=\"20\" marginwidth=\"20\">",
         true, true, true, true},
        {"<body bgcolor=\"\" style=\"margin: 0\" onload=\"x()\">", false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Body);
        open(pageWithBody(QString::fromUtf8(c.Body)));
        const QString before = edit->DocumentHTML();
        ASSERT_TRUE(run([&](TfrmPageProperties& dialog) {
            EXPECT_EQ(dialog.chkBackground()->isChecked(), c.Picture);
            EXPECT_EQ(dialog.chkTopMargin()->isChecked(), c.TopMargin);
            EXPECT_EQ(dialog.chkLeftMargin()->isChecked(), c.LeftMargin);
            EXPECT_EQ(dialog.chkColour(TPageProperties::Background)->isChecked(), c.Background);
            EXPECT_EQ(dialog.framColour(TPageProperties::Background)->ColorEnabled(), c.Background);
        }));
        // The HTML must be equal character for character, so confirming must not drop or reorder
        // attributes the dialog doesn't show, such as style, onload, text or link.
        EXPECT_EQ(edit->DocumentHTML(), before);
    }
}

// Each field changes its own attribute and nothing else.
TEST_F(PagePropertiesTest, EachFieldChangesItsAttribute)
{
    using Dialog = TfrmPageProperties;
    // The body that carries every attribute the "off" and "changed" cases remove or edit.
    const QString full = QStringLiteral(
        "<body background=\"bg.gif\" bgcolor=\"#FFFFFF\" topmargin=\"5\" marginheight=\"5\" leftmargin=\"0\" "
        "marginwidth=\"0\">");
    struct TCase {
        const char* Name;
        QString Body;
        std::function<void(Dialog&)> Change;
        QString Expected;
    };
    // Ticks the colour's box and types the text into its frame. `which` picks the colour from
    // TPageProperties.
    auto colour = [](int which, const QString& text) {
        return [which, text](Dialog& d) {
            d.chkColour(which)->setChecked(true);
            d.framColour(which)->setText(text);
        };
    };
    const QList<TCase> cases{
        {"background picture", "<body>", [](Dialog& d) {
             // A picture box that is ticked but left empty writes no background attribute, as the
             // next case expects.
             d.chkBackground()->setChecked(true);
             d.edtBackground()->setText(QStringLiteral("images/bg.png"));
         }, "<body background=\"images/bg.png\">"},
        {"background picture ticked but empty", "<body>", [](Dialog& d) { d.chkBackground()->setChecked(true); },
         "<body>"},
        {"background picture off", full, [](Dialog& d) { d.chkBackground()->setChecked(false); },
         "<body bgcolor=\"#FFFFFF\" topmargin=\"5\" marginheight=\"5\" leftmargin=\"0\" marginwidth=\"0\">"},
        {"fixed background", "<body background=\"bg.gif\">", [](Dialog& d) { d.chkFixed()->setChecked(true); },
         "<body background=\"bg.gif\" bgproperties=\"fixed\">"},
        {"background colour", "<body>", colour(TPageProperties::Background, QStringLiteral("#C0C0C0")),
         "<body bgcolor=\"#C0C0C0\">"},
        {"text colour", "<body>", colour(TPageProperties::Text, QStringLiteral("#000080")), "<body text=\"#000080\">"},
        {"link colour", "<body>", colour(TPageProperties::Link, QStringLiteral("#0000FF")), "<body link=\"#0000FF\">"},
        {"visited link colour", "<body>", colour(TPageProperties::VisitedLink, QStringLiteral("#800080")),
         "<body vlink=\"#800080\">"},
        {"active link colour", "<body>", colour(TPageProperties::ActiveLink, QStringLiteral("#FF0000")),
         "<body alink=\"#FF0000\">"},
        {"background colour off", full,
         [](Dialog& d) { d.chkColour(TPageProperties::Background)->setChecked(false); },
         "<body background=\"bg.gif\" topmargin=\"5\" marginheight=\"5\" leftmargin=\"0\" marginwidth=\"0\">"},
        {"top margin", "<body>", [](Dialog& d) {
             // One top margin value is written to both topmargin and marginheight. A "0" is kept
             // rather than dropped.
             d.chkTopMargin()->setChecked(true);
             d.edtTopMargin()->setText(QStringLiteral("0"));
         }, "<body topmargin=\"0\" marginheight=\"0\">"},
        {"top margin changed", full, [](Dialog& d) { d.edtTopMargin()->setText(QStringLiteral("25")); },
         "<body background=\"bg.gif\" bgcolor=\"#FFFFFF\" topmargin=\"25\" marginheight=\"25\" leftmargin=\"0\" "
         "marginwidth=\"0\">"},
        {"left margin off", full, [](Dialog& d) { d.chkLeftMargin()->setChecked(false); },
         "<body background=\"bg.gif\" bgcolor=\"#FFFFFF\" topmargin=\"5\" marginheight=\"5\">"},
        {"left margin", "<body>", [](Dialog& d) {
             d.chkLeftMargin()->setChecked(true);
             // The expected tag shows the value written as typed into both leftmargin and
             // marginwidth.
             d.edtLeftMargin()->setText(QStringLiteral("99999"));
         }, "<body leftmargin=\"99999\" marginwidth=\"99999\">"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        open(pageWithBody(c.Body));
        ASSERT_TRUE(run(c.Change));
        EXPECT_EQ(bodyTag(), c.Expected);
        // The contents after the body tag stay untouched whatever attribute changed.
        EXPECT_TRUE(edit->DocumentHTML().endsWith(Content + QStringLiteral("</body></html>")));
    }
}

// The final tag is a bare "<body>": both unticked boxes dropped their attributes, and the top
// margin, ticked and unticked again, adds none.
TEST_F(PagePropertiesTest, BoxesAreOpenOnlyWhileTicked)
{
    open(pageWithBody(QStringLiteral("<body background=\"bg.gif\" bgcolor=\"#FFFFFF\">")));
    ASSERT_TRUE(run([](TfrmPageProperties& d) {
        EXPECT_TRUE(d.edtBackground()->isEnabled());
        // Unticking the picture box clears the text and disables the edit box, the browse button
        // and the fixed checkbox.
        d.chkBackground()->setChecked(false);
        EXPECT_TRUE(d.edtBackground()->text().isEmpty());
        EXPECT_FALSE(d.edtBackground()->isEnabled());
        EXPECT_FALSE(d.btnBrowse()->isEnabled());
        EXPECT_FALSE(d.chkFixed()->isEnabled());
        d.chkColour(TPageProperties::Background)->setChecked(false);
        EXPECT_TRUE(d.framColour(TPageProperties::Background)->text().isEmpty());
        EXPECT_FALSE(d.framColour(TPageProperties::Background)->ColorEnabled());
        EXPECT_FALSE(d.edtTopMargin()->isEnabled());
        d.chkTopMargin()->setChecked(true);
        EXPECT_TRUE(d.edtTopMargin()->isEnabled());
        d.chkTopMargin()->setChecked(false);
    }));
    EXPECT_EQ(bodyTag(), QStringLiteral("<body>"));
}

// Colour text goes into its attribute as a value: whatever it holds cannot
// leave it, also after the page is saved and read again.
TEST_F(PagePropertiesTest, HostileColourTextStaysInsideItsAttribute)
{
    // The text holds a quote and markup that would close the attribute and open tags if they were
    // written unescaped.
    const QString hostile = QStringLiteral("#1\"><script>x()</script><b a='");
    open(pageWithBody(QStringLiteral("<body>")));
    ASSERT_TRUE(run([&](TfrmPageProperties& d) {
        d.chkColour(TPageProperties::Text)->setChecked(true);
        d.framColour(TPageProperties::Text)->setText(hostile);
    }));
    const QString saved = edit->DocumentHTML();
    // The saved HTML is parsed again, so the checks below see what a reload of the page would
    // produce.
    load(saved);
    EXPECT_EQ(dom().body()->getAttribute(QStringLiteral("text")), hostile);
    EXPECT_TRUE(dom().getElementsByTagName(QStringLiteral("script")).isEmpty());
    EXPECT_TRUE(dom().getElementsByTagName(QStringLiteral("b")).isEmpty());
    // The body keeps only the original content, so none of the typed markup became elements.
    EXPECT_EQ(dom().body()->innerHTML(), Content);
}

// The change is a step of the history: undone, the page is as it was.
TEST_F(PagePropertiesTest, ACancelChangesNothingAndAChangeIsUndone)
{
    open(pageWithBody(QStringLiteral("<body>")));
    const QString before = edit->DocumentHTML();
    // The false argument makes the scripted answer cancel the dialog.
    AnswerNextDialog<TfrmPageProperties>([](TfrmPageProperties& d) {
        d.chkColour(TPageProperties::Background)->setChecked(true);
        d.framColour(TPageProperties::Background)->setText(QStringLiteral("#FF0000"));
    }, false);
    EXPECT_FALSE(TfrmPageProperties::Execute(*op, prompts, nullptr));
    EXPECT_EQ(edit->DocumentHTML(), before);

    ASSERT_TRUE(run([](TfrmPageProperties& d) {
        d.chkColour(TPageProperties::Background)->setChecked(true);
        d.framColour(TPageProperties::Background)->setText(QStringLiteral("#FF0000"));
    }));
    // The history step is recorded asynchronously, so the test waits until undo becomes possible.
    EXPECT_TRUE(QTest::qWaitFor([&] { return op->History().CanUndo(); }));
    step(true);
    EXPECT_EQ(edit->DocumentHTML(), before);
}

// "..." puts the chosen picture in the box; a background picture's blank
// is not warned about (that is the picture dialog's), and an unsaved topic
// has nothing to link from.
TEST_F(PagePropertiesTest, BrowsingFillsTheBackgroundPicture)
{
    // Uses its own project so that a picture name containing a space can be tested against the
    // page folder.
    QTemporaryDir project;
    ASSERT_TRUE(SavePicture(project.filePath(QStringLiteral("images/my back.png"))));
    ASSERT_TRUE(QDir().mkpath(project.filePath(QStringLiteral("topics"))));
    TPictureBrowsing where;
    where.PageFolder = project.filePath(QStringLiteral("topics/"));
    where.ProjectFolder = project.path() + QLatin1Char('/');
    prompts.OnChooseFiles = [&](const QString&, const QString&, const QString&, bool) {
        return QStringList{project.filePath(QStringLiteral("images/my back.png"))};
    };
    // The dialog is built directly without Execute, so there is no page and the buttons can be
    // clicked freely.
    TfrmPageProperties dialog(where, prompts);
    dialog.chkBackground()->setChecked(true);
    dialog.btnBrowse()->click();
    // The path is relative to "topics/" and the space stays literal. No blank-name warning
    // appears, as the next line checks.
    EXPECT_EQ(dialog.edtBackground()->text(), QStringLiteral("../images/my back.png"));
    EXPECT_TRUE(prompts.Boxes.isEmpty());

    where.TopicUnsaved = true;
    TfrmPageProperties unsaved(where, prompts);
    unsaved.chkBackground()->setChecked(true);
    unsaved.edtBackground()->setText(QStringLiteral("bg.gif"));
    // For an unsaved topic, Browse shows only the message box and leaves the box's text as it was.
    unsaved.btnBrowse()->click();
    EXPECT_EQ(unsaved.edtBackground()->text(), QStringLiteral("bg.gif"));
    EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("This function is unavailable for unsaved topic!")});
}
