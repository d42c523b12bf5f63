// The group monitor and the rule check opened from the KNX access dialog,
// driven as a person would, against knxd on the loopback.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <memory>

#include "core/text_util.h"
#include "knxnet/ui/knx_online_windows.h"
#include "session/app_state.h"
#include "support/knx_peer.h"
#include "support/knx_rules.h"
#include "support/knxd_server.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/ui/grid_view.h"
#include "tables/ui/knx_access_dialog.h"

using namespace ks;

// On Linux knxd comes with scripts/deps.sh: a missing one is a fault;
// Windows has none, and the tests that need a bus skip there.
#ifdef _WIN32
#define REQUIRE_KNXD(server) \
    if (!(server).Failure().empty()) QSKIP(qPrintable(QString::fromStdString((server).Failure())))
#else
// Outside Windows a knxd that failed to start fails the test instead of skipping it.
#define REQUIRE_KNXD(server) QVERIFY2((server).Failure().empty(), (server).Failure().c_str())
#endif

// Each test slot gets a new temporary project from init. st and msg live across slots, so init and
// cleanup reset what one slot could leave for the next.
class KnxOnlineWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    // Collects the errors and infos the windows report, so tests can assert on them instead of on
    // message boxes.
    test::ScriptedMessages msg;

    // Rule 1: 1/2/3, one bit; rule 2: 1/2/4, a KNX float, a temperature
    // (DPT 9.001); rule 3: 1/2/5,
    // read from another device; the converter writes 1/2/3 and 1/2/4.
    void Write_Project() {
        // Three rules in KNX_in_Write[0..2]; the grid shows them as rows 1 to 3. A QVERIFY failure
        // here returns only from this helper.
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
        knx.KNX_in_Write[0].Bit_Mode = "0";
        knx.KNX_in_Write[0].Length = "1";
        knx.KNX_in_Write[0].Mnemonic = "Light kitchen";
        knx.KNX_in_Write[1] = test::Valid_Knx_Rule(4);
        knx.KNX_in_Write[1].Format = "Float16 to Float32";
        knx.KNX_in_Write[1].DPT = "9.001";
        knx.KNX_in_Write[2] = test::Valid_Knx_Rule(5);
        knx.KNX_in_Write[2].APCI = "Read";
        // An empty result from Save_Table is taken as success.
        QVERIFY(Save_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess), knx).empty());
    }

    // Adds the online buttons and menu entries to the dialog before showing it. Message boxes
    // raised while showing are answered by the helper. A window that is never exposed only logs a
    // warning.
    std::unique_ptr<TFKNXAccess> Open_Dialog() {
        auto dlg = std::make_unique<TFKNXAccess>(st, msg);
        Add_Knx_Online(*dlg, st, msg);
        test::Answer_Message_Boxes([&] { dlg->show(); });
        if (!QTest::qWaitForWindowExposed(dlg.get())) qWarning("dialog not exposed");
        return dlg;
    }

    // Opens the rule check from its button, with the interface typed in.
    Results_Window* Open_Check(TFKNXAccess& dlg, const test::Knxd_Server& server, int timeout_ms) {
        // Returns nullptr when the window does not appear, so callers must QVERIFY the result
        // before use. The interface and the timeout spin box are set before returning.
        QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("Btn_Check_Online")), Qt::LeftButton);
        auto* w = dlg.findChild<Results_Window*>(QStringLiteral("FKNX_Rule_Check"));
        if (!w || !QTest::qWaitForWindowExposed(w)) return nullptr;
        Type_Interface(w->findChild<Interface_Bar*>(), QString::fromStdString(server.Interface_Text()));
        w->findChild<QSpinBox*>(QStringLiteral("E_Timeout"))->setValue(timeout_ms);
        return w;
    }

    // Pastes through the clipboard and Ctrl+V as a user would, so the grid records the edit; the
    // monitor test later undoes one with Ctrl+Z.
    static void Paste_Into_Cell(Grid_View* grid, int col, int row, const QString& text) {
        grid->Set_Current(col, row);
        grid->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    }

    // Selects all before typing, so the text replaces whatever the field held.
    static void Type_Interface(Interface_Bar* bar, const QString& text) {
        QComboBox* edit = bar->Edit();
        edit->setFocus();
        edit->lineEdit()->selectAll();
        QTest::keyClicks(edit->lineEdit(), text);
    }

