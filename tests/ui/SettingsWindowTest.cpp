// The project settings dialog: every field loaded and stored, the fields
// that follow others, the nested dialogs, and its place in the window.
#include "Languages.h"
#include "MainWindowTestSupport.h"
#include "Paths.h"
#include "RecordingPrompts.h"
#include "TQrx.h"
#include "TfrmBuild.h"
#include "TfrmFontDialog.h"
#include "TfrmHeadingStyles.h"
#include "TfrmSettings.h"
#include "TfrmWindowDesigner.h"
#include "TframSelectColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Tests the project settings dialog TfrmSettings over a TQrx project that SetUp writes to a
// temporary folder. Each test reads that file through open(), builds the dialog over the project
// with recording prompts, drives its controls, and clicks OK or Cancel. savedLines and savedBytes
// save the project again to a second file, so a test can compare the result with the file as first
// read, either byte for byte or key by key. Nested dialogs are reached by replacing ExecDialog
// with a lambda that fills in the dialog it is given and returns its result. The last test uses
// the main window fixture to open the dialog from the menu and from the build dialog.
class SettingsDialogTest : public ::testing::Test {
protected:
    // Runs before each test, so every test reads its own fresh copy of the same project and no
    // edit made in one test reaches another.
    void SetUp() override
    {
        // ASSERT here ends the test when the temporary folder could not be made, because every
        // path below lies inside it.
        ASSERT_TRUE(dir.isValid());
        // Every field away from its default, and values the dialog cannot
        // show exactly: a charset in another case and one without an entry,
        // a title its sameness box hides, a colour that names none.
        TQrx p;
        p.Title = QStringLiteral("Handbook");
        // The root lies inside the project's folder; the "root" case below shows that the stored
        // form is relative to that folder and ends in a backslash.
        p.RootDir = dir.filePath(QStringLiteral("html")) + QLatin1Char('/');
        p.DefaultTopic = QStringLiteral("intro.htm");
        p.CompiledFile = QStringLiteral("out\\book.chm");
        p.DefaultTemplate = false;
        // Lower case on purpose: the dialog shows it as "Unicode UTF-8; UTF-8", yet an untouched
        // OK must still save these exact bytes.
        p.Encoding = QStringLiteral("utf-8");
        p.CustomTemplate = QStringLiteral("tpl\\blank.htm");
        p.Language = QStringLiteral("0x0407");
        p.Dictionary = QStringLiteral("de_DE");
        p.DeleteProject = true;
        p.ViewCompiledFile = false;
        p.HasChild = 3;
        p.NoChild = 7;
        p.HHPFolder = QStringLiteral("/tmp/hhp");
        p.HtmlHelpTemplate = QStringLiteral("tpl\\chm.htm");
        p.HtmlHelpTitle = QStringLiteral("Old CHM title");
        // The box is ticked while the stored CHM title differs from Title: the dialog shows Title,
        // but an untouched OK keeps "Old CHM title" in the file.
        p.HtmlHelpTitleSame = true;
        // No list entry matches this value, so the output charset combo shows it as its plain
        // text.
        p.HtmlHelpOutputEncoding = QStringLiteral("us-ascii");
        p.WebHelpDefault = QStringLiteral("web.htm");
        p.WebHelpOutputFolder = QStringLiteral("web");
        p.WebHelpTemplate = QStringLiteral("tpl\\web.htm");
        p.WebHelpTitle = QStringLiteral("Web");
        p.WebHelpDefaultSame = false;
        p.WebHelpTemplateSame = false;
        p.WebHelpTilteSame = false;
        p.WebHelpLanguage = 4;
        p.StartFromRoot = false;
        p.AutoCollapse = true;
        p.DrawLines = false;
        p.HeadProperties = 0;
        p.PageProperties = 0;
        p.RealColorIcon = true;
        p.ShowIndex = false;
        p.NavWidth = 333;
        p.WebFontColor = QStringLiteral("#102030");
        p.WebBackColor = QStringLiteral("no colour");
        p.WebBackground = 3;
        p.SingleHtmlFilename = QStringLiteral("book.htm");
        p.SingleHtmlOutputFolder = QStringLiteral("single");
        p.SingleHtmlTitle = QStringLiteral("Single");
        p.SingleHtmlHasToc = true;
        p.SingleHtmlSame = false;
        p.WordFileTitle = QStringLiteral("Word title");
        p.WordFileTitleSame = false;
        p.WordFile = QStringLiteral("doc\\a.docx");
        p.PDFfile = QStringLiteral("doc\\a.pdf");
        TDocPDFSettings& d = p.DocSetting;
        // With this paper index the width and height boxes start enabled and show 210 x 297;
        // choosing index 3 or 4 sets both sizes to 0.
        d.PaperSize = 41;
        d.Height = 297;
        d.Width = 210;
        d.Top = 11;
        d.Bottom = 12;
        d.Left = 13;
        d.Right = 14;
        // All four are off, so the level and caption boxes start disabled until Toc is ticked.
        d.Cover = d.Header = d.Footer = d.Toc = false;
        d.XE = true;
        d.ShowLevel = 5;
        d.TOCCaption = QStringLiteral("Inhalt");
        d.TitleNumber = false;
        d.AddHint = true;
        d.HintFormat = QStringLiteral("siehe [Title No.]");
        d.StartNewPage = 2;
        // Discard starts on, so the addenda title box starts disabled; choosing rbAddenda stores
        // Discard=0.
        d.Discard = true;
        d.Addenda = QStringLiteral("Anhang");
        d.Panes = 2;
        d.Magnification = 3;
        d.PageLayout = 1;
        TCHMProject& c = p.CHMSetting;
        c.Top = 11;
        c.Left = 22;
        c.Height = 333;
        c.Width = 444;
        c.PaneWidth = 155;
        c.DefaultTab = 2;
        c.UseFolder = true;
        c.Jump1 = true;
        // The language case shows that picking a language rewrites this value and IndexFont to
        // ",8,128".
        c.ContentsFont = QStringLiteral("Arial,10,999");
        projectFile = dir.filePath(QStringLiteral("book.qrx"));
        // This is the file every test reads through open(); later saves go to check.qrx, so this
        // file stays as written.
        p.SaveToIni(projectFile);
    }

