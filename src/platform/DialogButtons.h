#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

// The buttons the program's dialogs end with: "确定", the default button,
// accepts the dialog and "取消" rejects it. Further buttons go into Box.
struct TDialogButtons {
    QDialogButtonBox* Box;
    QPushButton* Ok;
    QPushButton* Cancel;
};

inline TDialogButtons AddOkCancelButtons(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok =
        box->addButton(QCoreApplication::translate("DialogButtons", "确定"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    QPushButton* cancel =
        box->addButton(QCoreApplication::translate("DialogButtons", "取消"), QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return {box, ok, cancel};
}
