/*
 * Runs each DHTML edit command through the operation layer on small pages. For each one it checks
 * the body left behind, the status QueryStatus reports before and after, whether the editor turns
 * dirty, and that the result reloads unchanged. A second table reads values such as block format
 * and font size at the caret. A last test answers the modal font dialog from a timer. Each case
 * opens a fresh page and places the selection before executing, so no case depends on another's
 * state; the clipboard is primed before paste.
 */
#include "OperationTestSupport.h"

#include "TFindDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QTimer>

using namespace DHTMLEdit;

namespace {

// Words and TwoParagraphs double as expected bodies for commands that leave the page as it was.
const QString Words = QStringLiteral("<p>hello world</p>");
const QString TwoParagraphs = QStringLiteral("<p>hello world</p><p>second line</p>");
// a spans two rows, d two columns:
//   a b c
//   a d d
//   e f g
const QString MergedTable = QStringLiteral(
    "<table border=\"1\"><tr><td rowspan=\"2\">a</td><td>b</td><td>c</td></tr>"
    "<tr><td colspan=\"2\">d</td></tr><tr><td>e</td><td>f</td><td>g</td></tr></table>");

// With Caret 0 the selection runs from the start of From to the end of To, and an empty To selects
// From alone, as the bold case on "world" shows. With 1 or 2 a caret sits before or after From.
struct TCommandCase {
    const char* Name;
    QString Body;      // the fixture page's body
    QString From, To;  // the selection: from the start of From to the end of To
    int Caret;         // 0 the selection, 1 a caret before From, 2 after it
    // Command is a DECMD_ code and Value goes to ExecCommand. StatusBefore and StatusAfter are the
    // DECMDF_ states QueryStatus should report.
    int Command;
    QString Value;
    int StatusBefore;
    QString Expected;  // the body afterwards
    int StatusAfter;
};

// Every command of the control, through the command layer: the page it
// leaves and what it reports before and after.
const TCommandCase Cases[] = {
    {"bold", Words, "world", {}, 0, DECMD_BOLD, {}, DECMDF_ENABLED, "<p>hello <b>world</b></p>", DECMDF_LATCHED},
    {"bold off", "<p>hello <b>world</b></p>", "world", {}, 0, DECMD_BOLD, {}, DECMDF_LATCHED, Words, DECMDF_ENABLED},
    {"italic", Words, "hello", {}, 0, DECMD_ITALIC, {}, DECMDF_ENABLED, "<p><i>hello</i> world</p>", DECMDF_LATCHED},
    {"underline", Words, "world", {}, 0, DECMD_UNDERLINE, {}, DECMDF_ENABLED, "<p>hello <u>world</u></p>",
     DECMDF_LATCHED},
    {"bold mixed", "<p><b>hello</b> world</p>", "hello", "world", 0, DECMD_BOLD, {}, DECMDF_NINCHED,
     "<p><b>hello world</b></p>", DECMDF_LATCHED},
    {"copy", Words, "world", {}, 0, DECMD_COPY, {}, DECMDF_ENABLED, Words, DECMDF_ENABLED},
    {"copy at a caret", Words, "world", {}, 1, DECMD_COPY, {}, DECMDF_DISABLED, Words, DECMDF_DISABLED},
    {"cut", Words, " world", {}, 0, DECMD_CUT, {}, DECMDF_ENABLED, "<p>hello</p>", DECMDF_DISABLED},
    {"delete", Words, "hello ", {}, 0, DECMD_DELETE, {}, DECMDF_ENABLED, "<p>world</p>", DECMDF_DISABLED},
    {"paste", Words, "hello", {}, 2, DECMD_PASTE, {}, DECMDF_ENABLED, "<p>hello, pasted world</p>", DECMDF_ENABLED},
    {"find", Words, "hello", {}, 1, DECMD_FINDTEXT, {}, DECMDF_ENABLED, Words, DECMDF_ENABLED},
    {"indent", Words, "hello", {}, 1, DECMD_INDENT, {}, DECMDF_ENABLED,
     "<blockquote style=\"margin: 0 0 0 40px; border: none; padding: 0px;\"><p>hello world</p></blockquote>",
     DECMDF_ENABLED},
    {"outdent", "<blockquote><p>hello world</p></blockquote>", "hello", {}, 1, DECMD_OUTDENT, {}, DECMDF_ENABLED,
     Words, DECMDF_ENABLED},
    {"centre", Words, "hello", {}, 1, DECMD_JUSTIFYCENTER, {}, DECMDF_ENABLED,
     "<p style=\"text-align: center;\">hello world</p>", DECMDF_LATCHED},
    {"left", "<p align=\"right\">hello world</p>", "hello", {}, 1, DECMD_JUSTIFYLEFT, {}, DECMDF_ENABLED,
     "<p align=\"right\" style=\"text-align: left;\">hello world</p>", DECMDF_LATCHED},
    {"right", Words, "hello", {}, 1, DECMD_JUSTIFYRIGHT, {}, DECMDF_ENABLED,
     "<p style=\"text-align: right;\">hello world</p>", DECMDF_LATCHED},
    {"numbered list", TwoParagraphs, "hello", "second", 0, DECMD_ORDERLIST, {}, DECMDF_ENABLED,
     "<ol><li>hello world</li><li>second line</li></ol>", DECMDF_LATCHED},
    {"numbered list off", "<ol><li>hello world</li></ol>", "hello", {}, 1, DECMD_ORDERLIST, {}, DECMDF_LATCHED,
     "hello world", DECMDF_ENABLED},
    {"bulleted list", Words, "hello", {}, 1, DECMD_UNORDERLIST, {}, DECMDF_ENABLED, "<ul><li>hello world</li></ul>",
     DECMDF_LATCHED},
    {"remove format", "<p><b>hello</b> <i>world</i></p>", "hello", "world", 0, DECMD_REMOVEFORMAT, {},
     DECMDF_ENABLED, Words, DECMDF_ENABLED},
    {"select all", TwoParagraphs, "hello", {}, 1, DECMD_SELECTALL, {}, DECMDF_ENABLED, TwoParagraphs,
     DECMDF_ENABLED},
    {"back colour", Words, "world", {}, 0, DECMD_SETBACKCOLOR, {}, DECMDF_ENABLED,
     "<p>hello <span style=\"background-color: rgb(255, 255, 0);\">world</span></p>", DECMDF_ENABLED},
    {"fore colour", Words, "world", {}, 0, DECMD_SETFORECOLOR, {}, DECMDF_ENABLED,
     "<p>hello <font color=\"#ff0000\">world</font></p>", DECMDF_ENABLED},
    {"block format", TwoParagraphs, "second", {}, 1, DECMD_SETBLOCKFMT, "Heading 2", DECMDF_ENABLED,
     "<p>hello world</p><h2>second line</h2>", DECMDF_ENABLED},
    {"block format mixed", "<h1>hello world</h1><p>second line</p>", "world", "second", 0, DECMD_SETBLOCKFMT,
     "Formatted", DECMDF_NINCHED, "<pre>hello world<br>second line</pre>", DECMDF_ENABLED},
    {"font name", Words, "hello", {}, 0, DECMD_SETFONTNAME, "Courier New", DECMDF_ENABLED,
     "<p><font face=\"Courier New\">hello</font> world</p>", DECMDF_ENABLED},
    {"font size", Words, "world", {}, 0, DECMD_SETFONTSIZE, "5", DECMDF_ENABLED,
     "<p>hello <font size=\"5\">world</font></p>", DECMDF_ENABLED},
    {"font size out of range", Words, "world", {}, 0, DECMD_SETFONTSIZE, "9", DECMDF_ENABLED, Words,
     DECMDF_ENABLED},
    // Rows and columns over a grid that honours rowspan and colspan.
    {"insert row through a tall cell", MergedTable, "d", {}, 1, DECMD_INSERTROW, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td rowspan=\"3\">a</td><td>b</td><td>c</td></tr><tr><td colspan=\"2\">&nbsp;</td></tr>"
     "<tr><td colspan=\"2\">d</td></tr><tr><td>e</td><td>f</td><td>g</td></tr></table>",
     DECMDF_ENABLED},
    {"insert column through a wide cell", MergedTable, "g", {}, 1, DECMD_INSERTCOL, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td rowspan=\"2\">a</td><td>b</td><td>&nbsp;</td><td>c</td></tr>"
     "<tr><td colspan=\"3\">d</td></tr><tr><td>e</td><td>f</td><td>&nbsp;</td><td>g</td></tr></table>",
     DECMDF_ENABLED},
    {"insert column beside a tall cell", MergedTable, "b", {}, 1, DECMD_INSERTCOL, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td rowspan=\"2\">a</td><td>&nbsp;</td><td>b</td><td>c</td></tr>"
     "<tr><td>&nbsp;</td><td colspan=\"2\">d</td></tr><tr><td>e</td><td>&nbsp;</td><td>f</td><td>g</td></tr></table>",
     DECMDF_ENABLED},
    {"delete a row a tall cell starts in", MergedTable, "b", {}, 1, DECMD_DELETEROWS, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td>a</td><td colspan=\"2\">d</td></tr><tr><td>e</td><td>f</td><td>g</td></tr></table>",
     DECMDF_ENABLED},
    {"delete rows of a selection", MergedTable, "d", "f", 0, DECMD_DELETEROWS, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td>a</td><td>b</td><td>c</td></tr></table>", DECMDF_ENABLED},
    {"delete the columns of a wide cell", MergedTable, "d", {}, 1, DECMD_DELETECOLS, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td>a</td></tr><tr><td>e</td></tr></table>", DECMDF_ENABLED},
    {"delete a column a wide cell spans", MergedTable, "c", {}, 1, DECMD_DELETECOLS, {}, DECMDF_ENABLED,
     "<table border=\"1\"><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>d</td></tr><tr><td>e</td><td>f</td></tr>"
     "</table>",
     DECMDF_ENABLED},
    {"insert a row above one a tall cell starts in",
     "<table><tr><td>x</td><td>y</td></tr><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>", "b",
     {}, 1, DECMD_INSERTROW, {}, DECMDF_ENABLED,
     "<table><tr><td>x</td><td>y</td></tr><tr><td>&nbsp;</td><td>&nbsp;</td></tr><tr><td rowspan=\"2\">a</td>"
     "<td>b</td></tr><tr><td>c</td></tr></table>",
     DECMDF_ENABLED},
    {"insert a row through a cell taller than the table", "<table><tr><td rowspan=\"5\">a</td><td>b</td></tr>"
     "<tr><td>c</td></tr></table>", "c", {}, 1, DECMD_INSERTROW, {}, DECMDF_ENABLED,
     "<table><tr><td rowspan=\"3\">a</td><td>b</td></tr><tr><td>&nbsp;</td></tr><tr><td>c</td></tr></table>",
     DECMDF_ENABLED},
    {"delete a row in the middle of a tall cell", "<table><tr><td rowspan=\"3\">a</td><td>b</td></tr><tr><td>c</td>"
     "</tr><tr><td>d</td></tr></table>", "c", {}, 1, DECMD_DELETEROWS, {}, DECMDF_ENABLED,
     "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>d</td></tr></table>", DECMDF_ENABLED},
    {"delete the column a tall cell stands in", "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td>"
     "</tr></table>", "a", {}, 1, DECMD_DELETECOLS, {}, DECMDF_ENABLED,
     "<table><tr><td>b</td></tr><tr><td>c</td></tr></table>", DECMDF_ENABLED},
    {"delete a column a short row does not reach", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table>",
     "b", {}, 1, DECMD_DELETECOLS, {}, DECMDF_ENABLED, "<table><tr><td>a</td></tr><tr><td>c</td></tr></table>",
     DECMDF_ENABLED},
    {"insert a column under a tall cell's row", "<table><tr><td>a</td><td rowspan=\"2\">b</td></tr><tr><td>c</td>"
     "</tr></table>", "c", {}, 1, DECMD_INSERTCOL, {}, DECMDF_ENABLED,
     "<table><tr><td>&nbsp;</td><td>a</td><td rowspan=\"2\">b</td></tr><tr><td>&nbsp;</td><td>c</td></tr></table>",
     DECMDF_ENABLED},
    {"delete the last row", "<table><tr><td>x</td></tr></table><p>after</p>", "x", {}, 1, DECMD_DELETEROWS, {},
     DECMDF_ENABLED, "<p>after</p>", DECMDF_DISABLED}, // no cell left for the caret
    {"rows outside a table", Words, "hello", {}, 1, DECMD_INSERTROW, {}, DECMDF_DISABLED, Words, DECMDF_DISABLED},
    {"columns outside a table", Words, "hello", {}, 1, DECMD_DELETECOLS, {}, DECMDF_DISABLED, Words,
     DECMDF_DISABLED},
};

// The reads: what they answer where the caret is.
struct TReadCase {
    const char* Name;
    QString Body;
    // At is the text the caret is placed after. Expected is the QVariant ExecCommand returns: a
    // string for names, an int for font sizes.
    QString At;
    int Command;
    QVariant Expected;
};

// Block formats come back as display names from the names list checked later: a list item reports
// its list type and a plain paragraph reports Normal.
const TReadCase Reads[] = {
    {"block format", "<h1>hello</h1>", "hello", DECMD_GETBLOCKFMT, QStringLiteral("Heading 1")},
    {"block format in a list", "<ol><li>hello</li></ol>", "hello", DECMD_GETBLOCKFMT, QStringLiteral("Numbered List")},
    {"block format of a paragraph", Words, "hello", DECMD_GETBLOCKFMT, QStringLiteral("Normal")},
    {"font name", "<p><font face=\"Courier New\">hello</font></p>", "hello", DECMD_GETFONTNAME,
     QStringLiteral("Courier New")},
    {"font size", "<p><font size=\"5\">hello</font></p>", "hello", DECMD_GETFONTSIZE, 5},
    {"smallest font size", "<p><font size=\"1\">hello</font></p>", "hello", DECMD_GETFONTSIZE, 1},
};

// Answers the next modal font dialog with `font`, or cancels it.
void answerFontDialog(const std::optional<QFont>& font)
{
    // The dialog is modal, so ExecCommand blocks in its event loop. This timer, started before
    // that call, fires from within that loop every 20 ms until a QFontDialog is the active modal
    // widget.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, font] {
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        // Stopping and scheduling deletion first makes the timer answer only once. It has no
        // parent, so deleteLater is what frees it.
        timer->stop();
        timer->deleteLater();
        // Setting the font and then accepting hands it back as the chosen font; rejecting is the
        // cancel path.
        if (font) {
            dialog->setCurrentFont(*font);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
    timer->start();
}

} // namespace

class CommandTableTest : public OperationTest {
protected:
    // Returns the text between the first <body> and the last </body>, where 6 is the length of
    // "<body>". For "<html><body><p>x</p></body></html>", start is 6 and end is 20, giving mid(12,
    // 8) = "<p>x</p>". If either tag is missing, the whole HTML is returned.
    QString body()
    {
        const QString html = edit->DocumentHTML();
        const qsizetype start = html.indexOf(QStringLiteral("<body>"));
        const qsizetype end = html.lastIndexOf(QStringLiteral("</body>"));
        return start < 0 || end < 0 ? html : html.mid(start + 6, end - start - 6);
    }
};

TEST_F(CommandTableTest, EveryCommandLeavesThePageAndItsStatus)
{
    // The table cases trace the grid. In MergedTable, inserting at d's row stretches a to rowspan
    // 3, and the new row's one cell copies d's colspan 2. Deleting c's column shrinks d to one
    // column. A rowspan of 5 in a two-row table counts as 2, so inserting a row gives 3. Deleting
    // the only row removes the table, and status falls to disabled because the caret is in no
    // cell.
    for (const TCommandCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        // Paste needs known clipboard text: with the caret after hello it yields "hello, pasted
        // world".
        if (c.Command == DECMD_PASTE)
            QGuiApplication::clipboard()->setText(QStringLiteral(", pasted"));
        open(page(c.Body));
        ASSERT_TRUE(c.Caret == 0 ? select(c.From, c.To) : select(c.From, c.From, c.Caret));
        EXPECT_EQ(edit->QueryStatus(c.Command), c.StatusBefore);
        const bool ran = op->ExecCommand(c.Command, c.Value);
        // ExecCommand should succeed only when the command was available beforehand. Latched and
        // ninched count as available because their DECMDF values exceed DECMDF_ENABLED. Font size
        // "9" is out of range, so that run is expected to fail and leave the page as it was.
        EXPECT_EQ(ran, c.StatusBefore >= DECMDF_ENABLED && c.Value != QStringLiteral("9"));
        // Find opens a TFindDialog under the editor instead of editing. It is closed here so it
        // does not linger into the next case.
        if (c.Command == DECMD_FINDTEXT) {
            auto* dialog = edit->findChild<TFindDialog*>();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            dialog->close();
        }
        EXPECT_EQ(body(), c.Expected);
        EXPECT_EQ(edit->QueryStatus(c.Command), c.StatusAfter);
        // Dirty must track a real change: copy, find, select all and the out-of-range font size
        // keep the body, so they must leave the editor clean.
        EXPECT_EQ(edit->IsDirty(), body() != c.Body);
        // What a command leaves loads to the same text again.
        const QString after = edit->DocumentHTML();
        load(after);
        EXPECT_EQ(edit->DocumentHTML(), after);
    }
    // What copy and cut handed over.
    open(page(Words));
    // Copy's payload is checked apart from the table; the clipboard is polled because its text
    // need not be there at once.
    select(QStringLiteral("world"));
    op->ExecCommand(DECMD_COPY);
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text() == QStringLiteral("world"); }));
    // Select all selects the page.
    op->ExecCommand(DECMD_SELECTALL);
    // Select all leaves a text selection whose text is the whole of Words.
    EXPECT_EQ(dom().selectionType(), QStringLiteral("Text"));
    EXPECT_EQ(dom().createSelectionRange()->text(), QStringLiteral("hello world"));
}