    // The project file as it is read.
    void open(TQrx& project) { project.ReadFromIni(projectFile); }

    // The lines of the project as saved now, each as "SECTION:key=value".
    QStringList savedLines(TQrx& project)
    {
        // Each call overwrites check.qrx, so a test can save again after the dialog and compare
        // the new file with the baseline.
        const QString file = dir.filePath(QStringLiteral("check.qrx"));
        project.SaveToIni(file);
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        // The saved file is read as UTF-16 after its first two bytes, which are treated as a
        // marker rather than text; integer division drops a trailing odd byte.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        QStringList lines;
        QString section;
        // Lines are split on CRLF. A "[GENERAL]" line only sets the section, so a later
        // "Title=Handbook" becomes "GENERAL:Title=Handbook". Blank lines are dropped.
        for (const QString& line : text.split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1Char('[')))
                section = line.mid(1, line.size() - 2);
            else if (!line.isEmpty())
                lines.append(section + QLatin1Char(':') + line);
        }
        // The lines keep the file's order, and keys in different sections stay distinct because
        // each carries its section.
        return lines;
    }

    // Exact bytes, so a comparison also catches changes to key order, encoding or line ends that
    // savedLines would hide.
    QByteArray savedBytes(TQrx& project)
    {
        const QString file = dir.filePath(QStringLiteral("check.qrx"));
        project.SaveToIni(file);
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // The folder and every file in it are removed when the fixture is destroyed, after each test.
    QTemporaryDir dir;
    QString projectFile;
    // Records the boxes and file requests of the dialogs instead of showing them; tests set its
    // handlers to answer.
    TRecordingPrompts prompts;
};

TEST_F(SettingsDialogTest, OkWithoutChangesLeavesEveryFieldAsItWas)
{
    TQrx project;
    open(project);
    const QByteArray before = savedBytes(project);
    // A copy of the heading fonts as read, to compare with after OK.
    const auto fonts = project.DocSetting.HeadingFont;
    project.DocSetting.HeadingFont[0].StrikeOut = true; // no control shows it

    TfrmSettings dialog(project, prompts);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("项目设置"));
    // The settings dialog sets its own title and shows Title in the CHM title box because the
    // same-title box is ticked.
    EXPECT_EQ(dialog.edtHtmlHelpTitle->text(), QStringLiteral("Handbook")) << "the ticked box shows the title";
    EXPECT_EQ(dialog.cbEncoding->currentText(), QStringLiteral("Unicode UTF-8; UTF-8"));
    EXPECT_EQ(dialog.cbOutputEncoding->currentText(), QStringLiteral("us-ascii"));
    EXPECT_EQ(dialog.edtPaperHeight->value(), 297);
    // OK runs the dialog's store step even when nothing was touched, so this checks that loading
    // followed by storing is exact.
    dialog.btnOk->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Neither the dialog nor the project counts as changed, because no shown field differs from
    // what was loaded.
    EXPECT_FALSE(dialog.Changed());
    EXPECT_FALSE(project.ProjectChanged);
    // This field has no control, so it keeps the value set after the project was opened.
    EXPECT_TRUE(project.DocSetting.HeadingFont[0].StrikeOut);
    // Once it is reset, the fonts and the whole file must match, including "utf-8", "us-ascii" and
    // the hidden CHM title.
    project.DocSetting.HeadingFont[0].StrikeOut = false;
    EXPECT_EQ(project.DocSetting.HeadingFont, fonts);
    EXPECT_EQ(savedBytes(project), before);
}

