// Editing in the table dialogs loses nothing: text still in an open cell
// editor counts for every button, a typed list entry is taken whole or
// refused aloud, and blocks travel through the clipboard whole or not at all.
// Driven through the real dialogs, their buttons, grids and keys.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "core/text_util.h"
#include "session/app_state.h"
#include "support/project_files.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

// Rule n: from 1.1.n to 1/2/n at position 2n, named "rule n"; the rest as
// the sample rule has it (Write, Low, Swap16).
test::Fields Knx_Rule(int n) {
    const std::string k = std::to_string(n);
    test::Fields f = test::With(test::KNX_Rule_Row(), "Source_Address", "1.1." + k);
    f = test::With(f, "Destination_Address", "1/2/" + k);
    f = test::With(f, "Position", std::to_string(2 * n));
    return test::With(f, "Mnemonic", "rule " + k);
}

// KNX grid columns.
constexpr int Knx_Source = 2, Knx_Priority = 5, Knx_Format = 6, Knx_Position = 14, Knx_Length = 16,
              Knx_Mnemonic = 19;
const char* const Discard_Question = "The table has changes that were not saved. Close and discard them?";

// S7 grid columns (the write list has OnChange and OnCMD before Position).
constexpr int S7_Address = 2, S7_Port = 3, S7_Type = 4, S7_Slot = 6, S7_Mnemonic_Write = 20;

}  // namespace

class SafeEditingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;
    std::unique_ptr<TFKNXAccess> knx;
    std::unique_ptr<TFS7_Protocol_Set_Access> s7;

    void Open(QDialog* d) {
        test::Answer_Message_Boxes([&] { d->show(); });
        if (!QTest::qWaitForWindowExposed(d)) qWarning("dialog not exposed");
        QApplication::setActiveWindow(d);
    }

    // Writes `rules` rules (the one at `bad_row` with a length too long) and
    // opens the KNX dialog.
    void Open_Knx(int rules, int bad_row = 0) {
        std::vector<test::Fields> rows;
        for (int i = 1; i <= rules; ++i)
            rows.push_back(i == bad_row ? test::With(Knx_Rule(i), "Length", "20") : Knx_Rule(i));
        QVERIFY(Write_File_Atomic(st.Path(Project_File_Id::KNX_SetAccess), test::KNX_File(rows)).empty());
        Open(knx.get());
    }

    void Press_Esc() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }

    // Types a text into a cell and confirms it with Enter.
    void Type_And_Confirm(Grid_View* g, int col, int row, const QString& text) {
        Click_Cell(g, col, row);
        Type(g, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor commits and closes in a queued call
        QCOMPARE(QString::fromStdString(Cell(g, col, row)), text);
    }

    QStringList Click(QPushButton* b) {
        return test::Answer_Message_Boxes([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    void Click_Cell(Grid_View* g, int col, int row, Qt::KeyboardModifiers mods = {}) {
        const QModelIndex i = g->model()->index(row - 1, col);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->visualRect(i).center());
    }

    // Types into the current cell and leaves the editor open: the first key
    // opens it, the others go to it.
    void Type(Grid_View* g, const QString& text) {
        QTest::keyClick(g, text.at(0).toLatin1());
        QVERIFY(g->Is_Editing());
        QWidget* ed = QApplication::focusWidget();
        QVERIFY(ed && ed != g);
        if (text.size() > 1) QTest::keyClicks(ed, text.mid(1));
    }

    void Ctrl(Grid_View* g, Qt::Key key) { QTest::keyClick(g, key, Qt::ControlModifier); }

    Grid_View* Knx() { return knx->Grid(0); }
    static std::string Cell(Grid_View* g, int col, int row) { return g->Table().Cell(col, row); }
    static QString Shown(Grid_View* g, int col, int row) {
        return g->model()->data(g->model()->index(row - 1, col)).toString();
    }

    // Every data cell of the grid, to prove that nothing changed.
    static std::vector<std::string> Snapshot(Grid_View* g) {
        std::vector<std::string> cells;
        for (int r = 1; r < g->Table().Row_Count(); ++r)
            for (int c = 1; c < g->Table().Col_Count(); ++c) cells.push_back(Cell(g, c, r));
        return cells;
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
        knx = std::make_unique<TFKNXAccess>(st, msg);
        s7 = std::make_unique<TFS7_Protocol_Set_Access>(st, msg);
    }

    void cleanup() {
        knx.reset();
        s7.reset();
        dir.reset();
    }

    void typed_text_survives_insert_row() {
        Open_Knx(10);
        Click_Cell(Knx(), Knx_Mnemonic, 7);
        Type(Knx(), "XYZ4242");
        QVERIFY(Click(knx->Btn_InsRow).isEmpty());
        QVERIFY(!Knx()->Is_Editing());
        // Row 7 is the new, empty row; what was typed moved down with its row.
        QCOMPARE(Cell(Knx(), 1, 7), std::string("Y"));
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 7), std::string());
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 8), std::string("XYZ4242"));
        QCOMPARE(Cell(Knx(), Knx_Source, 8), std::string("1.1.7"));
        QCOMPARE(Shown(Knx(), Knx_Mnemonic, 8), QString("XYZ4242"));
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 9), std::string("rule 8"));
        QVERIFY(msg.errors.empty());
    }

    void typed_text_survives_insert_row_in_the_second_s7_grid() {
        Open(s7.get());
        QTabBar* bar = s7->Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(s7->Tabs()->indexOf(s7->Page(1))).center());
        Grid_View* g = s7->Grid(1);
        Click_Cell(g, S7_Address, 7);
        Type(g, "10.0.0.7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Click_Cell(g, S7_Mnemonic_Write, 7);
        Type(g, "XYZ4242");
        QVERIFY(Click(s7->Btn_InsRow).isEmpty());
        QCOMPARE(Cell(g, S7_Address, 8), std::string("10.0.0.7"));
        QCOMPARE(Cell(g, S7_Mnemonic_Write, 8), std::string("XYZ4242"));
        QCOMPARE(Cell(g, S7_Mnemonic_Write, 7), std::string());
        QCOMPARE(Cell(s7->Grid(0), S7_Address, 8), std::string());
    }

    void copy_row_copies_what_is_on_screen() {
        Open_Knx(3);
        Click_Cell(Knx(), Knx_Mnemonic, 2);
        Type(Knx(), "typed");
        QVERIFY(Click(knx->Btn_CopyRow).isEmpty());
        QCOMPARE(st.Copied_Row.at(Knx_Mnemonic - 1), std::string("typed"));
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 2), std::string("typed"));
        Click_Cell(Knx(), Knx_Source, 6);
        QVERIFY(Click(knx->Btn_PasteRow).isEmpty());
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 6), std::string("typed"));
        QCOMPARE(Cell(Knx(), Knx_Source, 6), std::string("1.1.2"));
    }

    void ok_and_cancel_take_the_open_editor_first() {
        Open_Knx(2);
        Click_Cell(Knx(), Knx_Mnemonic, 2);
        Type(Knx(), "late");
        QVERIFY(Click(knx->Btn_OK).isEmpty());
        QVERIFY(!knx->isVisible());
        QCOMPARE(Load_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess))
                     .table.KNX_in_Write[1]
                     .Mnemonic,
                 std::string("late"));

        // Cancel: the typed text reaches the grid before the dialog closes.
        Open(knx.get());
        Click_Cell(Knx(), Knx_Mnemonic, 1);
        Type(Knx(), "gone");
        QVERIFY(Click(knx->Btn_Cancel).isEmpty());
        QVERIFY(!knx->isVisible());
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 1), std::string("gone"));
        QCOMPARE(Load_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess))
                     .table.KNX_in_Write[0]
                     .Mnemonic,
                 std::string("rule 1"));
        QVERIFY(msg.errors.empty());
    }

    void typed_position_is_taken_whole() {
        Open_Knx(4);
        // 1, 2 and 3 typed with pauses longer than a list's key search.
        Click_Cell(Knx(), Knx_Position, 3);
        QTest::keyClick(Knx(), Qt::Key_1);
        QVERIFY(Knx()->Is_Editing());
        QTest::qWait(QApplication::keyboardInputInterval() + 300);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
        QTest::qWait(QApplication::keyboardInputInterval() + 300);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(Cell(Knx(), Knx_Position, 3), std::string("123"));
        QVERIFY(msg.errors.empty());

        // 1500 is no position: not replaced by another one, the cell keeps
        // its value, the report names row and column, and Insert Row, which
        // committed it, does nothing until the user acts again.
        Click_Cell(Knx(), Knx_Position, 2);
        Type(Knx(), "1500");
        QVERIFY(Click(knx->Btn_InsRow).isEmpty());
        QCOMPARE(msg.errors,
                 std::vector<std::string>{"Typed entry not taken, the cell keeps its value. Row 2, "
                                          "column Position: not an item of the list: 1500"});
        QCOMPARE(Cell(Knx(), Knx_Position, 2), std::string("4"));
        QCOMPARE(Cell(Knx(), Knx_Source, 2), std::string("1.1.2"));
        QCOMPARE(Cell(Knx(), Knx_Source, 3), std::string("1.1.3"));
        QVERIFY(!Knx()->Is_Editing());
        QVERIFY(Click(knx->Btn_InsRow).isEmpty());
        QCOMPARE(Cell(Knx(), Knx_Source, 3), std::string("1.1.2"));
        QCOMPARE(msg.errors.size(), size_t(1));
    }

    void clipboard_round_trip_of_several_rows_and_columns() {
        Open_Knx(4);
        // Source address to Format of rules 1 to 3.
        Click_Cell(Knx(), Knx_Source, 1);
        Click_Cell(Knx(), Knx_Format, 3, Qt::ShiftModifier);
        Ctrl(Knx(), Qt::Key_C);
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, QString("1.1.1\t1/2/1\tWrite\tLow\tSwap16\n"
                                 "1.1.2\t1/2/2\tWrite\tLow\tSwap16\n"
                                 "1.1.3\t1/2/3\tWrite\tLow\tSwap16\n"));
        Click_Cell(Knx(), Knx_Source, 10);
        Ctrl(Knx(), Qt::Key_V);
        for (int r = 0; r < 3; ++r)
            for (int c = Knx_Source; c <= Knx_Format; ++c)
                QCOMPARE(Cell(Knx(), c, 10 + r), Cell(Knx(), c, 1 + r));
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 10), std::string());
        QCOMPARE(Shown(Knx(), Knx_Priority, 12), QString("Low"));

        // A block as a spreadsheet copies it, into the S7 read grid: CRLF,
        // list items in another case, a quoted cell.
        Open(s7.get());
        Grid_View* g = s7->Grid(0);
        Click_Cell(g, S7_Address, 2);
        QGuiApplication::clipboard()->setText(
            "192.168.0.5\t102\ts71200\t0\t1\r\n"
            "192.168.0.6\t\"102\"\tS7300\t0\t2\r\n");
        Ctrl(g, Qt::Key_V);
        QVERIFY(msg.errors.empty());
        QCOMPARE(Cell(g, S7_Address, 3), std::string("192.168.0.6"));
        QCOMPARE(Cell(g, S7_Port, 3), std::string("102"));
        QCOMPARE(Cell(g, S7_Type, 2), std::string("S71200"));
        QCOMPARE(Cell(g, S7_Slot, 3), std::string("2"));
        // Copied back out, the same cells.
        Click_Cell(g, S7_Slot, 3, Qt::ShiftModifier);
        Ctrl(g, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("192.168.0.5\t102\tS71200\t0\t1\n192.168.0.6\t102\tS7300\t0\t2\n"));
    }

    void a_refused_cell_is_reported_once_and_nothing_is_pasted() {
        Open_Knx(8);
        const std::vector<std::string> before = Snapshot(Knx());
        Click_Cell(Knx(), Knx_Priority, 5);
        QGuiApplication::clipboard()->setText("Urgent\tNone\r\nLow\tSwap 16\r\nSystem\tSwap Foo\r\n");
        Ctrl(Knx(), Qt::Key_V);
        QCoreApplication::processEvents();
        QCOMPARE(msg.errors,
                 std::vector<std::string>{
                     "Nothing was pasted. Row 6, column Format: not an item of the list: Swap 16"});
        QVERIFY(Snapshot(Knx()) == before);
        // Past the last row: refused as a whole.
        msg.errors.clear();
        Click_Cell(Knx(), Knx_Priority, 1024);
        QGuiApplication::clipboard()->setText("Low\nLow\n");
        Ctrl(Knx(), Qt::Key_V);
        QCOMPARE(msg.errors,
                 std::vector<std::string>{"Nothing was pasted. Row 1024, column Priority: the copied "
                                          "block does not fit into the table from this cell"});
        QVERIFY(Snapshot(Knx()) == before);
    }

    void delete_clears_the_selected_rows() {
        Open_Knx(4);
        QHeaderView* vh = Knx()->verticalHeader();
        auto click_row_number = [&](int row, Qt::KeyboardModifiers mods) {
            const int y = vh->sectionViewportPosition(row - 1) + vh->sectionSize(row - 1) / 2;
            QTest::mouseClick(vh->viewport(), Qt::LeftButton, mods, QPoint(vh->width() / 2, y));
        };
        click_row_number(2, {});
        click_row_number(3, Qt::ShiftModifier);
        QTest::keyClick(Knx(), Qt::Key_Delete);
        for (int c = 1; c <= Knx_Mnemonic; ++c) {
            QCOMPARE(Cell(Knx(), c, 2), std::string());
            QCOMPARE(Cell(Knx(), c, 3), std::string());
        }
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 4), std::string("rule 4"));
        QCOMPARE(Cell(Knx(), Knx_Mnemonic, 1), std::string("rule 1"));
        QCOMPARE(Shown(Knx(), Knx_Source, 2), QString());
    }

    // ---- the dialog: questions before edits are lost, faults shown, fit on screen ----

    void esc_without_changes_closes_at_once() {
        Open_Knx(3);
        Press_Esc();
        QVERIFY(!knx->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void esc_with_changes_asks_before_throwing_them_away() {
        Open_Knx(3);
        const std::string before = *Read_File(st.Path(Project_File_Id::KNX_SetAccess));
        Type_And_Confirm(Knx(), Knx_Mnemonic, 2, "pump room");

        // No: the dialog stays with the edit.
        msg.answers = {false};
        Press_Esc();
        QCOMPARE(msg.questions, std::vector<std::string>{Discard_Question});
        QVERIFY(knx->isVisible());
        QCOMPARE(Knx()->Table().Cell(Knx_Mnemonic, 2), std::string("pump room"));

        // The close box asks the same; Yes closes and writes nothing.
        msg.answers = {true};
        knx->close();
        QCOMPARE(msg.questions.size(), size_t(2));
        QVERIFY(!knx->isVisible());
        QCOMPARE(*Read_File(st.Path(Project_File_Id::KNX_SetAccess)), before);
    }

    void esc_in_an_open_editor_only_closes_the_editor() {
        Open_Knx(3);
        Click_Cell(Knx(), Knx_Mnemonic, 1);
        Type(Knx(), "typed");
        QVERIFY(Knx()->Is_Editing());
        Press_Esc();  // the editor closes, its text is dropped
        QVERIFY(knx->isVisible());
        QVERIFY(!Knx()->Is_Editing());
        Press_Esc();  // nothing changed: the dialog closes without a question
        QVERIFY(!knx->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void cancel_is_an_explicit_discard() {
        Open_Knx(3);
        Type_And_Confirm(Knx(), Knx_Mnemonic, 2, "edited");
        QTest::mouseClick(knx->Btn_Cancel, Qt::LeftButton);
        QVERIFY(!knx->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void insert_on_a_full_table_asks_and_no_changes_nothing() {
        Open_Knx(1024);
        Knx()->Set_Current(2, 5);
        msg.answers = {false};
        QTest::mouseClick(knx->Btn_InsRow, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(Knx()->Table().Cell(Knx_Mnemonic, 5), std::string("rule 5"));
        QCOMPARE(Knx()->Table().Cell(Knx_Mnemonic, 1024), std::string("rule 1024"));
        QVERIFY(!knx->Has_Changes());

        // A free last row: no question.
        for (int c = 1; c < Knx()->Table().Col_Count(); ++c) Knx()->Table().Set_Cell(c, 1024, "");
        QTest::mouseClick(knx->Btn_InsRow, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(Knx()->Table().Cell(Knx_Mnemonic, 6), std::string("rule 5"));
    }

    void a_fault_selects_and_shows_its_cell() {
        Open_Knx(250, 217);
        QTest::mouseClick(knx->Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.errors,
                 std::vector<std::string>{"Error row 217!! [KNX in Write] Length must be between 1 and 14"});
        QVERIFY(knx->isVisible());
        QCOMPARE(Knx()->Current_Row(), 217);
        QCOMPARE(Knx()->Current_Col(), Knx_Length);
        const QRect cell = Knx()->visualRect(Knx()->currentIndex());
        QVERIFY(Knx()->viewport()->rect().intersects(cell));
    }

    void a_fault_on_the_other_page_shows_that_page() {
        test::Fields bad = test::With(test::S7_Write_Row(), "Rack", "7");
        dir->Write("S7_Protocol.xml", test::S7_File({test::S7_Read_Row()}, {test::S7_Write_Row(), bad}));
        Open(s7.get());
        QCOMPARE(s7->Tabs()->currentIndex(), 0);
        QTest::mouseClick(s7->Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.errors.size(), size_t(1));
        QCOMPARE(s7->Tabs()->currentIndex(), 1);
        QCOMPARE(s7->Grid(1)->Current_Row(), 2);
        QCOMPARE(s7->Grid(1)->Current_Col(), 5);  // Rack
    }

    void a_wide_dialog_opens_within_the_screen() {
        Open(s7.get());
        const QRect avail = s7->screen()->availableGeometry();
        QVERIFY2(avail.width() < 1350, "the test screen must be narrower than the dialog");
        QVERIFY(avail.contains(s7->frameGeometry()));
        // OK and the row numbers stay reachable.
        QVERIFY(avail.contains(s7->Btn_OK->mapToGlobal(s7->Btn_OK->rect().bottomRight())));
        QVERIFY(s7->Grid(0)->verticalHeader()->isVisible());
        QVERIFY(s7->Grid(0)->mapToGlobal(QPoint(0, 0)).x() >= avail.left());
    }
};

QTEST_MAIN(SafeEditingTest)
#include "platform/safe_save.h"
#include "safe_editing_test.moc"
