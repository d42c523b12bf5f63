// "Check online" from the S7 dialog against simulated PLCs on the loopback:
// the results window driven through its widgets.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <memory>

#include "core/text_util.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "online/ui/s7_check_window.h"
#include "session/app_state.h"
#include "support/bad_plc.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

// Column 11 of the grid holds PLC_Add; Set_Cell on it changes the address the check reads without
// saving the table.
constexpr int Add_Col = 11;  // PLC_Add in the grid

// The address comes out as DB20.DBW…, so Data_Identifier "DB" with DB_Number 20 decides it despite
// the M area cell; Swap 'Y' makes the stored bytes of a Word appear reversed.
S7_Access_Row Row(int port, const char* add) {
    S7_Access_Row r;
    r.PLC_Address = "127.0.0.1";
    r.PLC_Port = std::to_string(port);
    r.PLC_Type = "S71500";
    r.Rack = '0';  // a char: a one-letter literal trips GCC 12's false -Wrestrict at -O3
    r.Slot = '1';
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = "20";
    r.PLC_Area = "Flags (M) (Merker)";
    r.PLC_Add = add;
    r.PLC_Bit = '0';
    r.PollTime = "100";
    r.Position = '0';
    r.Bit = '0';  // one-letter cells as characters: GCC 12's bug 105329 at -O3
    r.Swap = 'Y';
    r.SwapWord = 'N';
    return r;
}

// Every simulator serves DB20 of 8 bytes, starting 12 34 56 78; nullptr on a failed start lets
// each test QVERIFY it.
std::unique_ptr<Plc_Sim> Start(Sim_Mode mode) {
    auto sim = std::make_unique<Plc_Sim>();
    std::string error;
    if (!sim->Start(Read_Sim_Layout("DB 20 8 12 34 56 78\n"), "127.0.0.1", 0, mode, error)) return nullptr;
    return sim;
}

}  // namespace

class CheckWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;

    // Returns nullptr if the dialog has no check button or its label differs, so a renamed button
    // fails the test; otherwise it returns the window that the click opened or brought forward.
    Results_Window* Click_Check(TFS7_Protocol_Set_Access& dlg) {
        QPushButton* b = dlg.Command_Button("Btn_Check_Online");
        if (!b || b->text() != QStringLiteral("Check online")) return nullptr;
        QTest::mouseClick(b, Qt::LeftButton);
        return Last_Check_Window();
    }

