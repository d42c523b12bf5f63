// The whole program, driven to hold unsaved edits in the KNX dialog, for the
// tests that end it from outside (a kill, the end of the session) and start
// it again. It starts as the program does in PROGRAM_DIR, opens PROJECT,
// opens the KNX dialog with a click on its step, pastes RULES rules from row
// 1 on and types a text into a cell, then:
//   kill     waits until the recovery file holds the edits, writes the grid
//            it shows to shown.txt in PROGRAM_DIR, prints "ready" and waits
//            to be killed;
//   session  keeps the edits unwritten (the pauses are long), writes
//            shown.txt, prints "edited" and waits for the session to end.
// Usage: recovery_driver PROGRAM_DIR PROJECT RULES kill|session
#include <QApplication>
#include <QClipboard>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/ui/main_window.h"
#include "core/messages.h"
#include "core/text_util.h"
#include "platform/safe_save.h"
#include "platform/ui/session_end.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "support/knx_rules.h"
#include "support/quiet_messages.h"
#include "tables/grid_clipboard.h"
#include "tables/ui/table_editor.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/recovery_keeper.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: recovery_driver PROGRAM_DIR PROJECT RULES kill|session\n");
        return 2;
    }
    ks::Ks_Application app(argc, argv);
    // Qt's arguments, not argv: on Windows argv is in the system's code page,
    // which cannot hold every letter of a folder's name.
    const QStringList args = QCoreApplication::arguments();
    const std::string program_dir = args[1].toStdString(), project = args[2].toStdString(),
                      mode = args[4].toStdString();
    const int rules = args[3].toInt();
    const bool session = mode == "session";
    // Written within a moment while killed; never on their own while the
    // session's end is what writes them.
    if (session)
        ks::Recovery_Keeper::Set_Delays(600000, 600000);
    else
        ks::Recovery_Keeper::Set_Delays(50, 200);
    ks::Save_At_Session_End(app, [] { ks::Recovery_Keeper::Flush_All(); });
    ks::App_State st;
    ks::test::Quiet_Messages msg;
    ks::TFKeystrelFirmWare w(st, msg, program_dir);
    w.Create_Dialogs();
    w.show();
    if (!ks::Open_Project(st, project)) {
        std::fprintf(stderr, "cannot open %s\n", project.c_str());
        return 2;
    }
    auto* knx = static_cast<ks::Table_Editor*>(w.Dialog(ks::Project_File_Id::KNX_SetAccess));

    QTimer::singleShot(
        0, &w, [&] { QTest::mouseClick(w.Button(ks::Project_File_Id::KNX_SetAccess), Qt::LeftButton); });
    // Once the dialog stands and has looked for a recovery file.
    auto* opened = new QTimer(&w);
    QObject::connect(opened, &QTimer::timeout, &w, [&, opened] {
        if (!knx->isVisible() || !knx->Recovery().Active()) return;
        opened->stop();
        QApplication::setActiveWindow(knx);
        ks::Grid_View* g = knx->Grid(0);
        const std::vector<ks::Table_Model> source = ks::test::Valid_Knx_Grids(rules);
        ks::Cell_Block block;
        for (int r = 1; r <= rules; ++r) {
            std::vector<std::string>& row = block.emplace_back();
            for (int c = 1; c < source[0].Col_Count(); ++c) row.push_back(source[0].Cell(c, r));
        }
        QGuiApplication::clipboard()->setText(QString::fromStdString(ks::Format_Cell_Block(block)));
        g->Set_Current(1, 1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_V, Qt::ControlModifier);
        // Typed by hand into the mnemonic of the rule after the pasted ones.
        g->Set_Current(19, rules + 1);  // the Mnemonic column
        QTest::keyClick(g, Qt::Key_T);  // opens the cell's editor
        QTest::keyClicks(QApplication::focusWidget(), "yped by hand");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        g->Set_Current(2, rules / 2 + 1);

        std::string shown = std::to_string(g->Current_Col()) + " " + std::to_string(g->Current_Row()) + "\n";
        const ks::Table_Model& t = g->Table();
        for (int r = 1; r <= t.Data_Rows(); ++r) {
            for (int c = 1; c < t.Col_Count(); ++c) shown += (c > 1 ? "\t" : "") + t.Cell(c, r);
            shown += "\n";
        }
        const auto report = [program_dir, shown](const char* word) {
            (void)ks::Write_File_Atomic(ks::Join_Path(program_dir, "shown.txt"), shown);
            std::printf("%s\n", word);
            std::fflush(stdout);
        };
        if (session) return report("edited");
        // Ready once a write begun after the cell moved is on the disk: an
        // earlier one (the paste's, on a slow machine) holds another cell.
        ks::Recovery_Keeper& keeper = knx->Recovery();
        keeper.Writer().Wait_Idle();
        const int before = keeper.Writer().Writes();
        keeper.Changed(true);
        auto* poll = new QTimer(knx);
        QObject::connect(poll, &QTimer::timeout, knx, [knx, poll, report, before] {
            ks::Recovery_Keeper& k = knx->Recovery();
            if (k.Writer().Writes() <= before) return;
            k.Writer().Wait_Idle();
            // Nothing changed since it was handed over: the file is current.
            poll->stop();
            report("ready");
        });
        poll->start(20);
    });
    opened->start(20);
    return app.exec();
}
