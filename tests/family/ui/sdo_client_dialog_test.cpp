// The CANopen SDO client dialog: read and write lists of 256 rows on two
// pages, the read Poll Time that must be at least 1, and OK writing both.
#include "core/text_util.h"
#include "family/canopen_sdo_table.h"
#include "family/ui/canopen_dialogs.h"
#include "family/ui/two_page_checks.h"

using namespace ks;

class SDOClientDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFSet_SDO_Client_Access> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void two_pages_with_their_own_texts_and_row_commands() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Set SDO Client Access"));
        QCOMPARE(d.dlg->Btn_OK->toolTip(), QString("Confirm and save the CANopen SDOs Client List"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("SDO Write"));
        QCOMPARE(d.dlg->Grid(0)->model()->rowCount(), 256);
        // The write grid has one column more than the read grid, On Change at index 6.
        QCOMPARE(d.dlg->Grid(0)->model()->columnCount(), 11);
        QCOMPARE(d.dlg->Grid(1)->model()->columnCount(), 12);
        QCOMPARE(d.dlg->Grid(1)->model()->headerData(6, Qt::Horizontal).toString(), QString("On Change"));
        test::Check_Two_Page_Row_Commands(d, SDO_Client_Rows);
    }

    void read_poll_time_zero_fails_where_write_passes() {
        d.Open();
        // One row of values is typed into both pages. Poll Time 0 goes into column 5.
        const std::pair<int, const char*> row[] = {{1, "5"}, {2, "0x6000"}, {3, "1"},  {4, "2"},
                                                   {5, "0"}, {6, "10"},     {7, "11"}, {8, "x"}};
        for (auto [col, text] : row) d.Type_Into(col, 1, text);
        d.Show_Page(1);
        // On the write page, columns from 6 on shift right by one to step over On Change, so each
        // value lands under the same field name.
        for (auto [col, text] : row) d.Type_Into(col < 6 ? col : col + 1, 1, text);
        d.Click(d.dlg->Btn_OK);
        // Only the read page's Poll Time fails. The write page's 0 passes, and the read page is
        // brought up.
        QCOMPARE(d.msg.errors, std::vector<std::string>{
                                   "Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"});
        QCOMPARE(d.dlg->Shown_List(), 0);
        d.page = 0;
        d.Type_Into(5, 1, "1");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // The write row saves Poll_Time 0 and an empty On_Change. Both rows keep x as Address_B3.
        QCOMPARE(
            d.File(Project_File_Id::SDO_Client_CANopen),
            std::string("<SDO_Client_CANopen><SDO_Read><row Device_ID=\"5\" Index=\"0x6000\" SubIndex=\"1\" "
                        "NByte=\"2\" Poll_Time=\"1\" Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"x\" "
                        "Address_B4=\"\" Mnemonic=\"\"/></SDO_Read><SDO_Write><row Device_ID=\"5\" "
                        "Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" Poll_Time=\"0\" On_Change=\"\" "
                        "Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"x\" Address_B4=\"\" Mnemonic=\"\"/>"
                        "</SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.000-->"));
    }
};

QTEST_MAIN(SDOClientDialogTest)
#include "sdo_client_dialog_test.moc"
