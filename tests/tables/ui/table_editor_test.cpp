// The table editors as a person works with them: undo and redo of every
// kind of change, a clipboard that follows the selection, row commands on
// several rows, the keyboard (focus at opening, Ctrl+Tab, find, check
// boxes), imports and exports that drop and double nothing, and windows
// that fit the screen and keep their place across runs. Driven through the
// real dialogs, their buttons, grids, menus and keys.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <algorithm>
#include <memory>

#include "app/startup.h"
#include "core/text_util.h"
#include "platform/safe_save.h"
#include "session/app_state.h"
#include "session/window_places.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/ets_import_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "texts/text_table.h"
#include "widgets/ui/qt_messages.h"

using namespace ks;

namespace {

// KNX grid columns.
constexpr int Enable = 1, Source = 2, Dest = 3, Priority = 5, Format = 6, Extended = 8, Mnemonic = 19;

const std::string Ets_Export_Text =
    "\"Group name\"\t\"Address\"\t\"DatapointType\"\r\n"
    "\"Lights\"\t\"1/-/-\"\t\"\"\r\n"
    "\"Hall light\"\t\"1/1/10\"\t\"DPST-1-1\"\r\n"
    "\"Hall temperature\"\t\"1/1/11\"\t\"DPST-9-1\"\r\n";

}  // namespace

class TableEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;
    std::unique_ptr<TFKNXAccess> knx;
    std::string chosen;  // what the file dialogs answer
    QString filter;      // what the last file dialog offered

    Grid_View* Grid() { return knx->Grid(0); }
    std::string Cell(int col, int row) { return Grid()->Table().Cell(col, row); }
    QUndoStack* Stack() { return knx->Undo_Stack(); }

    void Write_Rules(int rules) {
        KNX_Access_Table t;
        for (int i = 0; i < rules; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
        QVERIFY(Save_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess), t).empty());
    }

    void Open(QDialog* d) {
        test::Answer_Message_Boxes([&] { d->show(); });
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QApplication::setActiveWindow(d);
    }

    void Open_Knx(int rules) {
        Write_Rules(rules);
        Open(knx.get());
    }

    void Click_Cell(Grid_View* g, int col, int row, Qt::KeyboardModifiers mods = {}) {
        const QModelIndex i = g->model()->index(row - 1, col);
        g->scrollTo(i);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->visualRect(i).center());
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }

    // Types a text into the current cell and confirms it with Enter.
    void Type_Into(int col, int row, const QString& text) {
        Click_Cell(Grid(), col, row);
        QTest::keyClicks(Grid(), text.left(1));
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    void Paste(const QString& block) {
        QGuiApplication::clipboard()->setText(block);
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
    }

    QStringList Click(QPushButton* b) {
        return test::Answer_Message_Boxes([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    std::vector<std::string> Snapshot() {
        std::vector<std::string> cells;
        for (int r = 1; r < Grid()->Table().Row_Count(); ++r)
            for (int c = 1; c < Grid()->Table().Col_Count(); ++c) cells.push_back(Cell(c, r));
        return cells;
    }

    QMenu* Menu_At(int col, int row) {
        const QModelIndex i = Grid()->model()->index(row - 1, col);
        const QPoint at = Grid()->visualRect(i).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, Grid()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Grid()->viewport(), &e);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // "Import ETS group addresses...", its window answered with Import.
    void Import_Ets() {
        QVERIFY(test::Answer_Window<Ets_Import_Window>([&] { Menu_Entry(Source, 1, "Act_Import_Ets"); },
                                                       [](Ets_Import_Window* w) { w->Btn_OK->click(); }));
    }

    void Menu_Entry(int col, int row, const char* name) {
        QMenu* m = Menu_At(col, row);
        QVERIFY(m);
        QAction* a = m->findChild<QAction*>(QString::fromLatin1(name));
        QVERIFY2(a, name);
        a->trigger();
        m->close();
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        st.Project_Name = "Plant";
        msg = test::ScriptedMessages();
        knx = std::make_unique<TFKNXAccess>(st, msg);
        knx->Menu().Choose_File = [this](bool, const QString&, const QString& offered) {
            filter = offered;
            return chosen;
        };
        QGuiApplication::clipboard()->clear();
    }

    void cleanup() {
        knx.reset();
        dir.reset();
    }

    // ---- undo and redo ----

    void undo_and_redo_of_every_kind_of_change_back_to_the_clean_state() {
        Open_Knx(6);
        const std::vector<std::string> opened = Snapshot();
        QVERIFY(!knx->Has_Changes());

        Type_Into(Mnemonic, 2, "typed");  // a cell edit
        QCOMPARE(Cell(Mnemonic, 2), std::string("typed"));
        Click_Cell(Grid(), Priority, 1);
        Paste("Low\tSwap16\nUrgent\tNone\n");  // a block paste
        QCOMPARE(Cell(Format, 2), std::string("None"));
        Click_Cell(Grid(), Mnemonic, 3);
        Click_Cell(Grid(), Mnemonic, 4, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Delete);  // a block delete
        QCOMPARE(Cell(Mnemonic, 4), std::string());
        QCOMPARE(Click(knx->Btn_CopyRow), QStringList());
        Click_Cell(Grid(), Source, 5);
        msg.answers = {true};
        Click(knx->Btn_DelRow);  // each row command
        Click(knx->Btn_InsRow);
        msg.answers = {true};
        Click(knx->Btn_PasteRow);
        QTest::mouseClick(
            Grid()->viewport(), Qt::LeftButton, {},
            Grid()->Check_Box_Rect(Grid()->visualRect(Grid()->model()->index(0, Extended))).center());
        QCOMPARE(Cell(Extended, 1), std::string("Y"));  // a check box
        QCOMPARE(Stack()->count(), 7);
        QCOMPARE(Stack()->undoText(), QString("Edit of row 1, column Extended"));
        QVERIFY(knx->Has_Changes());
        const std::vector<std::string> edited = Snapshot();

        // The context menu names the step; Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z.
        QMenu* m = Menu_At(Source, 1);
        QVERIFY(m);
        QCOMPARE(m->findChild<QAction*>("Act_Undo")->text(), QString("Undo Edit of row 1, column Extended"));
        QVERIFY(!m->findChild<QAction*>("Act_Redo")->isEnabled());
        m->close();
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Extended, 1), std::string("N"));
        QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Cell(Extended, 1), std::string("Y"));
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Cell(Extended, 1), std::string("Y"));

        // Undoing everything gives the table as opened: Esc closes without
        // a question.
        for (int i = 0; i < 7; ++i) QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Snapshot() == opened);
        QVERIFY(!knx->Has_Changes());
        // Every step redone gives the edited table again, and back once more.
        for (int i = 0; i < 7; ++i) QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(Snapshot() == edited);
        QVERIFY(knx->Has_Changes());
        for (int i = 0; i < 7; ++i) QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(Snapshot() == opened);
        QVERIFY(!knx->Has_Changes());
        QTest::keyClick(Grid(), Qt::Key_Escape);
        QVERIFY(!knx->isVisible());
        QVERIFY(msg.questions.size() == 2);  // the delete and the paste row only
        QCOMPARE(Stack()->count(), 0);       // emptied when the dialog closed
    }

    void a_paste_of_1024_rows_is_one_step_and_the_menu_names_it() {
        Open_Knx(0);
        QString block;
        for (int r = 1; r <= 1024; ++r) block += QString("1.1.%1\t1/1/%1\n").arg(r % 256);
        Click_Cell(Grid(), Source, 1);
        Paste(block);
        QCOMPARE(Cell(Dest, 1024), std::string("1/1/0"));
        QCOMPARE(Stack()->count(), 1);
        QMenu* m = Menu_At(Source, 3);
        QVERIFY(m);
        QCOMPARE(m->findChild<QAction*>("Act_Undo")->text(), QString("Undo Paste of 1024 x 2 cells"));
        m->findChild<QAction*>("Act_Undo")->trigger();
        m->close();
        QCOMPARE(Cell(Dest, 1024), std::string());
        QVERIFY(!knx->Has_Changes());
    }

    void an_import_is_one_step_and_ok_saves_the_clean_state() {
        Open_Knx(2);
        chosen = dir->Write("two.csv",
                            "Enable,Source_Address,Destination_Address,APCI,Priority,Format,Extended,ReTest,"
                            "On_Change,Poll_Time,Position,Bit_Mode,Length,TimeOut,Mnemonic\r\n"
                            "Y,1.1.1,1/1/1,Write,Normal,None,N,N,Y,,1,No,2,0,first\r\n"
                            "Y,1.1.2,1/1/2,Write,Normal,None,N,N,Y,,3,No,2,0,second\r\n");
        msg.choices = {1};  // append
        Menu_Entry(Source, 1, "Act_Import_Csv");
        QCOMPARE(Cell(Mnemonic, 4), std::string("second"));
        QCOMPARE(Stack()->undoText(), QString("Import (.xlsx, CSV)"));
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Mnemonic, 3), std::string());
        QVERIFY(!knx->Has_Changes());
    }

    // ---- the clipboard follows the selection ----

    void paste_lands_at_the_top_left_of_the_selection() {
        Open_Knx(6);
        // Rows 1 to 3 by click and shift-click, the click last on row 3.
        Click_Cell(Grid(), Mnemonic, 1);
        Click_Cell(Grid(), Mnemonic, 3, Qt::ShiftModifier);
        Paste("a\nb\nc\n");
        QCOMPARE(Cell(Mnemonic, 1), std::string("a"));
        QCOMPARE(Cell(Mnemonic, 3), std::string("c"));
        QCOMPARE(Cell(Mnemonic, 4), std::string("rule 4"));
        QCOMPARE(Cell(Mnemonic, 5), std::string("rule 5"));

        // The same by keyboard: Ctrl+Home, then Shift+Down twice.
        Grid()->setFocus();
        Click_Cell(Grid(), Mnemonic, 5);
        QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(Grid()->Current_Row(), 1);
        QCOMPARE(Grid()->Current_Col(), Enable);
        // After the move the highlight is the current cell: Ctrl+C copies it.
        QTest::keyClick(Grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(Cell(Enable, 1)));
        QTest::keyClick(Grid(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(Grid()->selectionModel()->selectedIndexes().size(), 1);
        QVERIFY(Grid()->selectionModel()->isSelected(Grid()->currentIndex()));
        QTest::keyClick(Grid(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(Grid(), Qt::Key_Down, Qt::ShiftModifier);
        Paste("N\nY\nN\n");
        QCOMPARE(Cell(Enable, 1), std::string("N"));
        QCOMPARE(Cell(Enable, 2), std::string("Y"));
        QCOMPARE(Cell(Enable, 3), std::string("N"));
        QCOMPARE(Cell(Enable, 4), Cell(Enable, 5));

        // Ctrl+Shift with a move key extends the selection to the new
        // current cell, as Shift alone does: a value pasted fills both.
        Click_Cell(Grid(), Mnemonic, 4);
        QTest::keyClick(Grid(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Grid()->Current_Row(), 3);
        QVERIFY(Grid()->selectionModel()->isSelected(Grid()->currentIndex()));
        Paste("both");
        QCOMPARE(Cell(Mnemonic, 3), std::string("both"));
        QCOMPARE(Cell(Mnemonic, 4), std::string("both"));
        QCOMPARE(Cell(Mnemonic, 5), std::string("rule 5"));
    }

    void a_value_or_a_block_that_divides_the_selection_fills_it() {
        Open_Knx(6);
        Click_Cell(Grid(), Priority, 2);
        Click_Cell(Grid(), Format, 5, Qt::ShiftModifier);
        Paste("Urgent\tSwap32\n");  // one row, two columns: repeated down
        for (int r = 2; r <= 5; ++r) {
            QCOMPARE(Cell(Priority, r), std::string("Urgent"));
            QCOMPARE(Cell(Format, r), std::string("Swap32"));
        }
        QCOMPARE(Cell(Priority, 6), std::string("Normal"));
        Click_Cell(Grid(), Mnemonic, 1);
        Click_Cell(Grid(), Mnemonic, 3, Qt::ShiftModifier);
        Paste("same");
        for (int r = 1; r <= 3; ++r) QCOMPARE(Cell(Mnemonic, r), std::string("same"));
        QCOMPARE(Cell(Mnemonic, 4), std::string("rule 4"));
        QCOMPARE(Stack()->count(), 2);
    }

    // ---- row commands on the selected rows ----

    void row_commands_act_on_every_selected_row() {
        Open_Knx(8);
        QHeaderView* vh = Grid()->verticalHeader();
        auto click_row_number = [&](int row, Qt::KeyboardModifiers mods) {
            const int y = vh->sectionViewportPosition(row - 1) + vh->sectionSize(row - 1) / 2;
            QTest::mouseClick(vh->viewport(), Qt::LeftButton, mods, QPoint(vh->width() / 2, y));
        };
        // Copy rows 2 and 3, paste them from row 6 (asked once).
        click_row_number(2, {});
        click_row_number(3, Qt::ShiftModifier);
        QCOMPARE(Click(knx->Btn_CopyRow), QStringList());
        Click_Cell(Grid(), Source, 6);
        msg.answers = {true};
        Click(knx->Btn_PasteRow);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(Cell(Mnemonic, 6), std::string("rule 2"));
        QCOMPARE(Cell(Mnemonic, 7), std::string("rule 3"));
        QCOMPARE(Cell(Mnemonic, 8), std::string("rule 8"));

        // Delete rows 1 to 4: one question naming how many.
        click_row_number(1, {});
        click_row_number(4, Qt::ShiftModifier);
        msg.answers = {true};
        Click(knx->Btn_DelRow);
        QCOMPARE(msg.questions.back(), std::string("Are you sure to delete the selected rows? Rows: 4"));
        QCOMPARE(Cell(Mnemonic, 1), std::string("rule 5"));
        QCOMPARE(Cell(Mnemonic, 2), std::string("rule 2"));
        QCOMPARE(Cell(Mnemonic, 5), std::string());

        // Insert as many rows as are selected, at the first of them.
        click_row_number(2, {});
        click_row_number(3, Qt::ShiftModifier);
        QCOMPARE(Click(knx->Btn_InsRow), QStringList());
        QCOMPARE(Cell(Mnemonic, 1), std::string("rule 5"));
        QCOMPARE(Cell(Mnemonic, 2), std::string());
        QCOMPARE(Cell(Enable, 3), std::string("Y"));
        QCOMPARE(Cell(Mnemonic, 4), std::string("rule 2"));

        // One undo step per command.
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Mnemonic, 2), std::string("rule 2"));
        QCOMPARE(Stack()->undoText(), QString("Delete Row"));
    }

    // ---- focus and keys ----

    void typing_at_once_after_opening_lands_in_the_first_cell() {
        Open_Knx(3);
        // Close with OK by a click, then open again and type.
        QCOMPARE(Click(knx->Btn_OK), QStringList());
        QVERIFY(!knx->isVisible());
        Open(knx.get());
        QCOMPARE(QApplication::focusWidget(), Grid());
        QCOMPARE(Grid()->Current_Row(), 1);
        QCOMPARE(Grid()->Current_Col(), Enable);
        // Space toggles the first cell's box and closes nothing.
        const std::string enable = Cell(Enable, 1);
        Key(Qt::Key_Space);
        QVERIFY(knx->isVisible());
        QVERIFY(Cell(Enable, 1) != enable);
        Grid()->Set_Current(Mnemonic, 1);
        QTest::keyClicks(Grid(), "a");
        QTest::keyClicks(QApplication::focusWidget(), " b");
        QVERIFY(knx->isVisible());
        Key(Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(QString::fromStdString(Cell(Mnemonic, 1)), QString("a b"));
    }

    void ctrl_tab_leaves_the_grid_and_shift_ctrl_tab_comes_back() {
        Open_Knx(2);
        QCOMPARE(QApplication::focusWidget(), Grid());
        QTest::keyClick(Grid(), Qt::Key_Tab);  // plain Tab moves inside the grid
        QCOMPARE(QApplication::focusWidget(), Grid());
        QCOMPARE(Grid()->Current_Col(), Source);
        QTest::keyClick(Grid(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), knx->Btn_OK);
        QTest::keyClick(knx->Btn_OK, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), knx->Btn_Cancel);
        QTest::keyClick(knx->Btn_Cancel, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), Grid());
        // A click on a button does not take the focus from the grid.
        QCOMPARE(Click(knx->Btn_CopyRow), QStringList());
        QCOMPARE(QApplication::focusWidget(), Grid());
    }

    // Tab runs from OK along the bottom band once, then to the page tabs and
    // the grid; a dialog dragged narrow still shows every row button whole.
    void tab_runs_along_the_buttons_and_a_narrow_dialog_keeps_them() {
        TFS7_Protocol_Set_Access s7(st, msg);
        Open(&s7);
        QVERIFY(s7.Tabs());
        s7.Btn_OK->setFocus(Qt::TabFocusReason);
        QList<QWidget*> seen{QApplication::focusWidget()};
        for (int i = 0; i < 12 && seen.back() != s7.Grid(0); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget();
        }
        QList<QWidget*> want{s7.Btn_OK,     s7.Btn_Cancel,  s7.Btn_DelRow,
                             s7.Btn_InsRow, s7.Btn_CopyRow, s7.Btn_PasteRow};
        for (QPushButton* b : s7.findChildren<QPushButton*>())
            if (b->parentWidget() == s7.Btn_OK->parentWidget() && !want.contains(b) && b->isVisible())
                want << b;  // the dialog's own commands after Paste Row
        QCOMPARE(seen.mid(0, want.size()), want);
        QCOMPARE(seen.value(want.size()), static_cast<QWidget*>(s7.Tabs()->tabBar()));
        QCOMPARE(seen.back(), static_cast<QWidget*>(s7.Grid(0)));

        s7.resize(400, s7.height());
        QCoreApplication::processEvents();
        for (QPushButton* b : {s7.Btn_DelRow, s7.Btn_InsRow, s7.Btn_CopyRow, s7.Btn_PasteRow}) {
            const QRect r(b->mapTo(&s7, QPoint(0, 0)), b->size());
            QVERIFY2(s7.rect().contains(r), qPrintable(b->objectName()));
        }
        s7.reject();
    }

    void find_bar_searches_every_cell_both_ways() {
        Open_Knx(30);
        QTest::keyClick(Grid(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(knx->Find_Bar() && knx->Find_Bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), knx->Find_Edit());
        QTest::keyClicks(knx->Find_Edit(), "RULE 2");
        Key(Qt::Key_Return);
        QCOMPARE(Grid()->Current_Row(), 2);
        QCOMPARE(Grid()->Current_Col(), Mnemonic);
        Key(Qt::Key_F3);
        QCOMPARE(Grid()->Current_Row(), 20);
        Key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(Grid()->Current_Row(), 2);
        Key(Qt::Key_F3, Qt::ShiftModifier);  // wraps round to the end
        QCOMPARE(Grid()->Current_Row(), 29);
        // Esc closes the bar, not the dialog; F3 in the grid searches on.
        Key(Qt::Key_Escape);
        QVERIFY(knx->isVisible());
        QVERIFY(!knx->Find_Bar()->isVisible());
        QCOMPARE(QApplication::focusWidget(), Grid());
        Grid()->Set_Current(Source, 1);
        knx->Open_Find();
        QTest::keyClicks(knx->Find_Edit(), "nowhere");
        Key(Qt::Key_Return);
        QCOMPARE(Grid()->Current_Row(), 1);
        QVERIFY(knx->Find_Bar()->findChild<QLabel*>("Find_Note")->text() == "Not found");
    }

    void a_check_box_toggles_on_its_box_or_space_only() {
        Open_Knx(3);
        const QRect cell = Grid()->visualRect(Grid()->model()->index(1, Extended));
        const QRect box = Grid()->Check_Box_Rect(cell);
        QVERIFY(cell.width() > box.width() + 8);
        // Beside the box: selected, not toggled.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 2, cell.center().y()));
        QCOMPARE(Grid()->Current_Row(), 2);
        QCOMPARE(Grid()->Current_Col(), Extended);
        QCOMPARE(QString::fromStdString(Cell(Extended, 2)), QString("N"));
        QTest::keyClick(Grid(), Qt::Key_Space);
        QCOMPARE(Cell(Extended, 2), std::string("Y"));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(Cell(Extended, 2), std::string("N"));
    }

    // A typed row keeps its untouched boxes empty, as its file will; a
    // pasted or loaded row holds "N": the grid shows both alike.
    void untouched_and_unticked_boxes_look_alike() {
        Open_Knx(1);  // rule 1 loaded: its boxes hold "N"
        Type_Into(Mnemonic, 3, "typed");
        QCOMPARE(Cell(Extended, 3), std::string());
        QCOMPARE(Cell(Extended, 1), std::string("N"));
        Click_Cell(Grid(), Mnemonic, 6);  // the current cell away from both
        const QModelIndex typed = Grid()->model()->index(2, Extended),
                          loaded = Grid()->model()->index(0, Extended);
        QCOMPARE(typed.data(), loaded.data());
        const QImage a = Grid()->viewport()->grab(Grid()->visualRect(typed)).toImage();
        const QImage b = Grid()->viewport()->grab(Grid()->visualRect(loaded)).toImage();
        QCOMPARE(a, b);
    }

    // ---- nothing dropped, nothing doubled ----

    void export_writes_every_row_with_data_and_the_import_brings_them_back() {
        Open_Knx(3);
        // Row 2's key emptied: rows 2 and 3 are no longer saved, but shown.
        Click_Cell(Grid(), Source, 2);
        QTest::keyClick(Grid(), Qt::Key_Delete);
        Type_Into(Mnemonic, 7, "far down");
        chosen = dir->Path() + "/export";  // no extension typed: a workbook, the first kind offered
        Menu_Entry(Source, 1, "Act_Export_Csv");
        QCOMPARE(knx->Menu().Suggested_Name, QString("Plant_knx.xlsx"));
        const std::optional<std::string> book = Read_File(chosen + ".xlsx");
        QVERIFY(book);
        const Xlsx_Read sheet = Read_Xlsx(*book, "knx");
        QCOMPARE(sheet.rows.size(), size_t(5));  // header and 4 rows
        QCOMPARE(sheet.rows.back().cells.back().text, std::string("far down"));

        // Back in by Replace: the rows after the empty key land in the grid.
        chosen += ".xlsx";
        msg.choices = {0};
        Menu_Entry(Source, 1, "Act_Import_Csv");
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors.front().c_str());
        QCOMPARE(Cell(Mnemonic, 4), std::string("far down"));
        QCOMPARE(Cell(Source, 2), std::string());
        // OK names the row and the column and counts the rows after it.
        msg.answers = {false};
        Click(knx->Btn_OK);
        QCOMPARE(msg.questions.back(),
                 std::string("Row 2 has no Source Add: it and the 2 rows after it that hold data "
                             "will not be saved. Save anyway?"));
        QVERIFY(knx->isVisible());
    }

    // The program's own save dialog (Qt's, as where the system has none):
    // it suggests "<project>_<list>" and a name typed without an extension
    // takes the kind chosen in the dialog.
    void export_dialog_suggests_a_name_and_adds_the_chosen_kind() {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        knx = std::make_unique<TFKNXAccess>(st, msg);  // the file dialog not scripted
        Open_Knx(2);
        const struct {
            int kind_steps;  // Down presses in the file type list: 0 workbook, 1 CSV
            const char* typed;
            const char* written;
        } cases[] = {{1, "s7read", "s7read.csv"}, {0, "book", "book.xlsx"}, {1, "kept.txt", "kept.txt"}};
        for (const auto& c : cases) {
            QString suggested;
            test::ModalWatch watch([&](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d) return;
                auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                auto* kinds = d->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                if (!edit || !kinds) return d->reject();
                suggested = edit->text();
                for (int i = 0; i < c.kind_steps; ++i) QTest::keyClick(kinds, Qt::Key_Down);
                edit->clear();
                QTest::keyClicks(edit, QString::fromLatin1(c.typed));
                QTest::keyClick(edit, Qt::Key_Return);
            });
            Menu_Entry(Source, 1, "Act_Export_Csv");
            QVERIFY(watch.Seen());
            QCOMPARE(suggested, QString("Plant_knx.xlsx"));
            const std::optional<std::string> bytes = Read_File(Join_Path(st.Project_Path, c.written));
            QVERIFY2(bytes, c.written);
            // A workbook is a zip archive; CSV starts with its byte-order mark.
            const bool book = std::string_view(c.written).ends_with(".xlsx");
            QCOMPARE(bytes->rfind(book ? "PK" : "\xEF\xBB\xBF", 0), size_t(0));
            QVERIFY(!Is_File(Join_Path(st.Project_Path, c.typed)) || std::string_view(c.typed) == c.written);
        }
    }

    // Each kind of file dialog opens where the last one of its kind was
    // answered, in this run and the next: an export in the folder of the
    // last export, an import in that of the last import.
    void file_dialogs_remember_the_last_folder_per_kind() {
#ifdef _WIN32
        // Qt's own file dialog is typed into; under Wine its key mapping stops the test.
        QSKIP("Qt's own file dialog is typed into on Linux only");
#endif
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        st.Program_Dir = dir->Path();
        knx = std::make_unique<TFKNXAccess>(st, msg);  // the file dialog not scripted
        Open_Knx(2);
        const std::string exports = Join_Path(dir->Path(), "exports");
        QVERIFY(QDir().mkpath(QString::fromStdString(exports)));
        auto answer = [](const std::string& typed, QString& opened_in) {
            return [typed, &opened_in](QWidget* w) {
                auto* d = qobject_cast<QFileDialog*>(w);
                if (!d) return;
                opened_in = QDir(d->directory()).absolutePath();
                auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (typed.empty() || !edit) return d->reject();
                edit->clear();
                QTest::keyClicks(edit, QString::fromStdString(typed));
                QTest::keyClick(edit, Qt::Key_Return);
            };
        };
        // Opens the file dialog of `action`, types `typed` (or cancels) and
        // keeps the folder it opened in.
        const auto use_dialog = [&](const char* action, const std::string& typed, QString& opened_in) {
            test::ModalWatch watch(answer(typed, opened_in));
            Menu_Entry(Source, 1, action);
            return watch.Seen();
        };
        const QString project = QDir(QString::fromStdString(st.Project_Path)).absolutePath();
        QString first, second, import;
        QVERIFY(use_dialog("Act_Export_Csv", Join_Path(exports, "rules.csv"), first));
        QVERIFY(Is_File(Join_Path(exports, "rules.csv")));
        QVERIFY(use_dialog("Act_Export_Csv", "", second));
        QVERIFY(use_dialog("Act_Import_Csv", "", import));
        QCOMPARE(first, project);
        QCOMPARE(second, QDir(QString::fromStdString(exports)).absolutePath());
        QCOMPARE(import, project);

        // The next run, its state read from the program's folder: the export
        // opens where the last one went, the import still in the project.
        knx.reset();
        App_State again;
        again.Program_Dir = st.Program_Dir;
        Read_Settings(again);
        again.Text_Table.Load_Default_Texts();
        again.Project_Path = st.Project_Path;
        again.Project_Name = st.Project_Name;
        knx = std::make_unique<TFKNXAccess>(again, msg);
        Open(knx.get());
        QVERIFY(use_dialog("Act_Export_Csv", "", second));
        QVERIFY(use_dialog("Act_Import_Csv", "", import));
        QCOMPARE(second, QDir(QString::fromStdString(exports)).absolutePath());
        QCOMPARE(import, project);
        knx->reject();
    }

    void the_import_question_offers_cancel() {
        Open_Knx(2);
        chosen = dir->Write("one.csv", "Mnemonic\r\nnew\r\n");
        const std::vector<std::string> before = Snapshot();
        Menu_Entry(Source, 1, "Act_Import_Csv");  // no choice scripted: Cancel, as Esc answers
        QCOMPARE(msg.questions.back(),
                 std::string("Replace the rows of the list with the imported rows, or append "
                             "them after the last filled row?"));
        QVERIFY(Snapshot() == before);
        QVERIFY(msg.infos.empty());
        QCOMPARE(Stack()->count(), 0);
    }

    void the_import_question_box_cancels_on_esc() {
        Open_Knx(2);
        Qt_Messages real(knx.get());
        int answer = -1;
        QTimer::singleShot(50, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->buttons().size(), 3);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        answer = real.Choose("Replace?", "Replace", "Append");
        QCOMPARE(answer, 2);
    }

    void ets_import_twice_adds_the_rules_once() {
        Open_Knx(2);
        chosen = dir->Write("ets.csv", Ets_Export_Text);
        Import_Ets();
        QCOMPARE(Cell(Dest, 4), std::string("1/1/11"));
        // Nothing new the second time: no window, only the summary.
        Menu_Entry(Source, 1, "Act_Import_Ets");
        QCOMPARE(Cell(Dest, 5), std::string());
        QCOMPARE(msg.infos.back().rfind("Rules added from group addresses: 0, ", 0), size_t(0));
        QVERIFY(msg.infos.back().find(
                    "group addresses already in the table as destination addresses, skipped: 2") !=
                std::string::npos);
        QCOMPARE(Stack()->count(), 1);
    }

    void ets_import_takes_the_xml_export_that_the_file_dialog_offers() {
        Open_Knx(2);
        chosen = dir->Write("groups.xml",
                            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                            "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\r\n"
                            "<GroupRange Name=\"Lights\" RangeStart=\"2048\" RangeEnd=\"4095\">\r\n"
                            "<GroupAddress Name=\"Hall light\" Address=\"1/1/10\" DPTs=\"DPST-1-1\" />\r\n"
                            "</GroupRange>\r\n</GroupAddress-Export>\r\n");
        Import_Ets();
        QVERIFY2(filter.contains("*.xml") && filter.contains("*.csv"), qPrintable(filter));
        QCOMPARE(Cell(Dest, 3), std::string("1/1/10"));
        QCOMPARE(Cell(Mnemonic, 3), std::string("Hall light"));
        QCOMPARE(Cell(Priority, 3), std::string("Normal"));
        QVERIFY(msg.errors.empty());
        QCOMPARE(
            msg.infos.back().rfind(
                "Rules added from group addresses: 1, group ranges and incomplete addresses skipped: 1, ", 0),
            size_t(0));
    }

    void cancel_with_a_refused_typed_entry_closes_without_a_message() {
        Open_Knx(2);
        Click_Cell(Grid(), Priority, 1);
        QTest::keyClicks(Grid(), "N");
        QTest::keyClicks(QApplication::focusWidget(), "ot a priority");
        QVERIFY(Grid()->Is_Editing());
        const QStringList boxes = Click(knx->Btn_Cancel);
        QVERIFY(boxes.isEmpty());
        QVERIFY(!knx->isVisible());
        QVERIFY(msg.errors.empty());
    }

    void a_cut_cell_text_shows_whole_as_a_tooltip() {
        Open_Knx(2);
        const QString long_text = QString("a name far too long for the column, ").repeated(3);
        Grid()->Grid_Model()->setData(Grid()->model()->index(0, Mnemonic), long_text);
        auto tip_at = [&](int row) {
            const QRect cell = Grid()->visualRect(Grid()->model()->index(row - 1, Mnemonic));
            QHelpEvent e(QEvent::ToolTip, cell.center(), Grid()->viewport()->mapToGlobal(cell.center()));
            QApplication::sendEvent(Grid()->viewport(), &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(tip_at(1), long_text);
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QCOMPARE(tip_at(2), QString());  // "rule 2" fits
    }

    // ---- windows that fit and remember ----

    void the_dialog_fits_small_screens_and_shows_30_rows_on_large_ones() {
        Write_Rules(1);
        const QRect areas[] = {QRect(0, 0, 1024, 728), QRect(0, 0, 1280, 770), QRect(0, 0, 1920, 1040)};
        for (const QRect& area : areas) {
            st.Windows = Window_Places();  // a first opening on each screen
            knx = std::make_unique<TFKNXAccess>(st, msg);
            knx->Available_Area = [area] { return area; };
            Open(knx.get());
            const QRect frame = knx->frameGeometry();
            QVERIFY2(area.contains(frame), qPrintable(QString("%1x%2 in %3,%4 %5x%6")
                                                          .arg(frame.width())
                                                          .arg(frame.height())
                                                          .arg(frame.x())
                                                          .arg(frame.y())
                                                          .arg(area.width())
                                                          .arg(area.height())));
            if (area.height() >= 1000) {
                const int rows =
                    Grid()->viewport()->height() / Grid()->verticalHeader()->defaultSectionSize();
                QVERIFY2(rows >= 30, qPrintable(QString::number(rows)));
            }
            // Every caption fits its column.
            const QFontMetrics fm(Grid()->horizontalHeader()->font());
            for (int c = 1; c < Grid()->Table().Col_Count(); ++c)
                QVERIFY(fm.horizontalAdvance(QString::fromStdString(Cell(c, 0))) < Grid()->columnWidth(c));
            knx->reject();
        }
    }

    void place_size_and_column_widths_are_kept_across_a_restart() {
        st.Program_Dir = dir->Path();
        Open_Knx(1);
        knx->setGeometry(120, 90, 900, 600);
        Grid()->setColumnWidth(Mnemonic, 333);
        knx->reject();
        QVERIFY(Is_File(dir->Path() + "/" + Window_Places::File_Name));

        // A new run: the state read from the files again.
        App_State again;
        test::Open_Test_Project(again, dir->Path());
        again.Program_Dir = dir->Path();
        again.Windows.Load(dir->Path() + "/" + Window_Places::File_Name);
        TFKNXAccess second(again, msg);
        second.Available_Area = [] { return QRect(0, 0, 1920, 1040); };
        Open(&second);
        QCOMPARE(second.geometry(), QRect(120, 90, 900, 600));
        QCOMPARE(second.Grid(0)->columnWidth(Mnemonic), 333);
        // Opened again, the same place: nothing creeps.
        second.reject();
        Open(&second);
        QCOMPARE(second.geometry(), QRect(120, 90, 900, 600));
        second.reject();

        // A damaged file gives the defaults.
        QVERIFY(Write_File_Atomic(dir->Path() + "/" + Window_Places::File_Name, "junk").empty());
        App_State third;
        test::Open_Test_Project(third, dir->Path());
        third.Windows.Load(dir->Path() + "/" + Window_Places::File_Name);
        TFKNXAccess fresh(third, msg);
        fresh.Available_Area = [] { return QRect(0, 0, 1920, 1040); };
        Open(&fresh);
        QVERIFY(fresh.geometry() != QRect(120, 90, 900, 600));
        QVERIFY(fresh.Grid(0)->columnWidth(Mnemonic) != 333);
        fresh.reject();
    }

    // Closed and opened again, in one run and over several, each dialog that
    // keeps its place stands where it stood: no frame is counted twice.
    void dialogs_open_where_they_were_closed_again_and_again() {
        st.Program_Dir = dir->Path();
        Write_Rules(1);
        const std::string file = dir->Path() + "/" + Window_Places::File_Name;
        std::vector<QRect> table_places, map_places;
        for (int run = 0; run < 3; ++run) {
            App_State again;
            test::Open_Test_Project(again, dir->Path());
            again.Program_Dir = dir->Path();
            again.Windows.Load(file);
            TFKNXAccess dlg(again, msg);
            dlg.Available_Area = [] { return QRect(0, 0, 1920, 1040); };
            for (int opening = 0; opening < 2; ++opening) {
                Open(&dlg);
                if (run == 0 && opening == 0) dlg.setGeometry(140, 110, 900, 600);
                std::unique_ptr<QMenu> menu(dlg.Menu().Build(0));
                QAction* map = menu->findChild<QAction*>(QStringLiteral("Act_Data_Map"));
                QVERIFY(map);
                map->trigger();
                Data_Map_Window* w = nullptr;
                for (auto* m : dlg.findChildren<Data_Map_Window*>())
                    if (m->isVisible()) w = m;
                QVERIFY(w && QTest::qWaitForWindowExposed(w));
                if (run == 0 && opening == 0) w->setGeometry(300, 160, 420, 380);
                QTest::qWait(50);
                table_places.push_back(dlg.geometry());
                map_places.push_back(w->geometry());
                dlg.reject();
            }
        }
        for (size_t i = 1; i < table_places.size(); ++i) {
            QCOMPARE(table_places[i], table_places[0]);
            QCOMPARE(map_places[i], map_places[0]);
        }
    }

    // A caption longer than a button's 110 pixels (a language's longer
    // words, a system's wider font) widens its button, and the buttons
    // after it move along: none is cut, none covers another.
    void a_long_button_caption_widens_its_button() {
        TFS7_Protocol_Set_Access s7(st, msg);
        Open(&s7);
        const auto row = [&s7] {
            std::vector<QPushButton*> shown;
            for (QPushButton* b : s7.findChildren<QPushButton*>())
                if (b->parentWidget() == s7.Btn_OK->parentWidget() && b->isVisible()) shown.push_back(b);
            std::sort(shown.begin(), shown.end(),
                      [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
            return shown;
        };
        const std::vector<QPushButton*> before = row();
        QVERIFY(before.size() >= 6);
        const int copy_right = s7.Btn_CopyRow->geometry().right();
        st.Text_Table.Set(1204, "Delete the rows selected");  // the S7 dialog's Delete Row
        s7.Set_Lang();
        const std::vector<QPushButton*> after = row();
        QCOMPARE(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i) {
            QVERIFY2(after[i]->width() >= after[i]->sizeHint().width(), qPrintable(after[i]->text()));
            QVERIFY(after[i]->width() >= 110);
            if (i > 0)
                QVERIFY2(after[i]->x() > after[i - 1]->geometry().right(), qPrintable(after[i]->text()));
        }
        QVERIFY(s7.Btn_CopyRow->geometry().right() > copy_right);  // moved along
        QVERIFY(s7.minimumWidth() > s7.Btn_PasteRow->geometry().right());
        s7.reject();
    }

    // Widths chosen for the captions of one language would cut those of
    // another: each language keeps its own, on a switch with the dialog open
    // and across a restart.
    void column_widths_are_kept_per_language() {
        st.Program_Dir = dir->Path();
        auto use = [this](std::string language) {
            Load_Texts(st.Text_Table, KEYSTREL_LANGUAGE_DIR, language);
            knx->Set_Lang();
        };
        auto captions_fit = [this] {
            const QFontMetrics fm(Grid()->horizontalHeader()->font());
            for (int c = 1; c < Grid()->Table().Col_Count(); ++c)
                if (fm.horizontalAdvance(QString::fromStdString(Cell(c, 0))) >= Grid()->columnWidth(c))
                    return QString::fromStdString(Cell(c, 0)) + " cut at " +
                           QString::number(Grid()->columnWidth(c));
            return QString();
        };
        Open_Knx(1);
        const std::string english_source = Cell(Source, 0);
        const int english_dest = Grid()->columnWidth(Dest);
        Grid()->setColumnWidth(Mnemonic, 333);

        use("German");
        QVERIFY(Cell(Source, 0) != english_source);
        QVERIFY2(captions_fit().isEmpty(), qPrintable(captions_fit()));
        QVERIFY(Grid()->columnWidth(Mnemonic) != 333);
        Grid()->setColumnWidth(Dest, english_dest + 140);

        use("English");
        QCOMPARE(Grid()->columnWidth(Mnemonic), 333);
        QCOMPARE(Grid()->columnWidth(Dest), english_dest);
        use("German");
        QCOMPARE(Grid()->columnWidth(Dest), english_dest + 140);
        knx->reject();

        // A new run in German takes the German widths from the file.
        App_State again;
        test::Open_Test_Project(again, dir->Path());
        again.Program_Dir = dir->Path();
        again.Language_Name = "German";
        Load_Texts(again.Text_Table, KEYSTREL_LANGUAGE_DIR, again.Language_Name);
        again.Windows.Load(dir->Path() + "/" + Window_Places::File_Name);
        TFKNXAccess second(again, msg);
        second.Available_Area = [] { return QRect(0, 0, 1920, 1040); };
        Open(&second);
        QCOMPARE(second.Grid(0)->columnWidth(Dest), english_dest + 140);
        QVERIFY(second.Grid(0)->columnWidth(Mnemonic) != 333);
        second.reject();
        Load_Texts(st.Text_Table, KEYSTREL_LANGUAGE_DIR, st.Language_Name = "English");
    }
};

QTEST_MAIN(TableEditorTest)
#include "table_editor_test.moc"
