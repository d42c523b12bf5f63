// The SNMP trap access dialog: two pages, row numbers that count the enabled
// rows, the composed messages on OK and both sections written.
#include "family/ui/snmp_trap_dialog.h"
#include "core/text_util.h"
#include "family/snmp_trap_table.h"
#include "family/ui/family_dialog_fixture.h"

using namespace ks;

namespace {

// The two grids number their columns differently. Description is column 11 on the read grid but 7
// on the write grid.
constexpr int Enable_Col = 1, Type_Col = 3, Description_Col = 11, Mnemonic_Col = 14;
constexpr int Write_Description_Col = 7;

// Read row 2 is disabled and nearly empty, and read row 3 lacks Conversion. The write row lacks
// Enable and Conversion, and it shares description a with read row 1.
const char* File_Text =
    "<SNMP_Trap><SNMP_Trap_Read>"
    "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Timer=\"N\" Position=\"0\" Bit=\"0\" "
    "NumBits=\"8\" "
    "Description=\"a\" IP_Address=\"10.0.0.1\" Conversion=\"None\" Mnemonic=\"r1\"/>"
    "<row Enable=\"N\" Community_Name=\"Public\" Mnemonic=\"r2\"/>"
    "<row Enable=\"Y\" Community_Name=\"Private\" Type=\"String\" Position=\"5\" Bit=\"0\" NumBits=\"16\" "
    "Description=\"b\" IP_Address=\"10.0.0.2\" Mnemonic=\"r3\"/>"
    "</SNMP_Trap_Read><SNMP_Trap_Write>"
    "<row Community_Name=\"Public\" Type=\"Int\" Position=\"1\" Bit=\"3\" NumBits=\"1\" Description=\"a\" "
    "Mnemonic=\"w1\"/>"
    "</SNMP_Trap_Write></SNMP_Trap>";

}  // namespace

class SNMPTrapDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFSNMP_Trap_Access> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void shows_two_pages_of_256_rows_with_their_texts() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Set SNMP Trap Access"));
        QCOMPARE(d.dlg->Btn_OK->toolTip(), QString("Confirm and save the SNMP Trap List"));
        QCOMPARE(d.dlg->Btn_PasteRow->toolTip(), QString("Paste the Copied Fields in the Selected Row"));
        QCOMPARE(d.dlg->Tabs()->tabText(0), QString("SNMP Read"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("SNMP Write"));
        QCOMPARE(d.dlg->Tabs()->currentIndex(), 0);
        QCOMPARE(d.Grid()->model()->rowCount(), 256);
        QCOMPARE(d.Grid()->model()->headerData(13, Qt::Horizontal).toString(), QString("Conversion"));
        QCOMPARE(d.Grid()->model()->headerData(13, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Select the Data Conversion from Float to Int"));
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(9, Qt::Horizontal).toString(), QString("Mnemonic"));
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(5, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Start Bit of Array where to Write the data"));
        // With no file, the last row is enabled and so carries its number, 256.
        QCOMPARE(d.Cell(Enable_Col, 256), std::string("Y"));
        QCOMPARE(d.Row_Number(256), QString("256"));
    }

    void row_numbers_count_the_enabled_rows() {
        d.dir->Write("SNMP_Trap.xml", File_Text);
        d.Open();
        // Row 2 is disabled and gets no number. Row 3 is the second enabled row, so it shows 2.
        QCOMPARE(d.Row_Number(1), QString("1"));
        QCOMPARE(d.Row_Number(2), QString());
        QCOMPARE(d.Row_Number(3), QString("2"));
        QCOMPARE(d.Cell(Type_Col, 2), std::string());
        QCOMPARE(d.Cell(13, 3), std::string("None"));  // a missing conversion
        // Disabling row 1 clears its number and renumbers the rows below.
        d.Click_Cell(Enable_Col, 1);
        QCOMPARE(d.Cell(Enable_Col, 1), std::string("N"));
        QCOMPARE(d.Row_Number(1), QString());
        // Row 3 becomes the first enabled row. The empty row 4 counts as enabled, so it shows 2.
        QCOMPARE(d.Row_Number(3), QString("1"));
        QCOMPARE(d.Row_Number(4), QString("2"));
        // A deleted row takes its number with it.
        d.Click_Cell(Mnemonic_Col, 3);
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 3"));
        // After the delete, the old row 4 moves up to row 3 and shows 1, since row 1 is still
        // disabled.
        QCOMPARE(d.Row_Number(3), QString("1"));
        QCOMPARE(d.Cell(Mnemonic_Col, 3), std::string());
    }

    void first_fault_then_ok_writes_both_sections() {
        d.dir->Write("SNMP_Trap.xml", File_Text);
        d.Open();
        // The read list's "a" is also the write list's description.
        d.Click(d.dlg->Btn_OK);
        // The duplicate check spans both lists and names no row.
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error!! The Descriptions must be all differents"});
        QVERIFY(d.dlg->isVisible());
        d.msg.errors.clear();
        d.Show_Page(1);
        // Wrong starts with an uppercase letter, which the description rule refuses.
        d.Type_Into(Write_Description_Col, 1, "Wrong");
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{
                     "Error row 1!! [SNMP Write] Descrtiption is not correct (allowed characters "
                     "are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\"). First character must be a "
                     "letter and must be lowercase"});
        // The fault brings up the write page and puts the cursor in its description column.
        QCOMPARE(d.dlg->Tabs()->currentIndex(), 1);
        QCOMPARE(d.Grid()->Current_Col(), Write_Description_Col);
        d.Type_Into(Write_Description_Col, 1, "w");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        const std::string xml = d.File(Project_File_Id::SNMP_Trap);
        // rfind from position 0 only matches at the start, so this checks that the file begins
        // with this text.
        QVERIFY(xml.rfind("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"Public\"", 0) == 0);
        // The disabled row is saved with an empty Type and with On_Change N, although the file had
        // neither.
        QVERIFY(xml.find("<row Enable=\"N\" Community_Name=\"Public\" Type=\"\" On_Change=\"N\"") !=
                std::string::npos);
        // The write row gains Enable Y and Conversion None, which it lacked in the file.
        QVERIFY(
            xml.find(
                "<SNMP_Trap_Write><row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" Position=\"1\" "
                "Bit=\"3\" NumBits=\"1\" Description=\"w\" Conversion=\"None\" Mnemonic=\"w1\"/>"
                "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->") != std::string::npos);
    }

    // A description that a MIB node already has: typed, its editor still
    // open when OK is pressed.
    void a_description_naming_a_mib_node_is_refused_on_ok() {
        d.dir->Write("SNMP_Trap.xml", File_Text);
        d.Open();
        d.Show_Page(1);
        d.Click_Cell(Write_Description_Col, 1);
        // The first key opens the cell editor, and the rest go to the editor that has focus. The
        // value is therefore still uncommitted when OK is clicked.
        QTest::keyClick(d.Grid(), 't');
        QTest::keyClicks(QApplication::focusWidget(), "rapval2");
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{"Error row 1!! [SNMP Write] Description must not be the name "
                                          "of a node of the MIB file: trapval2"});
        QVERIFY(d.dlg->isVisible());
        // The typed text is in the cell although OK refused it.
        QCOMPARE(d.Cell(Write_Description_Col, 1), std::string("trapval2"));
        // The file is left exactly as File_Text, with no version comment added.
        QVERIFY(d.File(Project_File_Id::SNMP_Trap) == File_Text);
    }
};

QTEST_MAIN(SNMPTrapDialogTest)
#include "snmp_trap_dialog_test.moc"
