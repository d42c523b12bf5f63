// The CANopen PDO dialog: two 30-row lists on two pages, the receive
// TimeOut limit that the transmit Send Time does not have, and OK writing
// both lists.
#include "core/text_util.h"
#include "family/canopen_pdo_table.h"
#include "family/ui/canopen_dialogs.h"
#include "family/ui/two_page_checks.h"

using namespace ks;

class PDODialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFSet_PDO_Access> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void two_pages_with_their_own_texts_and_row_commands() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Set PDO Access"));
        QCOMPARE(d.dlg->Tabs()->tabText(0), QString("Receive PDO"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("Transmit PDO"));
        QCOMPARE(d.dlg->Shown_List(), 0);
        QCOMPARE(d.dlg->Grid(0)->model()->rowCount(), 30);
        QCOMPARE(d.dlg->Grid(1)->model()->columnCount(), 14);
        // The transmit header and tooltip at column 12 are compared with entries of the shared
        // text table through Tx, not with literals.
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(12, Qt::Horizontal).toString(), Tx(d.st, 1941));
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(12, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 Tx(d.st, 1966));
        // The shared row-command checks run with the PDO lists' capacity as their last row.
        test::Check_Two_Page_Row_Commands(d, PDO_Rows);
    }

    void receive_timeout_limit_then_ok_writes_both_lists() {
        d.Open();
        // On receive row 1, TimeOut 65536 is one past the limit. The text letters in Address_B3 is
        // saved later without complaint.
        for (auto [col, text] :
             {std::pair{1, "0x181"}, {2, "2"}, {3, "0"}, {4, "1499"}, {5, "letters"}, {11, "65536"}})
            d.Type_Into(col, 1, text);
        d.Show_Page(1);
        // The transmit row uses the same 65536 as its Send Time, and that passes.
        for (auto [col, text] : {std::pair{1, "0x201"}, {2, "1"}, {3, "5"}, {11, "65536"}})
            d.Type_Into(col, 1, text);
        d.Click_Cell(12, 1);  // On Change checked
        d.Click(d.dlg->Btn_OK);
        // Only the receive fault is reported, because the transmit value has no such limit.
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{"Error row 1!! [Receive PDO] TimeOut must be between 0 and 65535"});
        QCOMPARE(d.dlg->Shown_List(), 0);  // the fault's page is shown
        // The driver's page is set back to 0 by hand, so the next Type_Into goes to the receive
        // grid.
        d.page = 0;
        d.Type_Into(11, 1, "65535");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // Each list is written with its one filled row. Untouched address cells become empty
        // attributes, and the On Change click saves as Y.
        QCOMPARE(
            d.File(Project_File_Id::PDO_CANopen),
            std::string("<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" "
                        "Address_B2=\"1499\" Address_B3=\"letters\" Address_B4=\"\" Address_B5=\"\" "
                        "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"65535\" Mnemonic=\"\"/>"
                        "</Receive_PDO><Transmit_PDO><row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"5\" "
                        "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
                        "Address_B7=\"\" Address_B8=\"\" Send_Time=\"65536\" On_Change=\"Y\" Mnemonic=\"\"/>"
                        "</Transmit_PDO></PDO_CANopen><!--SW_VERSION = 1.000-->"));
    }

    // The rows read stay; OK asks before the damaged file is replaced.
    void a_missing_attribute_is_reported_and_the_file_kept_until_confirmed() {
        // Row 1 is complete and row 2 has only a COB-ID. Write returns the file's path, which is
        // kept to compare its bytes later.
        const std::string damaged = d.dir->Write(
            "PDO_CANopen.xml",
            "<PDO_CANopen><Receive_PDO><row COB-ID=\"1\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" "
            "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
            "Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"kept\"/><row COB-ID=\"2\"/></Receive_PDO>"
            "<Transmit_PDO/></PDO_CANopen>");
        d.Open();
        // QTRY_COMPARE polls until its timeout, so the error counts even if it is reported after
        // Open returns.
        QTRY_COMPARE(d.msg.errors.size(), size_t(1));
        QVERIFY(d.msg.errors[0].find("row 2 of Receive_PDO has no attribute Dimension") != std::string::npos);
        // Row 1 loads whole, while row 2's COB-ID does not appear in the grid.
        QCOMPARE(d.Cell(12, 1), std::string("kept"));
        QCOMPARE(d.Cell(1, 2), std::string());
        // The file's content before OK, used to show that an unanswered question leaves it
        // unchanged.
        const std::string before = *Read_File(damaged);
        d.Click(d.dlg->Btn_OK);
        // With no queued answer, the question is not accepted and the dialog stays open.
        QCOMPARE(d.msg.questions, std::vector<std::string>{d.st.Text(1118)});
        QVERIFY(d.dlg->isVisible());
        QCOMPARE(*Read_File(damaged), before);
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // The rewritten file keeps row 1, drops row 2 and writes the transmit list as empty.
        QVERIFY(Read_File(damaged)->find("Mnemonic=\"kept\"/></Receive_PDO><Transmit_PDO/>") !=
                std::string::npos);
        // The next showing reads the file whole: no question.
        d.msg.questions.clear();
        // The file saved above now reads whole, so OK asks nothing.
        d.Open();
        d.Click(d.dlg->Btn_OK);
        QVERIFY(d.msg.questions.empty());
        QVERIFY(!d.dlg->isVisible());
    }
};

QTEST_MAIN(PDODialogTest)
#include "pdo_dialog_test.moc"
