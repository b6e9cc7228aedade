#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QPushButton;

// The spelling options dialog: the dictionary of the project, chosen among
// those found ("name:display name" entries, ListDictionaries), and a button
// that opens the user's word list in a text editor.
class TfrmSpellingOptions : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSpellingOptions(QStringList dicts, QWidget* parent = nullptr);

    // Selects the entry named `dict` (without regard to case); none when absent.
    void SetDict(const QString& dict);
    // The name part of the selected entry; empty when none is selected.
    QString ChosenDict() const;

    // "自定义词典...": opens the user's word list.
    std::function<void()> OnEditCustomDictionary;

    QStringList Dicts;
    QComboBox* cbDictionaries;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnCustomDictionary;
};
