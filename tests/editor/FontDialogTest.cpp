/*
 * Checks that the font dialog round-trips a font and a colour. AssignFont fills the family box,
 * size box, colour frame and style check boxes, the preview label follows the controls, and
 * accept() writes the controls back into FFont and FColor. The second half re-assigns the accepted
 * result before editing, so what is read after the second accept must come from the edited
 * controls, with underline untouched and carried over.
 */
#include "TfrmFontDialog.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// A font given to the dialog comes back from OK as it was; what the author
// changes comes back changed, the preview showing it on the way.
TEST(FontDialogTest, AnAssignedFontComesBackFromOkWithTheChanges)
{
    // The family box is expected to list exactly the system's families, and an empty list would
    // leave nothing to select, so the test stops here.
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    TfrmFontDialog dialog;
    EXPECT_EQ(dialog.cbName()->count(), families.size());
    QFont font(families.front(), 13);
    font.setBold(true);
    font.setUnderline(true);
    dialog.AssignFont(font, QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(dialog.cbName()->currentText(), families.front());
    EXPECT_EQ(dialog.edtSize()->value(), 13);
    EXPECT_EQ(dialog.framColor()->text(), QStringLiteral("#336699"));
    EXPECT_TRUE(dialog.chkBold()->isChecked());
    EXPECT_FALSE(dialog.chkItalic()->isChecked());
    EXPECT_TRUE(dialog.chkUnderline()->isChecked());
    EXPECT_EQ(dialog.lblPreview()->text(), families.front());
    dialog.accept();
    EXPECT_EQ(dialog.FFont.family(), families.front());
    EXPECT_EQ(dialog.FFont.pointSize(), 13);
    EXPECT_TRUE(dialog.FFont.bold());
    EXPECT_FALSE(dialog.FFont.italic());
    EXPECT_TRUE(dialog.FFont.underline());
    EXPECT_EQ(dialog.FColor, QColor(0x33, 0x66, 0x99));

    // With a single installed family, back() equals front(), and the family check still holds.
    const QString other = families.back();
    dialog.AssignFont(dialog.FFont, dialog.FColor);
    dialog.cbName()->setCurrentText(other);
    dialog.edtSize()->setValue(500); // at most 100
    dialog.chkBold()->setChecked(false);
    dialog.chkItalic()->setChecked(true);
    dialog.framColor()->setText(QStringLiteral("#FF0000"));
    // The preview already reflects the edits before accept, showing the size held to 100 rather
    // than 500.
    EXPECT_EQ(dialog.lblPreview()->font().pointSize(), 100);
    EXPECT_TRUE(dialog.lblPreview()->font().italic());
    dialog.accept();
    EXPECT_EQ(dialog.FFont.family(), other);
    EXPECT_EQ(dialog.FFont.pointSize(), 100);
    EXPECT_FALSE(dialog.FFont.bold());
    EXPECT_TRUE(dialog.FFont.italic());
    EXPECT_TRUE(dialog.FFont.underline());
    EXPECT_EQ(dialog.FColor, QColor(Qt::red));
}

} // namespace
