#pragma once
// Ends the process as soon as a window has been painted once: what a user
// sees is the moment the window is there.
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdlib>

class Exit_On_Paint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            static_cast<QWidget*>(o)->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [] { std::_Exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

inline void Exit_After_Paint(QWidget& w) { w.installEventFilter(new Exit_On_Paint(&w)); }
