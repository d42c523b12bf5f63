// The IEC 61850 variables dialog: its data array, the Start Bit rule and the
// plain row commands driven through the real widgets.

#include "family/ui/iec61850_dialog.h"
#include "core/text_util.h"
#include "family/iec61850_table.h"
#include "family/ui/family_dialog_fixture.h"

using namespace ks;

namespace {

constexpr int Type_Col = 3, Position_Col = 6, StartBit_Col = 7, Mnemonic_Col = 12;

// Builds a two-byte Int variable numbered n at Position 2n, so that consecutive variables sit back
// to back, with mnemonic m followed by n.
IEC61850_Variable_Row Variable(int n) {
    IEC61850_Variable_Row r;
    r.Name = "var" + std::to_string(n);
    r.Type = "Int";
    r.Length = "2";
    r.ReadOnly = "N";
    r.Position = std::to_string(n * 2);
    r.Conversion = "None";
    r.MultiplicationFactor = "None";
    r.Swap = "N";
    r.SwapWord = "N";
    r.Mnemonic = "m" + std::to_string(n);
    return r;
}

}  // namespace

class IEC61850DialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFIEC61850_Variables> d;

    // Writes variables 1 to rows into the project file through the table's own XML before the
    // dialog is opened; QVERIFY fails on a non-empty error.
    void Write_File(int rows) {
        IEC61850_Variables_Table t;
        for (int i = 0; i < rows; ++i) t.Variables[static_cast<size_t>(i)] = Variable(i + 1);
        QVERIFY(Write_File_Atomic(d.st.Path(Project_File_Id::IEC61850_Variables),
                                  Table_To_Xml(IEC61850_Variables_File(), t))
                    .empty());
    }

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void shows_its_texts_and_fifty_rows() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Set Variables Access for IEC61850"));
        QCOMPARE(d.dlg->Btn_OK->toolTip(), QString("Confirm and save the Variables List of IEC61850"));
        QCOMPARE(d.Grid()->model()->rowCount(), 50);
        QCOMPARE(d.Grid()->model()->headerData(7, Qt::Horizontal).toString(), QString("Start Bit"));
        QCOMPARE(d.Grid()->model()->headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Enable/Disable the possibility to swap the Word"));
        // The last of the 50 rows already reads "Y" in column 1 although it holds no data.
        QCOMPARE(d.Cell(1, 50), std::string("Y"));
    }

    void start_bit_rule_then_ok_writes_the_file() {
        Write_File(2);
        d.Open();
        QCOMPARE(d.Cell(Mnemonic_Col, 2), std::string("m2"));
        // Switching to a bit type makes Start Bit required.
        d.Type_Into(Type_Col, 2, "Digital (Bit)");
        QCOMPARE(d.Cell(Type_Col, 2), std::string("Digital (Bit)"));
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 2!! Start Bit must be Selected "});
        QVERIFY(d.dlg->isVisible());
        // After the error the cursor sits on Start Bit.
        QCOMPARE(d.Grid()->Current_Col(), StartBit_Col);
        d.Type_Into(StartBit_Col, 2, "5");
        d.Type_Into(Position_Col, 1, "1438");
        d.msg.errors.clear();
        d.Click(d.dlg->Btn_OK);
        // 1438 is one past the highest Position, 1437.
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 1!! Position must be between 0 and 1437"});
        d.Type_Into(Position_Col, 1, "1437");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        const std::string xml = d.File(Project_File_Id::IEC61850_Variables);
        // Row 2 keeps Length 2 and Position 4 from Variable(2), together with its new type and
        // Start Bit.
        QVERIFY(
            xml.find("Type=\"Digital (Bit)\" Length=\"2\" ReadOnly=\"N\" Position=\"4\" StartBit=\"5\"") !=
            std::string::npos);
        QVERIFY(xml.find("Position=\"1437\"") != std::string::npos);
    }

    void plain_row_commands_and_row_selection() {
        Write_File(3);
        d.Open();
        d.Click_Row_Number(2);
        // Clicking the row number selects the whole row, its Mnemonic cell included.
        QVERIFY(d.Grid()->selectionModel()->isSelected(d.Grid()->model()->index(1, Mnemonic_Col)));
        d.Click_Cell(2, 2);
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 2"));
        // Deleting row 2 moves m3 up into it.
        QCOMPARE(d.Cell(Mnemonic_Col, 2), std::string("m3"));
        QCOMPARE(d.Cell(1, 50), std::string());  // the plain helper empties the last row
        d.Click(d.dlg->Btn_CopyRow);
        d.Click_Cell(2, 3);
        // Row 2, now m3, is copied into row 3, which is empty after the delete.
        d.Click(d.dlg->Btn_PasteRow);
        QCOMPARE(d.Cell(Mnemonic_Col, 3), std::string("m3"));
        d.Click(d.dlg->Btn_InsRow);
        // Insert Row at row 3 gives the new row "Y" in column 1 and pushes the pasted copy down to
        // row 4.
        QCOMPARE(d.Cell(1, 3), std::string("Y"));
        QCOMPARE(d.Cell(Mnemonic_Col, 4), std::string("m3"));
    }
};

QTEST_MAIN(IEC61850DialogTest)
#include "iec61850_dialog_test.moc"
#include "platform/safe_save.h"
