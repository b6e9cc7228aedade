#pragma once

#include "TCHMProject.h"

#include <QDialog>
#include <QList>
#include <QSize>
#include <QTimer>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QListWidget;
class QMenuBar;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

// The HTML Help window designer ("Visual CHM designer"): a mock-up of the
// help viewer that shows the window options as they change. Moving and
// sizing it sets the help window's position and size, dragging its
// splitter the navigation pane's width; a settings panel holds the options
// the mock-up cannot show. Where the platform lets no window read its
// position (Wayland), the position is typed on the "Other" page.
class TfrmWindowDesigner : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWindowDesigner(QWidget* parent = nullptr);

    // Loads the designer from the window settings; without contents and
    // index their tabs are unticked and disabled.
    void ClassToControl(const TCHMProject& chm, bool hasContentAndIndex);
    // Stores the designer into the window settings; nothing else of `chm` changes.
    void ControlToClass(TCHMProject& chm) const;

    // Keeps "Default Tab:" and the mock-up's navigation page in step.
    void CheckToTable(const QString& text);
    void TableToCheck(const QString& text);

    // Takes the window's position and size unless it is maximised or
    // minimised, and shows them in the caption (every 500 ms while open).
    void TrackPosition();
    // Whether the position is typed rather than read from the window.
    bool PositionTyped() const { return m_positionTyped; }

    // Runs the font dialogs; replaceable so that tests answer them.
    std::function<int(QDialog& dialog)> ExecDialog;
    void ChooseContentsFont();
    void ChooseIndexFont();

    int NormalTop = 0;
    int NormalLeft = 0;
    int NormalHeight = 0;
    int NormalWidth = 0;
    QString ContentsFontA;
    QString IndexFontA;

    // The mock-up.
    QMenuBar* mnuMock;
    QToolBar* tbMock;
    QList<QAction*> MockButtons; // "Hide" ... "Jump 2"
    QSplitter* spMock;
    QTabWidget* pcNav; // Contents, Index, Search, Favorites
    QTreeWidget* tvContents;
    QListWidget* lbKeywords;
    QTextEdit* mmTopic;
    // The settings panel.
    QTabWidget* pcSettings; // Interface, Toolbar, Nav, TOC, Other
    QCheckBox* chkShowMSDNMenu;
    QCheckBox* chkShowPanesToolbar;
    QCheckBox* chkShowToolbar;
    QCheckBox* chkShowPane;
    QList<QCheckBox*> ToolbarBoxes; // "Hide/Show" ... "Jump 2"
    QCheckBox* chkShowToolbarText;
    QCheckBox* chkContents;
    QCheckBox* chkIndex;
    QCheckBox* chkSearch;
    QCheckBox* chkFavorite;
    QPushButton* btnContentsFont;
    QPushButton* btnIndexFont;
    QComboBox* cbDefaultTab;
    QCheckBox* chkAutoShowHide;
    QCheckBox* chkAutoSync;
    QListWidget* lstTocStyles;
    QCheckBox* chkSavePosition;
    QCheckBox* chkStayOnTop;
    QCheckBox* chkMaximize;
    QSpinBox* edtLeft;
    QSpinBox* edtTop;
    QPushButton* btnOK;
    QPushButton* btnNO;

    // The navigation pane's width: the last one it really had while shown.
    int PaneWidth() const { return m_paneWidth; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createMockup();
    QWidget* createSettings();
    void optionsFromControls(TCHMProject& chm) const;
    void refreshMockup();
    void applyPaneRules();
    void refreshTreeImages();
    void updateCaption();
    void maximizeToggled(bool on);

    bool m_loading = false;
    bool m_positionTyped = false;
    int m_paneWidth = 200;
    QSize m_buttonImages; // the tool bar's images while it shows its captions
    QTimer m_tracking;
};
