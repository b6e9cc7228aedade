/*
 * Exercises the insert-hyperlink dialog on a page opened through the LinkTest fixture. Each test
 * opens a page, places the caret or a selection, builds a dialog over the shared operation and
 * prompts, drives its boxes and buttons, then compares the page's HTML with the expected result or
 * with the fixture's before. Cases run in loops under SCOPED_TRACE so a failure names its case,
 * and each pass reopens the page so cases do not see each other's edits. The file chooser and the
 * topic picker are replaced by lambdas, so no real window opens.
 */
#include "LinkTestSupport.h"

#include "TfrmInsertHyperlink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>

namespace {

// Collects a combo box's item texts in order, so a whole bookmark list is compared in one
// EXPECT_EQ.
QStringList items(const QComboBox* box)
{
    QStringList names;
    for (int i = 0; i < box->count(); ++i)
        names.append(box->itemText(i));
    return names;
}

} // namespace

class HyperlinkDialogTest : public LinkTest {
protected:
    // Builds a fresh dialog over the fixture's operation and prompts, with no picker unless a test
    // supplies one; the unique_ptr destroys it at the end of each loop pass.
    std::unique_ptr<TfrmInsertHyperlink> dialog(TTopicPicker picker = nullptr)
    {
        return std::make_unique<TfrmInsertHyperlink>(*op, prompts, std::move(picker));
    }
};

// OK on a link the author did not change leaves the page as it was: its
// address however spelt, its formatted content and pictures, its target.
TEST_F(HyperlinkDialogTest, OkWithoutChangesLeavesThePageAsItWas)
{
    struct TCase {
        const char* Name;
        QString Body;
        QString CaretAfter; // empty: the picture is selected
        QString Text;       // null: not looked at
        QString Address, Bookmark;
        bool NewWindow;
    };
    // Spellings the dialog must read without rewriting them: an upper-case _BLANK still checks the
    // new-window box, _self does not, a # inside "page#2.htm" stays in the address with no
    // bookmark, and a trailing # gives an empty bookmark.
    const TCase cases[] = {
        {"a page and an anchor", "<p>see <a href=\"page.htm#top\">the top</a>.</p>", "the", "the top", "page.htm",
         "top", false},
        {"an anchor of this page", "<p><a href=\"#top\">up</a></p>", "up", "up", "", "top", false},
        {"bold text and a picture", "<p><a href=\"page.htm\" target=\"_BLANK\"><b>bold</b> and <img src=\"pic.gif\"></a></p>",
         "bold", QString(), "page.htm", "", true},
        {"a line break in the text", "<p><a href=\"page.htm\">one<br>two</a></p>", "one", QString(), "page.htm", "",
         false},
        {"a # in a file name", "<p><a href=\"page#2.htm\">two</a></p>", "two", "two", "page#2.htm", "", false},
        {"an empty anchor part", "<p><a href=\"page.htm#\" target=\"_self\">x</a></p>", "x", "x", "page.htm", "", false},
        {"a linked picture", "<p><a href=\"page.htm#p\"><img src=\"pic.gif\"></a></p>", "", "", "page.htm", "p", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        openPage(c.Body);
        if (c.CaretAfter.isEmpty())
            selectElement(QStringLiteral("img"));
        else
            ASSERT_TRUE(caretAfter(c.CaretAfter));
        auto form = dialog();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("插入超链接"));
        EXPECT_TRUE(form->Logic().LinkMode());
        EXPECT_EQ(form->TextBox()->isEnabled(), !c.CaretAfter.isEmpty());
        // A null Text skips the text check, for links whose content holds markup or a line break.
        if (!c.Text.isNull())
            EXPECT_EQ(form->TextBox()->text(), c.Text);
        EXPECT_EQ(form->AddressBox()->text(), c.Address);
        EXPECT_EQ(form->BookmarkBox()->currentText(), c.Bookmark);
        EXPECT_EQ(form->NewWindowBox()->isChecked(), c.NewWindow);
        EXPECT_TRUE(form->OkButton()->isEnabled());
        // OK on an unchanged link must neither alter the HTML nor mark the page dirty, so
        // rewriting the link identically would still fail the IsDirty check.
        form->accept();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(edit->DocumentHTML(), before);
        EXPECT_FALSE(edit->IsDirty());
    }
}

