// The grid's context menu driven as a person would: right click or the menu
// key, then an entry; file dialogs answered by the test.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

#include "core/text_util.h"
#include "session/app_state.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "tables/ui/ets_import_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

// Rules with a name a CSV file must quote.
KNX_Access_Row Knx_Rule(int n) {
    KNX_Access_Row r = test::Valid_Knx_Rule(n);
    r.Mnemonic = "rule " + std::to_string(n) +
                 ", \"S\xC3\xBC"
                 "d\"";
    return r;
}

constexpr int Source_Col = 2, Apci_Col = 4, Position_Col = 14, TimeOut_Col = 18, Mnemonic_Col = 19;

QStringList Entries(QMenu* m) {
    QStringList names;
    for (QAction* a : m->actions())
        if (!a->isSeparator()) names << a->objectName();
    return names;
}

}  // namespace

class GridMenuTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;
    std::unique_ptr<TFKNXAccess> dlg;
    std::string chosen;       // what the file dialog answers
    std::vector<bool> saves;  // what each file dialog was opened for
    QStringList filters;      // and the kinds of file it offered

    std::string File() const { return st.Path(Project_File_Id::KNX_SetAccess); }
    Grid_View* Grid() { return dlg->Grid(0); }
    std::string Cell(int col, int row) { return Grid()->Table().Cell(col, row); }

    void Open(int rules) {
        KNX_Access_Table t;
        for (int i = 0; i < rules; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = Knx_Rule(i + 1);
        QVERIFY(Save_Table(KNX_SetAccess_File(), File(), t).empty());
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QApplication::setActiveWindow(dlg.get());
    }

    // The context-menu event the platform sends after a right click or the
    // menu key (QTest's own mouse and key events do not make one); returns
    // the menu that opened.
    static QMenu* Context_Menu(Grid_View* g, QContextMenuEvent::Reason reason, QPoint at) {
        QContextMenuEvent e(reason, at, g->viewport()->mapToGlobal(at));
        QApplication::sendEvent(g->viewport(), &e);
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (m && !QTest::qWaitForWindowExposed(m)) qWarning("menu not exposed");
        return m;
    }

    // Right-clicks the cell and returns the menu that opened.
    QMenu* Menu_At(Grid_View* g, int col, int row) {
        const QModelIndex i = g->model()->index(row - 1, col);
        g->scrollTo(i);
        const QPoint at = g->visualRect(i).center();
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, at);
        return Context_Menu(g, QContextMenuEvent::Mouse, at);
    }

    // Clicks an entry of the open menu.
    void Choose(QMenu* m, const char* name) {
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(a, name);
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        QTRY_VERIFY(!m->isVisible());
    }

    void Menu_Entry(int col, int row, const char* name) {
        QMenu* m = Menu_At(Grid(), col, row);
        QVERIFY(m);
        Choose(m, name);
    }

    void Paste_At(int col, int row, const QString& block) {
        QGuiApplication::clipboard()->setText(block);
        Menu_Entry(col, row, "Act_Paste");
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
        dlg = std::make_unique<TFKNXAccess>(st, msg);
        saves.clear();
        filters.clear();
        dlg->Menu().Choose_File = [this](bool save, const QString&, const QString& filter) {
            saves.push_back(save);
            filters << filter;
            return chosen;
        };
    }

    void cleanup() {
        dlg.reset();
        dir.reset();
    }

    void right_click_offers_clipboard_csv_and_ets() {
        Open(2);
        QMenu* m = Menu_At(Grid(), 3, 2);
        QVERIFY(m);
        QCOMPARE(Grid()->Current_Row(), 2);  // the click made the cell current
        QCOMPARE(Entries(m),
                 QStringList({"Act_Undo", "Act_Redo", "Act_Copy", "Act_Paste", "Act_Find", "Act_Export_Csv",
                              "Act_Import_Csv", "Act_Import_Ets", "Act_Data_Map"}));
        QCOMPARE(m->findChild<QAction*>("Act_Import_Csv")->text(), QString("Import (.xlsx, CSV)..."));
        QCOMPARE(m->findChild<QAction*>("Act_Export_Csv")->text(), QString("Export (.xlsx, CSV)..."));
        // Nothing to undo yet.
        QVERIFY(!m->findChild<QAction*>("Act_Undo")->isEnabled());
        // Find opens the find bar, as Ctrl+F does.
        QCOMPARE(m->findChild<QAction*>("Act_Find")->text(), QString("Find..."));
        QVERIFY(!dlg->Find_Bar() || !dlg->Find_Bar()->isVisible());
        m->findChild<QAction*>("Act_Find")->trigger();
        QVERIFY(dlg->Find_Bar() && dlg->Find_Bar()->isVisible());
        m->close();
    }

    void export_with_an_edit_open_then_import_it_back() {
        Open(3);
        // A mnemonic still being typed when the menu is used is exported.
        const QModelIndex i = Grid()->model()->index(2, Mnemonic_Col);
        Grid()->setCurrentIndex(i);
        Grid()->edit(i);
        auto* editor = Grid()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "typed, not saved");
        chosen = dir->Path() + "/rules.csv";
        Menu_Entry(3, 1, "Act_Export_Csv");
        QCOMPARE(saves, std::vector<bool>{true});
        const std::optional<std::string> csv = Read_File(chosen);
        QVERIFY(csv);
        QCOMPARE(*csv, List_To_Csv(KNX_SetAccess_Table().List(0), Grid()->Table()));
        QVERIFY(csv->find("\"typed, not saved\"") != std::string::npos);

        // Replace: the grid becomes the file's rows again.
        Grid()->Table().Set_Cell(Mnemonic_Col, 1, "changed");
        msg.choices = {0};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        QCOMPARE(msg.infos.back(), std::string("Rows imported: 3"));
        QCOMPARE(Cell(Mnemonic_Col, 1), Knx_Rule(1).Mnemonic);
        QCOMPARE(Cell(Mnemonic_Col, 3), std::string("typed, not saved"));
        // Append: after the last filled row. The rows are there already:
        // kept when asked whether to leave them out, and saved as they are
        // when OK names them as repeats.
        msg.choices = {1};
        msg.answers = {false, true};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QCOMPARE(Cell(Mnemonic_Col, 4), Knx_Rule(1).Mnemonic);
        QCOMPARE(Grid()->Current_Row(), 4);
        // Nothing is saved before OK, which goes on past the data map's
        // warnings (no S7 request fills these rules' bytes).
        QCOMPARE(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[3].Source_Address,
                 std::string());
        msg.choices = {1};
        QVERIFY(
            test::Answer_Message_Boxes([&] { QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton); }).isEmpty());
        QVERIFY(msg.errors.empty());
        QCOMPARE(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[5].Mnemonic,
                 std::string("typed, not saved"));
    }

    // The texts a spreadsheet program would turn into a date, a number or a
    // formula go out and come back as they are.
    void workbook_export_with_an_edit_open_then_import_it_back() {
        Open(3);
        Grid()->Table().Set_Cell(Mnemonic_Col, 2, "007");
        const QModelIndex i = Grid()->model()->index(0, Mnemonic_Col);
        Grid()->setCurrentIndex(i);
        Grid()->edit(i);
        auto* editor = Grid()->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "=1+2");
        chosen = dir->Path() + "/rules.xlsx";
        Menu_Entry(3, 1, "Act_Export_Csv");
        QCOMPARE(filters, QStringList({"Excel workbooks (*.xlsx);;CSV files (*.csv *.txt)"}));
        QCOMPARE(dlg->Menu().Suggested_Name, QString("knx.xlsx"));  // no project name set
        const std::optional<std::string> book = Read_File(chosen);
        QVERIFY(book);
        const Xlsx_Read sheet = Read_Xlsx(*book, "");
        QCOMPARE(sheet.sheet, std::string("knx"));
        QCOMPARE(sheet.rows.at(1).cells.back().text, std::string("=1+2"));
        QCOMPARE(sheet.rows.at(1).cells.at(2).text, std::string("1/2/1"));

        Grid()->Table().Set_Cell(Mnemonic_Col, 1, "changed");
        Grid()->Table().Set_Cell(Mnemonic_Col, 2, "changed");
        msg.choices = {0};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QCOMPARE(filters.back(),
                 QString("Tables (*.xlsx *.csv *.txt);;Excel workbooks (*.xlsx);;CSV files (*.csv *.txt)"));
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        // The summary names the sheet it read, as the command line does.
        QCOMPARE(msg.infos.back(), std::string("Rows imported: 3\nsheet read: knx"));
        QCOMPARE(Cell(Mnemonic_Col, 1), std::string("=1+2"));
        QCOMPARE(Cell(Mnemonic_Col, 2), std::string("007"));

        // A file named .xlsx that is none is refused as a whole.
        chosen = dir->Write("not.xlsx", "Mnemonic\r\nx\r\n");
        msg.choices = {0};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QCOMPARE(msg.errors,
                 std::vector<std::string>{"Nothing was imported:\nThe file is not an .xlsx workbook"});
        QCOMPARE(Cell(Mnemonic_Col, 2), std::string("007"));
    }

    // An appended import of rows the table holds: offered to leave them
    // out, exactly equal ones only; the summary counts them.
    void appended_import_offers_to_leave_out_rows_already_there() {
        Open(3);
        chosen = dir->Path() + "/rules.csv";
        Menu_Entry(3, 1, "Act_Export_Csv");
        Grid()->Table().Set_Cell(Mnemonic_Col, 2, "renamed");
        msg.choices = {1};
        msg.answers = {true};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        QCOMPARE(
            msg.questions.back(),
            std::string(
                "2 of the rows to import are already in the table, equal in every cell. Leave them out?"));
        QCOMPARE(msg.infos.back(), std::string("Rows imported: 1\nRows left out as already in the table: 2"));
        QCOMPARE(Cell(Mnemonic_Col, 4), Knx_Rule(2).Mnemonic);
        QCOMPARE(Cell(Mnemonic_Col, 5), std::string());
        // Everything there now; kept out again, nothing lands.
        msg.choices = {1};
        msg.answers = {true};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QCOMPARE(msg.infos.back(), std::string("Rows imported: 0\nRows left out as already in the table: 3"));
        QCOMPARE(Cell(Mnemonic_Col, 5), std::string());
    }

    // OK names rules repeating another's destination and service, and saves
    // them only when told to.
    void ok_asks_about_repeated_rules() {
        Open(2);
        // Rule 1 copied into row 3 with the row commands.
        Grid()->Set_Current(Mnemonic_Col, 1);
        QTest::mouseClick(dlg->Btn_CopyRow, Qt::LeftButton);
        Grid()->Set_Current(Mnemonic_Col, 3);
        QTest::mouseClick(dlg->Btn_PasteRow, Qt::LeftButton);
        QCOMPARE(Cell(3, 3), Cell(3, 1));
        // One question: the repeat named, the warnings the edit added counted.
        const std::string question =
            "Rows that repeat another row:\n\nWarning row 3!! [KNX in Write] Destination 1/2/1 repeats row 1 "
            "with the same service\n\nThis edit adds ";
        msg.choices = {2};
        QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(msg.questions.back().rfind(question, 0) == 0, msg.questions.back().c_str());
        QVERIFY(dlg->isVisible());
        QVERIFY(KNX_Ends_List(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[2]));
        msg.choices = {1};
        QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(2));
        QVERIFY2(msg.questions.back().rfind(question, 0) == 0, msg.questions.back().c_str());
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[2], Knx_Rule(1));
    }

    void refused_import_leaves_the_grid_and_lists_the_faults() {
        Open(2);
        chosen = dir->Write(
            "bad.csv",
            "Enable,Source_Address,Destination_Address,APCI,Priority,Format,Extended,ReTest,On_Change,"
            "Poll_Time,Position,Bit_Mode,Length,TimeOut,Mnemonic\n"
            "Y,1.1.1,1/1/1,Bogus,Normal,None,N,N,Y,,1,No,2,0,a\n"
            "Y,,1/1/2,Write,Normal,None,N,N,Y,,3,No,2,0,b\n");
        msg.choices = {0};
        Menu_Entry(3, 1, "Act_Import_Csv");
        QCOMPARE(msg.errors.size(), size_t(1));
        // The rows after an empty key would land; faults of the rows refuse
        // the whole file.
        QCOMPARE(msg.errors.front().rfind("Nothing was imported:\nCSV row 2, column APCI: ", 0), size_t(0));
        QCOMPARE(Cell(Mnemonic_Col, 2), Knx_Rule(2).Mnemonic);
    }

    // The ETS import window: the file's groups as a tree with check boxes,
    // a search, the checked addresses against the free rows; only the
    // checked ones land.
    void ets_import_window_takes_the_checked_addresses() {
        Open(1020);  // 4 rows free; the table holds every 1/2/x
        std::string csv =
            "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\r\n"
            "Lights,1/-/-,,,,,Auto\r\nHall,1/0/-,,,,,Auto\r\n";
        for (const char* a : {"1/0/1", "1/0/2", "1/1/1", "1/2/5", "2/0/1", "2/0/2", "2/0/3"})
            csv += std::string("g ") + a + "," + a + ",,,,DPST-5-1,Auto\r\n";
        chosen = dir->Write("big.csv", csv);
        QStringList seen;
        bool answered = test::Answer_Window<Ets_Import_Window>(
            [&] { Menu_Entry(2, 1, "Act_Import_Ets"); },
            [&](Ets_Import_Window* w) {
                QTreeWidget* tree = w->Tree();
                const auto item = [&](const char* a) {
                    QTreeWidgetItem* i = w->Item(QString::fromLatin1(a));
                    if (!i) qWarning("no item %s", a);
                    return i;
                };
                const auto space = [&](const char* a) {
                    tree->setFocus();
                    tree->setCurrentItem(item(a));
                    QTest::keyClick(tree, Qt::Key_Space);
                };
                // More new addresses than free rows: none checked yet.
                seen << w->Count()->text() << QString::number(w->Btn_OK->isEnabled());
                seen << item("1")->text(1) << item("1/0")->text(1) << item("1/2/5")->text(3)
                     << item("2/0/1")->text(2) << item("1")->text(3);
                space("2");  // a main group: its three addresses
                seen << w->Count()->text() << QString::number(w->Btn_OK->isEnabled())
                     << QString::number(item("2/0")->checkState(0));
                space("1");  // six: more than fit
                seen << w->Count()->text() << QString::number(w->Btn_OK->isEnabled());
                space("1");
                // The search shows one address of 1/0; its group's box takes
                // only what is shown.
                QTest::keyClicks(w->Search(), "g 1/0/2");
                seen << QString::number(item("1/0/1")->isHidden()) << QString::number(item("2")->isHidden());
                space("1/0");
                w->Search()->clear();
                seen << w->Count()->text() << QString::number(item("1/0")->checkState(0))
                     << QString::number(item("1/0/1")->checkState(0)) << item("1")->text(3);
                QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
            });
        QVERIFY(answered);
        QCOMPARE(seen, QStringList({"0 selected, 4 free rows", "0", "Lights", "Hall", "already in the table",
                                    "DPST-5-1", "0 / 3",  //
                                    "3 selected, 4 free rows", "1", "2",
                                    "6 selected, but only 4 free rows: uncheck some", "0",  //
                                    "1", "1",                                               //
                                    "4 selected, 4 free rows", "1", "0", "1 / 3"}));
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        QCOMPARE(Cell(3, 1021), std::string("1/0/2"));
        QCOMPARE(Cell(3, 1022), std::string("2/0/1"));
        QCOMPARE(Cell(3, 1024), std::string("2/0/3"));
        QCOMPARE(Cell(TimeOut_Col - 2, 1024), std::string("1"));      // Length from DPT 5
        QCOMPARE(Cell(TimeOut_Col - 1, 1024), std::string("5.001"));  // the type itself, in the DPT column
        QVERIFY2(msg.infos.back().find("outside the chosen groups: 2") != std::string::npos,
                 msg.infos.back().c_str());
        QVERIFY2(msg.infos.back().find("already in the table as destination addresses, skipped: 1") !=
                     std::string::npos,
                 msg.infos.back().c_str());

        // Opened again and cancelled: nothing lands.
        const size_t infos = msg.infos.size();
        Grid()->Table().Set_Cell(3, 1024, "");
        Grid()->Table().Set_Cell(Mnemonic_Col, 1024, "");
        QVERIFY(test::Answer_Window<Ets_Import_Window>([&] { Menu_Entry(2, 1, "Act_Import_Ets"); },
                                                       [](Ets_Import_Window* w) { w->Btn_Cancel->click(); }));
        QCOMPARE(msg.infos.size(), infos);
    }

    void ets_import_then_complete_the_rules_and_ok_writes_them() {
        Open(3);
        chosen = dir->Write("ets.csv",
                            "\"Group name\"\t\"Address\"\t\"Central\"\t\"Unfiltered\"\t\"Description\"\t"
                            "\"DatapointType\"\t\"Security\"\r\n"
                            "\"Lights\"\t\"1/-/-\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"Auto\"\r\n"
                            "\"Hall light\"\t\"1/1/10\"\t\"\"\t\"\"\t\"\"\t\"DPST-1-1\"\t\"Auto\"\r\n"
                            "\"Hall temperature\"\t\"1/1/11\"\t\"\"\t\"\"\t\"\"\t\"DPST-9-1\"\t\"Auto\"\r\n");
        // Everything fits: every new address starts checked.
        QVERIFY(test::Answer_Window<Ets_Import_Window>([&] { Menu_Entry(2, 1, "Act_Import_Ets"); },
                                                       [](Ets_Import_Window* w) {
                                                           QCOMPARE(w->Selected(), 2);
                                                           QTest::mouseClick(w->Btn_OK, Qt::LeftButton);
                                                       }));
        QCOMPARE(saves, std::vector<bool>{false});
        QVERIFY(msg.errors.empty());
        QCOMPARE(msg.infos.back(),
                 std::string(
                     "Rules added from group addresses: 2, rows skipped (main and middle groups, incomplete "
                     "addresses): 1, names cut to the column's length: 0\nComplete the source address, the "
                     "position and the other empty fields of the new rules before OK."));
        QCOMPARE(Cell(3, 4), std::string("1/1/10"));
        QCOMPARE(Cell(Mnemonic_Col, 5), std::string("Hall temperature"));
        QCOMPARE(Cell(Source_Col, 4), std::string());

        // OK now would drop the new rules: it asks first (No).
        QStringList boxes =
            test::Answer_Message_Boxes([&] { QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton); });
        QCOMPARE(msg.questions.back(),
                 std::string("Row 4 has no Source Add: it and the 1 row after it that holds "
                             "data will not be saved. Save anyway?"));
        QVERIFY(dlg->isVisible());

        // The engineer completes them through the grid's clipboard.
        Paste_At(Source_Col, 4, "1.1.5\n1.1.5\n");
        Paste_At(Apci_Col, 4, "Write\tLow\tNone\nRead\tLow\tNone\n");
        Paste_At(Position_Col, 4, "100\n110\n");
        Paste_At(TimeOut_Col, 4, "0\n0\n");
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        msg.choices = {1};  // past the data map's warnings
        boxes = test::Answer_Message_Boxes([&] { QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton); });
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        QVERIFY(!dlg->isVisible());
        const KNX_Access_Table t = Load_Table(KNX_SetAccess_File(), File()).table;
        QCOMPARE(t.KNX_in_Write[3].Destination_Address, std::string("1/1/10"));
        QCOMPARE(t.KNX_in_Write[3].Bit_Mode, std::string("0"));
        QCOMPARE(t.KNX_in_Write[4].Length, std::string("2"));
        QCOMPARE(t.KNX_in_Write[4].APCI, std::string("Read"));
        QCOMPARE(t.KNX_in_Write[4].Source_Address, std::string("1.1.5"));
        QVERIFY(KNX_Ends_List(t.KNX_in_Write[5]));
    }

    void s7_dialog_menu_key_on_the_page_shown_has_no_ets_entry() {
        TFS7_Protocol_Set_Access s7(st, msg);
        s7.Menu().Choose_File = [this](bool save, const QString&, const QString&) {
            saves.push_back(save);
            return chosen;
        };
        s7.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s7));
        QApplication::setActiveWindow(&s7);
        s7.Tabs()->setCurrentIndex(1);
        Grid_View* g = s7.Grid(1);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Menu);
        QMenu* m = Context_Menu(g, QContextMenuEvent::Keyboard, g->visualRect(g->currentIndex()).center());
        QVERIFY(m);
        QCOMPARE(Entries(m), QStringList({"Act_Undo", "Act_Redo", "Act_Copy", "Act_Paste", "Act_Find",
                                          "Act_Export_Csv", "Act_Import_Csv", "Act_Data_Map"}));
        // An empty write list exports its header alone.
        chosen = dir->Path() + "/write.csv";
        Choose(m, "Act_Export_Csv");
        const std::optional<std::string> csv = Read_File(chosen);
        QVERIFY(csv);
        QVERIFY(
            csv->starts_with("\xEF\xBB\xBF"
                             "Enable,PLC_Address,"));
        QVERIFY(csv->find("OnChange,OnCMD") != std::string::npos);  // the write list's columns
        QCOMPARE(csv->find("\r\n"), csv->size() - 2);
        s7.reject();
    }
};

QTEST_MAIN(GridMenuTest)
#include "grid_menu_test.moc"
