/*
 * Tests the editor's document model through the EditorTest fixture: each test loads a page, then
 * reads and edits it with text ranges, elements, styles, tables, bookmarks or the selection. The
 * results are checked against the page's HTML, the dirty flag, and values computed by script run
 * inside the page. Objects taken from a page stop working once another page is loaded, so each one
 * is used only with the page it came from.
 */
#include "EditorTestSupport.h"

#include "IHTMLControlRange.h"
#include "IHTMLStyle.h"
#include "QuorixError.h"

namespace {

// Holds a comma, an apostrophe inside a word, a bold word followed by a full stop, and a double
// blank, which are the cases the word walk has to handle.
const QString Words = QStringLiteral(
    "<html><body><p>The quick, brown fox's <b>den</b>.</p><p>Second  para</p></body></html>");

} // namespace

// Walking the page word by word as the spell checker does: a word takes
// the blanks after it, a punctuation mark is a word of its own, and a
// paragraph boundary ends a word.
TEST_F(EditorTest, WordMovesWalkThePageText)
{
    load(Words);
    auto range = element(QStringLiteral("BODY"))->createTextRange();
    // The walk starts collapsed at the start of the body. Each turn extends the end by one word,
    // records the text, then collapses to the end; a moveEnd that returns 0 means the body is used
    // up.
    range->collapse(true);
    QStringList words;
    for (;;) {
        if (range->moveEnd(QStringLiteral("word"), 1) == 0)
            break;
        words << range->text();
        range->collapse(false);
    }
    EXPECT_EQ(words, (QStringList{QStringLiteral("The "), QStringLiteral("quick"), QStringLiteral(", "),
                                  QStringLiteral("brown "), QStringLiteral("fox's "), QStringLiteral("den"),
                                  QStringLiteral("."), QStringLiteral("Second  "), QStringLiteral("para")}));

    // Backwards, and by characters; the answer counts the units moved.
    EXPECT_EQ(range->moveStart(QStringLiteral("word"), -2), -2);
    // The walk left the range collapsed at the end; two words back covers "Second  " and "para".
    EXPECT_EQ(range->text(), QStringLiteral("Second  para"));
    range->collapse(true);
    EXPECT_EQ(range->moveEnd(QStringLiteral("character"), 3), 3);
    EXPECT_EQ(range->text(), QStringLiteral("Sec"));
    // Asking for far more than exists stops at the start of the body and returns the count
    // actually moved: the 27 characters of "The quick, brown fox's den." plus 1 for the paragraph
    // boundary, giving -28.
    EXPECT_EQ(range->moveStart(QStringLiteral("character"), -1000), -(QStringLiteral("The quick, brown fox's den.").size() + 1));
    // A unit other than word or character is rejected with an exception.
    EXPECT_THROW(range->moveEnd(QStringLiteral("sentence"), 1), EQuorixError);
}

// Words are cut where the Unicode word breaks say, so Chinese is not one
// long false word; the text of a range leaves out what scripts hold.
TEST_F(EditorTest, WordsOfChineseTextAndRangesOverScripts)
{
    load(QStringLiteral("<html><body><p>图片说明Caption 3.14 end</p><script>var hidden = 1;</script>"
                        "<p>next</p></body></html>"));
    auto range = element(QStringLiteral("BODY"))->createTextRange();
    // The text of the body leaves out the script and joins the paragraphs with nothing between
    // them, so "end" runs into "next".
    EXPECT_EQ(range->text(), QStringLiteral("图片说明Caption 3.14 endnext"));
    range->collapse(true);
    QStringList words;
    while (range->moveEnd(QStringLiteral("word"), 1) != 0) {
        words << range->text();
        range->collapse(false);
    }
    ASSERT_GE(words.size(), 5);
    // Only the last four words are fixed; how the Chinese caption splits is left to the break
    // rules, except that it must give at least two words.
    EXPECT_EQ(words.mid(words.size() - 4),
              (QStringList{QStringLiteral("Caption "), QStringLiteral("3.14 "), QStringLiteral("end"), QStringLiteral("next")}));
    EXPECT_GE(words.size(), 6) << "the Chinese caption is more than one word";
}

TEST_F(EditorTest, TextRangesEditThePage)
{
    load(Words);
    auto whole = element(QStringLiteral("BODY"))->createTextRange();
    auto word = whole->duplicate();
    word->collapse(true);
    word->moveEnd(QStringLiteral("word"), 2); // "The quick"
    word->moveEnd(QStringLiteral("character"), -0);
    // inRange checks containment in one direction: the whole body contains the word range, but not
    // the other way round.
    EXPECT_TRUE(whole->inRange(*word));
    EXPECT_FALSE(word->inRange(*whole));
    EXPECT_EQ(word->parentElement()->tagName(), QStringLiteral("P"));

    // Setting the text keeps the range over the new text, as a replace needs.
    word->setText(QStringLiteral("A slow"));
    EXPECT_EQ(word->text(), QStringLiteral("A slow"));
    EXPECT_TRUE(element(QStringLiteral("P"))->innerText().startsWith(QStringLiteral("A slow, brown")));

    // A range made from the bold element covers only its content, so htmlText has no <b> tags.
    auto den = element(QStringLiteral("B"))->createTextRange();
    EXPECT_EQ(den->htmlText(), QStringLiteral("den"));
    den->pasteHTML(QStringLiteral("<i>lair</i> and <u>cave</u>"));
    EXPECT_EQ(element(QStringLiteral("B"))->innerHTML(), QStringLiteral("<i>lair</i> and <u>cave</u>"));
    EXPECT_EQ(den->text(), QString()) << "collapsed after the pasted HTML";
    // A paste counts as an edit.
    EXPECT_TRUE(edit->IsDirty());
}