// Each box of a link changes exactly its own part of it.
TEST_F(HyperlinkDialogTest, EachFieldChangesItsOwnPart)
{
    // The link's text holds bold markup, so the cases also show that changing address, bookmark or
    // target keeps it, and only the text case replaces it.
    const QString link = QStringLiteral("<p>see <a href=\"a.htm#x\">the <b>a</b> page</a> now</p>");
    struct TCase {
        const char* Name;
        std::function<void(TfrmInsertHyperlink&)> Change;
        QString Expected;
    };
    // Typed text is stored escaped, so it never becomes tags; clearing the address keeps the
    // bookmark and gives the in-page link "#x".
    const TCase cases[] = {
        {"text", [](TfrmInsertHyperlink& f) { f.TextBox()->setText(QStringLiteral("a <new> & text")); },
         "<p>see <a href=\"a.htm#x\">a &lt;new&gt; &amp; text</a> now</p>"},
        {"address", [](TfrmInsertHyperlink& f) { f.AddressBox()->setText(QStringLiteral("b.htm")); },
         "<p>see <a href=\"b.htm#x\">the <b>a</b> page</a> now</p>"},
        {"bookmark", [](TfrmInsertHyperlink& f) { f.BookmarkBox()->setEditText(QStringLiteral("y")); },
         "<p>see <a href=\"a.htm#y\">the <b>a</b> page</a> now</p>"},
        {"no bookmark", [](TfrmInsertHyperlink& f) { f.BookmarkBox()->setEditText(QString()); },
         "<p>see <a href=\"a.htm\">the <b>a</b> page</a> now</p>"},
        {"no address: a link into this page", [](TfrmInsertHyperlink& f) { f.AddressBox()->clear(); },
         "<p>see <a href=\"#x\">the <b>a</b> page</a> now</p>"},
        {"new window", [](TfrmInsertHyperlink& f) { f.NewWindowBox()->setChecked(true); },
         "<p>see <a href=\"a.htm#x\" target=\"_blank\">the <b>a</b> page</a> now</p>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        openPage(link);
        ASSERT_TRUE(caretAfter(QStringLiteral("the")));
        auto form = dialog();
        c.Change(*form);
        EXPECT_TRUE(form->OkButton()->isEnabled());
        form->accept();
        EXPECT_EQ(body(), c.Expected);
        // One step of the history takes it back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return op->History().CanUndo(); }));
        step(true);
        EXPECT_EQ(edit->DocumentHTML(), before);
    }

    // Without address and bookmark OK is off; "删除链接" takes the link away
    // and keeps its content, also from a link into the page itself.
    for (const QString& page : {link, QStringLiteral("<p>see <a href=\"#x\">the <b>a</b> page</a> now</p>")}) {
        openPage(page);
        ASSERT_TRUE(caretAfter(QStringLiteral("the")));
        auto form = dialog();
        EXPECT_TRUE(form->RemoveButton()->isEnabled());
        form->AddressBox()->clear();
        form->BookmarkBox()->setEditText(QString());
        // Empty address and bookmark turn OK off, and calling accept() anyway leaves the page as
        // opened.
        EXPECT_FALSE(form->OkButton()->isEnabled());
        form->accept();
        EXPECT_EQ(edit->DocumentHTML(), before);
        // The remove button closes the dialog as accepted by itself and unwraps the link, its bold
        // content kept, for an outside link and an in-page link alike.
        form->RemoveButton()->click();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(body(), QStringLiteral("<p>see the <b>a</b> page now</p>"));
    }
}

// A new link around the selection, at the caret or around a picture; the
// text is text, whatever characters it holds, and a selection whose text
// is kept keeps its formatting and pictures.
TEST_F(HyperlinkDialogTest, NewLinksHoldTextAsText)
{
    struct TCase {
        const char* Name;
        QString Body;
        std::function<void()> Select;
        QString Text; // typed; null: as the dialog shows it
        QString ShownText;
        QString Bookmark;
        bool NewWindow;
        QString Expected;
    };
    // ShownText is the selection's plain text as the dialog offers it, empty for a picture. Typing
    // over a formatted selection replaces it with plain linked text, while keeping it keeps the
    // bold and the picture inside the link. A link made inside a bookmark goes outside it, leaving
    // that anchor empty; linked pictures get border="0"; a selected table stays and the link
    // follows it.
    const TCase cases[] = {
        {"selected text with < and &", "<p>if a&lt;b &amp; c</p>", [this] { select("a<b & c"); },
         QString(), "a<b & c", "", false, "<p>if <a href=\"x.htm\">a&lt;b &amp; c</a></p>"},
        {"a selection with formatting and a picture", "<p>see <b>big</b> <img src=\"pic.gif\"> now</p>",
         [this] { select("ee", "no"); }, QString(), "ee big  no", "", false,
         "<p>s<a href=\"x.htm\">ee <b>big</b> <img src=\"pic.gif\"> no</a>w</p>"},
        {"that selection's text changed", "<p>see <b>big</b> <img src=\"pic.gif\"> now</p>",
         [this] { select("ee", "no"); }, "plain", "ee big  no", "", false, "<p>s<a href=\"x.htm\">plain</a>w</p>"},
        {"markup typed at the caret", "<p>if</p>", [this] { caretAfter("if"); },
         "<i>not</i> markup", "", "", false, "<p>if<a href=\"x.htm\">&lt;i&gt;not&lt;/i&gt; markup</a></p>"},
        {"a bookmark in a new window", "<p>go</p>", [this] { select("go"); }, QString(), "go",
         "s", true, "<p><a href=\"x.htm#s\" target=\"_blank\">go</a></p>"},
        {"in a bookmark", "<h2><a name=\"s\" id=\"k\">Setup guide</a></h2>", [this] { select("guide"); }, QString(),
         "guide", "", false, "<h2><a name=\"s\" id=\"k\"></a>Setup <a href=\"x.htm\">guide</a></h2>"},
        {"a picture in a bookmark", "<p><a name=\"s\"><img src=\"pic.gif\"></a></p>",
         [this] { selectElement("img"); }, QString(), "", "", false,
         "<p><a name=\"s\"></a><a href=\"x.htm\"><img src=\"pic.gif\" border=\"0\"></a></p>"},
        {"a picture", "<p><img src=\"pic.gif\"></p>", [this] { selectElement("img"); },
         QString(), "", "", false, "<p><a href=\"x.htm\"><img src=\"pic.gif\" border=\"0\"></a></p>"},
        {"a selected table stays", "<table><tr><td>c</td></tr></table>",
         [this] { selectElement("table"); }, "t", "", "", false,
         "<table><tr><td>c</td></tr></table><a href=\"x.htm\">t</a>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        openPage(c.Body);
        c.Select();
        auto form = dialog();
        // Not on a link, so the dialog opens in new-link mode with nothing to remove.
        EXPECT_FALSE(form->Logic().LinkMode());
        EXPECT_FALSE(form->RemoveButton()->isEnabled());
        EXPECT_EQ(form->TextBox()->text(), c.ShownText);
        if (!c.Text.isNull())
            form->TextBox()->setText(c.Text);
        // Whatever text is present, OK stays off until an address or bookmark is given.
        EXPECT_FALSE(form->OkButton()->isEnabled()); // no address yet
        form->AddressBox()->setText(QStringLiteral("x.htm"));
        form->BookmarkBox()->setEditText(c.Bookmark);
        form->NewWindowBox()->setChecked(c.NewWindow);
        form->accept();
        EXPECT_EQ(body(), c.Expected);
    }
}

// OK needs text (unless a picture is linked) and an address or a bookmark.
TEST_F(HyperlinkDialogTest, OkNeedsTextAndAnAddressOrABookmark)
{
    struct TCase {
        const char* Text;
        const char* Address;
        const char* Bookmark;
        bool Enabled;
    };
    // Whitespace alone counts as empty for text, address and bookmark, and missing text blocks OK
    // even with both address and bookmark.
    const TCase cases[] = {
        {"t", "a.htm", "", true}, {"t", "", "b", true},  {"t", " ", " ", false},
        {" ", "a.htm", "", false}, {"", "a.htm", "b", false},
    };
    openPage(QStringLiteral("<p>text <img src=\"pic.gif\"></p>"));
    ASSERT_TRUE(caretAfter(QStringLiteral("text")));
    auto form = dialog();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + "|" + c.Address + "|" + c.Bookmark);
        form->TextBox()->setText(QString::fromUtf8(c.Text));
        form->AddressBox()->setText(QString::fromUtf8(c.Address));
        form->BookmarkBox()->setEditText(QString::fromUtf8(c.Bookmark));
        EXPECT_EQ(form->OkButton()->isEnabled(), c.Enabled);
    }
    // A picture needs no text.
    selectElement(QStringLiteral("img"));
    // A second dialog is built after the picture is selected, so it opens on the picture rather
    // than on the caret.
    auto picture = dialog();
    EXPECT_FALSE(picture->TextBox()->isEnabled());
    picture->AddressBox()->setText(QStringLiteral("a.htm"));
    EXPECT_TRUE(picture->OkButton()->isEnabled());
}

