// The S7 access dialog driven through its buttons, grids and keys: empty
// tables, row commands with their questions and copy flags, validation,
// rows that would be dropped, damaged files, failed saves, a change of
// language.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/text_util.h"
#include "session/app_state.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/s7_table.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

S7_Access_Row Request(int n) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1." + std::to_string(10 + n % 5);
    r.PLC_Port = "102";
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = std::to_string(n);
    r.PLC_Area = "Direct peripheral access (P)";
    r.PLC_Add = "0";
    r.PLC_Bit = "0";
    r.PollTime = "1000";
    r.OnChange = "N";
    r.OnCMD = "Y";
    // The modulo keeps every generated row valid, so a position fault appears only where a test
    // sets Position itself, as it does with "1500".
    r.Position = std::to_string(n % 1500);
    r.Bit = "0";
    r.Swap = "N";
    r.SwapWord = "N";
    r.Mnemonic = "request " + std::to_string(n);
    return r;
}

// The read list has no OnChange and OnCMD.
S7_Access_Row Read_Request(int n) {
    // Read rows are made from write rows with the two fields blanked, so a read row and its
    // matching write row differ only there. Write_File numbers read rows from 1 and write rows
    // from 100.
    S7_Access_Row r = Request(n);
    r.OnChange.clear();
    r.OnCMD.clear();
    return r;
}

// Port_Col is the grid column holding the port "102" the undo test restores. Mnemonic_Col_Read is
// the last column of the 19-column read grid; on the 21-column write grid the tests use column 20
// for it.
constexpr int Port_Col = 3;
constexpr int Mnemonic_Col_Read = 18;

}  // namespace