// A bookmark puts a selection back on the same text after the page was
// loaded again, as the history does after an undo.
TEST_F(EditorTest, BookmarksSurviveAReload)
{
    load(Words);
    auto range = element(QStringLiteral("P"), 1)->createTextRange();
    // Trimming 2 characters from the start and 3 from the end of "Second  para" leaves "cond  p".
    range->moveStart(QStringLiteral("character"), 2);
    range->moveEnd(QStringLiteral("character"), -3);
    ASSERT_EQ(range->text(), QStringLiteral("cond  p"));
    range->select();
    // The bookmark is taken from the selection, not from the range, just as the history stores it.
    const QString bookmark = dom().createSelectionRange()->getBookmark();

    // The page is loaded again from its own serialised HTML, so the text is the same but every DOM
    // object is new.
    load(edit->DocumentHTML());
    EXPECT_THROW(range->text(), EQuorixError) << "objects of the earlier page are gone";
    auto restored = element(QStringLiteral("BODY"))->createTextRange();
    ASSERT_TRUE(restored->moveToBookmark(bookmark));
    restored->select();
    EXPECT_EQ(dom().selectionType(), QStringLiteral("Text"));
    EXPECT_EQ(dom().createSelectionRange()->text(), QStringLiteral("cond  p"));
    // A bookmark that cannot be read returns false instead of throwing.
    EXPECT_FALSE(restored->moveToBookmark(QStringLiteral("garbage")));
}