// "文件": a file of the project relative to the page, another one by its
// file address; the dialog opens on the file linked when it exists.
TEST_F(HyperlinkDialogTest, FileGivesARelativeAddressOrAFileAddress)
{
    // The project file sits in a folder under the project and has a space in its name; the outside
    // folder's name has a non-ASCII letter, so its file address must come out percent-encoded.
    const QString inside = project + QStringLiteral("/other/b c.htm");
    const QString outside = temp.filePath(QStringLiteral("outside ü/x.htm"));
    write(inside, QStringLiteral("<p>b</p>"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
    write(outside, QStringLiteral("<p>x</p>"));
    openPage(QStringLiteral("<p>text</p>"));
    ASSERT_TRUE(select(QStringLiteral("text")));
    auto form = dialog();

    QStringList folders;
    QString chosen;
    // Stands in for the file chooser: records the start folder and returns the file in chosen, or
    // nothing when chosen is empty, which acts as a cancel.
    prompts.OnChooseFiles = [&](const QString& caption, const QString&, const QString& folder, bool several) {
        EXPECT_EQ(caption, QStringLiteral("选择"));
        EXPECT_FALSE(several);
        folders.append(folder);
        return chosen.isEmpty() ? QStringList() : QStringList{chosen};
    };
    chosen = inside;
    form->FileButton()->click();
    // The project file comes back relative to the page with its space unencoded; the outside file
    // comes back as a fully encoded file URL.
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("../other/b c.htm"));
    chosen = outside;
    form->FileButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QUrl::fromLocalFile(outside).toString(QUrl::FullyEncoded));
    EXPECT_TRUE(form->AddressBox()->text().startsWith(QStringLiteral("file:///")));
    chosen.clear(); // cancelled: the address stays
    form->FileButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QUrl::fromLocalFile(outside).toString(QUrl::FullyEncoded));
    // Each click gives the chooser a start folder: the project folder while nothing is linked,
    // then the file just linked, compared canonically because it is reached through a relative
    // address with "..", then the outside file.
    ASSERT_EQ(folders.size(), 3);
    EXPECT_EQ(folders[0], project + QLatin1Char('/'));      // nothing linked yet
    EXPECT_EQ(QFileInfo(folders[1]).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
    EXPECT_EQ(folders[2], outside);
    form->accept();
    EXPECT_EQ(body(), QStringLiteral("<p><a href=\"") + QUrl::fromLocalFile(outside).toString(QUrl::FullyEncoded)
                          + QStringLiteral("\">text</a></p>"));

    // A new topic has no folder to be relative to.
    openPage(QStringLiteral("<p>text</p>"));
    // For a topic marked unsaved, both the file and the internal-page buttons only show the same
    // message: neither the chooser nor the picker runs, and the address stays empty.
    unsaved = true;
    auto unsavedForm = dialog([](const QString&) -> std::optional<TPickedTopic> {
        ADD_FAILURE() << "the picker opened";
        return std::nullopt;
    });
    // Emptied first so Texts() holds only the two messages from these clicks.
    prompts.Boxes.clear();
    unsavedForm->FileButton()->click();
    unsavedForm->InternalPageButton()->click();
    EXPECT_EQ(prompts.Texts(), QStringList(2, QStringLiteral("This function is unavailable for unsaved topic!")));
    EXPECT_EQ(folders.size(), 3);
    EXPECT_TRUE(unsavedForm->AddressBox()->text().isEmpty());
}

