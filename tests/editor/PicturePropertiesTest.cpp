/*
 * Runs the picture properties dialog against a page holding one img element. The cases cover the
 * alignment table, confirming without edits (the page must stay byte-identical), each box
 * rewriting only its own attribute, how the boxes are filled from the picture, the alignment tool
 * buttons tracking the combo box, and browsing for a source. The fixture opens a page and selects
 * the img through page script. run then registers the dialog's answer with AnswerNextDialog before
 * calling Execute, so the answer is in place when the dialog is shown.
 */
#include "ModalDialogAnswer.h"
#include "OperationTestSupport.h"
#include "RecordingPrompts.h"
#include "TfrmPictureProperties.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Wraps the picture in text inside one paragraph, so the caret can be put on the word "before",
// outside the picture.
QString pageWithPicture(const QString& img)
{
    return QStringLiteral("<html><head></head><body><p>before ") + img + QStringLiteral(" after</p></body></html>");
}

} // namespace

class PicturePropertiesTest : public OperationTest {
protected:
    void openPicture(const QString& img)
    {
        open(pageWithPicture(img));
        // Selecting the img node as a range, after dropping any existing selection, is what puts a
        // picture under the caret for Execute; with the caret only in text Execute shows no
        // dialog, as the last check of TheBoxesShowThePicture proves.
        pageScript(QStringLiteral("var r = document.createRange(); r.selectNode(document.querySelector('img'));"
                                  "getSelection().removeAllRanges(); getSelection().addRange(r);"));
    }
    QString imgTag()
    {
        // captured() with no group number returns the whole first match, so this is the first img
        // tag of the saved page, or an empty string if there is none.
        return QRegularExpression(QStringLiteral("<img[^>]*>")).match(edit->DocumentHTML()).captured();
    }
    // fill works the dialog once it is shown and accept chooses OK or Cancel; in these tests
    // Execute returns true after OK and false after Cancel.
    bool run(std::function<void(TfrmPictureProperties&)> fill, bool accept = true)
    {
        AnswerNextDialog<TfrmPictureProperties>(std::move(fill), accept);
        return TfrmPictureProperties::Execute(*op, prompts, nullptr);
    }

    // OnChooseFiles answers the file chooser and Boxes collects the message boxes shown, so no
    // user is needed.
    TRecordingPrompts prompts;
};

TEST(PictureAlignmentTest, AValueSelectsItsEntryWithoutRegardToCase)
{
    // Surrounding spaces and case are ignored (" RIGHT " gives 2), the empty value gives entry 0,
    // and an unknown or partial name such as "lef" gives -1.
    const std::pair<const char*, int> cases[] = {{"", 0},          {"left", 1},     {" RIGHT ", 2},
                                                 {"texttop", 4},   {"AbsMiddle", 6}, {"absbottom", 9},
                                                 {"center", 10},   {"justify", -1},  {"lef", -1}};
    for (const auto& [value, entry] : cases)
        EXPECT_EQ(TPictureProperties::AlignmentOf(QString::fromLatin1(value)), entry) << value;
    EXPECT_EQ(TPictureProperties::Alignments().size(), 11);
    // Entry 6 stores its value as "Absmiddle", whatever case the page used, and that spelling is
    // what gets written back.
    EXPECT_EQ(TPictureProperties::Alignments()[6].Value, QStringLiteral("Absmiddle"));
}

TEST_F(PicturePropertiesTest, ConfirmedUntouchedThePageStaysAsItWas)
{
    // Each picture carries something the dialog could disturb: a data source of 40000 characters,
    // values it cannot show as they are (an unknown alignment, hspace -1, an empty vspace), or an
    // unusual attribute order plus a width it has no box for.
    const QString pictures[] = {
        QStringLiteral("<img src=\"a.png\">"),
        // A picture kept in the page: its source is longer than a line edit takes by default.
        QStringLiteral("<img src=\"data:image/png;base64,%1\">").arg(QString(40000, QLatin1Char('A'))),
        QStringLiteral("<img src=\"a b.png\" alt=\"\" align=\"JUSTIFY\" hspace=\"-1\" vspace=\"\" border=\"0\">"),
        QStringLiteral("<img alt=\"x\" src=\"a.png\" align=\"left\" hspace=\"0\" vspace=\"4\" border=\"2\" width=\"7\">"),
    };
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.left(80).toStdString());
        openPicture(picture);
        const QString before = edit->DocumentHTML();
        // An empty fill confirms with every box as loaded; the page must not gain, lose or reorder
        // any attribute.
        ASSERT_TRUE(run({}));
        EXPECT_EQ(edit->DocumentHTML(), before);
    }
}