// Each test gets a fresh temporary project, fresh scripted messages and a new dialog from init.
// The scripted messages record every question, error and warning, and answer from the queued
// answers and choices.
class S7AccessDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    // Shared project state: the project path behind File(), the copied row the copy/paste test
    // inspects, and the text table the language tests change.
    App_State st;
    test::ScriptedMessages msg;
    // Recreated in init, so flags, undo history and grids never carry over from one test to the
    // next.
    std::unique_ptr<TFS7_Protocol_Set_Access> dlg;

    std::string File() const { return st.Path(Project_File_Id::S7_Protocol); }

    // Read rows get numbers 1..read_rows and write rows 100.. upward, so write row k holds
    // "request (99+k)". A failed save fails the QVERIFY, which returns from this helper; the QTest
    // failure is still recorded.
    void Write_File(int read_rows, int write_rows) {
        S7_Access_Table t;
        for (int i = 0; i < read_rows; ++i) t.S7_Protocol_Read[i] = Read_Request(i + 1);
        for (int i = 0; i < write_rows; ++i) t.S7_Protocol_Write[i] = Request(100 + i);
        QVERIFY(Save_Table(S7_Protocol_File(), File(), t).empty());
    }

    // Any Qt message box raised while showing is answered and its text returned. An empty list
    // means none popped up; the scripted channel in msg is separate. The dialog is activated so
    // that key clicks reach it.
    QStringList Open() {
        const QStringList boxes = test::Answer_Message_Boxes([&] { dlg->show(); });
        if (!QTest::qWaitForWindowExposed(dlg.get())) qWarning("dialog not exposed");
        QApplication::setActiveWindow(dlg.get());
        return boxes;
    }

    // Returns the texts of Qt message boxes raised by the click. Questions asked through msg are
    // not in this list.
    QStringList Click(QPushButton* b) {
        return test::Answer_Message_Boxes([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    // Clicks the centre of the page's tab as a user would, instead of setting the index, so that
    // whatever the dialog does on a tab click runs.
    void Show_Page(QWidget* page) {
        QTabBar* bar = dlg->Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(dlg->Tabs()->indexOf(page)).center());
        QCOMPARE(dlg->Tabs()->currentWidget(), page);
    }

    // Clicks the cell (col, row) of a grid, as the user picks the current row.
    void Click_Cell(Grid_View* g, int col, int row) {
        // Grid rows are 1-based and model rows 0-based: row 7 becomes index(6, col). The column is
        // used unchanged.
        const QModelIndex i = g->model()->index(row - 1, col);
        // Scrolls first so that visualRect lies inside the viewport; for a row below the visible
        // part, the click would otherwise miss.
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QCOMPARE(g->Current_Row(), row);
    }

    // Reads from the table model with 1-based rows, bypassing the view.
    std::string Cell(Grid_View* g, int col, int row) { return g->Table().Cell(col, row); }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
        dlg = std::make_unique<TFS7_Protocol_Set_Access>(st, msg);
    }

    // The dialog goes first, then the temporary directory, the reverse of the order init created
    // them in.
    void cleanup() {
        dlg.reset();
        dir.reset();
    }

    // Default English texts and layout. Each grid has 512 rows. The write grid has two more
    // columns than the read grid, for On Change and OnCMD.
    void texts_columns_and_hints() {
        Open();
        QCOMPARE(dlg->windowTitle(), QString("S7comm Access"));
        QCOMPARE(dlg->Tabs()->tabText(1), QString("S7comm Write"));
        QCOMPARE(dlg->Btn_PasteRow->toolTip(), QString("Paste the Copied Fields in the Selected Row"));
        QCOMPARE(dlg->Btn_DelRow->x(), 252);
        QCOMPARE(dlg->Grid(0)->model()->rowCount(), 512);
        QCOMPARE(dlg->Grid(0)->model()->columnCount(), 19);
        QCOMPARE(dlg->Grid(1)->model()->columnCount(), 21);
        QAbstractItemModel* w = dlg->Grid(1)->model();
        QCOMPARE(w->headerData(20, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Description of S7comm Rule"));
        QCOMPARE(w->headerData(9, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the DB Number"));
        QCOMPARE(w->headerData(14, Qt::Horizontal).toString(), QString("On Change"));
        QCOMPARE(dlg->Grid(0)->columnWidth(18), 204);
        QCOMPARE(dlg->Grid(0)
                     ->model()
                     ->data(dlg->Grid(0)->model()->index(0, 13), Qt::BackgroundRole)
                     .value<QColor>(),
                 QColor(0xA8, 0xFF, 0xA8));
        // A new project: every row enabled and empty.
        QCOMPARE(Cell(dlg->Grid(1), 1, 512), std::string("Y"));
        QCOMPARE(Cell(dlg->Grid(1), 2, 512), std::string());
    }

    // Cancel on a project with no file writes nothing. OK then writes both lists empty plus the
    // version comment, with no question or error.
    void ok_with_empty_tables_writes_two_empty_lists_and_cancel_nothing() {
        Open();
        QTest::mouseClick(dlg->Btn_Cancel, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QVERIFY(!Is_File(File()));
        Open();
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(dlg->result(), int(QDialog::Accepted));
        QVERIFY(msg.questions.empty() && msg.errors.empty());
        QCOMPARE(*Read_File(File()),
                 std::string("<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol>"
                             "<!--SW_VERSION = 1.003-->"));
    }

    // A full 512-row read list and three write rows saved back byte for byte. Column 15 is OnCMD,
    // next to On Change at 14, and Request sets it to "Y".
    void shows_the_file_and_saves_it_back_unchanged() {
        Write_File(512, 3);
        Open();
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 512), std::string("request 512"));
        QCOMPARE(Cell(dlg->Grid(1), 15, 3), std::string("Y"));
        const std::string before = *Read_File(File());
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(msg.errors.empty());
        QCOMPARE(*Read_File(File()), before);
    }

    // Write rows are numbered from 100, so row 7 holds "request 106". Answering No keeps it. Yes
    // moves 107 up into row 7 and leaves row 10 empty. The new bottom row 512 comes without the
    // Enable "Y" a new project gives.
    void delete_row_asks_with_the_row_number() {
        Write_File(0, 10);
        Open();
        Show_Page(dlg->Page(1));
        Click_Cell(dlg->Grid(1), 2, 7);
        msg.answers = {false};
        QVERIFY(Click(dlg->Btn_DelRow).isEmpty());
        QCOMPARE(msg.questions.back(), std::string("Are you sure to delete the Row number 7"));
        QCOMPARE(Cell(dlg->Grid(1), 20, 7), std::string("request 106"));
        msg.answers = {true};
        Click(dlg->Btn_DelRow);
        QCOMPARE(Cell(dlg->Grid(1), 20, 7), std::string("request 107"));
        QCOMPARE(Cell(dlg->Grid(1), 20, 9), std::string("request 109"));
        QCOMPARE(Cell(dlg->Grid(1), 20, 10), std::string());
        QCOMPARE(Cell(dlg->Grid(1), 1, 512), std::string());
        // The read page was not touched.
        QCOMPARE(Cell(dlg->Grid(0), 1, 512), std::string("Y"));
    }

    // Inserting at row 2 of a full list would push row 512 out, so the question comes first. With
    // Yes, the old row 2 moves to 3, the old 511 to 512, and the new row 2 is enabled and empty.
    void insert_row_moves_rows_down_and_enables_the_new_one() {
        Write_File(512, 0);
        Open();
        Click_Cell(dlg->Grid(0), 5, 2);
        // The full table's last row drops out: asked first.
        msg.answers = {true};
        Click(dlg->Btn_InsRow);
        QCOMPARE(msg.questions,
                 std::vector<std::string>{"Row 512 holds data and will drop out of the table if a "
                                          "row is inserted. Insert anyway?"});
        QCOMPARE(Cell(dlg->Grid(0), 1, 2), std::string("Y"));
        QCOMPARE(Cell(dlg->Grid(0), 2, 2), std::string());
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 3), std::string("request 2"));
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 512), std::string("request 511"));
    }

    // Each page keeps its own copied flag. Pasting needs the flag of the page shown, not just a
    // row held in st.Copied_Row.
    void copy_and_paste_follow_the_grid_flags() {
        Write_File(3, 2);
        Open();
        // Nothing copied during this showing.
        Click_Cell(dlg->Grid(0), 2, 5);
        Click(dlg->Btn_PasteRow);
        QCOMPARE(msg.errors.back(), std::string("Error!!! Copy a valid row before Paste it"));

        // Into a free row (only its Enable cell set): no question.
        Click_Cell(dlg->Grid(0), 2, 2);
        Click(dlg->Btn_CopyRow);
        QVERIFY(dlg->Copied_Flag(0) && !dlg->Copied_Flag(1));
        Click_Cell(dlg->Grid(0), 2, 5);
        msg.errors.clear();
        Click(dlg->Btn_PasteRow);
        QVERIFY(msg.errors.empty() && msg.questions.empty());
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 5), std::string("request 2"));

        // Into a row in use: asked; No keeps it, Yes overwrites it.
        Click_Cell(dlg->Grid(0), 2, 3);
        msg.answers = {false};
        Click(dlg->Btn_PasteRow);
        QCOMPARE(msg.questions.back(), std::string("Row Already used. Do you want to overwrite the values?"));
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 3), std::string("request 3"));
        msg.answers = {true};
        Click(dlg->Btn_PasteRow);
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 3), std::string("request 2"));

        // A row copied on the read page does not paste on the write page.
        Show_Page(dlg->Page(1));
        Click_Cell(dlg->Grid(1), 2, 4);
        Click(dlg->Btn_PasteRow);
        QCOMPARE(msg.errors.back(), std::string("Error!!! Copy a valid row before Paste it"));
        QCOMPARE(Cell(dlg->Grid(1), 2, 4), std::string());
        // Copy on the write page clears the read flag.
        Click_Cell(dlg->Grid(1), 2, 1);
        Click(dlg->Btn_CopyRow);
        QVERIFY(!dlg->Copied_Flag(0) && dlg->Copied_Flag(1));
        // The copied row holds 20 values, one for each of the write grid's data columns 1 to 20.
        QCOMPARE(st.Copied_Row.size(), size_t(20));

        // Cancel and reopen: the flags start cleared.
        Click(dlg->Btn_Cancel);
        Open();
        Show_Page(dlg->Page(1));
        msg.errors.clear();
        Click(dlg->Btn_PasteRow);
        QCOMPARE(msg.errors.size(), size_t(1));
        QCOMPARE(msg.errors.back(), std::string("Error!!! Copy a valid row before Paste it"));
    }

    // One undo history for both pages: a step taken on the other page is
    // undone there, and that page is shown with the cell current.
    void undo_shows_the_page_it_changes() {
        // The Delete on the write page and the Ctrl+Z on the read grid share one undo stack. The
        // undo switches back to the write page, restores "102", makes the cell current, and leaves
        // no changes since the grids match the file again.
        Write_File(2, 2);
        Open();
        Grid_View* read = dlg->Grid(0);
        Grid_View* write = dlg->Grid(1);
        Show_Page(dlg->Page(1));
        Click_Cell(write, Port_Col, 2);
        QTest::keyClick(write, Qt::Key_Delete);
        QCOMPARE(Cell(write, Port_Col, 2), std::string());
        Show_Page(dlg->Page(0));
        QTest::keyClick(read, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(dlg->Tabs()->currentWidget(), dlg->Page(1));
        QCOMPARE(Cell(write, Port_Col, 2), std::string("102"));
        QCOMPARE(write->Current_Row(), 2);
        QCOMPARE(write->Current_Col(), Port_Col);
        QVERIFY(!dlg->Has_Changes());
    }

    void validation_fault_shows_the_composed_message_and_writes_nothing() {
        Write_File(5, 0);
        const std::string before = *Read_File(File());
        Open();
        // The user types a bad port into read row 3.
        Click_Cell(dlg->Grid(0), Port_Col, 3);
        // The first key starts the cell editor, which then has the focus; the following keys go to
        // it, giving 99999.
        QTest::keyClick(dlg->Grid(0), Qt::Key_9);
        QTest::keyClicks(QApplication::focusWidget(), "9999");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Lets the committed edit reach the table before it is read.
        QCoreApplication::processEvents();
        QCOMPARE(Cell(dlg->Grid(0), Port_Col, 3), std::string("99999"));
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        // Exactly one error, composed of row, list name and the allowed range. The dialog stays
        // open, the bad value stays in the cell and the file is unchanged.
        QCOMPARE(msg.errors, std::vector<std::string>{
                                 "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(Cell(dlg->Grid(0), Port_Col, 3), std::string("99999"));
        QCOMPARE(*Read_File(File()), before);

        // A position fault in the write list names the largest position.
        dlg->Grid(0)->Table().Set_Cell(Port_Col, 3, "102");
        S7_Access_Row w = Request(7);
        w.Position = "1500";
        Rows_To_Grid(S7_Protocol_File().lists[1],
                     {Request(1), Request(2), Request(3), Request(4), Request(5), Request(6), w},
                     dlg->Grid(1)->Table());
        msg.errors.clear();
        Click(dlg->Btn_OK);
        QCOMPARE(msg.errors, std::vector<std::string>{
                                 "Error row 7!! [S7comm Write] Position must be between 0 and 1499"});
        QCOMPARE(*Read_File(File()), before);
    }

    void rows_after_an_empty_row_are_not_dropped_in_silence() {
        Write_File(4, 0);
        Open();
        // Row 2 loses its address: rows 3 and 4 would be dropped.
        dlg->Grid(0)->Table().Set_Cell(2, 2, "  ");
        const std::string before = *Read_File(File());
        msg.answers = {false};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.questions,
                 std::vector<std::string>{"Row 2 has no PLC Address: it and the 2 rows after it that "
                                          "hold data will not be saved. Save anyway?"});
        QVERIFY(dlg->isVisible());
        // Answering No keeps the dialog and moves the current row to the row named in the
        // question.
        QCOMPARE(dlg->Grid(0)->Current_Row(), 2);
        QCOMPARE(*Read_File(File()), before);

        // Yes saves only row 1. The reloaded second read row equals an empty row, so rows 2 to 4
        // are dropped, not shifted.
        msg.answers = {true};
        Click(dlg->Btn_OK);
        QVERIFY(!dlg->isVisible());
        const S7_Load_Result r = Load_Table(S7_Protocol_File(), File());
        QVERIFY(r.problems.empty());
        QCOMPARE(r.table.S7_Protocol_Read[0], Read_Request(1));
        QCOMPARE(r.table.S7_Protocol_Read[1], S7_Access_Row());

        // The write page is asked about too, and shown while it is.
        Open();
        // The write list was empty, so row 1 has no address and the mnemonic in row 9 is the one
        // row with data after it.
        dlg->Grid(1)->Table().Set_Cell(20, 9, "left over");
        msg.answers = {false};
        msg.questions.clear();
        Click(dlg->Btn_OK);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(msg.questions[0],
                 std::string("Row 1 has no PLC Address: the 1 row after it that holds data will not "
                             "be saved. Save anyway?"));
        QCOMPARE(dlg->Tabs()->currentWidget(), dlg->Page(1));
        QVERIFY(dlg->isVisible());
    }

    void damaged_file_shows_the_rows_read_before_the_fault() {
        Write_File(4, 0);
        std::string xml = *Read_File(File());
        // Row 3 lacks its required port.
        const size_t third = xml.find("<row", xml.find("<row", xml.find("<row") + 1) + 1);
        const size_t port = xml.find(" PLC_Port=\"102\"", third);
        xml.erase(port, std::string(" PLC_Port=\"102\"").size());
        dir->Write("S7_Protocol.xml", xml);
        // The load fault goes to msg once, not to a Qt box. Rows 1 and 2 are loaded, and row 3
        // appears as a new, enabled, empty row.
        QVERIFY(Open().isEmpty());  // reported through the message channel
        QCOMPARE(msg.errors.size(), size_t(1));
        QVERIFY(dlg->isVisible());
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 2), std::string("request 2"));
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 3), std::string());
        QCOMPARE(Cell(dlg->Grid(0), 1, 3), std::string("Y"));
    }

    void failed_save_keeps_every_value() {
        Write_File(2, 1);
        Open();
        dlg->Grid(0)->Table().Set_Cell(Mnemonic_Col_Read, 1, "edited");
        const S7_Access_Table typed = dlg->Table_From_Grids();
        // Removing the whole project directory makes the save fail.
        std::filesystem::remove_all(To_Path(dir->Path()));
        msg.choices = {1, 1};  // each OK goes on past the data map's warning (the write feeds no rule)
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.errors.size(), size_t(1));
        // After the failure the dialog stays open and every typed value is still in the grids. The
        // failed save did not create the directory again.
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->Table_From_Grids() == typed);
        QVERIFY(!std::filesystem::exists(To_Path(dir->Path())));
        std::filesystem::create_directories(To_Path(dir->Path()));
        // Once the directory exists again, the same OK saves exactly what was typed.
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(Load_Table(S7_Protocol_File(), File()).table == typed);
    }

    // A write request that no KNX rule uses yet is a warning the file had:
    // the line under the grids counts it, "Show" opens the map, and OK
    // saves past it without a question. A repeated request the edit adds
    // is asked about, with only the warnings the edit added counted.
    void ok_asks_only_about_map_warnings_the_edit_added() {
        // One write row that no KNX rule uses gives one data map warning already in the file, so
        // the line shows "0 of them added".
        Write_File(0, 1);
        Open();
        auto* line = dlg->findChild<QLabel*>("L_Map_Count");
        auto* show = dlg->findChild<QPushButton*>("Btn_Map_Show");
        QVERIFY(line && show);
        QVERIFY(line->isVisible());
        QCOMPARE(line->text(), QString("Data map: 1 warnings, 0 of them added by this edit."));
        QVERIFY(Click(show).isEmpty());
        // Several map windows may exist as children; the test takes the visible one opened by
        // Show.
        Data_Map_Window* map = nullptr;
        for (auto* m : dlg->findChildren<Data_Map_Window*>())
            if (m->isVisible()) map = m;
        QVERIFY(map);
        QCOMPARE(map->Findings()->count(), 1);
        map->close();
        dlg->Grid(1)->Table().Set_Cell(20, 1, "edited");
        // The edit adds no warning, so OK saves without a question.
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY2(msg.questions.empty(), msg.questions.empty() ? "" : msg.questions[0].c_str());
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Load_Table(S7_Protocol_File(), File()).table.S7_Protocol_Write[0].Mnemonic,
                 std::string("edited"));

        Open();
        Show_Page(dlg->Page(1));
        Click_Cell(dlg->Grid(1), 2, 1);
        Click(dlg->Btn_CopyRow);
        Click_Cell(dlg->Grid(1), 2, 2);
        Click(dlg->Btn_PasteRow);
        // Pasting row 1 into row 2 makes a repeated request. The line is updated later, hence the
        // retrying compare: 3 warnings, 2 added by this edit.
        QTRY_COMPARE(line->text(), QString("Data map: 3 warnings, 2 of them added by this edit."));
        // With choice 2 the dialog stays open and nothing is written: write row 2 in the file
        // still has no address.
        msg.choices = {2};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(
            msg.questions[0].rfind("Rows that repeat another row:\n\nWarning row 2!! [S7comm Write]", 0) == 0,
            msg.questions[0].c_str());
        QVERIFY2(
            msg.questions[0].find("\n\nThis edit adds 2 of the data map's 3 warnings: ") != std::string::npos,
            msg.questions[0].c_str());
        QVERIFY(dlg->isVisible());
        QVERIFY(Load_Table(S7_Protocol_File(), File()).table.S7_Protocol_Write[1].PLC_Address.empty());
        dlg->reject();
    }

    // The grids are built on the first showing; a language change before it
    // must still reach both grids' headers and hints.
    void language_change_before_the_first_showing() {
        // Set_Lang runs before the first showing builds the grids. The texts stored under these
        // ids must still appear on the headers and hints built later.
        Write_File(3, 3);
        st.Text_Table.Set(1218, "SPS-Adresse");
        st.Text_Table.Set(1269, "Beschreibung");
        dlg->Set_Lang();
        Open();
        QCOMPARE(dlg->Grid(0)->model()->headerData(2, Qt::Horizontal).toString(), QString("SPS-Adresse"));
        QCOMPARE(dlg->Grid(1)->model()->headerData(20, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Beschreibung"));
        QVERIFY(dlg->Grid(0)->isVisible());
        QCOMPARE(dlg->Grid(0)->columnWidth(18), 204);
        QCOMPARE(Cell(dlg->Grid(1), 2, 1), Request(100).PLC_Address);
    }

    // Set_Lang on grids that hold data changes headers, hints, button and tab texts, and keeps the
    // typed cell and the loaded rows.
    void language_change_while_the_grids_hold_data() {
        Write_File(3, 3);
        Open();
        dlg->Grid(0)->Table().Set_Cell(Mnemonic_Col_Read, 2, "typed");
        st.Text_Table.Set(1218, "SPS-Adresse");
        st.Text_Table.Set(1269, "Beschreibung");
        st.Text_Table.Set(1204, "Zeile loeschen");
        st.Text_Table.Set(1215, "S7comm Schreiben");
        dlg->Set_Lang();
        QCOMPARE(dlg->Grid(0)->model()->headerData(2, Qt::Horizontal).toString(), QString("SPS-Adresse"));
        QCOMPARE(dlg->Grid(1)->model()->headerData(20, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Beschreibung"));
        QCOMPARE(dlg->Btn_DelRow->text(), QString("Zeile loeschen"));
        QCOMPARE(dlg->Tabs()->tabText(1), QString("S7comm Schreiben"));
        QCOMPARE(Cell(dlg->Grid(0), Mnemonic_Col_Read, 2), std::string("typed"));
        QCOMPARE(Cell(dlg->Grid(1), 2, 1), Request(100).PLC_Address);
    }
};

// QTEST_MAIN creates the QApplication and runs each private slot, with init and cleanup around it.
// The moc include supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(S7AccessDialogTest)
#include "s7_access_dialog_test.moc"
