// The spell-check window over the real editing control, offscreen.
#include "IHTMLDocument.h"
#include "IHTMLElement.h"
#include "IHTMLTxtRange.h"
#include "QtPrinting.h"
#include "RecordingPrompts.h"
#include "TSpellChecker.h"
#include "TWebEngineDHTMLEdit.h"
#include "TfrmSpellChecker.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString TestDicts = QStringLiteral(QUORIX_TEST_DATA_DIR "/spelling/dicts");
// The prompt shown when a walk ends; the number of times it appears in prompts tells how many
// sessions ran to their end.
const QString Complete = QStringLiteral("The spelling check is complete!");

// SetUp builds the checker with en_utf8 and a user's list in the temporary folder, shows an
// 800x600 editor, then builds the window over the checker and the recording prompts. Members are
// destroyed in reverse order, so the window goes first, before the editor and checker, and the
// folder goes last.
class SpellCheckWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        checker = std::make_unique<TSpellChecker>(dir.filePath(QStringLiteral("custom.dic")), QStringList{TestDicts});
        ASSERT_TRUE(checker->ChangeDict(QStringLiteral("en_utf8")));
        edit = std::make_unique<TWebEngineDHTMLEdit>();
        edit->resize(800, 600);
        edit->show();
        window = std::make_unique<TfrmSpellChecker>(*checker, prompts);
    }

    void load(const QString& body)
    {
        edit->SetDocumentHTML(QStringLiteral("<html><head><title>t</title></head><body>%1</body></html>").arg(body));
        // The DOM is usable only once loading has finished; a failed wait ends just this helper.
        ASSERT_TRUE(edit->WaitUntilLoaded());
    }

    std::shared_ptr<IHTMLElement> element(const QString& tag, int index = 0)
    {
        return edit->DOM()->getElementsByTagName(tag).value(index);
    }

    QString bodyHtml() { return element(QStringLiteral("BODY"))->innerHTML(); }

    QStringList suggestions() const
    {
        QStringList items;
        for (int row = 0; row < window->lbSuggestions->count(); ++row)
            items << window->lbSuggestions->item(row)->text();
        return items;
    }

    QTemporaryDir dir;
    TRecordingPrompts prompts;
    std::unique_ptr<TSpellChecker> checker;
    std::unique_ptr<TWebEngineDHTMLEdit> edit;
    std::unique_ptr<TfrmSpellChecker> window;
};

} // namespace

// The walk skips "<b>sp</b>elling", the script's "wrongg" and the Chinese run. It stops at "pagee"
// and then "secnd", and on each stop it selects the word in the editor.
TEST_F(SpellCheckWindow, FindsBothWordsChangesOneIgnoresTheOther)
{
    load(QStringLiteral("<p>The <b>sp</b>elling of this pagee has a secnd word.</p>"
                        "<script>var wrongg = 1;</script><p>图片说明 caption</p>"));
    window->Start(*edit->DOM(), TSpellSession::CheckDocument);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("pagee"));
    EXPECT_TRUE(suggestions().contains(QStringLiteral("page")));
    EXPECT_EQ(edit->DOM()->createSelectionRange()->text(), QStringLiteral("pagee")) << "the word is highlighted";

    // Change writes the text in edtReplaceWith in place of the word and moves on to the next
    // misspelt word.
    window->edtReplaceWith->setText(QStringLiteral("page"));
    QTest::mouseClick(window->btnChange, Qt::LeftButton);
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("secnd"));
    QTest::mouseClick(window->btnIgnore, Qt::LeftButton);

    // After the last stop the window hides and shows the completion prompt exactly once. The
    // script and the bold markup come through unchanged.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompts.Texts(), QStringList{Complete});
    const QString html = edit->DocumentHTML();
    EXPECT_TRUE(html.contains(QStringLiteral("of this page has a secnd word."))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<script>var wrongg = 1;</script>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<b>sp</b>elling")));
}

