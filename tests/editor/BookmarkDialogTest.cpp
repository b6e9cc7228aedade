/*
 * Drives the bookmark dialog against a live editor page through the LinkTest fixture. Each test
 * opens a page and places a selection or caret. It then builds a fresh TfrmBookmark, fills its
 * name box or presses its buttons, and checks the body, the saved HTML, the undo history and the
 * computed style the editor shows. A dialog is built only after the caret is placed, because its
 * title, name and Clear button are checked straight after construction. The marker test hooks
 * TBookmarkMarkers to ShowBookmarkDetail before any toggle, so switching details on reaches it.
 */
#include "LinkTestSupport.h"

#include "TBookmarkMarkers.h"
#include "TfrmBookmark.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

class BookmarkDialogTest : public LinkTest {
protected:
    // A new dialog over the fixture's operation object and prompt recorder. Tests call this again
    // after moving the caret, because the mode it opens in depends on where the caret stands at
    // that moment.
    std::unique_ptr<TfrmBookmark> dialog() { return std::make_unique<TfrmBookmark>(*op, prompts); }

    // A property of an element's computed style, as the editor shows it.
    QString shown(const QString& selector, const QString& property)
    {
        // Evaluated inside the page, so the answer is the style after the editor's own sheets
        // apply, given as a CSS string such as "rgb(0, 128, 0)" or "16px". The selector and
        // property are pasted between single quotes, so neither may contain one.
        return pageScript(QStringLiteral("getComputedStyle(document.querySelector('%1')).getPropertyValue('%2')")
                              .arg(selector, property))
            .toString();
    }
};