private slots:
    // Each test gets a fresh temporary project and a fresh message script, so saved tables and
    // recorded errors never carry over between tests.
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
    }
    // Removing the directory after each test discards the project files it saved.
    void cleanup() { dir.reset(); }

    void checks_the_grid_as_it_is_and_shows_values_and_diagnoses() {
        std::unique_ptr<Plc_Sim> plc = Start(Sim_Mode::Serve);
        std::unique_ptr<Plc_Sim> locked = Start(Sim_Mode::Protected);
        QVERIFY(plc && locked);
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = Row(plc->Port(), "0");
        t.S7_Protocol_Read[1] = Row(locked->Port(), "0");
        t.S7_Protocol_Write[0] = Row(plc->Port(), "9");  // past DB20's 8 bytes
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), t).empty());
        // A KNX rule with a type sends the first read row's bytes, swapped
        // back by its Format.
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = test::Valid_Knx_Rule(0);
        knx.KNX_in_Write[0].Format = "Swap16";
        knx.KNX_in_Write[0].DPT = "7.001";
        QVERIFY(Save_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess), knx).empty());

        TFS7_Protocol_Set_Access dlg(st, msg);
        Check_Options o;
        // The ping hook is replaced by one that always returns false, so no echo request is sent.
        o.ping = [](const std::string&) { return false; };
        Add_Check_Online(dlg, st, msg, Make_Snap7_Link, o);
        test::Answer_Message_Boxes([&] { dlg.show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Edited, not saved: the check reads DBW2 (0x56 0x78).
        dlg.Grid(0)->Table().Set_Cell(Add_Col, 1, "2");
        // Kept for comparison: neither the check nor the export may change the saved file.
        const std::string saved = *Read_File(st.Path(Project_File_Id::S7_Protocol));

        Results_Window* w = Click_Check(dlg);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QString("Online check of the S7 table"));
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 10000);
        const std::vector<Result_Line>& lines = w->Model().Lines();
        QCOMPARE(lines.size(), size_t{3});
        // The bus column shows "22136 pulses" because the rule's Swap16 turns the row's swapped
        // bytes back.
        QCOMPARE(lines[0].cells, (QStringList{"S7comm Read", "1", QString("127.0.0.1:%1").arg(plc->Port()),
                                              "DB20.DBW2", "OK", "22136", "78 56", "22136 pulses", ""}));
        QCOMPARE(lines[0].tone, Result_Tone::Ok);
        QCOMPARE(lines[1].cells[4], QString("Access denied"));
        QVERIFY2(lines[1].cells[7].isEmpty(), "no value, nothing on the bus");
        QVERIFY(lines[1].cells[8].contains("PUT/GET"));
        QCOMPARE(lines[2].cells[0], QString("S7comm Write"));
        QCOMPARE(lines[2].cells[4], QString("Out of range"));
        QCOMPARE(lines[2].tone, Result_Tone::Fault);
        const QModelIndex ok = w->Model().index(0, 0), bad = w->Model().index(1, 0);
        // OK and fault lines must differ in their background colour, not only in their text.
        QVERIFY(w->Model().data(ok, Qt::BackgroundRole) != w->Model().data(bad, Qt::BackgroundRole));
        QCOMPARE(w->Progress()->value(), w->Progress()->maximum());
        QCOMPARE(w->Status()->text(), QString("Done. Rows OK: 1, rows with a diagnosis: 2"));
        QVERIFY(!w->Btn_Cancel->isEnabled());
        QCOMPARE(*Read_File(st.Path(Project_File_Id::S7_Protocol)), saved);  // nothing saved

        // A double click on the write line shows its row on the write page.
        QTableView* v = w->View();
        // A single click first selects the line; the double click then jumps to its row in the
        // dialog.
        const QRect r = v->visualRect(w->Model().index(2, 3));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, r.center());
        // List 1 is the write page, and row 1 there is the table's first write row.
        QCOMPARE(dlg.Shown_List(), 1);
        QCOMPARE(dlg.Grid(1)->Current_Row(), 1);

        // Copy takes the selected line with the header; Export writes them all.
        QTest::mouseClick(w->Btn_Copy, Qt::LeftButton);
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.startsWith("List\tRow\tPLC\tAddress"));
        // Only the selected write line is copied, so the read line's address must be absent.
        QVERIFY(copied.contains("DB20.DBW9\tOut of range"));
        QVERIFY(!copied.contains("DB20.DBW2"));
        const std::string csv = dir->Path() + "/results";
        // Choose_File stands in for the file dialog, so the export path is set without user input.
        w->Choose_File = [&](const QString&, const QString&) { return csv + ".csv"; };
        QTest::mouseClick(w->Btn_Export, Qt::LeftButton);
        const std::optional<std::string> file = Read_File(csv + ".csv");
        QVERIFY(file);
        QVERIFY(file->find("S7comm Write,1,") != std::string::npos);
        QVERIFY(file->find("Access denied") != std::string::npos);
        // Never over one of the project's own files: refused and named.
        const std::string own = st.Path(Project_File_Id::S7_Protocol);
        msg.errors.clear();
        w->Choose_File = [&](const QString&, const QString&) { return own; };
        QTest::mouseClick(w->Btn_Export, Qt::LeftButton);
        QCOMPARE(*Read_File(own), saved);
        QCOMPARE(msg.errors.size(), size_t{1});
        QCOMPARE(
            QString::fromStdString(msg.errors[0]),
            QString::fromStdString("Cannot write file " + own +
                                   ": it is the project's own file S7_Protocol.xml; it is left as it is"));

        // Check again takes the grid as it is now.
        dlg.Grid(0)->Table().Set_Cell(Add_Col, 1, "0");
        QTest::mouseClick(w->Btn_Check_Again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 10000);
        QCOMPARE(w->Model().Lines()[0].cells[5], QString("4660"));
        QCOMPARE(w->Model().Lines()[0].cells[7], QString("4660 pulses"));
        w->close();
        dlg.reject();
    }

    void cancel_marks_the_rows_not_read_and_the_dialog_stays_usable() {
        std::unique_ptr<Plc_Sim> mute = Start(Sim_Mode::Mute);
        QVERIFY(mute);
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = Row(mute->Port(), "0");
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), t).empty());
        TFS7_Protocol_Set_Access dlg(st, msg);
        Check_Options o;
        // Three seconds to connect or read leave the cancel below well inside the wait on the mute
        // PLC.
        o.connect_timeout_ms = o.read_timeout_ms = 3000;
        o.ping = [](const std::string&) { return false; };
        Add_Check_Online(dlg, st, msg, Make_Snap7_Link, o);
        test::Answer_Message_Boxes([&] { dlg.show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Also in the grid's menu.
        QMenu* menu = dlg.Menu().Build(0);
        QAction* a = menu->findChild<QAction*>(QStringLiteral("Act_Check_Online"));
        QVERIFY(a);
        QCOMPARE(a->text(), QString("Check online"));
        a->trigger();
        delete menu;
        Results_Window* w = Last_Check_Window();
        QVERIFY(w);
        QVERIFY(w->Running());
        // Before any answer comes, the row shows Pending.
        QCOMPARE(w->Model().Lines()[0].tone, Result_Tone::Pending);
        QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
        // Cancel stops the window at once, without waiting for the worker's timeout.
        QVERIFY(!w->Running());
        QCOMPARE(w->Model().Lines()[0].tone, Result_Tone::Not_Checked);
        QCOMPARE(w->Model().Lines()[0].cells[4], QString("Not checked"));
        QCOMPARE(w->Status()->text(), QString("Cancelled: the rows not read yet are marked so."));
        QVERIFY(w->Btn_Check_Again->isEnabled());
        // The worker ends by itself; what it still sends is dropped.
        QTest::qWait(200);
        QCOMPARE(w->Model().Lines()[0].tone, Result_Tone::Not_Checked);
        w->close();
        dlg.reject();
    }

    // On a small screen the window fits it; it keeps the size it was given;
    // Ctrl+C copies every selected line; a row whose PLC Address is no
    // address says so, not that the PLC is not reachable.
    void fits_the_screen_keeps_its_size_and_copies_the_selected_lines() {
        std::unique_ptr<Plc_Sim> plc = Start(Sim_Mode::Serve);
        QVERIFY(plc);
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = Row(plc->Port(), "0");
        t.S7_Protocol_Read[1] = Row(plc->Port(), "2");
        // 300 is out of range for an IPv4 octet, so the row is diagnosed as not an address instead
        // of being sent to the network.
        t.S7_Protocol_Read[1].PLC_Address = "10.0.0.300";
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), t).empty());
        TFS7_Protocol_Set_Access dlg(st, msg);
        Check_Options o;
        o.ping = [](const std::string&) { return false; };
        Add_Check_Online(dlg, st, msg, Make_Snap7_Link, o);
        test::Answer_Message_Boxes([&] { dlg.show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        Results_Window* w = Click_Check(dlg);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect screen = w->screen()->availableGeometry();
        QVERIFY2(screen.contains(w->frameGeometry()), "the window fits the screen");
        QVERIFY(w->width() > screen.width() / 2);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 10000);
        const std::vector<Result_Line>& lines = w->Model().Lines();
        QCOMPARE(lines.size(), size_t{2});
        QCOMPARE(lines[0].cells[4], QString("OK"));
        QCOMPARE(lines[1].cells[4], QString("Not an address"));
        QVERIFY(lines[1].cells[8].contains("10.0.0.300"));

        QTableView* v = w->View();
        v->setFocus();
        // Ctrl+A selects every line, so Ctrl+C copies the header plus both lines in full.
        QTest::keyClick(v, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(v, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied.size(), 3);  // the header and both lines, whole
        QVERIFY(copied[0].startsWith("List\tRow\tPLC\tAddress"));
        QVERIFY(copied[1].contains("DB20.DBW0\tOK\t4660"));
        QVERIFY(copied[2].contains("\tNot an address\t"));

        // The window belongs to the dialog without blocking it: it is transient to the dialog and
        // not modal.
        QCOMPARE(w->windowHandle()->transientParent(), dlg.windowHandle());
        QVERIFY(!w->isModal());
        // Pressed again, the open window comes forward: no second one.
        QCOMPARE(Click_Check(dlg), w);
        QCOMPARE(dlg.findChildren<Results_Window*>().size(), 1);

        // Given another size, it opens at that size next time.
        w->resize(screen.width() * 2 / 3, screen.height() / 2);
        const QSize given = w->size();
        w->close();
        w = Click_Check(dlg);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->size(), given);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 10000);
        w->close();
        dlg.reject();
    }

    void closing_the_window_while_a_read_waits_drops_the_connection_at_once() {
        test::Bad_Plc plc(test::Fault::Mute_Read);
        QVERIFY(plc.Port() != 0);
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = Row(plc.Port(), "0");
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), t).empty());
        TFS7_Protocol_Set_Access dlg(st, msg);
        Check_Options o;
        // Timeouts of a minute, so a close that waited for them would fail the 10 s bound below.
        o.connect_timeout_ms = o.read_timeout_ms = 60000;  // a minute the close must not wait for
        o.ping = [](const std::string&) { return false; };
        Add_Check_Online(dlg, st, msg, Make_Snap7_Link, o);
        test::Answer_Message_Boxes([&] { dlg.show(); });
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        Results_Window* w = Click_Check(dlg);
        QVERIFY(w);
        // The fault PLC first confirms that the read request arrived and is being held unanswered.
        QVERIFY(plc.Read_Seen(std::chrono::seconds(10)));
        w->close();
        // After the close, the PLC must see its connection dropped within 10 s, far below the
        // minute-long read timeout.
        QVERIFY(plc.Read_Then_Closed(std::chrono::seconds(10)));
        dlg.reject();
    }
};

// QTEST_MAIN runs each private slot as a test, with init() before and cleanup() after each one.
QTEST_MAIN(CheckWindowTest)
#include "check_window_test.moc"
