// Tables: the append commands over tables with merged cells, the table
// dialog (a new table, a table's properties) and the cell dialog, each
// confirmed untouched and with one field changed.
#include "OperationTestSupport.h"
#include "TCellProperties.h"
#include "TInsertTable.h"
#include "TTableProperties.h"
#include "TWidthText.h"
#include "TableAppend.h"
#include "TfrmCell.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>

namespace {

const QString Before = QStringLiteral("<p>intro</p>");

} // namespace

class TableDialogsTest : public OperationTest {
protected:
    // What the body holds now, as the page is saved.
    QString body()
    {
        const QString html = edit->DocumentHTML();
        const QRegularExpressionMatch match
            = QRegularExpression(QStringLiteral("<body[^>]*>(.*)</body>"), QRegularExpression::DotMatchesEverythingOption)
                  .match(html);
        return match.captured(1);
    }
    // The body without the row group a pasted table gets.
    QString bodyRows() { return body().remove(QStringLiteral("<tbody>")).remove(QStringLiteral("</tbody>")); }
    // Each dialog command confirmed after `fill` worked the dialog.
    template <class Dialog>
    static std::function<int(QDialog&)> confirm(std::function<void(Dialog&)> fill)
    {
        return [fill](QDialog& dialog) {
            fill(dynamic_cast<Dialog&>(dialog));
            return int(QDialog::Accepted);
        };
    }
};