// A new bookmark takes the selection, or stands empty at the caret; it is
// never put inside a link nor around one.
TEST_F(BookmarkDialogTest, NewBookmarksStayOutOfLinks)
{
    // One row per placement: Select places the selection or caret on the freshly opened page, and
    // Expected is the body once the bookmark is named BookmarkName and accepted.
    struct TCase {
        const char* Name;
        QString Body;
        std::function<void()> Select;
        QString BookmarkName;
        QString Expected;
    };
    // The link cases show the dialog moving the bookmark out of links. A caret or selection inside
    // a link, or a selection containing one, gives an empty anchor just before the link or at the
    // selection's start. A selection across paragraphs or of a picture gets the same empty anchor.
    // The name " a&b " comes out trimmed with its ampersand escaped.
    const TCase cases[] = {
        {"around the selection", "<p>hello <b>big</b> world</p>",
         [this] { select("lo", "wor"); }, "w", "<p>hel<a name=\"w\">lo <b>big</b> wor</a>ld</p>"},
        {"at the caret", "<p>hello</p>", [this] { caretAfter("he"); }, "c",
         "<p>he<a name=\"c\"></a>llo</p>"},
        {"an & in the name", "<p>hello</p>", [this] { select("hello"); }, " a&b ",
         "<p><a name=\"a&amp;b\">hello</a></p>"},
        {"caret in a link", "<p>see <a href=\"x.htm\">the link</a></p>",
         [this] { caretAfter("the"); }, "l",
         "<p>see <a name=\"l\"></a><a href=\"x.htm\">the link</a></p>"},
        {"text selected in a link", "<p>see <a href=\"x.htm\">the <b>link</b></a></p>",
         [this] { select("link"); }, "l",
         "<p>see <a name=\"l\"></a><a href=\"x.htm\">the <b>link</b></a></p>"},
        {"a link in the selection", "<p>see <a href=\"x.htm\">the link</a> now</p>",
         [this] { select("see", "now"); }, "s",
         "<p><a name=\"s\"></a>see <a href=\"x.htm\">the link</a> now</p>"},
        {"paragraphs in the selection", "<p>one</p><p>two</p>", [this] { select("ne", "tw"); }, "b",
         "<p>o<a name=\"b\"></a>ne</p><p>two</p>"},
        {"a selected picture stays", "<p>a<img src=\"pic.gif\">b</p>",
         [this] { selectElement("img"); }, "p", "<p>a<a name=\"p\"></a><img src=\"pic.gif\">b</p>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        openPage(c.Body);
        c.Select();
        auto form = dialog();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Insert a bookmark"));
        EXPECT_FALSE(form->ClearButton()->isVisibleTo(form.get()));
        // OK stays disabled while the name box is empty; typing a name enables it.
        EXPECT_FALSE(form->OkButton()->isEnabled());
        form->NameBox()->setText(c.BookmarkName);
        EXPECT_TRUE(form->OkButton()->isEnabled());
        form->accept();
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_EQ(body(), c.Expected);
        // The page saved and loaded again keeps the bookmark where it was,
        // and one step of the history takes it back.
        const QString after = edit->DocumentHTML();
        // The history records the edit asynchronously, so wait for CanUndo before stepping back.
        // One undo step must restore before, which shows the insertion is a single history entry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return op->History().CanUndo(); }));
        step(true);
        EXPECT_EQ(edit->DocumentHTML(), before);
        load(after);
        EXPECT_EQ(edit->DocumentHTML(), after);
    }
}

TEST_F(BookmarkDialogTest, NamesWithCharactersOfAddressesAreRefused)
{
    openPage(QStringLiteral("<p>hello</p>"));
    ASSERT_TRUE(select(QStringLiteral("hello")));
    auto form = dialog();
    // The same form is reused across names because a refused accept never closes it.
    for (const char* name : {"a#b", "a\"b", "a?b", "a'b", "a<b", "a>b"}) {
        SCOPED_TRACE(name);
        // Boxes is cleared each round so Texts holds only the message for this name.
        prompts.Boxes.clear();
        form->NameBox()->setText(QString::fromUtf8(name));
        form->accept();
        EXPECT_EQ(prompts.Texts(), QStringList{QStringLiteral("The characters #\"?'<> are not allowed in bookmarks.")});
        EXPECT_EQ(form->result(), QDialog::Rejected); // still open
        EXPECT_EQ(edit->DocumentHTML(), before);
    }
}

// In a bookmark the dialog changes its name or clears it; OK unchanged
// leaves the page as it was.
TEST_F(BookmarkDialogTest, ABookmarkIsRenamedOrCleared)
{
    // Bookmark one wraps text with an italic child and an author style, and two is empty. The href
    // anchor is a link, not a bookmark, so the name list holds two entries.
    const QString page = QStringLiteral("<p>x <a name=\"one\" style=\"color: green\">first <i>mark</i></a> "
                                        "<a name=\"two\"></a> <a href=\"y.htm\">link</a></p>");
    openPage(page);
    // A caret inside the bookmark's text opens the dialog in change mode, prefilled with that
    // bookmark's name.
    ASSERT_TRUE(caretAfter(QStringLiteral("fir")));
    auto form = dialog();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Change bookmark name"));
    EXPECT_EQ(form->NameBox()->text(), QStringLiteral("one"));
    EXPECT_TRUE(form->ClearButton()->isVisibleTo(form.get()));
    ASSERT_EQ(form->NameList()->count(), 2);
    EXPECT_EQ(form->NameList()->item(1)->text(), QStringLiteral("two"));
    // Accepting the unchanged name must leave the HTML equal to before.
    form->accept();
    EXPECT_EQ(edit->DocumentHTML(), before);

    // A caret in the nested <i> still finds the enclosing bookmark. Renaming touches only the name
    // attribute, so the style survives.
    ASSERT_TRUE(caretAfter(QStringLiteral("ma")));
    auto rename = dialog();
    rename->NameBox()->setText(QStringLiteral("renamed"));
    rename->accept();
    EXPECT_EQ(body(), QStringLiteral("<p>x <a name=\"renamed\" style=\"color: green\">first <i>mark</i></a> "
                                     "<a name=\"two\"></a> <a href=\"y.htm\">link</a></p>"));

    ASSERT_TRUE(caretAfter(QStringLiteral("fir")));
    auto clear = dialog();
    // Clear closes with the dialog's own Cleared result rather than Accepted. It unwraps the
    // anchor and keeps its contents in place, while the other anchors stay.
    clear->ClearButton()->click();
    EXPECT_EQ(clear->result(), TfrmBookmark::Cleared);
    EXPECT_EQ(body(), QStringLiteral("<p>x first <i>mark</i> <a name=\"two\"></a> <a href=\"y.htm\">link</a></p>"));
}

// The markers show in the editor only: the page read back is the page
// loaded, the author's own style of a bookmark included, and nothing counts
// as an edit.
TEST_F(BookmarkDialogTest, MarkersShowOnlyInTheEditor)
{
    const QString page = QStringLiteral("<p>x <a name=\"full\" style=\"color: green\">text</a> "
                                        "<a name=\"empty\"></a> <a href=\"y.htm\">link</a></p>");
    // Built before the page opens and hooked to ShowBookmarkDetail, so every toggle of
    // show-details reaches the markers.
    TBookmarkMarkers markers(*edit);
    op->Hooks.ShowBookmarkDetail = [&] { markers.Show(); };
    openPage(page);
    EXPECT_FALSE(edit->ShowDetails());
    EXPECT_EQ(shown("[name=full]", "border-bottom-style"), QStringLiteral("none"));

    op->ToggleShowDetails();
    // With details on, named anchors holding text get a dotted red underline and keep the author's
    // green. Empty ones get a 16px red box with a dotted border, and the href link gets nothing.
    // The HTML and dirty flag stay as loaded.
    EXPECT_EQ(shown("[name=full]", "border-bottom-style"), QStringLiteral("dotted"));
    EXPECT_EQ(shown("[name=full]", "border-bottom-color"), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(shown("[name=full]", "color"), QStringLiteral("rgb(0, 128, 0)"));
    EXPECT_EQ(shown("[name=empty]", "width"), QStringLiteral("16px"));
    EXPECT_EQ(shown("[name=empty]", "background-color"), QStringLiteral("rgb(255, 0, 0)"));
    EXPECT_EQ(shown("[name=empty]", "border-top-style"), QStringLiteral("dotted"));
    EXPECT_EQ(shown("[href]", "border-bottom-style"), QStringLiteral("none"));
    EXPECT_EQ(edit->DocumentHTML(), before);
    EXPECT_FALSE(edit->IsDirty());
    // The history, which looks at every refresh, sees no edit either.
    const int refreshed = refreshes;
    ASSERT_TRUE(caretAfter(QStringLiteral("x")));
    // Moving the caret causes a refresh. Waiting until the counter passes its saved value makes
    // sure the history has looked at the marked page before IsDirty is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshes > refreshed; }));
    EXPECT_FALSE(op->IsDirty());

    // A bookmark made now is marked at once, and only in the editor.
    auto form = dialog();
    form->NameBox()->setText(QStringLiteral("new"));
    form->accept();
    // The new empty anchor gets the 16px marker without a fresh toggle, yet the saved HTML carries
    // no marker style.
    EXPECT_EQ(shown("[name=new]", "width"), QStringLiteral("16px"));
    EXPECT_FALSE(edit->DocumentHTML().contains(QStringLiteral("dotted")));

    // Switching details off strips every marker, while the author's colour stays.
    op->ToggleShowDetails();
    for (const char* name : {"full", "empty", "new"})
        EXPECT_EQ(shown(QStringLiteral("[name=%1]").arg(QLatin1String(name)), "border-bottom-style"),
                  QStringLiteral("none"));
    EXPECT_EQ(shown("[name=full]", "color"), QStringLiteral("rgb(0, 128, 0)"));

    // Anchors in comments, attribute values and scripts are no anchors of
    // the page: the right ones are marked.
    openPage(QStringLiteral("<!-- <a name=\"c\"></a> --><p title=\"<a name=x>\">t <a href=\"y.htm\">link</a></p>"
                            "<script>var s = '<a name=\"s\">';</script><p><a name=\"real\">r</a> <a href=\"z.htm\">z</a></p>"));
    // Only real named anchors in the DOM are marked. Text that looks like an anchor inside a
    // comment, an attribute or a script is not marked, and neither link is.
    op->ToggleShowDetails();
    EXPECT_EQ(shown("[name=real]", "border-bottom-style"), QStringLiteral("dotted"));
    EXPECT_EQ(shown("[href^=y]", "border-bottom-style"), QStringLiteral("none"));
    EXPECT_EQ(shown("[href^=z]", "border-bottom-style"), QStringLiteral("none"));
    EXPECT_EQ(edit->DocumentHTML(), before);
}