TEST_F(HyperlinkDialogTest, EmailAndWebAddressesAreReadyForTyping)
{
    openPage(QStringLiteral("<p>text</p>"));
    auto form = dialog();
    form->show();
    form->EmailButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("mailto:name@domain"));
    EXPECT_EQ(form->AddressBox()->selectedText(), QStringLiteral("name@domain"));
    form->WebButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("http://"));
    EXPECT_EQ(form->AddressBox()->cursorPosition(), 7);
    EXPECT_FALSE(form->AddressBox()->hasSelectedText());
}

// "内部页面": the picker opens on the address as a path of the project, and
// the topic picked becomes an address relative to the page, its anchor the
// bookmark, its title the text when there was none.
TEST_F(HyperlinkDialogTest, InternalPageLinksAPickedTopic)
{
    write(project + QStringLiteral("/other/b.htm"), QStringLiteral("<p><a name=\"sec\"></a></p>"));
    openPage(QStringLiteral("<p>text</p>"));
    ASSERT_TRUE(caretAfter(QStringLiteral("text")));
    QStringList opened;
    // The picked topic is a backslash path of the project with an anchor: the dialog turns it into
    // a slash path relative to the page, splits the anchor off as the bookmark, takes the title as
    // the text since the box was empty, and lists the picked page's anchors.
    std::optional<TPickedTopic> answer = TPickedTopic{QStringLiteral("other\\b.htm#sec"), QStringLiteral("Topic B")};
    // Records the address each picker call is opened on, to check it starts from the current
    // address in project terms.
    auto form = dialog([&](const QString& address) {
        opened.append(address);
        return answer;
    });
    form->InternalPageButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("../other/b.htm"));
    EXPECT_EQ(form->BookmarkBox()->currentText(), QStringLiteral("sec"));
    EXPECT_EQ(form->TextBox()->text(), QStringLiteral("Topic B"));
    EXPECT_EQ(items(form->BookmarkBox()), QStringList{QStringLiteral("sec")});

    // The text typed stays; a cancelled picker changes nothing.
    form->TextBox()->setText(QStringLiteral("mine"));
    answer = std::nullopt;
    form->InternalPageButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("../other/b.htm"));
    answer = TPickedTopic{QStringLiteral("topics\\page two.htm"), QStringLiteral("Two")};
    form->InternalPageButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("page two.htm"));
    EXPECT_EQ(form->TextBox()->text(), QStringLiteral("mine"));
    // An outside address is taken as it is; "无" picks none.
    answer = TPickedTopic{QStringLiteral("https://example.org/a"), QString()};
    form->InternalPageButton()->click();
    EXPECT_EQ(form->AddressBox()->text(), QStringLiteral("https://example.org/a"));
    answer = TPickedTopic{};
    form->InternalPageButton()->click();
    EXPECT_TRUE(form->AddressBox()->text().isEmpty());
    // The picker saw: nothing at first, the linked page as a backslash project path (also after
    // the cancel, which kept the address), "page two.htm" resolved against the page's folder, and
    // the outside address unchanged.
    EXPECT_EQ(opened, (QStringList{"", "other\\b.htm", "other\\b.htm", "topics\\page two.htm", "https://example.org/a"}));

    // The first pick is put back; the bookmark kept from it and the typed "mine" make the final
    // link.
    form->AddressBox()->setText(QStringLiteral("../other/b.htm"));
    form->accept();
    EXPECT_EQ(body(), QStringLiteral("<p>text<a href=\"../other/b.htm#sec\">mine</a></p>"));
}

