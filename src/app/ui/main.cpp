// Keystrel: configurator of the S7comm / KNX converter.
#include "app/ui/app_names.h"
#include "app/ui/main_window.h"
#include "app/ui/report_pdf_mode.h"
#include "platform/folders.h"
#include "platform/ui/session_end.h"
#include "session/app_state.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/qt_messages.h"
#include "widgets/ui/recovery_keeper.h"

int main(int argc, char** argv) {
    // keystrel-cli's PDF reports: written without a window, then done.
    if (ks::Is_Report_Pdf_Mode(argc, argv)) return ks::Run_Report_Pdf_Mode(argc, argv);
    ks::Ks_Application app(argc, argv);
    ks::Set_Application_Names();
    // Edits a dialog holds are on the disk before the program is ended.
    ks::Save_At_Session_End(app, [] { ks::Recovery_Keeper::Flush_All(); });

    // The one application-wide state, alive for the whole run.
    ks::App_State state;
    ks::Qt_Messages messages;

    // Creating the main window runs the start-up; every other window follows,
    // once each, now that the texts are loaded.
    ks::TFKeystrelFirmWare main_window(state, messages, ks::Executable_Dir());
    messages.Set_Parent(&main_window);
    main_window.Create_Dialogs();
    main_window.show();
    return app.exec();
}
