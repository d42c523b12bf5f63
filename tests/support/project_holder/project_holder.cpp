// Another copy of the whole program, for the tests of one copy per project:
// it starts as the program does in PROGRAM_DIR (opening the project that
// folder's settings remember), prints "held" when it has that project to
// itself, "read-only" or "none" otherwise, and runs until it is killed.
// Questions are answered with Cancel and written to standard error.
// Usage: project_holder PROGRAM_DIR
#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <string>

#include "app/ui/main_window.h"
#include "core/messages.h"
#include "session/app_state.h"
#include "support/quiet_messages.h"
#include "widgets/ui/error_report.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: project_holder PROGRAM_DIR\n");
        return 2;
    }
    ks::Ks_Application app(argc, argv);
    // Qt's arguments, not argv: on Windows argv is in the system's code page.
    const std::string program_dir = QCoreApplication::arguments()[1].toStdString();
    ks::App_State st;
    ks::test::Quiet_Messages msg;
    ks::TFKeystrelFirmWare w(st, msg, program_dir);
    std::printf("%s\n", !st.Project_Open() ? "none" : st.Project_Read_Only ? "read-only" : "held");
    std::fflush(stdout);
    return app.exec();
}