TEST_F(SpellCheckWindow, ASelectionToTheEndOfThePageWithChangeAll)
{
    load(QStringLiteral("<p>pagee one</p><p>The secnd page and the secnd word, secnd</p>"));
    // Selects only the second paragraph, so the walk starts and ends inside it.
    element(QStringLiteral("P"), 1)->createTextRange()->select();
    window->Start(*edit->DOM(), TSpellSession::CheckSelection);
    ASSERT_EQ(window->edtNotfound->text(), QStringLiteral("secnd"));
    window->edtReplaceWith->setText(QStringLiteral("second"));
    // Change all replaces every "secnd" in the selection without further stops and remembers the
    // pair in the checker.
    QTest::mouseClick(window->btnChangeAll, Qt::LeftButton);
    // The later ones, the last word of the page among them, change without a stop.
    EXPECT_EQ(prompts.Texts(), QStringList{Complete});
    EXPECT_EQ(element(QStringLiteral("P"), 1)->innerText(), QStringLiteral("The second page and the second word, second"));
    EXPECT_EQ(element(QStringLiteral("P"), 0)->innerText(), QStringLiteral("pagee one")) << "outside the selection";
    // The selection is back to the paragraph, and the unselected "pagee" before it was never
    // reported.
    EXPECT_EQ(edit->DOM()->createSelectionRange()->text(), element(QStringLiteral("P"), 1)->innerText())
        << "the selection is given back";

    // Change all lasts into later sessions.
    element(QStringLiteral("P"), 0)->setInnerText(QStringLiteral("secnd one"));
    window->Start(*edit->DOM(), TSpellSession::CheckDocument);
    // The remembered pair changes the new "secnd" at once, and the whole walk ends with no stop,
    // adding just the second completion prompt.
    EXPECT_EQ(prompts.Texts().size(), 2);
    EXPECT_EQ(element(QStringLiteral("P"), 0)->innerText(), QStringLiteral("second one"));
}

TEST_F(SpellCheckWindow, AddedWordsAndEditsMadeMeanwhile)
{
    load(QStringLiteral("<p>Quorix pagee</p><p>one secnd</p>"));
    window->Start(*edit->DOM(), TSpellSession::CheckDocument);
    ASSERT_EQ(window->edtNotfound->text(), QStringLiteral("Quorix"));
    // Add stores the word in the user's list, lower-cased, and writes the file right away, before
    // the session ends.
    QTest::mouseClick(window->btnAdd, Qt::LeftButton);
    ASSERT_EQ(window->edtNotfound->text(), QStringLiteral("pagee"));
    QFile custom(dir.filePath(QStringLiteral("custom.dic")));
    ASSERT_TRUE(custom.open(QIODevice::ReadOnly));
    EXPECT_EQ(custom.readAll(), QByteArray("quorix\n"));

    // The author rewrites the paragraph while the window waits: "Change"
    // leaves the new text alone.
    element(QStringLiteral("P"), 0)->setInnerText(QStringLiteral("Quorix rewritten"));
    window->edtReplaceWith->setText(QStringLiteral("page"));
    // The word under the window is no longer in the paragraph, so Change writes nothing, and the
    // walk goes on through the new text.
    QTest::mouseClick(window->btnChange, Qt::LeftButton);
    EXPECT_EQ(element(QStringLiteral("P"), 0)->innerText(), QStringLiteral("Quorix rewritten"));
    // The walk goes on through the page as it is now.
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("rewritten"));
    // Ignore passes over "rewritten" in this session only.
    QTest::mouseClick(window->btnIgnore, Qt::LeftButton);
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("secnd"));

    // Cancel ends the session; the next one knows the added word.
    QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->IsChecking());
    window->Start(*edit->DOM(), TSpellSession::CheckDocument);
    // In the new session "Quorix" stays known from the user's list. "rewritten", ignored earlier,
    // is reported again because Ignore lasted only for its session.
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("rewritten"));
}

TEST_F(SpellCheckWindow, FromTheCaretInsideAWordChecksThatWordWhole)
{
    load(QStringLiteral("<p>pagee one secnd two</p>"));
    auto caret = element(QStringLiteral("P"))->createTextRange();
    caret->collapse(true);
    // Counting from 0 in "pagee one secnd two", offset 12 falls between the "e" and "c" of
    // "secnd".
    caret->moveStart(QStringLiteral("character"), 12); // "se|cnd"
    caret->select();
    window->Start(*edit->DOM(), TSpellSession::CheckFromCursor);
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("secnd"));
    QTest::mouseClick(window->btnIgnore, Qt::LeftButton);
    // The walk starts at the start of the word around the caret and goes to the end; "pagee"
    // before it is never reported, and "two" is correct.
    EXPECT_EQ(prompts.Texts(), QStringList{Complete}) << "the words before the caret stay unchecked";
}

TEST_F(SpellCheckWindow, ASelectionEndsAfterItsLastWord)
{
    load(QStringLiteral("<p>one pagee</p><p>secnd</p>"));
    element(QStringLiteral("P"))->createTextRange()->select();
    // The whole first paragraph is selected; "one" is correct, so the first stop is "pagee".
    window->Start(*edit->DOM(), TSpellSession::CheckSelection);
    EXPECT_EQ(window->edtNotfound->text(), QStringLiteral("pagee"));
    window->edtReplaceWith->setText(QStringLiteral("page"));
    QTest::mouseClick(window->btnChange, Qt::LeftButton);
    EXPECT_EQ(prompts.Texts(), QStringList{Complete}) << "the next paragraph is not the selection's";
    // The replacement keeps the two paragraphs as separate elements, and "secnd" after the
    // selection is never reported.
    EXPECT_EQ(bodyHtml(), QStringLiteral("<p>one page</p><p>secnd</p>")) << "the paragraphs stay apart";
}