// Each control changes its own key of the project file, and only the keys
// that follow it.
TEST_F(SettingsDialogTest, EachControlChangesExactlyItsField)
{
    using Edit = std::function<void(TfrmSettings&)>;
    // A folder inside the project's folder, so RootDir is stored relative to it as "pages\".
    const QString other = dir.filePath(QStringLiteral("pages"));
    struct Case {
        const char* name;
        Edit edit;
        QStringList lines;
    };
    // Sets the index and also emits activated, which setCurrentIndex alone does not emit; cases
    // use this where the dialog acts on activated.
    const auto pick = [](QComboBox* list, int index) {
        list->setCurrentIndex(index);
        emit list->activated(index);
    };
    // Each case names a control, an edit applied to it, and the full set of saved lines expected
    // to differ from the baseline, such as a field and the fields that follow it.
    const QList<Case> cases = {
        {"title", [](TfrmSettings& d) { d.edtTitle->setText(QStringLiteral("  New  ")); },
         {"GENERAL:Title=New", "GENERAL:HtmlHelpTitle=New"}},
        {"root", [&](TfrmSettings& d) { d.edtRootDir->setText(other); }, {"GENERAL:RootDir=pages\\"}},
        {"has child", [](TfrmSettings& d) { d.cbHasChild->setCurrentIndex(5); }, {"GENERAL:HasChild=5"}},
        {"no child", [](TfrmSettings& d) { d.cbNoChild->setCurrentIndex(41); }, {"GENERAL:NoChild=41"}},
        {"encoding", [](TfrmSettings& d) { d.cbEncoding->setCurrentIndex(25); }, {"GENERAL:Encoding=Windows-1252"}},
        {"blank page", [](TfrmSettings& d) { d.rbDefaultTemplate->setChecked(true); }, {"GENERAL:DefaultTemplate=1"}},
        {"custom page", [](TfrmSettings& d) { d.edtCustomTemplate->setText(QStringLiteral(" my.htm ")); },
         {"GENERAL:CustomTemplate=my.htm"}},
        {"compiled", [](TfrmSettings& d) { d.edtCompiledFile->setText(QStringLiteral("new.chm")); },
         {"GENERAL:CompiledFile=new.chm"}},
        {"chm title same", [](TfrmSettings& d) { d.chkHtmlHelpTitleSame->setChecked(false); },
         {"GENERAL:HtmlHelpTitleSame=0"}},
        {"chm title",
         [](TfrmSettings& d) {
             // The box is unticked first so that the typed text is stored; while it is ticked, the
             // CHM title follows Title.
             d.chkHtmlHelpTitleSame->setChecked(false);
             d.edtHtmlHelpTitle->setText(QStringLiteral("CHM"));
         },
         {"GENERAL:HtmlHelpTitleSame=0", "GENERAL:HtmlHelpTitle=CHM"}},
        {"chm template", [](TfrmSettings& d) { d.edtHtmlHelpTemplate->setText(QStringLiteral("t.htm")); },
         {"GENERAL:HtmlHelpTemplate=t.htm"}},
        {"default topic", [](TfrmSettings& d) { d.edtDefaultTopic->setText(QStringLiteral("a.htm")); },
         {"GENERAL:DefaultTopic=a.htm"}},
        {"language", [&](TfrmSettings& d) { pick(d.cbLanguage, LanguageTable().GetIndexById(QStringLiteral("0x0411"))); },
         {"GENERAL:Language=0x0411", "GENERAL:HtmlHelpOutputEncoding=shift_jis", "CHMSetting:ContentsFont=,8,128",
          "CHMSetting:IndexFont=,8,128"}},
        {"keep pages' charset", [](TfrmSettings& d) { d.cbOutputEncoding->setCurrentIndex(25); },
         {"GENERAL:HtmlHelpOutputEncoding="}},
        {"web folder", [](TfrmSettings& d) { d.edtWebFolder->setText(QStringLiteral("w2")); },
         {"GENERAL:WebHelpOutputFolder=w2"}},
        {"web title", [](TfrmSettings& d) { d.edtWebTitle->setText(QStringLiteral("W")); }, {"GENERAL:WebHelpTitle=W"}},
        {"web title same", [](TfrmSettings& d) { d.chkWebTitleSame->setChecked(true); },
         {"GENERAL:WebHelpTilteSame=1", "GENERAL:WebHelpTitle=Handbook"}},
        {"web template", [](TfrmSettings& d) { d.edtWebTemplate->setText(QStringLiteral("w.htm")); },
         {"GENERAL:WebHelpTemplate=w.htm"}},
        {"web template same", [](TfrmSettings& d) { d.chkWebTemplateSame->setChecked(true); },
         {"GENERAL:WebHelpTemplateSame=1", "GENERAL:WebHelpTemplate=tpl\\chm.htm"}},
        {"web default", [](TfrmSettings& d) { d.edtWebDefault->setText(QStringLiteral("d.htm")); },
         {"GENERAL:WebHelpDefault=d.htm"}},
        {"web default same", [](TfrmSettings& d) { d.chkWebDefaultSame->setChecked(true); },
         {"GENERAL:WebHelpDefaultSame=1", "GENERAL:WebHelpDefault=intro.htm"}},
        {"web language", [](TfrmSettings& d) { d.cbWebLanguage->setCurrentIndex(11); }, {"GENERAL:WebHelpLanguage=11"}},
        {"show index", [](TfrmSettings& d) { d.chkShowIndex->setChecked(true); }, {"GENERAL:ShowIndex=1"}},
        {"from root", [](TfrmSettings& d) { d.chkStartFromRoot->setChecked(true); }, {"GENERAL:StartFromRoot=1"}},
        {"lines", [](TfrmSettings& d) { d.chkDrawLines->setChecked(true); }, {"GENERAL:DrawLines=1"}},
        {"collapse", [](TfrmSettings& d) { d.chkAutoCollapse->setChecked(false); }, {"GENERAL:AutoCollapse=0"}},
        {"colour icons", [](TfrmSettings& d) { d.chkRealColorIcon->setChecked(false); }, {"GENERAL:RealColorIcon=0"}},
        {"nav width", [](TfrmSettings& d) { d.edtNavWidth->setValue(-5); }, {"GENERAL:NavWidth=-5"}},
        {"font colour", [](TfrmSettings& d) { d.framFontColor->setText(QStringLiteral("#FFFFFF")); },
         {"GENERAL:WebFontColor=#FFFFFF"}},
        {"back colour", [](TfrmSettings& d) { d.framBackColor->setText(QString()); }, {"GENERAL:WebBackColor="}},
        {"background", [](TfrmSettings& d) { d.cbBackground->setCurrentIndex(0); }, {"GENERAL:WebBackground=0"}},
        {"word file", [](TfrmSettings& d) { d.edtWordFile->setText(QStringLiteral("b.docx")); },
         {"GENERAL:WordFile=b.docx"}},
        {"word title", [](TfrmSettings& d) { d.edtWordTitle->setText(QStringLiteral(" Doc ")); },
         {"GENERAL:WordFileTitle= Doc "}}, // stored as typed
        {"word title same", [](TfrmSettings& d) { d.chkWordTitleSame->setChecked(true); },
         {"GENERAL:WordFileTitleSame=1", "GENERAL:WordFileTitle=Handbook"}},
        {"paper", [](TfrmSettings& d) { d.cbPaperSize->setCurrentIndex(3); },
         {"DocSetting:PaperSize=3", "DocSetting:Height=0", "DocSetting:Width=0"}},
        {"height", [](TfrmSettings& d) { d.edtPaperHeight->setValue(300); }, {"DocSetting:Height=300"}},
        {"width", [](TfrmSettings& d) { d.edtPaperWidth->setValue(200); }, {"DocSetting:Width=200"}},
        {"top", [](TfrmSettings& d) { d.edtMarginTop->setValue(1); }, {"DocSetting:Top=1"}},
        {"bottom", [](TfrmSettings& d) { d.edtMarginBottom->setValue(2); }, {"DocSetting:Bottom=2"}},
        {"left", [](TfrmSettings& d) { d.edtMarginLeft->setValue(3); }, {"DocSetting:Left=3"}},
        {"right", [](TfrmSettings& d) { d.edtMarginRight->setValue(999); }, {"DocSetting:Right=999"}},
        {"cover", [](TfrmSettings& d) { d.chkCover->setChecked(true); }, {"DocSetting:Cover=1"}},
        {"header", [](TfrmSettings& d) { d.chkHeader->setChecked(true); }, {"DocSetting:Header=1"}},
        {"footer", [](TfrmSettings& d) { d.chkFooter->setChecked(true); }, {"DocSetting:Footer=1"}},
        {"toc", [](TfrmSettings& d) { d.chkToc->setChecked(true); }, {"DocSetting:Toc=1"}},
        {"show level", [](TfrmSettings& d) { d.edtShowLevel->setValue(9); }, {"DocSetting:ShowLevel=9"}},
        {"toc caption", [](TfrmSettings& d) { d.edtTocCaption->setText(QStringLiteral("TOC")); },
         {"DocSetting:TOCCaption=TOC"}},
        {"numbers", [](TfrmSettings& d) { d.chkTitleNumber->setChecked(true); }, {"DocSetting:TitleNumber=1"}},
        {"hint", [](TfrmSettings& d) { d.chkAddHint->setChecked(false); }, {"DocSetting:AddHint=0"}},
        {"hint format", [](TfrmSettings& d) { d.edtHintFormat->setText(QStringLiteral("p. [Title No.]")); },
         {"DocSetting:HintFormat=p. [Title No.]"}},
        {"new page", [](TfrmSettings& d) { d.cbStartNewPage->setCurrentIndex(0); }, {"DocSetting:StartNewPage=0"}},
        {"addenda", [](TfrmSettings& d) { d.rbAddenda->setChecked(true); }, {"DocSetting:Discard=0"}},
        {"addenda title", [](TfrmSettings& d) { d.edtAddenda->setText(QStringLiteral("More")); },
         {"DocSetting:Addenda=More"}},
        {"pdf file", [](TfrmSettings& d) { d.edtPdfFile->setText(QStringLiteral("c.pdf")); }, {"GENERAL:PDFfile=c.pdf"}},
        {"panes", [](TfrmSettings& d) { d.cbPanes->setCurrentIndex(1); }, {"DocSetting:Panes=1"}},
        {"zoom", [](TfrmSettings& d) { d.cbMagnification->setCurrentIndex(4); }, {"DocSetting:Magnification=4"}},
        {"layout", [](TfrmSettings& d) { d.cbPageLayout->setCurrentIndex(3); }, {"DocSetting:PageLayout=3"}},
        {"single folder", [](TfrmSettings& d) { d.edtSingleFolder->setText(QStringLiteral("s2")); },
         {"GENERAL:SingleHtmlOutputFolder=s2"}},
        {"single title", [](TfrmSettings& d) { d.edtSingleTitle->setText(QStringLiteral("S")); },
         {"GENERAL:SingleHtmlTitle=S"}},
        {"single title same", [](TfrmSettings& d) { d.chkSingleTitleSame->setChecked(true); },
         {"GENERAL:SingleHtmlSame=1", "GENERAL:SingleHtmlTitle=Handbook"}},
        {"single file", [](TfrmSettings& d) { d.edtSingleFile->setText(QStringLiteral("one.htm")); },
         {"GENERAL:SingleHtmlFilename=one.htm"}},
        {"single toc", [](TfrmSettings& d) { d.chkSingleHasToc->setChecked(false); }, {"GENERAL:SingleHtmlHasToc=0"}},
        {"designer",
         [](TfrmSettings& d) {
             // Replacing ExecDialog runs the designer without a modal loop; any other dialog is
             // rejected, so only the designer's change can reach the project.
             d.ExecDialog = [](QDialog& dialog) {
                 auto* designer = qobject_cast<TfrmWindowDesigner*>(&dialog);
                 if (designer == nullptr)
                     return int(QDialog::Rejected);
                 designer->chkShowMSDNMenu->setChecked(true);
                 return int(QDialog::Accepted);
             };
             // The designer is accepted, so its ticked box reaches the dialog's window settings
             // and, on OK, the CHMSetting section.
             d.btnDesign->click();
         },
         {"CHMSetting:ShowMSDNMenu=1"}},
    };

    // The baseline is a project that is read and saved but never shown in the dialog.
    TQrx reference;
    open(reference);
    const QStringList baseline = savedLines(reference);
    // A fresh project and dialog for each case, so the edits of earlier cases never add up.
    for (const Case& c : cases) {
        TQrx project;
        open(project);
        TfrmSettings dialog(project, prompts);
        c.edit(dialog);
        dialog.btnOk->click();
        // Every case counts as a change, including ones whose values only follow another control.
        EXPECT_TRUE(project.ProjectChanged) << c.name;
        const QStringList lines = savedLines(project);
        // A changed key shows up here with its new value; its old line is what has left the list.
        QStringList changed;
        for (const QString& line : lines)
            if (!baseline.contains(line))
                changed.append(line);
        QStringList expected = c.lines;
        expected.sort();
        changed.sort();
        // The lists are sorted and joined into one string, so a failure prints both sets side by
        // side with the case name.
        EXPECT_EQ(changed.join(u" | ").toStdString(), expected.join(u" | ").toStdString()) << c.name;
        // An equal count means no key was added or dropped, so each difference above is a replaced
        // value.
        EXPECT_EQ(lines.size(), baseline.size()) << c.name;
    }
}

