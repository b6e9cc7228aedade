#pragma once

#include "TInsertBookmark.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

// The bookmark dialog: a new bookmark at the selection, or the bookmark
// under the caret renamed or cleared (TInsertBookmark).
class TfrmBookmark : public QDialog {
    Q_OBJECT

public:
    // The result of "清除".
    static constexpr int Cleared = 2;

    TfrmBookmark(TDHTMLEditOperation& operation, IUserPrompts& prompts, QWidget* parent = nullptr);

    void accept() override;

    TInsertBookmark& Logic() { return m_logic; }
    QLineEdit* NameBox() const { return edtName; }
    QListWidget* NameList() const { return lbNames; }
    QPushButton* OkButton() const { return btnOK; }
    QPushButton* ClearButton() const { return btnClear; }

private:
    TInsertBookmark m_logic;
    QLineEdit* edtName;
    QListWidget* lbNames;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnClear;
};
