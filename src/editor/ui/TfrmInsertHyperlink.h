#pragma once

#include "TInsertHyperlink.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The hyperlink dialog ("插入超链接") over the link, selection or picture
// under the caret (TInsertHyperlink). Pages of the project are picked
// through the window's topic picker, handed in.
class TfrmInsertHyperlink : public QDialog {
    Q_OBJECT

public:
    TfrmInsertHyperlink(TDHTMLEditOperation& operation, IUserPrompts& prompts, TTopicPicker picker,
                        QWidget* parent = nullptr);

    void accept() override;

    TInsertHyperlink& Logic() { return m_logic; }
    QLineEdit* TextBox() const { return edtText; }
    QLineEdit* AddressBox() const { return edtAddress; }
    QComboBox* BookmarkBox() const { return cbBookmark; }
    QCheckBox* NewWindowBox() const { return cbNewWindow; }
    QPushButton* FileButton() const { return btnFile; }
    QPushButton* EmailButton() const { return btnEmail; }
    QPushButton* WebButton() const { return btnWeb; }
    QPushButton* InternalPageButton() const { return btnInternal; }
    QPushButton* RemoveButton() const { return btnRemove; }
    QPushButton* OkButton() const { return btnOK; }

private:
    // The boxes into the logic and back, around each of its steps.
    void pull();
    void push();
    void fillBookmarks();
    void updateOk();

    TInsertHyperlink m_logic;
    TTopicPicker m_picker;
    QString m_shownText; // the text box as filled: left alone unless edited
    QLineEdit* edtText;
    QLineEdit* edtAddress;
    QComboBox* cbBookmark;
    QCheckBox* cbNewWindow;
    QPushButton* btnFile;
    QPushButton* btnEmail;
    QPushButton* btnWeb;
    QPushButton* btnInternal;
    QPushButton* btnRemove;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
