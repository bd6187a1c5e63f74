// Drives a modal dialog a screen opens during a test, the way the user would: once the
// dialog of the given class is the active modal window, act() runs on it (typing keys,
// clicking buttons). Message boxes are answered by MessageWatcher instead.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace avola::test {

template <class Dialog>
void OnNextDialog(std::function<void(Dialog*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

}  // namespace avola::test