// Rows and columns appended to tables with merged cells keep the grid
// whole: a new row never runs through later rows, a new column never
// spreads over two.
TEST_F(TableDialogsTest, AppendingRowsAndColumnsKeepsTheGridWhole)
{
    const struct {
        const char* name;
        const char* table;
        bool row; // else a column
        const char* expected;
    } cases[] = {
        // a b      a b
        // c d  ->  c d
        //          _ _   (the look of the cells above)
        {"a row copies the look of the row above",
         "<table><tr><td>a</td><td>b</td></tr><tr><td width=\"30%\" align=\"left\">c</td><td bgcolor=\"#FF0000\" "
         "valign=\"top\" height=\"20\">d</td></tr></table>",
         true,
         "<table><tr><td>a</td><td>b</td></tr><tr><td width=\"30%\" align=\"left\">c</td><td bgcolor=\"#FF0000\" "
         "valign=\"top\" height=\"20\">d</td></tr><tr><td width=\"30%\" align=\"left\">&nbsp;</td><td height=\"20\" "
         "valign=\"top\" bgcolor=\"#FF0000\">&nbsp;</td></tr></table>"},
        {"a column copies its left neighbours",
         "<table><tr><td>a</td><td width=\"40\">b</td></tr><tr><td>c</td><td align=\"right\">d</td></tr></table>", false,
         "<table><tr><td>a</td><td width=\"40\">b</td><td width=\"40\">&nbsp;</td></tr><tr><td>c</td><td "
         "align=\"right\">d</td><td align=\"right\">&nbsp;</td></tr></table>"},
        // a b      a b
        // a c  ->  a c
        //          _ _   (no cell runs on into the new row)
        {"a row under a tall cell",
         "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>", true,
         "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr><tr><td>&nbsp;</td><td>&nbsp;</td></tr>"
         "</table>"},
        // a b      a b _
        // c b  ->  c b _  (one new cell, as tall as b)
        {"a column beside a tall cell",
         "<table><tr><td>a</td><td rowspan=\"2\">b</td></tr><tr><td>c</td></tr></table>", false,
         "<table><tr><td>a</td><td rowspan=\"2\">b</td><td rowspan=\"2\">&nbsp;</td></tr><tr><td>c</td></tr></table>"},
        // a b      a b
        // c c  ->  c c
        //          _ _   (one new cell, as wide as c)
        {"a row under a wide cell",
         "<table><tr><td>a</td><td>b</td></tr><tr><td colspan=\"2\">c</td></tr></table>", true,
         "<table><tr><td>a</td><td>b</td></tr><tr><td colspan=\"2\">c</td></tr><tr><td colspan=\"2\">&nbsp;</td></tr>"
         "</table>"},
        // a b c      a b c _
        // a d d  ->  a d d _   (one cell wide each)
        // e f g      e f g _
        {"a column beside a wide cell",
         "<table><tr><td rowspan=\"2\">a</td><td>b</td><td>c</td></tr><tr><td colspan=\"2\">d</td></tr>"
         "<tr><td>e</td><td>f</td><td>g</td></tr></table>",
         false,
         "<table><tr><td rowspan=\"2\">a</td><td>b</td><td>c</td><td>&nbsp;</td></tr><tr><td colspan=\"2\">d</td>"
         "<td>&nbsp;</td></tr><tr><td>e</td><td>f</td><td>g</td><td>&nbsp;</td></tr></table>"},
    };
    for (const auto& c : cases) {
        open(page(Before + QString::fromUtf8(c.table)));
        const THtmlElementPtr table = element(QStringLiteral("TABLE"));
        ASSERT_TRUE(table) << c.name;
        c.row ? AppendRow(*table) : AppendColumn(*table);
        EXPECT_EQ(body(), Before + QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(TableDialogsTest, WidthTexts)
{
    const struct {
        const char* text;
        TWidthText width;
    } cases[] = {
        {"100%", {"100", true}}, {" 600 ", {"600", false}}, {"12.5%", {"12", false}}, {"abc", {"", false}},
        {"", {"", false}},       {"50 %", {"50", false}},   {"-5%", {"-5", true}},     {"007", {"7", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWidthText::Parse(QString::fromUtf8(c.text)), c.width) << c.text;
}

// A new table at the caret: the defaults give a 2 by 2 table; a column's
// width lands in every row's cell of that column.
TEST_F(TableDialogsTest, InsertingATable)
{
    open(page(Before));
    caretAfter(QStringLiteral("intro"));
    ASSERT_TRUE(TInsertTable::Execute(*op, nullptr, confirm<TInsertTable>([](TInsertTable& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Insert table");
        EXPECT_FALSE(dialog.btnApply()->isEnabled());
    })));
    EXPECT_TRUE(bodyRows().contains(
        QStringLiteral("<table border=\"1\" cellpadding=\"2\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                       "bordercolor=\"#000000\" width=\"100%\" bgcolor=\"\"><tr><td>&nbsp;</td><td>&nbsp;</td></tr>"
                       "<tr><td>&nbsp;</td><td>&nbsp;</td></tr></table>")))
        << body().toStdString();
    EXPECT_EQ(TTableProperties().InsertHtml(),
              "<table border=\"1\" cellPadding=\"2\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
              "bordercolor=\"#000000\" width=\"100%\"  bgcolor=\"\"><tr><td>&nbsp;</td><td>&nbsp;</td></tr>"
              "<tr><td>&nbsp;</td><td>&nbsp;</td></tr></table>");

    open(page(Before));
    caretAfter(QStringLiteral("intro"));
    ASSERT_TRUE(TInsertTable::Execute(*op, nullptr, confirm<TInsertTable>([](TInsertTable& dialog) {
        dialog.seCols()->setValue(3);
        ASSERT_EQ(dialog.lbCols()->count(), 3);
        EXPECT_EQ(dialog.lbCols()->item(2)->text(), "Col3 : \"\"");
        dialog.lbCols()->setCurrentRow(0);
        EXPECT_EQ(dialog.gbColumn()->title(), "Col1");
        dialog.seWidth()->setText("30");
        emit dialog.seWidth()->textEdited("30");
        dialog.rbPercent()->click();
        EXPECT_EQ(dialog.lbCols()->item(0)->text(), "Col1 : \"30%\"");
        dialog.seRows()->setValue(1);
    })));
    EXPECT_TRUE(bodyRows().contains(QStringLiteral("<tr><td width=\"30%\">&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr></table>")))
        << body().toStdString();
}

// The table's properties: confirmed untouched, the page stays as it was to
// the byte; each box changes its own attribute and nothing else.
TEST_F(TableDialogsTest, TablePropertiesChangeOnlyWhatWasChanged)
{
    const QString table = QStringLiteral(
        "<table bgcolor=\"#ffffff\" width=\"12.5%\" cellpadding=\"3\" border=\"2\" id=\"t\">"
        "<tr><td width=\"12.5%\">a</td><td colspan=\"2\">b</td></tr><tr><td>c</td><td>d</td><td width=\"40\">e</td></tr>"
        "</table>");
    const struct {
        const char* name;
        void (*fill)(TInsertTable&);
        QString expected;
    } cases[] = {
        {"untouched", [](TInsertTable&) {}, table},
        {"border", [](TInsertTable& d) { d.edtBorder()->setText("0"); }, QString(table).replace("border=\"2\"", "border=\"0\"")},
        {"padding emptied", [](TInsertTable& d) { d.edtPadding()->clear(); },
         QString(table).replace(" cellpadding=\"3\"", "")},
        {"spacing", [](TInsertTable& d) { d.edtSpacing()->setText("4"); },
         QString(table).replace(" id=\"t\">", " id=\"t\" cellspacing=\"4\">")},
        {"background", [](TInsertTable& d) { d.framBackground()->setText("#00FF00"); },
         QString(table).replace("bgcolor=\"#ffffff\"", "bgcolor=\"#00FF00\"")},
        {"width in pixels", [](TInsertTable& d) {
             d.edtWidth()->setText("600");
             d.cbUnit()->setCurrentIndex(1);
         },
         QString(table).replace("width=\"12.5%\" cellpadding", "width=\"600\" cellpadding")
             .replace(" id=\"t\">", " id=\"t\" style=\"width: 600px;\">")},
        // The third grid column: the cell standing in it alone, not the third cell of the first row.
        {"a column's width", [](TInsertTable& d) {
             d.lbCols()->setCurrentRow(2);
             d.seWidth()->setText("25");
             emit d.seWidth()->textEdited("25");
             d.rbPercent()->click();
         },
         QString(table).replace("<td width=\"40\">e", "<td width=\"25%\">e")},
    };
    for (const auto& c : cases) {
        open(page(Before + table));
        caretBefore(QStringLiteral("d"));
        ASSERT_TRUE(TInsertTable::ExecuteProperties(*op, nullptr, confirm<TInsertTable>([&](TInsertTable& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Table properties");
            EXPECT_FALSE(dialog.seRows()->isEnabled());
            EXPECT_EQ(dialog.seRows()->value(), 2);
            EXPECT_EQ(dialog.seCols()->value(), 3) << "columns of the grid";
            EXPECT_EQ(dialog.lbCols()->item(0)->text(), "Col1 : \"12.5%\"");
            EXPECT_EQ(dialog.edtWidth()->text(), "12") << "12.5% reads as 12 pixels";
            c.fill(dialog);
        }))) << c.name;
        EXPECT_EQ(body(), Before + c.expected) << c.name;
    }
}

// The cell dialog over a scope: untouched, nothing changes; mixed values
// show greyed and stay; a set value reaches every cell of the scope as the
// grid has it.
TEST_F(TableDialogsTest, CellPropertiesOverAScope)
{
    // a b c
    // d b e
    const QString table = QStringLiteral(
        "<table><tr><td bgcolor=\"red\" align=\"left\">a</td><td rowspan=\"2\" bgcolor=\"blue\">b</td><td>c</td></tr>"
        "<tr><td width=\"12.5%\" valign=\"TOP\">d</td><td>e</td></tr></table>");
    using S = TCellProperties;
    const struct {
        const char* name;
        const char* caretAt;
        TCellProperties::Scope scope;
        void (*fill)(TfrmCell&);
        QString expected;
    } cases[] = {
        {"this cell untouched", "d", S::ThisCell, [](TfrmCell& d) {
             EXPECT_EQ(d.cbVAlign()->currentText(), "顶部") << "TOP reads as Top";
             EXPECT_FALSE(d.chkWidth()->isVisible());
         },
         table},
        {"a row with two colours untouched", "a", S::Row, [](TfrmCell& d) {
             EXPECT_EQ(d.chkBackground()->checkState(), Qt::PartiallyChecked);
             EXPECT_EQ(d.cbAlign()->currentIndex(), -1) << "mixed";
         },
         table},
        {"a column of one width untouched", "d", S::Column, [](TfrmCell& d) {
             EXPECT_EQ(d.chkWidth()->checkState(), Qt::PartiallyChecked) << "a has none, d has one";
         },
         table},
        {"the row's alignment", "a", S::Row, [](TfrmCell& d) { d.cbAlign()->setCurrentIndex(3); },
         QStringLiteral("<table><tr><td bgcolor=\"red\" align=\"Center\">a</td><td rowspan=\"2\" bgcolor=\"blue\" "
                        "align=\"Center\">b</td><td align=\"Center\">c</td></tr><tr><td width=\"12.5%\" "
                        "valign=\"TOP\">d</td><td>e</td></tr></table>")},
        {"a second row's background reaches the tall cell", "e", S::Row, [](TfrmCell& d) {
             d.chkBackground()->setCheckState(Qt::Checked);
             d.framBackground()->setText("#00FF00");
         },
         QStringLiteral("<table><tr><td bgcolor=\"red\" align=\"left\">a</td><td rowspan=\"2\" "
                        "bgcolor=\"#00FF00\">b</td><td>c</td></tr><tr><td width=\"12.5%\" valign=\"TOP\" "
                        "bgcolor=\"#00FF00\">d</td><td bgcolor=\"#00FF00\">e</td></tr></table>")},
        {"the third column's width", "e", S::Column, [](TfrmCell& d) {
             d.chkWidth()->setCheckState(Qt::Checked);
             d.edtWidth()->setText("50");
         },
         QStringLiteral("<table><tr><td bgcolor=\"red\" align=\"left\">a</td><td rowspan=\"2\" bgcolor=\"blue\">b</td>"
                        "<td width=\"50\">c</td></tr><tr><td width=\"12.5%\" valign=\"TOP\">d</td><td "
                        "width=\"50\">e</td></tr></table>")},
        {"every height taken out", "a", S::AllCells, [](TfrmCell& d) {
             d.chkBackground()->setCheckState(Qt::Unchecked);
         },
         QStringLiteral("<table><tr><td align=\"left\">a</td><td rowspan=\"2\">b</td><td>c</td></tr><tr><td "
                        "width=\"12.5%\" valign=\"TOP\">d</td><td>e</td></tr></table>")},
    };
    for (const auto& c : cases) {
        open(page(Before + table));
        ASSERT_TRUE(caretBefore(QString::fromUtf8(c.caretAt))) << c.name;
        ASSERT_TRUE(TfrmCell::Execute(*op, nullptr, confirm<TfrmCell>([&](TfrmCell& dialog) {
            dialog.show();
            dialog.rbScope(c.scope)->click();
            c.fill(dialog);
        }))) << c.name;
        EXPECT_EQ(body(), Before + c.expected) << c.name;
    }
}