// The bookmark list: the page's own bookmarks without an address, those of
// a page of the project the address names (relative to the page), none for
// anything else; what was typed in the box stays.
TEST_F(HyperlinkDialogTest, BookmarkListFollowsTheAddress)
{
    // The upper-case anchor shows bookmark names are read whatever the case of tag and attribute;
    // the outside page lies outside the project.
    write(project + QStringLiteral("/other/b.htm"), QStringLiteral("<p><a name=\"sec\"></a><A NAME=\"end\">e</A></p>"));
    write(temp.filePath(QStringLiteral("outside.htm")), QStringLiteral("<a name=\"far\"></a>"));
    openPage(QStringLiteral("<p><a name=\"one\"></a>text <a name=\"two\">t</a> <a href=\"x.htm\">l</a></p>"));
    ASSERT_TRUE(caretAfter(QStringLiteral("text")));
    auto form = dialog();
    EXPECT_EQ(items(form->BookmarkBox()), (QStringList{"one", "two"}));
    form->BookmarkBox()->setEditText(QStringLiteral("typed"));
    struct TCase {
        const char* Address;
        QStringList Names;
    };
    // A project page named relatively, also with an encoded slash, lists its anchors; a missing
    // file, a file outside the project and a web address list none; an empty address lists the
    // current page's own. Each time, the typed bookmark stays in the edit text.
    const TCase cases[] = {
        {"../other/b.htm", {"sec", "end"}},
        {"..%2Fother/b.htm", {"sec", "end"}},
        {"missing.htm", {}},
        {"../../outside.htm", {}},
        {"http://example.org/", {}},
        {"", {"one", "two"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Address);
        form->AddressBox()->setText(QString::fromUtf8(c.Address));
        EXPECT_EQ(items(form->BookmarkBox()), c.Names);
        EXPECT_EQ(form->BookmarkBox()->currentText(), QStringLiteral("typed"));
    }
}