TEST_F(EditorTest, ElementsAttributesAndHtml)
{
    load(QStringLiteral("<html><body><p id=\"a\" style=\"color: red\">one <a href=\"x.htm\" target=\"_blank\">link</a></p>"
                        "<img src=\"pic.gif\" alt=\"pic\"></body></html>"));
    const THtmlElementPtr link = element(QStringLiteral("A"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->tagName(), QStringLiteral("A"));
    EXPECT_EQ(link->parentElement()->getAttribute(QStringLiteral("id")), QStringLiteral("a"));
    EXPECT_EQ(link->getAttribute(QStringLiteral("target")), QStringLiteral("_blank"));
    // removeAttribute reports whether the attribute was there, so a second removal gives false.
    EXPECT_TRUE(link->removeAttribute(QStringLiteral("target")));
    EXPECT_FALSE(link->removeAttribute(QStringLiteral("target")));
    EXPECT_FALSE(link->hasAttribute(QStringLiteral("target")));
    link->setAttribute(QStringLiteral("name"), QStringLiteral("m1"));
    // The new attribute is written after the existing href.
    EXPECT_EQ(link->outerHTML(), QStringLiteral("<a href=\"x.htm\" name=\"m1\">link</a>"));
    link->setInnerText(QStringLiteral("<text>"));
    // setInnerText treats its argument as text, so the angle brackets are escaped in the HTML.
    EXPECT_EQ(link->innerHTML(), QStringLiteral("&lt;text&gt;"));

    const THtmlElementPtr paragraph = element(QStringLiteral("P"));
    EXPECT_EQ(paragraph->style()->getPropertyValue(QStringLiteral("color")), QStringLiteral("red"));
    paragraph->style()->setProperty(QStringLiteral("text-align"), QStringLiteral("center"));
    // The style attribute is serialised as "name: value;" pairs joined by a blank, including the
    // property that was added.
    EXPECT_EQ(paragraph->getAttribute(QStringLiteral("style")), QStringLiteral("color: red; text-align: center;"));

    // Replacing an element's outer HTML replaces it in the page.
    element(QStringLiteral("IMG"))->setOuterHTML(QStringLiteral("<a href=\"big.htm\"><img src=\"pic.gif\" border=\"0\"></a>"));
    // The page now has two anchors: the original link and the new one around the picture.
    EXPECT_EQ(dom().getElementsByTagName(QStringLiteral("a")).size(), 2);
    EXPECT_TRUE(edit->DocumentHTML().contains(QStringLiteral("<a href=\"big.htm\"><img src=\"pic.gif\" border=\"0\"></a>")));
    EXPECT_TRUE(edit->IsDirty());
}

// The run-time style shows in the editor but never reaches the page's HTML,
// and setting it is no edit; the author's own style stays as it was.
TEST_F(EditorTest, RuntimeStyleIsNotPartOfThePage)
{
    load(QStringLiteral("<html><body><p><a name=\"mark\" style=\"color: green\">here</a></p></body></html>"));
    const QString before = edit->DocumentHTML();
    const THtmlElementPtr mark = element(QStringLiteral("A"));
    auto runtime = mark->runtimeStyle();
    // Only the run-time layer gets the dotted border; the computed style below shows that the page
    // renders it anyway.
    runtime->setProperty(QStringLiteral("border-bottom-style"), QStringLiteral("dotted"));
    runtime->setProperty(QStringLiteral("border-bottom-color"), QStringLiteral("#FF0000"));
    EXPECT_EQ(runtime->getPropertyValue(QStringLiteral("border-bottom-style")), QStringLiteral("dotted"));
    EXPECT_EQ(pageScript(QStringLiteral("getComputedStyle(document.querySelector('a')).borderBottomStyle")).toString(),
              QStringLiteral("dotted"));
    // Neither the page HTML nor the element's own style changes, and the dirty flag stays clear.
    EXPECT_EQ(edit->DocumentHTML(), before);
    EXPECT_EQ(mark->outerHTML(), QStringLiteral("<a name=\"mark\" style=\"color: green\">here</a>"));
    EXPECT_EQ(mark->style()->cssText(), QStringLiteral("color: green;"));
    EXPECT_FALSE(edit->IsDirty());

    // An edit of the author's style under the run-time layer is kept and is an edit.
    mark->style()->setProperty(QStringLiteral("font-weight"), QStringLiteral("bold"));
    EXPECT_TRUE(edit->IsDirty());
    EXPECT_TRUE(edit->DocumentHTML().contains(QStringLiteral("style=\"color: green; font-weight: bold;\"")));

    // Clearing the run-time CSS takes the border away again and leaves the author's edited style
    // in the HTML.
    runtime->setCssText(QString());
    EXPECT_EQ(pageScript(QStringLiteral("getComputedStyle(document.querySelector('a')).borderBottomStyle")).toString(),
              QStringLiteral("none"));
    EXPECT_TRUE(edit->DocumentHTML().contains(QStringLiteral("style=\"color: green; font-weight: bold;\"")));
}

TEST_F(EditorTest, TablesRowsAndCells)
{
    load(QStringLiteral("<html><body><table><tr><td width=\"50\" bgcolor=\"#eeeeee\">a</td><td colspan=\"2\">b</td>"
                        "</tr></table></body></html>"));
    const THtmlElementPtr table = element(QStringLiteral("TABLE"));
    ASSERT_EQ(table->rows().size(), 1);
    const QList<THtmlElementPtr> cells = table->rows()[0]->cells();
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(cells[1]->cellIndex(), 1);
    // property() uses DOM property names such as colSpan and bgColor, while getAttribute uses the
    // HTML attribute names.
    EXPECT_EQ(cells[1]->property(QStringLiteral("colSpan")).toInt(), 2);
    EXPECT_EQ(cells[0]->property(QStringLiteral("bgColor")).toString(), QStringLiteral("#eeeeee"));
    EXPECT_EQ(cells[0]->getAttribute(QStringLiteral("width")), QStringLiteral("50"));

    // An index of -1 appends the row at the end of the table; insertCell(-1) does the same for
    // cells.
    const THtmlElementPtr row = table->insertRow(-1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->tagName(), QStringLiteral("TR"));
    const THtmlElementPtr cell = row->insertCell(-1);
    cell->setInnerHTML(QStringLiteral("&nbsp;"));
    cell->setProperty(QStringLiteral("rowSpan"), 2);
    EXPECT_EQ(table->rows().size(), 2);
    // A rowSpan set as a property is written as the lower-case rowspan attribute.
    EXPECT_TRUE(table->outerHTML().contains(QStringLiteral("<tr><td rowspan=\"2\">&nbsp;</td></tr>")));
}

// A selected picture makes a control selection whose common parent is the
// picture itself.
TEST_F(EditorTest, ControlSelection)
{
    load(QStringLiteral("<html><body><p>a <img src=\"x.gif\" width=\"20\" height=\"20\"> b</p></body></html>"));
    // A freshly loaded page has no selection: its type is "None", there is no control range, and
    // the selection range is empty.
    EXPECT_EQ(dom().selectionType(), QStringLiteral("None"));
    EXPECT_EQ(dom().createControlRange(), nullptr);
    EXPECT_TRUE(dom().createSelectionRange()->text().isEmpty());

    // Script selects the picture's node, just as a click on the picture would select it.
    pageScript(QStringLiteral("var r = document.createRange(); r.selectNode(document.querySelector('img'));"
                              "getSelection().removeAllRanges(); getSelection().addRange(r);"));
    EXPECT_EQ(dom().selectionType(), QStringLiteral("Control"));
    auto controls = dom().createControlRange();
    ASSERT_TRUE(controls);
    EXPECT_EQ(controls->length(), 1);
    EXPECT_EQ(controls->commonParentElement()->tagName(), QStringLiteral("IMG"));
    EXPECT_EQ(controls->item(0)->getAttribute(QStringLiteral("src")), QStringLiteral("x.gif"));
    // The delete command is enabled while a control is selected.
    EXPECT_EQ(edit->QueryStatus(DHTMLEdit::DECMD_DELETE), DHTMLEdit::DECMDF_ENABLED);
}
