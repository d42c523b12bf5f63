// The KNX access dialog driven through its buttons, grid and keys.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/text_util.h"
#include "session/app_state.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

// Rule n comes from test::Valid_Knx_Rule, and Write_File puts rule n at index n-1, which the grid
// shows as row n; tests rely on its Mnemonic reading "rule n", e.g. "rule 1024" in the last row.
KNX_Access_Row Knx_Rule(int n) { return test::Valid_Knx_Rule(n); }

// Model column indices, which are 0-based, while grid rows are 1-based; 19 is the last of the 20
// columns, and Length_Col - 1 is the column whose first choice is "No".
constexpr int Mnemonic_Col = 19;
constexpr int Length_Col = 16;
constexpr int Dpt_Col = 17;
constexpr int Format_Col = 6;

}  // namespace

// Every slot starts from its own temporary project, freshly opened state, message script and
// dialog, so no slot sees files or answers left by another.
class KNXAccessDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    // Shared with the dialog: project paths, the text table, the copied row and the jump option
    // all live here, so the test reads and changes them directly.
    App_State st;
    // The test sets answers and choices as replies before an action; the dialog's questions and
    // errors are recorded here for the checks that follow.
    test::ScriptedMessages msg;
    // Held by pointer so cleanup can destroy the dialog before the temporary folder it reads from.
    std::unique_ptr<TFKNXAccess> dlg;

    std::string File() const { return st.Path(Project_File_Id::KNX_SetAccess); }
    Grid_View* Grid() { return dlg->Grid(0); }
    // Reads through the grid's table, column first and then the 1-based row, so Cell(Mnemonic_Col,
    // 1) is the first rule's mnemonic.
    std::string Cell(int col, int row) { return Grid()->Table().Cell(col, row); }

    // Fills indices 0 to rows-1 with rules 1 to rows; Save_Table reports success with an empty
    // result, and a failing QVERIFY here leaves only this helper.
    void Write_File(int rows) {
        KNX_Access_Table t;
        for (int i = 0; i < rows; ++i) t.KNX_in_Write[i] = Knx_Rule(i + 1);
        QVERIFY(Save_Table(KNX_SetAccess_File(), File(), t).empty());
    }

    // Message boxes raised while showing are answered and their texts returned, so callers can
    // assert none appeared; the dialog is then made active so key clicks reach its grid.
    QStringList Open() {
        const QStringList boxes = test::Answer_Message_Boxes([&] { dlg->show(); });
        if (!QTest::qWaitForWindowExposed(dlg.get())) qWarning("dialog not exposed");
        QApplication::setActiveWindow(dlg.get());
        return boxes;
    }

    // A click that raises message boxes gets them answered, and their texts returned, instead of
    // blocking the test.
    QStringList Click(QPushButton* b) {
        return test::Answer_Message_Boxes([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }

    // The model row is one below the grid row, and scrollTo comes first because visualRect of a
    // row far down, such as 1024, would otherwise lie outside the viewport and the click would
    // miss.
    void Click_Cell(int col, int row) {
        const QModelIndex i = Grid()->model()->index(row - 1, col);
        Grid()->scrollTo(i);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(i).center());
        QCOMPARE(Grid()->Current_Row(), row);
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
        dlg = std::make_unique<TFKNXAccess>(st, msg);
    }

    // The dialog goes first, then the folder, so the folder is only removed once nothing holds its
    // files.
    void cleanup() {
        dlg.reset();
        dir.reset();
    }

    // Checks the 1024 by 20 grid, a column width, and that hints sit on the headers only: a cell
    // in the hinted column 7 has no tooltip of its own.
    void texts_columns_and_hints() {
        Open();
        QCOMPARE(dlg->windowTitle(), QString("KNX Set Access"));
        QCOMPARE(dlg->Btn_CopyRow->text(), QString("Copy Row"));
        QCOMPARE(Grid()->model()->rowCount(), 1024);
        QCOMPARE(Grid()->model()->columnCount(), 20);
        QCOMPARE(Grid()->columnWidth(Length_Col), 96);
        QAbstractItemModel* m = Grid()->model();
        QCOMPARE(m->headerData(7, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Multiplicator Factor of KNX Variable"));
        QCOMPARE(m->headerData(18, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the TimeOut in milliseconds of Data of KNX Message"));
        QVERIFY(!m->data(m->index(3, 7), Qt::ToolTipRole).isValid());
        QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), QString("Mul. Factor"));
        QCOMPARE(Grid()->Table().Column(15).choices.front(), std::string("No"));
        QCOMPARE(Grid()->Table().Column(14).choices.size(), size_t(1500));
    }

    // The datapoint type: chosen from the list of labels, pasted as ETS
    // writes it, undone; OK keeps it beside KNX_SetAccess.xml, which stays
    // byte for byte what it is without types.
    void dpt_column_chosen_pasted_undone_and_kept_beside_the_device_file() {
        Write_File(2);
        // Snapshot taken before any type is set, so OK can later be shown to leave the device file
        // untouched.
        const std::string without_types = *Read_File(File());
        Open();
        QCOMPARE(Grid()->model()->headerData(Dpt_Col, Qt::Horizontal).toString(), QString("DPT"));
        Click_Cell(Dpt_Col, 1);
        // F2 opens the editor; focus may land on the combo box's line edit, so its parent is tried
        // first and the focused widget itself second.
        QTest::keyClick(Grid(), Qt::Key_F2);
        QWidget* f = QApplication::focusWidget();
        auto* cb = f ? qobject_cast<QComboBox*>(f->parentWidget()) : nullptr;
        if (!cb) cb = qobject_cast<QComboBox*>(f);
        QVERIFY(cb);
        const int item = cb->findText(QString::fromUtf8("9.001 temperature (°C)"));
        QVERIFY(item >= 0);
        cb->setCurrentIndex(item);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Pending events run so the committed choice reaches the table before it is read.
        QCoreApplication::processEvents();
        // The list shows the label, but only the number "9.001" is stored.
        QCOMPARE(Cell(Dpt_Col, 1), std::string("9.001"));

        Click_Cell(Dpt_Col, 2);
        // ETS's "DPST-5-1" form is turned into "5.001" on paste.
        QGuiApplication::clipboard()->setText("DPST-5-1");
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Cell(Dpt_Col, 2), std::string("5.001"));
        // One Ctrl+Z undoes only the paste; row 1's choice stays.
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Dpt_Col, 2), std::string());
        QCOMPARE(Cell(Dpt_Col, 1), std::string("9.001"));

        msg.choices = {1};  // saved although the data map has warnings
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(msg.errors.empty());
        // The device file stays as written, while types go to a file of their own in the same
        // folder; only row 1 appears there because row 2's type was undone.
        QCOMPARE(*Read_File(File()), without_types);
        const std::optional<std::string> types =
            Read_File(Join_Path(Parent_Folder(File()), KNX_Types_File_Name));
        QVERIFY(types);
        QCOMPARE(QString::fromStdString(*types),
                 QString("<Keystrel_KNX_Types><KNX_in_Write>"
                         "<row Row=\"1\" Destination_Address=\"1/2/1\" DPT=\"9.001\"/>"
                         "</KNX_in_Write></Keystrel_KNX_Types>"));
        // Reopening reads the types file back into the DPT column.
        Open();
        QCOMPARE(Cell(Dpt_Col, 1), std::string("9.001"));
    }

    // A type typed in offers the cells its size decides; No leaves the rule,
    // Yes sets them as one step that undoes alone.
    void typed_dpt_offers_length_and_bit_mode_and_asks_first() {
        Write_File(2);
        Open();
        // Clears the editor through its "text" property, types, commits with Return, then
        // processes events twice before the test reads the cells.
        const auto type_in = [&](int row, const char* text) {
            Click_Cell(Dpt_Col, row);
            QTest::keyClick(Grid(), Qt::Key_F2);
            QApplication::focusWidget()->setProperty("text", QString());
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        // Answering No: 14.068 asks for Length 4, yet Length stays "2" while the typed type itself
        // is kept.
        msg.answers = {false};
        type_in(1, "14.068");
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(msg.questions.back(),
                 std::string(
                     "The datapoint type 14.068 of row 1 asks for: Length 4 (now \"2\"). Set these cells?"));
        QCOMPARE(Cell(Length_Col, 1), std::string("2"));
        QCOMPARE(Cell(Dpt_Col, 1), std::string("14.068"));

        // Answering Yes on 1.001 sets column 15 to "0" and Length to "1"; one Ctrl+Z puts both
        // back ("2" and "No") but keeps the type, so the type edit and the cells it set are
        // separate undo steps.
        msg.answers = {true};
        type_in(2, "1.001");
        QCOMPARE(msg.questions.size(), size_t(2));
        QCOMPARE(Cell(Length_Col - 1, 2), std::string("0"));
        QCOMPARE(Cell(Length_Col, 2), std::string("1"));
        QCOMPARE(dlg->Undo_Stack()->undoText(), QString("Cells from the datapoint type of row 2"));
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Length_Col, 2), std::string("2"));
        QCOMPARE(Cell(Length_Col - 1, 2), std::string("No"));
        QCOMPARE(Cell(Dpt_Col, 2), std::string("1.001"));
    }

    // A REAL at position 1 read from the PLC, and rule 1 (bytes 1 and 2)
    // that sends it with `format`.
    void Write_Real_Fed_Rule(const char* format, const char* dpt) {
        // The S7 read row is at index 0, i.e. S7comm Read row 1, at position 1 bit 0; both tables
        // are saved to the project before the dialog opens.
        S7_Access_Table s7;
        S7_Access_Row& r = s7.S7_Protocol_Read[0];
        r.PLC_Address = "192.168.1.10";
        r.PLC_Port = "102";
        r.Data_Type = "Real";
        r.Position = "1";
        r.Bit = "0";
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), s7).empty());
        KNX_Access_Table t;
        t.KNX_in_Write[0] = Knx_Rule(1);
        t.KNX_in_Write[0].Format = format;
        t.KNX_in_Write[0].DPT = dpt;
        QVERIFY(Save_Table(KNX_SetAccess_File(), File(), t).empty());
    }

    // A type chosen for a rule that a REAL feeds: the same one question
    // offers the Format that turns the REAL into KNX's 2-byte float, and
    // names the row; Yes sets it as one step that undoes alone.
    void chosen_dpt_offers_the_format_the_s7_row_needs() {
        // Format "None" with no type yet, so choosing 9.001 is what triggers the question.
        Write_Real_Fed_Rule("None", "");
        Open();
        msg.answers = {true};
        Click_Cell(Dpt_Col, 1);
        QTest::keyClick(Grid(), Qt::Key_F2);
        QApplication::focusWidget()->setProperty("text", QString());
        QTest::keyClicks(QApplication::focusWidget(), "9.001");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // Exactly one question covers both the format and the S7 row it comes from.
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(
            msg.questions[0],
            std::string(
                "The datapoint type 9.001 of row 1 asks for: Format Float16 to Float32 (now \"None\"), so "
                "that the value of S7comm Read row 1 (Real) arrives as the type expects. Set these "
                "cells?"));
        QCOMPARE(Cell(Format_Col, 1), std::string("Float16 to Float32"));
        QCOMPARE(dlg->Undo_Stack()->undoText(), QString("Cells from the datapoint type of row 1"));
        // Undo reverts only the Format cell; the typed 9.001 stays.
        QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Cell(Format_Col, 1), std::string("None"));
        QCOMPARE(Cell(Dpt_Col, 1), std::string("9.001"));
    }

    // A REAL sent raw into a DPT 9.001 rule that the file already had is
    // not asked about again on OK; the edit that makes it so is, and OK's
    // one question names it.
    void ok_names_a_value_this_edit_makes_arrive_wrong() {
        // Here the mismatch already exists in the file, so editing only the mnemonic brings no
        // question and OK closes.
        Write_Real_Fed_Rule("None", "9.001");
        Open();
        // Set_Cell writes straight into the table, without opening an editor.
        Grid()->Table().Set_Cell(Mnemonic_Col, 1, "changed");
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY2(msg.questions.empty(), msg.questions.empty() ? "" : msg.questions[0].c_str());
        QVERIFY(!dlg->isVisible());

        // Now the file matches, and setting Format back to "None" is the edit that creates the
        // mismatch.
        Write_Real_Fed_Rule("Float16 to Float32", "9.001");
        msg = test::ScriptedMessages();
        Open();
        Grid()->Table().Set_Cell(Format_Col, 1, "None");
        // With choice 2 the dialog stays open, so reject closes it at the end.
        msg.choices = {2};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(msg.questions[0].rfind(
                     "KNX rules whose value does not mean the same on both sides:\n\n"
                     "KNX rule 1 (1/2/1, DPT 9.001) and S7comm Read row 1 (Real) differ in size",
                     0) == 0,
                 msg.questions[0].c_str());
        // The question counts this edit's share of the map's warnings: 1 of 1.
        QVERIFY2(msg.questions[0].find("This edit adds 1 of the data map's 1 warnings") != std::string::npos,
                 msg.questions[0].c_str());
        QVERIFY(dlg->isVisible());
        dlg->reject();
    }

    // A text that is no known type is refused on OK, at its cell.
    void unknown_dpt_is_refused_on_ok() {
        // Pasting keeps the unknown text as it is; it is refused only when OK validates.
        Write_File(1);
        Open();
        Click_Cell(Dpt_Col, 1);
        QGuiApplication::clipboard()->setText("warm");
        QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Cell(Dpt_Col, 1), std::string("warm"));
        // The error leaves the dialog open and moves the current cell to the refused one, row 1 in
        // the DPT column.
        Click(dlg->Btn_OK);
        QCOMPARE(msg.errors.size(), size_t(1));
        QVERIFY(msg.errors.front().find("DPT is not a KNX datapoint type Keystrel knows") !=
                std::string::npos);
        QVERIFY(dlg->isVisible());
        QCOMPARE(Grid()->Current_Row(), 1);
        QCOMPARE(Grid()->currentIndex().column(), Dpt_Col);
    }

    void ok_with_an_empty_grid_writes_an_empty_list() {
        Open();
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(msg.errors.empty() && msg.questions.empty());
        QVERIFY(!dlg->isVisible());
        // An empty grid still writes the root element with an empty KNX_in_Write list and the
        // version comment.
        QCOMPARE(*Read_File(File()),
                 std::string("<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.001-->"));
    }

    void full_table_round_trip_and_priority_read_as_normal() {
        Write_File(1024);
        std::string xml = *Read_File(File());
        // Only the first Priority attribute is changed; the one written for rule 1 is assumed
        // present.
        const size_t p = xml.find("Priority=\"Normal\"");
        xml.replace(p, std::string("Priority=\"Normal\"").size(), "Priority=\"URGENT\"");
        dir->Write("KNX_SetAccess.xml", xml);
        Open();
        // Column 5 is Priority; a value it does not know is shown as "Normal".
        QCOMPARE(Cell(5, 1), std::string("Normal"));
        QCOMPARE(Cell(Mnemonic_Col, 1024), std::string("rule 1024"));
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(msg.errors.empty());
        // Index 1023 holds grid row 1024, so the last rule survives the save and load.
        QVERIFY(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[1023] == Knx_Rule(1024));
    }

    void delete_last_row_and_insert() {
        Write_File(1024);
        Open();
        Click_Cell(2, 1024);
        // The first answer, No, keeps the row; the second, Yes, empties every column from 1 to 19
        // of row 1024.
        msg.answers = {false};
        Click(dlg->Btn_DelRow);
        QCOMPARE(msg.questions.back(), std::string("Are you sure to delete the Row number 1024"));
        QCOMPARE(Cell(Mnemonic_Col, 1024), std::string("rule 1024"));
        msg.answers = {true};
        Click(dlg->Btn_DelRow);
        for (int c = 1; c <= Mnemonic_Col; ++c) QCOMPARE(Cell(c, 1024), std::string());
        // Insert on row 1 of a full table drops the last row without a question.
        Write_File(1024);
        dlg->reject();
        Open();
        Click_Cell(2, 1);
        msg.questions.clear();
        // On a full table, insert on row 1 leaves row 1 blank except column 1, which reads "Y",
        // and pushes each rule down one, so rule 1023 ends in row 1024 and rule 1024 is dropped.
        Click(dlg->Btn_InsRow);
        QVERIFY(msg.questions.empty());
        QCOMPARE(Cell(1, 1), std::string("Y"));
        QCOMPARE(Cell(2, 1), std::string());
        QCOMPARE(Cell(Mnemonic_Col, 1024), std::string("rule 1023"));
    }

    void a_row_copied_in_the_s7_dialog_does_not_paste_here() {
        // The S7 dialog fills st.Copied_Row, which both dialogs share, yet the KNX dialog refuses
        // that row.
        TFS7_Protocol_Set_Access s7(st, msg);
        test::Answer_Message_Boxes([&] { s7.show(); });
        QTest::mouseClick(s7.Btn_CopyRow, Qt::LeftButton);
        QVERIFY(!st.Copied_Row.empty());
        s7.reject();
        Open();
        Click(dlg->Btn_PasteRow);
        QCOMPARE(msg.errors, std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
        // Its own copy pastes.
        Write_File(2);
        dlg->reject();
        Open();
        Click_Cell(2, 2);
        Click(dlg->Btn_CopyRow);
        // The dialog's own copy sets its flag and holds 19 values, one for each column from 1 to
        // 19.
        QVERIFY(dlg->Copied_Flag(0));
        QCOMPARE(st.Copied_Row.size(), size_t(19));
        Click_Cell(2, 3);
        Click(dlg->Btn_PasteRow);
        QCOMPARE(Cell(Mnemonic_Col, 3), std::string("rule 2"));
    }

    void validation_fault_shows_the_composed_message_and_writes_nothing() {
        Write_File(4);
        const std::string before = *Read_File(File());
        Open();
        // The user types a length of 20 bytes into row 4 of a standard frame.
        Click_Cell(Length_Col, 4);
        QTest::keyClick(Grid(), Qt::Key_2);
        QTest::keyClicks(QApplication::focusWidget(), "0");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.errors,
                 std::vector<std::string>{"Error row 4!! [KNX in Write] Length must be between 1 and 14"});
        // The dialog stays open, the typed 20 is kept for correction and the file is unchanged.
        QVERIFY(dlg->isVisible());
        QCOMPARE(Cell(Length_Col, 4), std::string("20"));
        QCOMPARE(*Read_File(File()), before);
    }

    void rows_after_an_empty_row_are_not_dropped_in_silence() {
        Write_File(3);
        Open();
        // Clearing column 2, Source Add, of row 1 while rows 2 and 3 still hold rules.
        Grid()->Table().Set_Cell(2, 1, "");
        const std::string before = *Read_File(File());
        msg.answers = {false};
        Click(dlg->Btn_OK);
        // The question names the row and its empty column; row 1 still
        // holds data of its own.
        QCOMPARE(msg.questions,
                 std::vector<std::string>{"Row 1 has no Source Add: it and the 2 rows after it that "
                                          "hold data will not be saved. Save anyway?"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(*Read_File(File()), before);
        // With Yes, no rule is saved: rows after the empty one are dropped along with it, leaving
        // an empty list.
        msg.answers = {true};
        Click(dlg->Btn_OK);
        QVERIFY(!dlg->isVisible());
        QCOMPARE(*Read_File(File()),
                 std::string("<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.001-->"));
    }

    // Returns the last visible data map window among the dialog's children, or null when none is
    // shown.
    Data_Map_Window* Shown_Map() {
        Data_Map_Window* map = nullptr;
        for (auto* m : dlg->findChildren<Data_Map_Window*>())
            if (m->isVisible()) map = m;
        return map;
    }

    // A table being built (rules before their S7 rows): the line under the
    // grid counts the map's warnings and "Show" opens them; OK saves past
    // those the file had without a question. Rows the edit adds that no
    // request feeds, and a repeated rule, are asked about, and only they:
    // shown, the map opens and nothing is saved; Cancel stays; Go on saves.
    void ok_asks_only_about_map_warnings_the_edit_added() {
        // Two rules with no S7 rows give two warnings that were already there when the file
        // opened.
        Write_File(2);
        Open();
        auto* line = dlg->findChild<QLabel*>("L_Map_Count");
        auto* show = dlg->findChild<QPushButton*>("Btn_Map_Show");
        QVERIFY(line && show);
        QVERIFY(line->isVisible() && show->isVisible());
        QCOMPARE(line->text(), QString("Data map: 2 warnings, 0 of them added by this edit."));
        QCOMPARE(show->text(), QString("Show"));
        QVERIFY(Click(show).isEmpty());
        QVERIFY(Shown_Map());
        QCOMPARE(Shown_Map()->Findings()->count(), 2);
        Shown_Map()->close();
        QApplication::setActiveWindow(dlg.get());
        Click_Cell(Mnemonic_Col, 1);
        QTest::keyClick(Grid(), Qt::Key_F2);
        QApplication::focusWidget()->setProperty("text", QString());
        QTest::keyClicks(QApplication::focusWidget(), "rule 1 changed");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A mnemonic change adds no warning, so OK saves without a question.
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY2(msg.questions.empty(), msg.questions.empty() ? "" : msg.questions[0].c_str());
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[0].Mnemonic,
                 std::string("rule 1 changed"));

        Open();
        const std::string before = *Read_File(File());
        QCOMPARE(line->text(), QString("Data map: 2 warnings, 0 of them added by this edit."));
        Click_Cell(2, 1);
        Click(dlg->Btn_CopyRow);
        Click_Cell(2, 3);
        Click(dlg->Btn_PasteRow);
        // Copying row 1 to row 3 adds two warnings, a repeated destination and a row no request
        // feeds; QTRY_COMPARE retries until the line shows them.
        QTRY_COMPARE(line->text(), QString("Data map: 4 warnings, 2 of them added by this edit."));
        // Choice 0 shows the map: four findings, nothing saved, dialog kept.
        msg.choices = {0};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(msg.questions[0].rfind("Rows that repeat another row:\n\nWarning row 3!! [KNX in Write] "
                                        "Destination 1/2/1 repeats row 1",
                                        0) == 0,
                 msg.questions[0].c_str());
        QVERIFY2(
            msg.questions[0].find("\n\nThis edit adds 2 of the data map's 4 warnings: ") != std::string::npos,
            msg.questions[0].c_str());
        QVERIFY(dlg->isVisible());
        QCOMPARE(*Read_File(File()), before);
        QVERIFY(Shown_Map());
        QCOMPARE(Shown_Map()->Findings()->count(), 4);
        Shown_Map()->close();

        // Choice 2 only stays: the file is unchanged.
        msg.choices = {2};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(dlg->isVisible());
        QCOMPARE(*Read_File(File()), before);

        // Choice 1 saves, with the copied row at index 2; each of the three OKs asked once.
        msg.choices = {1};
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QVERIFY(!dlg->isVisible());
        QCOMPARE(Load_Table(KNX_SetAccess_File(), File()).table.KNX_in_Write[2].Mnemonic,
                 std::string("rule 1 changed"));
        QCOMPARE(msg.questions.size(), size_t(3));
    }

    void enter_jump_moves_to_the_next_row_with_the_option_on() {
        Open();
        Click_Cell(Mnemonic_Col, 5);
        // With the option off, Return keeps row 5; with it on, Return moves to row 6, column 1.
        QTest::keyClick(Grid(), Qt::Key_Return);
        QCOMPARE(Grid()->Current_Row(), 5);
        st.Enable_Jump_Field_Tables = true;
        QTest::keyClick(Grid(), Qt::Key_Return);
        QCOMPARE(Grid()->Current_Row(), 6);
        QCOMPARE(Grid()->Current_Col(), 1);
    }

    void damaged_file_and_failed_save() {
        Write_File(3);
        std::string xml = *Read_File(File());
        // Finds the second rule's row and removes its Length attribute, damaging that rule only.
        const size_t second = xml.find("<row", xml.find("<row") + 1);
        const size_t len = xml.find(" Length=\"2\"", second);
        xml.erase(len, std::string(" Length=\"2\"").size());
        dir->Write("KNX_SetAccess.xml", xml);
        // Opening reports the damage through msg rather than a message box; row 1 loads and row 2
        // stays empty.
        QVERIFY(Open().isEmpty());  // reported through the message channel
        QCOMPARE(msg.errors.size(), size_t(1));
        QCOMPARE(Cell(Mnemonic_Col, 1), std::string("rule 1"));
        QCOMPARE(Cell(Mnemonic_Col, 2), std::string());

        Grid()->Table().Set_Cell(Mnemonic_Col, 1, "edited");
        const KNX_Access_Table typed = dlg->Table_From_Grid();
        // With the project folder removed, saving has to fail.
        std::filesystem::remove_all(To_Path(dir->Path()));
        msg.answers = {true};  // replace the damaged file (its map's warnings were there as it opened)
        QVERIFY(Click(dlg->Btn_OK).isEmpty());
        QCOMPARE(msg.questions.size(), size_t(1));
        // Text 1118 is the question asked before the damaged file is replaced.
        QCOMPARE(msg.questions.back(), st.Text(1118));
        // Two errors: the one from opening and the one from the failed save; the dialog keeps the
        // typed grid.
        QCOMPARE(msg.errors.size(), size_t(2));
        QVERIFY(dlg->isVisible());
        QVERIFY(dlg->Table_From_Grid() == typed);
    }

    // The grid is built on the first showing; a language change before it
    // must still reach the grid's headers and hints.
    void language_change_before_the_first_showing() {
        Write_File(2);
        // Text 1416 is column 2's header and 1447 the Mnemonic column's hint, both set before the
        // grid exists.
        st.Text_Table.Set(1416, "Quelladresse");
        st.Text_Table.Set(1447, "Beschreibung der Regel");
        dlg->Set_Lang();
        Open();
        QCOMPARE(Grid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Quelladresse"));
        QCOMPARE(Grid()->model()->headerData(Mnemonic_Col, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Beschreibung der Regel"));
        QCOMPARE(Grid()->columnWidth(Length_Col), 96);
        QVERIFY(Grid()->isVisible());
        QCOMPARE(Cell(Mnemonic_Col, 2), std::string("rule 2"));
    }

    void language_change_while_the_grid_holds_data() {
        Write_File(2);
        Open();
        st.Text_Table.Set(1416, "Quelladresse");
        st.Text_Table.Set(1447, "Beschreibung der Regel");
        // Text 1401 also changes the label L_SW_Desc, and the cell data survives the change.
        st.Text_Table.Set(1401, "KNX Zugriff");
        dlg->Set_Lang();
        QCOMPARE(Grid()->model()->headerData(2, Qt::Horizontal).toString(), QString("Quelladresse"));
        QCOMPARE(Grid()->model()->headerData(Mnemonic_Col, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Beschreibung der Regel"));
        QCOMPARE(dlg->L_SW_Desc->text(), QString("KNX Zugriff"));
        QCOMPARE(Cell(Mnemonic_Col, 2), std::string("rule 2"));
    }
};

// The class is declared in this file with Q_OBJECT, so its moc output is included here.
QTEST_MAIN(KNXAccessDialogTest)
#include "knx_access_dialog_test.moc"
