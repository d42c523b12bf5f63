// The CANopen SDO server dialog: two lists of 500 objects on two pages; the
// write list is validated and saved like the read list, with its own texts,
// and its grid has the read grid's conveniences.
#include "core/text_util.h"
#include "family/canopen_sdo_table.h"
#include "family/ui/canopen_dialogs.h"
#include "family/ui/two_page_checks.h"

using namespace ks;

class SDOServerDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFSet_SDO_Server_Access> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void two_pages_with_their_own_texts_and_row_commands() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Set SDO Server Access"));
        QCOMPARE(d.dlg->Tabs()->tabText(0), QString("SDO in Read"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("SDO in Write"));
        QCOMPARE(d.dlg->Grid(1)->model()->rowCount(), 500);
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(8, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 Tx(d.st, 2149));
        test::Check_Two_Page_Row_Commands(d, SDO_Server_Rows);
    }

    void the_write_list_is_checked_with_its_own_texts() {
        // The read row is valid. The write row's Index is given in decimal, and 24576 is one above
        // 0x5FFF.
        d.dir->Write(
            "SDO_Server_CANopen.xml",
            "<SDO_Server_CANopen><SDO_Read><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\" "
            "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"r\"/></SDO_Read><SDO_Write>"
            "<row Index=\"24576\" SubIndex=\"0\" NByte=\"4\" Address_B1=\"0\" Address_B2=\"1\" "
            "Address_B3=\"2\" Address_B4=\"\" Mnemonic=\"w\"/></SDO_Write></SDO_Server_CANopen>");
        d.Open();
        // Column 8 on the read grid holds the loaded mnemonic.
        QCOMPARE(d.Cell(8, 1), std::string("r"));
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{
                                   "Error row 1!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"});
        // The write page is brought up for its fault, and the driver's page follows by hand.
        QCOMPARE(d.dlg->Shown_List(), 1);
        d.page = 1;
        // 24575 equals 0x5FFF, the top of the range, so the index passes. The next fault, the
        // empty Address_B4, is reported.
        d.Type_Into(1, 1, "24575");
        // The old message is cleared, so the next compare sees only the new one.
        d.msg.errors.clear();
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{
                                   "Error row 1!! [SDO in Write] Address Byte4 must be between 0 and 1499"});
        d.Type_Into(7, 1, "3");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        const std::string xml = d.File(Project_File_Id::SDO_Server_CANopen);
        // The index keeps the decimal text it was typed as.
        QVERIFY(xml.find("<SDO_Write><row Index=\"24575\" SubIndex=\"0\" NByte=\"4\" Address_B1=\"0\" "
                         "Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"w\"/></SDO_Write>") !=
                std::string::npos);
    }
};

QTEST_MAIN(SDOServerDialogTest)
#include "sdo_server_dialog_test.moc"
