#pragma once

#include "TCHMProject.h"
#include "TDocPDFSettings.h"

#include <QList>
#include <QString>

class TQrx;

// One entry of a charset list: its caption and the charset name stored.
struct TCharsetEntry {
    QString Caption;
    QString Name;
    // "阿拉伯语; Windows-1256"; "保持原始;" for the empty name.
    QString Text() const;
};

// Everything the project settings dialog edits, in the project's own form:
// real paths, Word's paper code, language identifiers. The window design
// and the heading fonts are the dialog's private copies.
struct TProjectSettingsValues {
    // General
    QString Title;
    QString RootDir;
    int HasChild = 0;
    int NoChild = 0;
    QString Encoding;
    bool DefaultTemplate = true;
    QString CustomTemplate;
    // HTML Help
    QString CompiledFile;
    QString HtmlHelpTitle;
    bool HtmlHelpTitleSame = true;
    QString HtmlHelpTemplate;
    QString DefaultTopic;
    QString Language;
    QString HtmlHelpOutputEncoding;
    TCHMProject CHMSetting;
    // Web help
    QString WebHelpOutputFolder;
    QString WebHelpTitle;
    bool WebHelpTilteSame = true;
    QString WebHelpTemplate;
    bool WebHelpTemplateSame = true;
    QString WebHelpDefault;
    bool WebHelpDefaultSame = true;
    int WebHelpLanguage = 0;
    bool ShowIndex = true;
    bool StartFromRoot = true;
    bool DrawLines = true;
    bool AutoCollapse = false;
    bool RealColorIcon = false;
    int NavWidth = 0;
    QString WebFontColor;
    QString WebBackColor;
    int WebBackground = 0;
    // Word and PDF
    QString WordFile;
    QString WordFileTitle;
    bool WordFileTitleSame = true;
    QString PDFfile;
    TDocPDFSettings DocSetting;
    // Single HTML
    QString SingleHtmlOutputFolder;
    QString SingleHtmlTitle;
    bool SingleHtmlSame = true;
    QString SingleHtmlFilename;
    bool SingleHtmlHasToc = false;
};

// The project settings dialog without its window: its values taken from the
// project and stored back, its lists, and the rules that tie fields together.
class TProjectSettingsModel {
public:
    static const QString Caption; // "项目设置"

    // The dialog's pages, in order.
    enum Page : int { spGeneral, spHtmlHelp, spWebHelp, spWord, spPdf, spSingleHtml, PageCount };

    static TProjectSettingsValues FromProject(const TQrx& project);
    // Stores every value that differs between what the dialog showed when it
    // opened (`shown`) and what it holds now (`edited`), so that confirming
    // without a change leaves every field as it was, also those the dialog
    // cannot show exactly. `ProjectChanged` is set when a value was stored;
    // returns whether one was.
    static bool StoreInProject(const TProjectSettingsValues& shown, const TProjectSettingsValues& edited,
                               TQrx& project);

    // The charset lists: the editor's (with UTF-8) and the HTML Help pages'
    // (with "保持原始;", keep the pages' own, at the end).
    static const QList<TCharsetEntry>& EditorCharsets();
    static const QList<TCharsetEntry>& OutputCharsets();
    // The entry a stored name selects: the one of the same name, else one
    // whose name differs only in case; -1 when none.
    static int CharsetIndex(const QList<TCharsetEntry>& entries, const QString& name);

    // A language chosen in the list (index into the language table): the
    // contents and index fonts of `chm` take the language's character set;
    // returns the charset name the pages' list should select (empty: none).
    static QString LanguageChosen(int languageIndex, TCHMProject& chm);

    // The settings page that holds the options of a build dialog page.
    static int PageOfBuildPage(int buildPage);

    // The web help's interface languages and background pictures, by their
    // stored positions.
    static const QStringList& WebHelpLanguages();
    static const QStringList& WebBackgrounds();
    // The background picture beside the program for a position; empty for
    // none or when the file is missing.
    static QString BackgroundPicture(int position);

    // The paper list and the custom size the dialog presents.
    static const QStringList& PaperSizes();
    static constexpr int CustomWidth = 220;
    static constexpr int CustomHeight = 280;
};