// The fields that follow others, and the fields a choice switches.
TEST_F(SettingsDialogTest, DependentFieldsFollowWhileDisabled)
{
    TQrx project;
    open(project);
    TfrmSettings dialog(project, prompts);
    // The same-title box is ticked in SetUp, so the CHM title box starts disabled.
    EXPECT_FALSE(dialog.edtHtmlHelpTitle->isEnabled());
    dialog.edtTitle->setText(QStringLiteral("Renamed"));
    EXPECT_EQ(dialog.edtHtmlHelpTitle->text(), QStringLiteral("Renamed"));
    // The web title's same box is unticked in SetUp, so the web title keeps its own value when
    // Title changes.
    EXPECT_EQ(dialog.edtWebTitle->text(), QStringLiteral("Web"));
    dialog.chkWebTemplateSame->setChecked(true);
    EXPECT_EQ(dialog.edtWebTemplate->text(), QStringLiteral("tpl\\chm.htm"));
    EXPECT_FALSE(dialog.edtWebTemplate->isEnabled());
    // The browse button of a following field is disabled with it, so nothing can be picked into a
    // field that is overwritten anyway.
    EXPECT_FALSE(dialog.BrowseButton(dialog.edtWebTemplate)->isEnabled());
    // A disabled field keeps following its source as that source changes.
    dialog.edtHtmlHelpTemplate->setText(QStringLiteral("other.htm"));
    EXPECT_EQ(dialog.edtWebTemplate->text(), QStringLiteral("other.htm"));

    EXPECT_TRUE(dialog.edtCustomTemplate->isEnabled());
    // Choosing the blank page disables both the custom page box and its label.
    dialog.rbDefaultTemplate->setChecked(true);
    EXPECT_FALSE(dialog.edtCustomTemplate->isEnabled());
    EXPECT_FALSE(dialog.lbCustomTemplate->isEnabled());

    // Custom paper keeps its size; another paper shows none; a size never
    // set starts at 220 x 280.
    EXPECT_TRUE(dialog.edtPaperWidth->isEnabled());
    // Index 4 is not custom paper: the size boxes are disabled and show 0.
    dialog.cbPaperSize->setCurrentIndex(4);
    EXPECT_FALSE(dialog.edtPaperWidth->isEnabled());
    EXPECT_EQ(dialog.edtPaperWidth->value(), 0);
    dialog.cbPaperSize->setCurrentIndex(6);
    EXPECT_EQ(dialog.edtPaperWidth->value(), 220);
    EXPECT_EQ(dialog.edtPaperHeight->value(), 280);

    // Toc is off in SetUp, so the level box starts disabled.
    EXPECT_FALSE(dialog.edtShowLevel->isEnabled());
    dialog.chkToc->setChecked(true);
    EXPECT_TRUE(dialog.edtShowLevel->isEnabled() && dialog.edtTocCaption->isEnabled());
    EXPECT_TRUE(dialog.edtHintFormat->isEnabled());
    dialog.chkAddHint->setChecked(false);
    EXPECT_FALSE(dialog.edtHintFormat->isEnabled());
    EXPECT_FALSE(dialog.edtAddenda->isEnabled());
    dialog.rbAddenda->setChecked(true);
    EXPECT_TRUE(dialog.edtAddenda->isEnabled());

    // The Word settings button on the PDF page moves the dialog to the Word page.
    dialog.SetPage(TProjectSettingsModel::spPdf);
    dialog.btnWordSettings->click();
    EXPECT_EQ(dialog.Page(), TProjectSettingsModel::spWord);

    // The tab titles in order; the count is asserted first so the loop cannot index past the last
    // tab.
    const QStringList pages = {QStringLiteral("常规"), QStringLiteral("HTML 帮助"), QStringLiteral("网络帮助"),
                               QStringLiteral("Word Doc"), QStringLiteral("PDF"), QStringLiteral("简易 HTML")};
    ASSERT_EQ(dialog.pcPages->count(), pages.size());
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_EQ(dialog.pcPages->tabText(page), pages[page]);
}

