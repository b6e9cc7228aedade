#pragma once

#include "TEnvironmentOptions.h"
#include "TSelectableList.h"

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <functional>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The environment options ("环境选项"): the source view's font and the
// preview switch, the editor's font list, the external editors and the
// default one. A view over the options it is given; Result() answers what
// OK keeps. The rules of its lists are TSelectableList's and
// TListBoxExtendEvent's.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    enum Page { GeneralPage = 0, FontsPage = 1, EditorsPage = 2 };

    // `allFonts`: the fonts of the system, offered in "所有字体:".
    TfrmOptions(const TEnvironmentOptions& options, const QStringList& allFonts, QWidget* parent = nullptr);

    TEnvironmentOptions Result() const;
    void ShowPage(Page page);
    QString DefaultExtend;

    // What the dialog asks of the desktop; replaceable so that tests answer.
    std::function<std::optional<QFont>(const QFont& initial)> PickFont;
    std::function<QString()> ChooseProgram;
    // The programs the desktop offers for pages and text, detection order.
    std::function<QStringList()> DetectEditors;
    // The icon and description of an editor's command line.
    std::function<std::pair<QIcon, QString>(const QString& commandLine)> DescribeEditor;

    QTabWidget* Pages() const { return m_pages; }
    QListWidget* AllFonts() const { return m_allList; }
    QListWidget* CurrentFonts() const { return m_currentList; }
    QListWidget* Editors() const { return m_editorList; }
    QLineEdit* SourceFontBox() const { return m_sourceFont; }
    QCheckBox* PreviewBox() const { return m_preview; }
    // A button by its caption on the page it is on.
    QPushButton* Button(const QString& caption) const;

private:
    QWidget* createGeneralPage(const TEnvironmentOptions& options);
    QWidget* createFontsPage();
    QWidget* createEditorsPage();
    QPushButton* addButton(QWidget* page, const QString& caption, std::function<void()> clicked);
    // List model <-> list box.
    void take(QListWidget* box, TSelectableList& list) const;
    void showList(QListWidget* box, const TSelectableList& list);
    void fontMove(bool include, bool all);
    void setButtons();
    void editorCommand(const std::function<void(TSelectableList&)>& command);
    void showEditor();
    void changeSourceFont();
    void addEditor();
    void detectEditors();
    void makeDefault();

    QTabWidget* m_pages = nullptr;
    QLineEdit* m_sourceFont = nullptr;
    QCheckBox* m_preview = nullptr;
    QListWidget* m_allList = nullptr;
    QListWidget* m_currentList = nullptr;
    QListWidget* m_editorList = nullptr;
    QLabel* m_editorIcon = nullptr;
    QLabel* m_editorDescription = nullptr;
    QList<QPushButton*> m_buttons;
    TSelectableList m_all;
    TSelectableList m_current;
    TSelectableList m_editors;
};
