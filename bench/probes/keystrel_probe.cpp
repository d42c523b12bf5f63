// The first opening of the KNX dialog, for the start-up benchmark: the
// program starts as it does for a user, opens the project DIR (under the
// program folder's PROJECTS) and shows the KNX dialog; it ends once that
// dialog is painted and prints how long its first opening took, in
// milliseconds.
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "app/ui/main_window.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/qt_messages.h"

int main(int argc, char** argv) {
    if (argc != 4 || std::strcmp(argv[2], "--open-knx") != 0) {
        std::fprintf(stderr, "usage: keystrel_probe PROGRAM_DIR --open-knx PROJECT\n");
        return 2;
    }
    ks::Ks_Application app(argc, argv);
    ks::App_State st;
    ks::Qt_Messages msg;
    ks::TFKeystrelFirmWare w(st, msg, argv[1]);
    msg.Set_Parent(&w);
    w.Create_Dialogs();
    w.show();
    ks::Open_Project(st, argv[3]);
    QWidget* knx = w.Dialog(ks::Project_File_Id::KNX_SetAccess);
    auto* timer = new QElapsedTimer;
    struct Report : QObject {
        QElapsedTimer* t;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                std::printf("%.3f\n", t->nsecsElapsed() / 1e6);
                std::fflush(stdout);
                QMetaObject::invokeMethod(
                    this, [] { std::_Exit(0); }, Qt::QueuedConnection);
            }
            return false;
        }
    };
    auto* report = new Report;
    report->t = timer;
    QMetaObject::invokeMethod(
        &w,
        [knx, timer, report] {
            timer->start();
            knx->installEventFilter(report);
            knx->show();
        },
        Qt::QueuedConnection);
    return app.exec();
}