TEST_F(PicturePropertiesTest, EachFieldChangesItsAttribute)
{
    using Dialog = TfrmPictureProperties;
    // full carries all six edited attributes, so a case can show that the other five are left
    // exactly as they were.
    const QString full = QStringLiteral("<img src=\"a.png\" alt=\"x\" align=\"left\" border=\"1\" hspace=\"2\" vspace=\"3\">");
    struct TCase {
        const char* Name;
        QString Img;
        std::function<void(Dialog&)> Change;
        QString Expected;
    };
    // Quotes in the alternative text are written as &quot;. Entry 9 writes "Absbottom" and entry 0
    // removes align. Emptying border or vspace removes the attribute. A horizontal spacing of "0"
    // is written as hspace="-1".
    const QList<TCase> cases{
        {"source", full, [](Dialog& d) { d.edtSource()->setText(QStringLiteral("b.png")); },
         "<img src=\"b.png\" alt=\"x\" align=\"left\" border=\"1\" hspace=\"2\" vspace=\"3\">"},
        {"alternative text", "<img src=\"a.png\">", [](Dialog& d) { d.edtAlt()->setText(QStringLiteral("a \"b\"")); },
         "<img src=\"a.png\" alt=\"a &quot;b&quot;\">"},
        {"alignment", "<img src=\"a.png\">", [](Dialog& d) { d.cbAlign()->setCurrentIndex(9); },
         "<img src=\"a.png\" align=\"Absbottom\">"},
        {"default alignment", full, [](Dialog& d) { d.cbAlign()->setCurrentIndex(0); },
         "<img src=\"a.png\" alt=\"x\" border=\"1\" hspace=\"2\" vspace=\"3\">"},
        {"border", full, [](Dialog& d) { d.edtBorder()->setText(QStringLiteral("0")); },
         "<img src=\"a.png\" alt=\"x\" align=\"left\" border=\"0\" hspace=\"2\" vspace=\"3\">"},
        {"border emptied", full, [](Dialog& d) { d.edtBorder()->clear(); },
         "<img src=\"a.png\" alt=\"x\" align=\"left\" hspace=\"2\" vspace=\"3\">"},
        {"horizontal spacing 0", full, [](Dialog& d) { d.edtHSpace()->setText(QStringLiteral("0")); },
         "<img src=\"a.png\" alt=\"x\" align=\"left\" border=\"1\" hspace=\"-1\" vspace=\"3\">"},
        {"horizontal spacing", "<img src=\"a.png\">", [](Dialog& d) { d.edtHSpace()->setText(QStringLiteral("12")); },
         "<img src=\"a.png\" hspace=\"12\">"},
        {"vertical spacing", full, [](Dialog& d) { d.edtVSpace()->setText(QStringLiteral("99999")); },
         "<img src=\"a.png\" alt=\"x\" align=\"left\" border=\"1\" hspace=\"2\" vspace=\"99999\">"},
        {"vertical spacing emptied", full, [](Dialog& d) { d.edtVSpace()->clear(); },
         "<img src=\"a.png\" alt=\"x\" align=\"left\" border=\"1\" hspace=\"2\">"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        openPicture(c.Img);
        ASSERT_TRUE(run(c.Change));
        // Only the img tag is compared, because the rest of the page is not the dialog's concern
        // here.
        EXPECT_EQ(imgTag(), c.Expected);
    }
}

TEST_F(PicturePropertiesTest, TheBoxesShowThePictureAndItsSpacingMinusOneAsZero)
{
    // The leading space and odd case in align, and the hspace of -1, test how the boxes show
    // values the page did not write in their own form.
    openPicture(QStringLiteral("<img src=\"a.png\" alt=\"x\" align=\" Middle\" border=\"2\" hspace=\"-1\" vspace=\"4\">"));
    bool shown = false;
    // Cancel is chosen, so false is expected; shown proves fill ran at all, since checks inside a
    // fill that never runs would pass unnoticed.
    EXPECT_FALSE(run([&](TfrmPictureProperties& d) {
        shown = true;
        EXPECT_EQ(d.edtSource()->text(), QStringLiteral("a.png"));
        EXPECT_EQ(d.edtAlt()->text(), QStringLiteral("x"));
        EXPECT_EQ(d.cbAlign()->currentText(), QStringLiteral("中间"));
        EXPECT_EQ(d.edtBorder()->text(), QStringLiteral("2"));
        // hspace -1 shows as "0", the reverse of the rule that writes "0" back as -1.
        EXPECT_EQ(d.edtHSpace()->text(), QStringLiteral("0"));
        EXPECT_EQ(d.edtVSpace()->text(), QStringLiteral("4"));
    }, false)) << "cancelled";
    EXPECT_TRUE(shown);
    // Not a picture under the caret: no dialog.
    caretAfter(QStringLiteral("before"));
    EXPECT_FALSE(TfrmPictureProperties::Execute(*op, prompts, nullptr));
}

// Each tool button selects the entry of its Tag; an entry holds down the
// button of its position, and only that one.
TEST_F(PicturePropertiesTest, TheAlignmentButtonsFollowTheList)
{
    // Built directly with default browsing folders and no page; the buttons and the combo work
    // without Execute.
    TfrmPictureProperties dialog(TPictureBrowsing(), prompts);
    const QList<QToolButton*>& buttons = dialog.AlignButtons();
    ASSERT_EQ(buttons.size(), 7);
    QList<int> tags;
    for (QToolButton* button : buttons)
        tags.append(button->property("tag").toInt());
    // Only combo entries 1, 2, 9, 6, 3, 8 and 5 have a button, so entries 0, 4, 7 and 10 leave
    // every button up.
    EXPECT_EQ(tags, (QList<int>{1, 2, 9, 6, 3, 8, 5}));
    EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("将对象与周围文本的左侧对齐. 所有前面和后面的文本都流到对象的右侧. "));
    EXPECT_EQ(buttons[1]->toolTip(), QStringLiteral("将对象对齐到周围文本的右侧. 所有后续文本都流到对象的左侧. "));
    auto down = [&] {
        QList<int> held;
        for (QToolButton* button : buttons) {
            if (button->isChecked())
                held.append(button->property("tag").toInt());
        }
        return held;
    };
    buttons[2]->click();
    EXPECT_EQ(dialog.cbAlign()->currentIndex(), 9);
    EXPECT_EQ(down(), QList<int>{9});
    buttons[2]->click(); // a second click keeps it down
    EXPECT_EQ(down(), QList<int>{9});
    // Setting the index from code moves the buttons too, so they follow the combo and not only
    // their own clicks.
    dialog.cbAlign()->setCurrentIndex(5);
    EXPECT_EQ(down(), QList<int>{5});
    dialog.cbAlign()->setCurrentIndex(4); // "文本顶部" has no button
    EXPECT_TRUE(down().isEmpty());
    TPictureProperties picture;
    picture.Alignment = 1;
    // Load fills the combo from a TPictureProperties, and the buttons follow that as well.
    dialog.Load(picture);
    EXPECT_EQ(down(), QList<int>{1});
}