TEST_F(SettingsDialogTest, PickersAndTheDocumentsPlaceholder)
{
    TQrx project;
    open(project);
    // A root below the user's documents folder is shown with DocumentsPlaceholder instead of that
    // prefix, e.g. DocumentsFolder() + "/help/" appears as DocumentsPlaceholder + "/help/".
    project.RootDir = DocumentsFolder() + QStringLiteral("/help/");
    TfrmSettings dialog(project, prompts);
    EXPECT_EQ(dialog.edtRootDir->text(), DocumentsPlaceholder + QStringLiteral("/help/"));

    QList<int> modes;
    // PickTopic gets the field's current text and a mode: 2 for the CHM template and 1 for the web
    // default page here. Returning true makes the dialog take the changed address.
    dialog.PickTopic = [&](QString& address, int mode) {
        modes.append(mode);
        EXPECT_EQ(address, mode == 2 ? QStringLiteral("tpl\\chm.htm") : QStringLiteral("web.htm"));
        address = QStringLiteral("picked.htm");
        return true;
    };
    dialog.BrowseButton(dialog.edtHtmlHelpTemplate)->click();
    dialog.BrowseButton(dialog.edtWebDefault)->click();
    EXPECT_EQ(modes, (QList<int>{2, 1}));
    EXPECT_EQ(dialog.edtHtmlHelpTemplate->text(), QStringLiteral("picked.htm"));
    EXPECT_EQ(dialog.edtWebDefault->text(), QStringLiteral("picked.htm"));

    QString start;
    // The save request starts from the real root joined with WordFile: ".../help/" and
    // "doc\a.docx" give ".../help/doc/a.docx".
    prompts.OnChooseSaveFile = [&](const TRecordingPrompts::TSaveFileRequest& request) {
        start = request.Folder + QLatin1Char('/') + request.Name;
        EXPECT_EQ(request.Filter, QStringLiteral("Word 文档 (*.doc;*.docx)|*.doc;*.docx"));
        EXPECT_TRUE(request.ConfirmOverwrite);
        // The path chosen here is put in the box as it is, with no placeholder.
        return QStringLiteral("/elsewhere/b.docx");
    };
    dialog.BrowseButton(dialog.edtWordFile)->click();
    EXPECT_EQ(start, DocumentsFolder() + QStringLiteral("/help/doc/a.docx"));
    EXPECT_EQ(dialog.edtWordFile->text(), QStringLiteral("/elsewhere/b.docx"));

    // The folder picker starts at the real root path, not at the placeholder text.
    prompts.OnAskForFolder = [&](QString& folder, const QString& caption) {
        EXPECT_EQ(caption, QStringLiteral("Select a folder:"));
        EXPECT_EQ(folder, DocumentsFolder() + QStringLiteral("/help/"));
        folder = DocumentsFolder() + QStringLiteral("/other");
        return true;
    };
    dialog.BrowseButton(dialog.edtRootDir)->click();
    // The chosen folder is shown with the placeholder again. On OK it is stored as the real path
    // with a trailing slash added.
    EXPECT_EQ(dialog.edtRootDir->text(), DocumentsPlaceholder + QStringLiteral("/other"));
    dialog.btnOk->click();
    EXPECT_EQ(project.RootDir, DocumentsFolder() + QStringLiteral("/other/"));
}

