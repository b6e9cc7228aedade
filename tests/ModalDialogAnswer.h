#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type `T` once it shows: `fill` works its
// controls, then the dialog is accepted (OK) or rejected.
template <typename T>
void AnswerNextDialog(std::function<void(T&)> fill, bool accept = true)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fill, accept] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        timer->stop();
        timer->deleteLater();
        if (fill)
            fill(*dialog);
        accept ? dialog->accept() : dialog->reject();
    });
    timer->start();
}
