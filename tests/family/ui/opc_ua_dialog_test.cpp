// The OPC UA server variables dialog: a chosen type sets and locks the
// length, a pasted row keeps its length, every row is validated, the delete
// question carries the row number in its "%d", and the grid has none of the
// conveniences of the other tables.
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include "family/opc_ua_table.h"
#include "family/ui/family_dialog_fixture.h"
#include "family/ui/opc_ua_dialog.h"

using namespace ks;

namespace {
// Position_Col and Mnemonic_Col are literal column numbers, unlike the other three, so a change to
// the grid's column order has to be mirrored here for those two.
constexpr int Type_Col = OPC_UA_Col_Type, Position_Col = 3, Length_Col = OPC_UA_Col_Length,
              RW_Col = OPC_UA_Col_ReadWrite, Mnemonic_Col = 7;
}

class OPCUADialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFOPC_UA_Server_Access> d;

    // Reads the editable flag from the grid's model instead of trying an edit. The row is
    // one-based like the driver's cells, hence row - 1 for the model index.
    bool Length_Editable(int row) {
        return d.Grid()->model()->flags(d.Grid()->model()->index(row - 1, Length_Col)) & Qt::ItemIsEditable;
    }

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void choosing_a_type_sets_and_locks_the_length() {
        d.Open();
        // The grid offers 250 rows. Header 6 is checked by its text because RW_Col comes from a
        // constant.
        QCOMPARE(d.Grid()->model()->rowCount(), 250);
        QCOMPARE(d.Grid()->model()->headerData(6, Qt::Horizontal).toString(), QString("R/W"));
        // A Float row gets length 4 and Read/Write filled in. Its length cell also loses its
        // editable flag, so a fixed-size type cannot be given another length.
        d.Type_Into(Type_Col, 1, "Float");
        QCOMPARE(d.Cell(Length_Col, 1), std::string("4"));
        QCOMPARE(d.Cell(RW_Col, 1), std::string("Read/Write"));
        QVERIFY(!Length_Editable(1));
        // Switching to String replaces the 4 with 10 and makes the cell editable again. The typed
        // 32 below is kept, unlike a value typed over a locked length.
        d.Type_Into(Type_Col, 1, "String");
        QCOMPARE(d.Cell(Length_Col, 1), std::string("10"));
        QVERIFY(Length_Editable(1));
        d.Type_Into(Length_Col, 1, "32");
        QCOMPARE(d.Cell(Length_Col, 1), std::string("32"));
    }

    void paste_keeps_the_pasted_length() {
        // The stored Length 3 is not the 4 that typing Int32 gives, and the row has no ReadWrite
        // attribute. Loading keeps both as they are.
        d.dir->Write(
            "OPC_UA_Server.xml",
            "<OPC_UA_Server><OPC_UA_Server_Variables>"
            "<row Enable=\"N\" Type=\"Int32\" Position=\"7\" Length=\"3\" Name=\"n\" Mnemonic=\"m\"/>"
            "</OPC_UA_Server_Variables></OPC_UA_Server>");
        d.Open();
        QCOMPARE(d.Cell(Length_Col, 1), std::string("3"));  // stored, not computed
        // A missing ReadWrite reads as an empty cell. Only the paste below fills it.
        QCOMPARE(d.Cell(RW_Col, 1), std::string());
        QVERIFY(!Length_Editable(1));
        d.Click_Cell(Position_Col, 1);
        d.Click(d.dlg->Btn_CopyRow);
        // The first copied check flag is set, so column 1 travels as a check state and not as
        // text.
        QCOMPARE(d.st.Copied_Check_Flags.front(), true);
        d.Click_Cell(Position_Col, 4);
        d.Click(d.dlg->Btn_PasteRow);
        // Row 4 takes the N, the stored length 3 and the mnemonic. It also gets the Read/Write its
        // source lacked, and its length stays locked because Int32 is a fixed type.
        QCOMPARE(d.Cell(1, 4), std::string("N"));
        QCOMPARE(d.Cell(Length_Col, 4), std::string("3"));
        QCOMPARE(d.Cell(RW_Col, 4), std::string("Read/Write"));
        QCOMPARE(d.Cell(Mnemonic_Col, 4), std::string("m"));
        QVERIFY(!Length_Editable(4));
    }

    // A block pasted from a spreadsheet, or Delete, keeps the lock that typing keeps.
    void block_paste_and_delete_keep_a_locked_length() {
        d.Open();
        d.Type_Into(Type_Col, 1, "Int32");
        d.Type_Into(Type_Col, 2, "String");
        // Two clipboard lines paste down the Length column, one value each into rows 1 and 2.
        QGuiApplication::clipboard()->setText(QStringLiteral("99\n50\n"));
        d.Grid()->Set_Current(Length_Col, 1);
        QTest::keyClick(d.Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.Cell(Length_Col, 1), std::string("4"));   // locked by its type
        QCOMPARE(d.Cell(Length_Col, 2), std::string("50"));  // free: the pasted value stays
        d.Grid()->Set_Current(Length_Col, 1);
        // Delete on a locked length leaves the type's 4 instead of emptying the cell.
        QTest::keyClick(d.Grid(), Qt::Key_Delete);
        QCOMPARE(d.Cell(Length_Col, 1), std::string("4"));

        // A pasted type sets its length, as a chosen one does.
        QGuiApplication::clipboard()->setText(QStringLiteral("Double\t77\n"));
        // The tab-separated line fills Type and then Length on row 2. The pasted 77 gives way to
        // Double's 8.
        d.Grid()->Set_Current(Type_Col, 2);
        QTest::keyClick(d.Grid(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(d.Cell(Type_Col, 2), std::string("Double"));
        QCOMPARE(d.Cell(Length_Col, 2), std::string("8"));
        QVERIFY(!Length_Editable(2));
        // Neither paste reports an error, although the locked cells refused the pasted values.
        QVERIFY(d.msg.errors.empty());
    }

    void delete_question_fills_its_percent_d_and_frees_the_row_enabled() {
        d.Open();
        d.Type_Into(Type_Col, 3, "Byte");
        d.Click_Cell(Position_Col, 3);
        // One queued yes answers the delete question.
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 3"));
        QCOMPARE(d.Cell(Type_Col, 3), std::string());
        // The row that comes in at the bottom, row 250, arrives enabled.
        QCOMPARE(d.Cell(1, 250), std::string("Y"));
    }

    void every_row_is_validated_but_only_rows_before_an_empty_type_are_saved() {
        d.Open();
        // Rows 1 and 3 are filled and row 2 is left empty, so row 3 lies past the first empty
        // type.
        d.Type_Into(Type_Col, 1, "Byte");
        d.Type_Into(Position_Col, 1, "5");
        d.Type_Into(Type_Col, 3, "Byte");
        d.Type_Into(Position_Col, 3, "1500");
        d.Click(d.dlg->Btn_OK);
        // Row 3 is checked even though it will not be saved, and 1500 fails. The dialog stays
        // open.
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 3!! Position Must be Between 0 and 1500"});
        QVERIFY(d.dlg->isVisible());
        d.Type_Into(Position_Col, 3, "1499");
        d.msg.answers = {true};  // rows after the empty row 2 are not saved
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // Only row 1 reaches the file, with Length 1 from Byte and Read/Write filled in, followed
        // by the version comment.
        QCOMPARE(
            d.File(Project_File_Id::OPC_UA_Server),
            std::string(
                "<OPC_UA_Server><OPC_UA_Server_Variables><row Enable=\"Y\" Type=\"Byte\" Position=\"5\" "
                "Length=\"1\" Name=\"\" ReadWrite=\"Read/Write\" Mnemonic=\"\"/></OPC_UA_Server_Variables>"
                "</OPC_UA_Server><!--SW_VERSION = 1.000-->"));
    }

    void no_hints_no_row_click_no_enter_jump_no_auto_size() {
        // Both settings are switched on, so the missing behaviour below comes from this dialog and
        // not from the settings.
        d.st.Enable_Jump_Field_Tables = true;
        d.st.Enable_Double_Click_Auto_Size = true;
        d.Open();
        QVERIFY(!d.Grid()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).isValid());
        // Clicking row number 2 selects nothing in that row.
        d.Click_Row_Number(2);
        QVERIFY(!d.Grid()->selectionModel()->isSelected(d.Grid()->model()->index(1, Mnemonic_Col)));
        d.Click_Cell(Position_Col, 2);
        // Return leaves the cursor in the Position column instead of jumping to another field.
        QTest::keyClick(d.Grid(), Qt::Key_Return);
        QCOMPARE(d.Grid()->Current_Col(), Position_Col);
        const int width = d.Grid()->columnWidth(Mnemonic_Col);
        // An auto-size request on the Mnemonic column leaves its width unchanged.
        d.Grid()->Grid_Auto_Size_Column(0, Mnemonic_Col);
        QCOMPARE(d.Grid()->columnWidth(Mnemonic_Col), width);
    }
};

QTEST_MAIN(OPCUADialogTest)
#include "opc_ua_dialog_test.moc"