TEST_F(SettingsDialogTest, LanguageChoiceAndCancelledDesign)
{
    TQrx project;
    open(project);
    // Kept to show that Cancel leaves the window font as it was read.
    const QString windowBefore = project.CHMSetting.ContentsFont;
    TfrmSettings dialog(project, prompts);
    const int japanese = LanguageTable().GetIndexById(QStringLiteral("0x0411"));
    dialog.cbLanguage->setCurrentIndex(japanese);
    // activated makes the dialog set the output charset and the window's contents font for the
    // chosen language.
    emit dialog.cbLanguage->activated(japanese);
    EXPECT_EQ(dialog.cbOutputEncoding->currentText(), QStringLiteral("日语 (Shift-JIS); shift_jis"));
    EXPECT_EQ(dialog.WindowSettings().ContentsFont, QStringLiteral(",8,128"));
    const int korean = LanguageTable().GetIndexById(QStringLiteral("0x0412"));
    // Only activated is emitted, with no index set, and the charset still follows the index it
    // carries.
    emit dialog.cbLanguage->activated(korean);
    EXPECT_EQ(dialog.cbOutputEncoding->currentText(), QStringLiteral("韩语 (EUC); euc-kr"));

    // The designer is accepted with the contents pane unticked.
    dialog.ExecDialog = [](QDialog& d) {
        if (auto* designer = qobject_cast<TfrmWindowDesigner*>(&d))
            designer->chkContents->setChecked(false);
        return int(QDialog::Accepted);
    };
    dialog.btnDesign->click();
    // WindowSettings is the dialog's working copy; the project keeps its own until OK.
    EXPECT_FALSE(dialog.WindowSettings().Content);
    // Cancel drops both the design change and the font set by the language choice, and the project
    // stays unchanged.
    dialog.btnCancel->click();
    EXPECT_TRUE(project.CHMSetting.Content);
    EXPECT_EQ(project.CHMSetting.ContentsFont, windowBefore);
    EXPECT_FALSE(project.ProjectChanged);
}

