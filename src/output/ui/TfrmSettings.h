#pragma once

#include "TProjectSettingsModel.h"

#include <QDialog>
#include <QIcon>
#include <array>
#include <functional>

class IUserPrompts;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TQrx;
class TframSelectColor;

// The project settings dialog ("项目设置"): every setting of the project on
// six pages (general, HTML Help, web help, Word, PDF, single HTML). It
// writes nothing until "确定", and then only what was changed
// (TProjectSettingsModel); the window design and the heading fonts are
// edited on copies in the designer and the heading styles dialog.
class TfrmSettings : public QDialog {
    Q_OBJECT
public:
    // `topicImage`: the picture of topic image n for the two icon lists.
    TfrmSettings(TQrx& project, IUserPrompts& prompts, QWidget* parent = nullptr,
                 const std::function<QIcon(int image)>& topicImage = {});

    // The topic picker: opened on `address` with `mode` 1 (topics) or 2
    // (templates); true with the address picked.
    std::function<bool(QString& address, int mode)> PickTopic;
    // Runs the nested dialogs (designer, heading styles) modally;
    // replaceable so that tests drive them.
    std::function<int(QDialog& dialog)> ExecDialog;

    void SetPage(int page);
    int Page() const;

    // What the controls hold, in the project's form.
    TProjectSettingsValues Values() const;
    // "确定": stores what changed into the project and closes.
    void accept() override;
    // After "确定": whether anything was stored.
    bool Changed() const { return m_changed; }

    // Brings the dependent fields in line with the fields they follow.
    void Refresh();

    // The working copy of the window settings the designer edits.
    TCHMProject& WindowSettings() { return m_chm; }

    QTabWidget* pcPages;
    // General
    QLineEdit* edtTitle;
    QLineEdit* edtRootDir;
    QComboBox* cbHasChild;
    QComboBox* cbNoChild;
    QComboBox* cbEncoding;
    QRadioButton* rbDefaultTemplate;
    QRadioButton* rbCustomTemplate;
    QLabel* lbCustomTemplate;
    QLineEdit* edtCustomTemplate;
    // HTML Help
    QLineEdit* edtCompiledFile;
    QLineEdit* edtHtmlHelpTitle;
    QCheckBox* chkHtmlHelpTitleSame;
    QLineEdit* edtHtmlHelpTemplate;
    QLineEdit* edtDefaultTopic;
    QComboBox* cbLanguage;
    QComboBox* cbOutputEncoding;
    QPushButton* btnDesign;
    // Web help
    QLineEdit* edtWebFolder;
    QLineEdit* edtWebTitle;
    QCheckBox* chkWebTitleSame;
    QLineEdit* edtWebTemplate;
    QCheckBox* chkWebTemplateSame;
    QLineEdit* edtWebDefault;
    QCheckBox* chkWebDefaultSame;
    QComboBox* cbWebLanguage;
    QCheckBox* chkShowIndex;
    QCheckBox* chkStartFromRoot;
    QCheckBox* chkDrawLines;
    QCheckBox* chkAutoCollapse;
    QCheckBox* chkRealColorIcon;
    QSpinBox* edtNavWidth;
    TframSelectColor* framFontColor;
    TframSelectColor* framBackColor;
    QComboBox* cbBackground;
    QLabel* imgBackground;
    // Word
    QLineEdit* edtWordFile;
    QLineEdit* edtWordTitle;
    QCheckBox* chkWordTitleSame;
    QComboBox* cbPaperSize;
    QSpinBox* edtPaperHeight;
    QSpinBox* edtPaperWidth;
    QSpinBox* edtMarginTop;
    QSpinBox* edtMarginBottom;
    QSpinBox* edtMarginLeft;
    QSpinBox* edtMarginRight;
    QCheckBox* chkCover;
    QCheckBox* chkHeader;
    QCheckBox* chkFooter;
    QCheckBox* chkToc;
    QLabel* lbShowLevel;
    QSpinBox* edtShowLevel;
    QLabel* lbTocCaption;
    QLineEdit* edtTocCaption;
    QCheckBox* chkTitleNumber;
    QCheckBox* chkAddHint;
    QLabel* lbHintFormat;
    QLineEdit* edtHintFormat;
    QComboBox* cbStartNewPage;
    QRadioButton* rbDiscard;
    QRadioButton* rbAddenda;
    QLabel* lbAddenda;
    QLineEdit* edtAddenda;
    QPushButton* btnHeadingStyles;
    // PDF
    QLineEdit* edtPdfFile;
    QComboBox* cbPanes;
    QComboBox* cbMagnification;
    QComboBox* cbPageLayout;
    QPushButton* btnWordSettings;
    // Single HTML
    QLineEdit* edtSingleFolder;
    QLineEdit* edtSingleTitle;
    QCheckBox* chkSingleTitleSame;
    QLineEdit* edtSingleFile;
    QCheckBox* chkSingleHasToc;

    QPushButton* btnOk;
    QPushButton* btnCancel;
    // The "..." button beside a field.
    QPushButton* BrowseButton(const QLineEdit* field) const;

    // Opens the designer and the heading styles dialog, as their buttons do.
    void DesignWindow();
    void EditHeadingStyles();

private:
    QWidget* generalPage(const std::function<QIcon(int)>& topicImage);
    QWidget* htmlHelpPage();
    QWidget* webHelpPage();
    QWidget* wordPage();
    QWidget* pdfPage();
    QWidget* singleHtmlPage();
    QPushButton* browseButton(QLineEdit* field);
    void load();
    void languageChosen(int index);
    void showBackground();
    void pickFile(QLineEdit* field, const QString& filter, const QString& suffix, bool confirmOverwrite);
    void pickFolder(QLineEdit* field, bool projectFolder);
    void pickTopic(QLineEdit* field, int mode);
    void pickCustomTemplate();

    TQrx& m_project;
    IUserPrompts& m_prompts;
    TCHMProject m_chm;
    std::array<TFont, TDocPDFSettings::HeadingLevels> m_headingFonts;
    // What the dialog showed when it opened, in the project's form.
    TProjectSettingsValues m_shown;
    bool m_changed = false;
    QList<QPushButton*> m_topicButtons;
};