TEST_F(CommandTableTest, ReadsAnswerWhereTheCaretIs)
{
    for (const TReadCase& c : Reads) {
        SCOPED_TRACE(c.Name);
        open(page(c.Body));
        ASSERT_TRUE(caretAfter(c.At));
        // Each read must be available at the caret. ExecCommand with DONTPROMPTUSER returns the
        // value as a QVariant, for example 5 for <font size="5">.
        EXPECT_GE(edit->QueryStatus(c.Command), DECMDF_ENABLED);
        EXPECT_EQ(edit->ExecCommand(c.Command, OLECMDEXECOPT_DONTPROMPTUSER), c.Expected);
    }
    // The names list is fixed and ordered, and the block format reads above answer with entries
    // from it.
    EXPECT_EQ(edit->QueryStatus(DECMD_GETBLOCKFMTNAMES), DECMDF_ENABLED);
    EXPECT_EQ(edit->ExecCommand(DECMD_GETBLOCKFMTNAMES, OLECMDEXECOPT_DONTPROMPTUSER).toStringList(),
              (QStringList{"Normal", "Formatted", "Address", "Heading 1", "Heading 2", "Heading 3", "Heading 4",
                           "Heading 5", "Heading 6", "Numbered List", "Bulleted List", "Definition Term",
                           "Definition", "Normal (DIV)"}));
    // None of the reads may mark the page dirty.
    EXPECT_FALSE(edit->IsDirty());
}

// The font dialog applies what the author chose; cancelling it changes nothing.
TEST_F(CommandTableTest, FontDialog)
{
    open(page(Words));
    ASSERT_TRUE(select(QStringLiteral("world")));
    EXPECT_EQ(edit->QueryStatus(DECMD_FONT), DECMDF_ENABLED);
    // The answer is armed before ExecCommand because the dialog blocks. Cancelling must leave the
    // body and dirty flag untouched.
    answerFontDialog(std::nullopt);
    op->ExecCommand(DECMD_FONT);
    EXPECT_EQ(body(), Words);
    EXPECT_FALSE(edit->IsDirty());

    QFont chosen = QApplication::font();
    // An 18-point font is expected to come out as HTML font size 5. Only the size attribute and
    // the survival of the word are checked, not the exact markup around it.
    chosen.setPointSize(18);
    answerFontDialog(chosen);
    op->ExecCommand(DECMD_FONT);
    const QString after = body();
    EXPECT_TRUE(after.contains(QStringLiteral("size=\"5\""))) << after.toStdString();
    EXPECT_TRUE(after.contains(QStringLiteral("world"))) << after.toStdString();
}