TEST_F(SettingsDialogTest, HeadingStylesEditOneLevel)
{
    TQrx project;
    open(project);
    TfrmSettings dialog(project, prompts);
    QStringList labels;
    // One handler serves both dialogs: the styles dialog opened by the button, and the font dialog
    // that its level button opens through the same ExecDialog.
    dialog.ExecDialog = [&](QDialog& d) {
        if (auto* styles = qobject_cast<TfrmHeadingStyles*>(&d)) {
            EXPECT_EQ(styles->windowTitle(), QStringLiteral("标题样式"));
            EXPECT_EQ(styles->FontDialogs[1]->windowTitle(), QStringLiteral("Leve 2"));
            // Clicking the second level's button runs the font branch below, which sets bold and
            // the font name and then accepts.
            styles->LevelButtons[1]->click();
            for (const QLabel* label : styles->LevelLabels)
                labels.append(label->text());
            return int(QDialog::Accepted);
        }
        if (auto* font = qobject_cast<TfrmFontDialog*>(&d)) {
            font->chkBold()->setChecked(true);
            font->cbName()->setCurrentText(QStringLiteral("Serif"));
            font->accept();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    dialog.btnHeadingStyles->click();
    // Nine levels, one label each; only the second shows the new font.
    ASSERT_EQ(labels.size(), 9);
    EXPECT_EQ(labels[0], QStringLiteral("Level1: Calibri"));
    EXPECT_EQ(labels[1], QStringLiteral("Level2: Serif"));
    dialog.btnOk->click();
    EXPECT_TRUE(project.ProjectChanged);
    const TFont& second = project.DocSetting.HeadingFont[1];
    EXPECT_EQ(second.Name, QStringLiteral("Serif"));
    EXPECT_TRUE(second.Bold);
    // The size was not touched in the font dialog, so it keeps 25.
    EXPECT_EQ(second.Size, 25);
    // The first level equals a default TDocPDFSettings, so editing one level leaves the others
    // alone.
    EXPECT_EQ(project.DocSetting.HeadingFont[0], TDocPDFSettings().HeadingFont[0]);
}

// The main window opens the dialog from its menu and tool bar, and the build
// dialog's options buttons open it on their output's page with their targets.
TEST_F(MainWindowTest, SettingsFromTheWindowAndTheBuildDialog)
{
    // startWindow and makeProject come from the main window fixture.
    TfrmMain& main = startWindow(makeProject(QStringLiteral("settings")));
    QList<int> pages;
    QString shownFolder;
    // One handler covers the build dialog and the settings dialog, including the one opened from
    // inside the build dialog.
    main.ExecDialog = [&](QDialog& dialog) {
        if (auto* build = qobject_cast<TfrmBuild*>(&dialog)) {
            // On the web help page the folder box is given text that is not saved yet. The options
            // button opens the settings dialog on its page showing that text, and OK writes the
            // result back into the box.
            build->pcPages->setCurrentIndex(bpWebHelp);
            build->edtWebHelpFolder->setText(QStringLiteral("typed"));
            build->OptionButtons[bpWebHelp]->click();
            EXPECT_EQ(build->edtWebHelpFolder->text(), QStringLiteral("changed"));
            // The build dialog is rejected, yet the project keeps "changed", because the settings
            // dialog's OK stores it on the project directly.
            return int(QDialog::Rejected);
        }
        auto* settings = qobject_cast<TfrmSettings*>(&dialog);
        if (settings == nullptr)
            return int(QDialog::Rejected);
        pages.append(settings->Page());
        // Opening from the menu lands on the general page; from the build dialog it lands on the
        // web help page.
        if (settings->Page() == TProjectSettingsModel::spWebHelp) {
            shownFolder = settings->edtWebFolder->text();
            settings->edtWebFolder->setText(QStringLiteral("changed"));
        } else {
            settings->edtTitle->setText(QStringLiteral("Retitled"));
            settings->cbNoChild->setCurrentIndex(20);
        }
        settings->btnOk->click();
        return settings->result();
    };
    ASSERT_TRUE(main.Action(TCommandId::ProjectSettings)->isEnabled());
    main.Action(TCommandId::ProjectSettings)->trigger();
    EXPECT_EQ(main.Qrx.Title, QStringLiteral("Retitled"));
    EXPECT_TRUE(main.Qrx.ProjectChanged);
    // The chosen icon reaches the tree right after OK.
    EXPECT_EQ(main.Qrx.tnTableOfContents->child(1)->child(0)->imageIndex(), 20) << "the tree shows the new icon";

    main.Action(TCommandId::BuildWebHelp)->trigger();
    EXPECT_EQ(pages, (QList<int>{TProjectSettingsModel::spGeneral, TProjectSettingsModel::spWebHelp}));
    EXPECT_EQ(shownFolder, QStringLiteral("typed"));
    EXPECT_EQ(main.Qrx.WebHelpOutputFolder, QStringLiteral("changed"));
}

} // namespace