private slots:
    // A new temp dir, project, message log and rule file for every slot, so no slot depends on
    // another's order.
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg.errors.clear();
        msg.infos.clear();
        Write_Project();
    }
    // Program_Dir is cleared because one slot points it at the temp dir, which is removed right
    // after.
    void cleanup() {
        st.Program_Dir.clear();
        dir.reset();
    }

    // Needs no bus: checks that the monitor button, and the menu entry Act_Check_Rules_Online,
    // each open their window as a child of the dialog.
    void buttonsAndMenuEntriesOpenTheWindows() {
        auto dlg = Open_Dialog();
        auto* monitor = dlg->findChild<QPushButton*>(QStringLiteral("Btn_Monitor_Bus"));
        auto* check = dlg->findChild<QPushButton*>(QStringLiteral("Btn_Check_Online"));
        QVERIFY(monitor && check);
        QCOMPARE(monitor->text(), QStringLiteral("Monitor bus"));
        QCOMPARE(check->text(), QStringLiteral("Check rules online"));
        QVERIFY(monitor->isVisible());
        QTest::mouseClick(monitor, Qt::LeftButton);
        QVERIFY(dlg->findChild<Group_Monitor_Window*>());
        // The menu from Build is owned by the test and deleted once its action has been triggered.
        QMenu* menu = dlg->Menu().Build(0);
        QAction* a = menu->findChild<QAction*>(QStringLiteral("Act_Check_Rules_Online"));
        QVERIFY(a);
        a->trigger();
        delete menu;
        QVERIFY(dlg->findChild<Results_Window*>(QStringLiteral("FKNX_Rule_Check")));
    }

    void monitorShowsTelegramsInTheTablesTerms() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        auto dlg = Open_Dialog();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Monitor_Bus")), Qt::LeftButton);
        auto* w = dlg->findChild<Group_Monitor_Window*>();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Type_Interface(w->Bar(), QString::fromStdString(server.Interface_Text()));
        QTest::mouseClick(w->Btn_Connect, Qt::LeftButton);
        // Polls the status text for up to 3000 ms; connecting happens asynchronously.
        QTRY_VERIFY_WITH_TIMEOUT(w->Status()->text().startsWith(QStringLiteral("Connected to 127.0.0.1")),
                                 3000);
        QCOMPARE(w->Btn_Connect->text(), QStringLiteral("Disconnect"));

        // One telegram for rule 1, one two-byte value for rule 2, and one for 1/2/9, which no rule
        // names.
        QVERIFY(server.Knxtool("groupswrite", {"1/2/3", "1"}));
        QVERIFY(server.Knxtool("groupwrite", {"1/2/4", "0c", "1a"}));
        QVERIFY(server.Knxtool("groupwrite", {"1/2/9", "ff"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->Model()->rowCount(), 3, 3000);
        const auto cell = [&](int r, int c) { return w->Model()->index(r, c).data().toString(); };
        // Column order matches the CSV header below: 0 time, 1 source, 2 destination, 3 service, 4
        // data, 5 value, 6 row, 7 mnemonic. The row column counts rules from 1.
        QCOMPARE(cell(0, 2), QStringLiteral("1/2/3"));
        QCOMPARE(cell(0, 3), QStringLiteral("write"));
        QCOMPARE(cell(0, 5), QStringLiteral("1"));
        QCOMPARE(cell(0, 6), QStringLiteral("1"));
        QCOMPARE(cell(0, 7), QStringLiteral("Light kitchen"));
        // 0C 1A read as DPT 9.001: sign 0, exponent 1, mantissa 0x41A = 1050. 0.01 × 1050 × 2 =
        // 21.00, shown as "21 °C".
        QCOMPARE(cell(1, 4), QStringLiteral("0C 1A"));
        QCOMPARE(cell(1, 5), QStringLiteral("21 °C"));  // as a device reads it by the rule's DPT
        QCOMPARE(cell(2, 5), QString());                // no rule names 1/2/9
        QCOMPARE(cell(2, 6), QString());

        // Only the project's addresses, then all again.
        QTest::mouseClick(w->Cb_Only_Project, Qt::LeftButton);
        QCOMPARE(w->Model()->rowCount(), 2);
        QTest::mouseClick(w->Cb_Only_Project, Qt::LeftButton);
        QCOMPARE(w->Model()->rowCount(), 3);

        // Paused: nothing is added until it goes on, and nothing is lost.
        QTest::mouseClick(w->Btn_Pause, Qt::LeftButton);
        QVERIFY(server.Knxtool("groupswrite", {"1/2/3", "0"}));
        // Waits 400 ms so the paused telegram has had time to arrive; the row count must stay 3.
        QTest::qWait(400);
        QCOMPARE(w->Model()->rowCount(), 3);
        QTest::mouseClick(w->Btn_Pause, Qt::LeftButton);
        // On resume the held telegram is added as the fourth row, read by rule 1 as "0".
        QTRY_COMPARE_WITH_TIMEOUT(w->Model()->rowCount(), 4, 2000);
        QCOMPARE(cell(3, 5), QStringLiteral("0"));

        // Export as CSV.
        const std::string path = *dir / "telegrams.csv";
        // Replaced so export writes to the temp dir without opening a file dialog.
        w->Choose_File = [&](const QString&) { return path; };
        QTest::mouseClick(w->Btn_Export, Qt::LeftButton);
        const std::optional<std::string> csv = Read_File(path);
        QVERIFY(csv);
        QVERIFY(csv->find("Time,Source,Destination,Service,Data,Value,Row,Mnemonic") != std::string::npos);
        // The 1/2/4 row exported with its data, its value read by DPT and its rule row 2.
        QVERIFY(csv->find(",1/2/4,write,0C 1A,21 °C,2,") != std::string::npos);

        QTest::mouseClick(w->Btn_Clear, Qt::LeftButton);
        QCOMPARE(w->Model()->rowCount(), 0);

        // Closing the window disconnects.
        w->close();
        // The window removes itself from the dialog's children after closing, so this polls rather
        // than checks once.
        QTRY_VERIFY(!dlg->findChild<Group_Monitor_Window*>());
        QVERIFY(msg.errors.empty());
    }

    // Edits made in the dialog while the monitor is connected read the next
    // telegram, not the next Connect; Enter in the address field connects;
    // the button brings the open monitor forward instead of a second one.
    void monitorReadsByTheTableAsItIsNowAndIsOnePerDialog() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        // With Program_Dir set, the interface used is saved to the folders file, which is checked
        // below through a fresh Last_Folders.
        st.Program_Dir = dir->Path();  // where the interface is kept for the next run
        auto dlg = Open_Dialog();
        QPushButton* open = dlg->findChild<QPushButton*>(QStringLiteral("Btn_Monitor_Bus"));
        QTest::mouseClick(open, Qt::LeftButton);
        auto* w = dlg->findChild<Group_Monitor_Window*>();
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        Type_Interface(w->Bar(), QString::fromStdString(server.Interface_Text()));
        // Enter in the address field connects, with no click on Connect.
        QTest::keyClick(w->Bar()->Edit()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w->Status()->text().startsWith(QStringLiteral("Connected to 127.0.0.1")),
                                 3000);
        // Owned by the dialog (kept above it), not modal (the grid stays usable).
        QCOMPARE(w->windowHandle()->transientParent(), dlg->windowHandle());
        QVERIFY(!w->isModal());
        // A second click on the button leaves one monitor, still connected.
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(dlg->findChildren<Group_Monitor_Window*>().size(), 1);
        QVERIFY(w->Connected());
        Last_Folders next_run;
        next_run.Load(st.Folders_File());
        QCOMPARE(next_run.Knx_Interface(), server.Interface_Text());

        const auto cell = [&](int r, int c) { return w->Model()->index(r, c).data().toString(); };
        QVERIFY(server.Knxtool("groupwrite", {"1/2/4", "0c", "1a"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->Model()->rowCount(), 1, 3000);
        QCOMPARE(cell(0, 5), QStringLiteral("21 °C"));

        // Rule 2 becomes a counter, rule 1 moves to 1/2/9: neither saved.
        Grid_View* grid = dlg->Grid(0);
        // Grid row 2 is KNX_in_Write[1] and row 1 is KNX_in_Write[0]. Table_From_Grid shows the
        // unsaved grid content the monitor now reads by.
        const int dpt = dlg->Table().List(0).Column_Of("DPT");
        const int destination = dlg->Table().List(0).Column_Of("Destination_Address");
        Paste_Into_Cell(grid, dpt, 2, QStringLiteral("7.001"));
        QCOMPARE(QString::fromStdString(dlg->Table_From_Grid().KNX_in_Write[1].DPT), QStringLiteral("7.001"));
        Paste_Into_Cell(grid, destination, 1, QStringLiteral("1/2/9"));
        QCOMPARE(QString::fromStdString(dlg->Table_From_Grid().KNX_in_Write[0].Destination_Address),
                 QStringLiteral("1/2/9"));

        QVERIFY(server.Knxtool("groupwrite", {"1/2/4", "0c", "1a"}));
        QVERIFY(server.Knxtool("groupswrite", {"1/2/9", "1"}));
        QVERIFY(server.Knxtool("groupswrite", {"1/2/3", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->Model()->rowCount(), 4, 3000);
        QCOMPARE(cell(0, 5), QStringLiteral("21 °C"));  // what was shown stays
        // The same 0C 1A read by DPT 7.001 as one unsigned 16-bit number: 12 × 256 + 26 = 3098.
        QVERIFY2(cell(1, 5).startsWith(QStringLiteral("3098")), qPrintable(cell(1, 5)));
        // 1/2/9 now belongs to rule 1, so it shows row 1 and its mnemonic.
        QCOMPARE(cell(2, 6), QStringLiteral("1"));
        QCOMPARE(cell(2, 7), QStringLiteral("Light kitchen"));
        QCOMPARE(cell(3, 6), QString());  // 1/2/3 is no rule's any more

        // Undone, the next telegram is read by the rule as it was.
        QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        // After Ctrl+Z reverts the last paste, 1/2/3 belongs to rule 1 again: the fifth row shows
        // row 1.
        QVERIFY(server.Knxtool("groupswrite", {"1/2/3", "0"}));
        QTRY_COMPARE_WITH_TIMEOUT(w->Model()->rowCount(), 5, 3000);
        QCOMPARE(cell(4, 6), QStringLiteral("1"));
        w->close();
        QVERIFY(msg.errors.empty());
    }

    // Enter in the address field checks, with the rules as the grid holds
    // them at that moment; the button brings the open window forward.
    void ruleCheckStartsOnEnterAndIsOnePerDialog() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        auto dlg = Open_Dialog();
        // A 100 ms timeout keeps the three reads short.
        Results_Window* w = Open_Check(*dlg, server, 100);
        QVERIFY(w);
        // A rule added after the window opened is checked too.
        const int destination = dlg->Table().List(0).Column_Of("Destination_Address");
        // The third rule's destination becomes 1/2/7 after the window opened; the result lists
        // 1/2/7, so the check reads the grid when it starts, not when the window opened.
        Paste_Into_Cell(dlg->Grid(0), destination, 3, QStringLiteral("1/2/7"));
        // Enter starts the check at once: Running is already true on the next line.
        QTest::keyClick(w->findChild<Interface_Bar*>()->Edit()->lineEdit(), Qt::Key_Return);
        QVERIFY(w->Running());
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 5000);
        QCOMPARE(w->Model().Lines().size(), size_t{3});
        QCOMPARE(w->Model().Lines()[2].cells[1], QStringLiteral("1/2/7"));
        // Clicking the button again reuses the open window: still one child with this name.
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Check_Online")), Qt::LeftButton);
        QCOMPARE(dlg->findChildren<Results_Window*>(QStringLiteral("FKNX_Rule_Check")).size(), 1);
        w->close();
    }

    // An interface that skips a number: the telegram before the gap is
    // shown, then the tunnel ends with a message, not a bus gone quiet.
    void monitorEndsOnAGapAndSaysSo() {
        // A local peer that numbers its tunnelling requests with a gap, used instead of knxd.
        const test::Knx_Peer peer(test::Peer_Mode::Sequence_Gap);
        QVERIFY(peer.Failure().empty());
        auto dlg = Open_Dialog();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Monitor_Bus")), Qt::LeftButton);
        auto* w = dlg->findChild<Group_Monitor_Window*>();
        QVERIFY(w);
        Type_Interface(w->Bar(), QString::fromStdString(peer.Interface_Text()));
        QTest::mouseClick(w->Btn_Connect, Qt::LeftButton);
        // The gap is reported through msg within 3000 ms. The text names the number that came (2)
        // and the one that was due (1), and the status shows the same.
        QTRY_COMPARE_WITH_TIMEOUT(msg.errors.size(), size_t{1}, 3000);
        const std::string why = "The KNXnet/IP interface " + peer.Interface_Text() +
                                " sent tunnelling request number 2 where number 1 was due";
        QVERIFY2(msg.errors[0].starts_with(why), msg.errors[0].c_str());
        QVERIFY(w->Status()->text().startsWith(QString::fromStdString(why)));
        QCOMPARE(w->Btn_Connect->text(), QStringLiteral("Connect"));
        // The one row is the telegram that arrived before the gap; the button is back to Connect.
        QCOMPARE(w->Model()->rowCount(), 1);
        w->close();
    }

    // A telegram of this client's own that the bus did not take, beside one
    // it took and another device's.
    void monitorMarksATelegramTheBusDidNotTake() {
        // Drives the model directly with no bus. Entry 0 is own and unconfirmed, entry 1 own and
        // confirmed, entry 2 another device's; column 3 is the service.
        Monitor_Model model(st, nullptr);
        std::vector<knxnet::Monitor_Entry> entries(3);
        for (knxnet::Monitor_Entry& e : entries) e.service = knxnet::Group_Service::Read;
        entries[0].own = true;
        entries[0].confirmed = false;
        entries[1].own = true;
        entries[1].confirmed = true;
        model.Add(entries);
        const auto at = [&](int r, int role) { return model.data(model.index(r, 3), role); };
        QCOMPARE(at(0, Qt::DisplayRole).toString(), QStringLiteral("read: not delivered"));
        QCOMPARE(
            at(0, Qt::ToolTipRole).toString(),
            QStringLiteral("not delivered: the interface reports that the bus did not take this telegram"));
        QCOMPARE(at(0, Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
        // Only the unconfirmed own telegram gets the extra text and a tooltip. The confirmed own
        // one differs from another device's only in its dark gray colour.
        for (const int r : {1, 2}) {
            QCOMPARE(at(r, Qt::DisplayRole).toString(), QStringLiteral("read"));
            QVERIFY(!at(r, Qt::ToolTipRole).isValid());
        }
        QCOMPARE(at(1, Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGray));
    }

    void monitorRefusesAnAddressThatIsNoInterface() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        auto dlg = Open_Dialog();
        auto* w = new Group_Monitor_Window(st, msg, *dlg);
        w->show();
        // 70000 is beyond the largest UDP port, 65535, so Connect is refused before any connection
        // is tried. The error is reported synchronously, so no wait is needed.
        Type_Interface(w->Bar(), QStringLiteral("127.0.0.1:70000"));
        QTest::mouseClick(w->Btn_Connect, Qt::LeftButton);
        QCOMPARE(msg.errors.size(), size_t{1});
        QVERIFY(msg.errors[0].find("Not an interface address") == 0);
        QVERIFY(!w->Connected());
        w->close();
    }

    void ruleCheckGivesEachVerdictAndJumpsToTheRow() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        // A device answers 1/2/4 (which the converter will answer: a
        // conflict) and 1/2/5 (read by the converter); nobody 1/2/3.
        test::Knx_Responder device(server.Endpoint(), {{0x0A04, {{0x0C, 0x1A}}}, {0x0A05, {{0x00, 0x07}}}});
        // Waits until the responder is on the bus before the check starts, so its answers are not
        // missed.
        QVERIFY(device.Wait_Connected() != 0);
        auto dlg = Open_Dialog();
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("Btn_Check_Online")), Qt::LeftButton);
        auto* w = dlg->findChild<Results_Window*>(QStringLiteral("FKNX_Rule_Check"));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* bar = w->findChild<Interface_Bar*>();
        Type_Interface(bar, QString::fromStdString(server.Interface_Text()));
        auto* timeout = w->findChild<QSpinBox*>(QStringLiteral("E_Timeout"));
        timeout->setValue(300);
        QCOMPARE(w->Btn_Check_Again->text(), QStringLiteral("Check"));
        QTest::mouseClick(w->Btn_Check_Again, Qt::LeftButton);
        // While running, the interface bar is disabled; it is enabled again once the check is
        // done.
        QVERIFY(w->Running());
        QVERIFY(!bar->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 5000);
        const std::vector<Result_Line>& lines = w->Model().Lines();
        QCOMPARE(lines.size(), size_t{3});
        QCOMPARE(lines[0].cells[3], QStringLiteral("no answer"));
        QCOMPARE(lines[1].cells[3], QStringLiteral("conflict"));
        QCOMPARE(lines[1].cells[4], QStringLiteral("21 °C"));
        QCOMPARE(lines[1].tone, Result_Tone::Fault);
        QCOMPARE(lines[2].cells[3], QStringLiteral("answered"));
        QCOMPARE(lines[2].cells[4], QStringLiteral("7"));
        QCOMPARE(lines[2].tone, Result_Tone::Ok);
        // The summary counts one of each verdict, one per result line.
        QCOMPARE(w->Status()->text(), QStringLiteral("Checked: 1 answered, 1 without answer, 1 conflicts."));
        QCOMPARE(w->Btn_Check_Again->text(), QStringLiteral("Check again"));
        QVERIFY(bar->isEnabled());

        // A double click on the conflict shows its row in the table.
        QTableView* view = w->View();
        // Click then double-click on the conflict line's first cell. The grid's current cell
        // becomes row 2, the row of rule 2, at column 3.
        const QRect r = view->visualRect(view->model()->index(1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(dlg->Grid(0)->Current_Row(), 2);
        QCOMPARE(dlg->Grid(0)->Current_Col(), 3);
        w->close();
    }

    // Cancel, as in the S7 check: the rules not read yet say so at once,
    // nothing arrives afterwards, and the check can run again.
    void ruleCheckCancelMarksTheRulesNotRead() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        auto dlg = Open_Dialog();
        // A 5000 ms timeout keeps every read pending when Cancel is pressed.
        Results_Window* w = Open_Check(*dlg, server, 5000);
        QVERIFY(w);
        QTest::mouseClick(w->Btn_Check_Again, Qt::LeftButton);
        QVERIFY(w->Running());
        QTest::mouseClick(w->Btn_Cancel, Qt::LeftButton);
        // Cancel stops the check synchronously; the button and the interface bar are usable again
        // at once.
        QVERIFY(!w->Running());
        QVERIFY(w->Btn_Check_Again->isEnabled());
        QVERIFY(w->findChild<Interface_Bar*>()->isEnabled());
        QCOMPARE(w->Status()->text(),
                 QStringLiteral("Check cancelled. Checked: 0 answered, 0 without answer, 0 conflicts."));
        // Waits 300 ms so that any answer arriving late would show up in the lines checked below.
        QTest::qWait(300);
        for (const Result_Line& l : w->Model().Lines()) {
            QCOMPARE(l.tone, Result_Tone::Not_Checked);
            QCOMPARE(l.cells[3], QStringLiteral("Not checked"));
            QCOMPARE(l.cells[5], QStringLiteral("The check was cancelled before this row was read."));
        }
        QCOMPARE(w->Model().Lines().size(), size_t{3});
        w->close();
    }

    // An interface that is gone: the rules say why they were not read, and
    // so does the summary.
    void ruleCheckNamesAnInterfaceThatIsGone() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        auto dlg = Open_Dialog();
        // The server is killed after the window opens and before Check, so no connection can be
        // made. Each line and the summary name the same reason, and no error goes to msg.
        Results_Window* w = Open_Check(*dlg, server, 300);
        QVERIFY(w);
        server.Kill();
        QTest::mouseClick(w->Btn_Check_Again, Qt::LeftButton);
        // Up to 30000 ms, since the failure is only known once the connect attempt times out.
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 30000);
        const QString why = QStringLiteral("No KNXnet/IP interface answers at %1.")
                                .arg(QString::fromStdString(server.Interface_Text()));
        for (const Result_Line& l : w->Model().Lines()) {
            QCOMPARE(l.cells[3], QStringLiteral("Not checked"));
            QCOMPARE(l.cells[5], why);
        }
        QCOMPARE(
            w->Status()->text(),
            why + QStringLiteral("\nChecked: 0 answered, 0 without answer, 0 conflicts. Not checked: 3."));
        QVERIFY(msg.errors.empty());
        w->close();
    }

    // knxd ends when the read of 1/2/4 reaches the bus: 1/2/3 keeps its
    // verdict, the rules after it say the connection was lost, not that
    // nobody answered.
    void ruleCheckSaysTheConnectionWasLostMidCheck() {
        test::Knxd_Server server;
        REQUIRE_KNXD(server);
        // The responder's callback kills knxd when the read of 1/2/4 reaches the bus, partway
        // through the check.
        test::Knx_Responder device(server.Endpoint(), {}, [&](uint16_t destination) {
            if (destination == 0x0A04) server.Kill();
        });
        QVERIFY(device.Wait_Connected() != 0);
        auto dlg = Open_Dialog();
        Results_Window* w = Open_Check(*dlg, server, 300);
        QVERIFY(w);
        QTest::mouseClick(w->Btn_Check_Again, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!w->Running(), 30000);
        const QString why =
            QStringLiteral(
                "The connection to the KNXnet/IP interface %1 was lost: a telegram was not acknowledged.")
                .arg(QString::fromStdString(server.Interface_Text()));
        const std::vector<Result_Line>& lines = w->Model().Lines();
        QCOMPARE(lines.size(), size_t{3});
        // 1/2/3 was read before the loss and keeps its "no answer". The two lines after it say the
        // connection was lost, so the summary counts 1 without answer and 2 not checked.
        QCOMPARE(lines[0].cells[3], QStringLiteral("no answer"));
        for (size_t i = 1; i < lines.size(); ++i) {
            QCOMPARE(lines[i].cells[3], QStringLiteral("Not checked"));
            QCOMPARE(lines[i].cells[5], why);
            QCOMPARE(lines[i].tone, Result_Tone::Not_Checked);
        }
        QCOMPARE(
            w->Status()->text(),
            why + QStringLiteral("\nChecked: 0 answered, 1 without answer, 0 conflicts. Not checked: 2."));
        w->close();
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(KnxOnlineWindowsTest)
#include "knx_online_windows_test.moc"