// "浏览" puts the chosen picture in the source box and warns of a blank.
TEST_F(PicturePropertiesTest, BrowsingFillsTheSourceAndWarnsOfABlank)
{
    QTemporaryDir project;
    // The page folder lies beside images under the project, so the source is made relative to it
    // by climbing one level: "../images/my logo.png".
    const QString pages = project.filePath(QStringLiteral("topics/"));
    ASSERT_TRUE(SavePicture(project.filePath(QStringLiteral("images/my logo.png"))));
    ASSERT_TRUE(QDir().mkpath(pages));
    TPictureBrowsing where;
    where.PageFolder = pages;
    where.ProjectFolder = project.path() + QLatin1Char('/');
    // Answers every file choice with the saved picture, whatever title, filter or folder was asked
    // for.
    prompts.OnChooseFiles = [&](const QString&, const QString&, const QString&, bool) {
        return QStringList{project.filePath(QStringLiteral("images/my logo.png"))};
    };
    TfrmPictureProperties dialog(where, prompts);
    dialog.btnBrowse()->click();
    EXPECT_EQ(dialog.edtSource()->text(), QStringLiteral("../images/my logo.png"));
    // One box only: the warning caused by the space in "my logo.png", which stays in the source as
    // typed.
    EXPECT_EQ(prompts.Boxes.size(), 1);
}
