#pragma once
// Window-test helpers: answer the program's own modal message boxes (the
// general error report) and read their texts, or answer another modal window.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace ks::test {

// What a started program writes on its standard output until it has written
// `word` (or ended, or two minutes passed).
inline QByteArray Output_Until(QProcess& program, const QByteArray& word) {
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    while (!out.contains(word) && waited.elapsed() < 120000 && program.state() == QProcess::Running) {
        program.waitForReadyRead(500);
        out += program.readAllStandardOutput();
    }
    return out;
}

// Runs `action`; every message box that shows meanwhile, or within
// `settle_ms` after it (for reports posted to the event loop), is closed with
// its default or OK button. Returns the texts of the boxes in order.
inline QStringList Answer_Message_Boxes(const std::function<void()>& action, int settle_ms = 50) {
    QStringList texts;
    auto close_boxes = [&texts] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible() || box->property("ks_answered").toBool()) continue;
            box->setProperty("ks_answered", true);
            texts << box->text();
            QAbstractButton* b = box->defaultButton();
            if (!b) b = box->button(QMessageBox::Ok);
            if (b)
                b->click();
            else
                box->reject();
        }
    };
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, close_boxes);
    timer.start();
    action();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < settle_ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        close_boxes();
    }
    timer.stop();
    return texts;
}

// Runs `action`; the first visible window of type D that shows meanwhile is
// handed to `answer`, which must close it. Looked for by a timer, not once:
// a menu's own event loop may run before the window shows. Returns whether
// one showed.
template <class D>
bool Answer_Window(const std::function<void()>& action, const std::function<void(D*)>& answer) {
    bool answered = false;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (answered) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<D*>(w);
            if (!d || !d->isVisible()) continue;
            answered = true;
            answer(d);
            return;
        }
    });
    timer.start();
    action();
    timer.stop();
    return answered;
}

}  // namespace ks::test
