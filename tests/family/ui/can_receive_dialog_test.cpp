// The CAN receive frames dialog: 512 rows, byte lists built at the showing,
// the CobID range by CAN type, bytes checked up to the dimension, and the
// plain row commands driven through the real widgets.
#include "core/text_util.h"
#include "family/can_frames_table.h"
#include "family/ui/can_frames_dialogs.h"
#include "family/ui/family_dialog_fixture.h"

using namespace ks;

namespace {
// Column 5, between the dimension and Byte1, holds the TimeOut, as the saved attributes show.
constexpr int Enable_Col = 1, COBID_Col = 2, Type_Col = 3, Dim_Col = 4, Byte1_Col = 6, Byte3_Col = 8,
              Mnemonic_Col = 14;
}

class CANReceiveDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFReceiveCAN> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void empty_project_shows_reset_rows_and_ok_writes_an_empty_list() {
        // MAX_Byte is 0 until the dialog is shown and is set to 1500 when it is shown.
        QCOMPARE(d.dlg->MAX_Byte, 0);
        d.Open();
        QCOMPARE(d.dlg->MAX_Byte, 1500);
        QCOMPARE(d.dlg->windowTitle(), QString("Receive CAN Frames Set Access"));
        QCOMPARE(d.dlg->Btn_OK->toolTip(), QString("Confirm and save the Receive CAN Frames List"));
        QCOMPARE(d.dlg->Btn_PasteRow->toolTip(), QString("Paste the Copied Fields in the Selected Row"));
        QCOMPARE(d.Grid()->model()->rowCount(), 512);
        QCOMPARE(d.Grid()->model()->headerData(Byte3_Col, Qt::Horizontal).toString(), QString("Byte3"));
        QCOMPARE(d.Grid()->model()->headerData(Type_Col, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 Tx(d.st, 1731));
        const std::vector<std::string>& items = d.Grid()->Table().Column(Byte1_Col).choices;
        // The byte list holds "None" followed by 0 through 1499, which makes 1501 entries.
        QCOMPARE(items.size(), size_t(1501));
        QCOMPARE(items.front(), std::string("None"));
        QCOMPARE(items.back(), std::string("1499"));
        // Rows without data are reset rows: Enable "Y" and an empty COBID.
        QCOMPARE(d.Cell(Enable_Col, 512), std::string("Y"));
        QCOMPARE(d.Cell(COBID_Col, 512), std::string());
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // With no rows filled, the file holds only an empty root element.
        QCOMPARE(d.File(Project_File_Id::CAN_Rec_Frames),
                 std::string("<Receive_Frames/><!--SW_VERSION = 1.000-->"));
    }

    void cobid_range_by_type_and_bytes_up_to_the_dimension() {
        d.Open();
        d.Type_Into(COBID_Col, 1, "5000");
        d.Type_Into(Type_Col, 1, "2.0A (11 bits)");
        d.Type_Into(Dim_Col, 1, "2");
        d.Type_Into(5, 1, "0");
        d.Type_Into(Byte1_Col, 1, "10");
        d.Type_Into(Byte3_Col, 1, "None");  // beyond the dimension: never examined
        d.Click(d.dlg->Btn_OK);
        // 5000 is above 2047, the top for an 11-bit CobID. After the error the cursor sits on the
        // CobID column.
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 1!! CobID must be between 0 and 2047"});
        QVERIFY(d.dlg->isVisible());
        QCOMPARE(d.Grid()->Current_Col(), COBID_Col);
        // A 29-bit type accepts 5000, so the next fault found is the dimension of 9, which is
        // outside 1 to 8.
        d.Type_Into(Type_Col, 1, "2.0B (29 bits)");
        d.Type_Into(Dim_Col, 1, "9");
        d.msg.errors.clear();
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 1!! Dimension must be between 1 and 8"});
        d.Type_Into(Dim_Col, 1, "1");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // Byte2 is saved empty, and Byte3 keeps "None" even though Dim is 1.
        QVERIFY(d.File(Project_File_Id::CAN_Rec_Frames)
                    .find("COBID=\"5000\" CAN_Type=\"2.0B (29 bits)\" Dim=\"1\" TimeOut=\"0\" Byte1=\"10\" "
                          "Byte2=\"\" "
                          "Byte3=\"None\"") != std::string::npos);
    }

    void a_disabled_row_passes_and_row_commands_work() {
        // Row 1 has a Byte1 of 1500, one past the list, and "letters" in Byte3 beyond its
        // dimension. Row 2 is disabled and has a CobID too high for 11 bits.
        d.dir->Write(
            "CAN_Rec_Frames.xml",
            "<Receive_Frames><row COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" Byte1=\"1500\" "
            "Byte2=\"None\" Byte3=\"letters\" Mnemonic=\"a\"/>"
            "<row Enable=\"N\" COBID=\"5000\" CAN_Type=\"2.0A (11 bits)\" Mnemonic=\"b\"/></Receive_Frames>");
        d.Open();
        QCOMPARE(d.Cell(5, 1), std::string("0"));  // a missing TimeOut
        QCOMPARE(d.Cell(Enable_Col, 1), std::string("Y"));
        d.Click_Cell(COBID_Col, 2);
        // Copy Row on row 2 sets the first copied flag.
        d.Click(d.dlg->Btn_CopyRow);
        QVERIFY(d.dlg->Copied_Flag(0));
        d.Click_Cell(COBID_Col, 3);
        d.Click(d.dlg->Btn_PasteRow);
        QCOMPARE(d.Cell(Mnemonic_Col, 3), std::string("b"));
        // Insert Row on row 3 pushes the pasted copy down to row 4 and gives the new row Enable
        // "Y" and no CobID.
        d.Click(d.dlg->Btn_InsRow);
        QCOMPARE(d.Cell(Enable_Col, 3), std::string("Y"));
        QCOMPARE(d.Cell(COBID_Col, 3), std::string());
        d.Click_Cell(COBID_Col, 512);
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 512"));
        d.Click(d.dlg->Btn_OK);
        // Only row 1's Byte1 is reported: Byte3 beyond the dimension and the disabled row 2 raise
        // nothing.
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{"Error row 1!! Byte1 must be between 0 and 1499 or None"});
        d.Type_Into(Byte1_Col, 1, "1499");
        // The gap at row 3 ends the list: the copy in row 4 is not saved.
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        const std::string xml = d.File(Project_File_Id::CAN_Rec_Frames);
        QVERIFY(xml.find("Mnemonic=\"b\"/></Receive_Frames>") != std::string::npos);
        // The first and last matches are the same, so "b" is saved once, from row 2.
        QCOMPARE(xml.find("Mnemonic=\"b\""), xml.rfind("Mnemonic=\"b\""));
    }
};

QTEST_MAIN(CANReceiveDialogTest)
#include "can_receive_dialog_test.moc"
