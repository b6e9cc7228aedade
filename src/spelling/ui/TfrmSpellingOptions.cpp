/*
 * Lists the found dictionaries in a combo box while Dicts keeps the full "name:display name"
 * entries in the same order, so a combo index is also an index into Dicts. SetDict and ChosenDict
 * convert between that index and the name DictionaryChoiceName extracts. The custom-dictionary
 * button calls OnEditCustomDictionary only when it is set.
 */
#include "TfrmSpellingOptions.h"

#include "SpellDictionaries.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSpellingOptions::TfrmSpellingOptions(QStringList dicts, QWidget* parent)
    : QDialog(parent)
    , Dicts(std::move(dicts))
{
    setWindowTitle(tr("拼写选项"));
    cbDictionaries = new QComboBox(this);
    cbDictionaries->setMaxVisibleItems(12);
    for (const QString& entry : Dicts)
        cbDictionaries->addItem(entry.section(u':', 1));
    // No entry starts selected, so ChosenDict is empty until SetDict or the user picks one.
    cbDictionaries->setCurrentIndex(-1);
    cbDictionaries->setMinimumWidth(260);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
    btnCustomDictionary = buttons->addButton(tr("自定义词典..."), QDialogButtonBox::ActionRole);
    btnOK->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(btnCustomDictionary, &QPushButton::clicked, this, [this] {
        if (OnEditCustomDictionary)
            OnEditCustomDictionary();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("字典语言:"), this));
    layout->addWidget(cbDictionaries);
    layout->addStretch();
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmSpellingOptions::SetDict(const QString& dict)
{
    // Cleared first so a name matching no entry leaves nothing selected.
    cbDictionaries->setCurrentIndex(-1);
    for (qsizetype i = 0; i < Dicts.size(); ++i)
        if (DictionaryChoiceName(Dicts[i]).compare(dict, Qt::CaseInsensitive) == 0) {
            cbDictionaries->setCurrentIndex(int(i));
            return;
        }
}

QString TfrmSpellingOptions::ChosenDict() const
{
    const int index = cbDictionaries->currentIndex();
    // Index -1 (nothing selected) gives an empty name.
    return index >= 0 && index < Dicts.size() ? DictionaryChoiceName(Dicts[index]) : QString();
}
