// The CAN transmit frames dialog: the sending options' defaults, Time checked
// only with the timer on, byte lists to 1799, and the hint list in its order.
#include "core/text_util.h"
#include "family/can_frames_table.h"
#include "family/ui/can_frames_dialogs.h"
#include "family/ui/family_dialog_fixture.h"

using namespace ks;

namespace {
// Column 4, between the type and OnChange, holds the dimension.
constexpr int COBID_Col = 2, Type_Col = 3, OnChange_Col = 5, OnCMD_Col = 6, OnTimer_Col = 7, Time_Col = 8,
              Byte1_Col = 9, Mnemonic_Col = 17;
}

class CANTransmitDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFTransmitCAN> d;

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void loads_the_defaults_and_checks_time_only_with_the_timer() {
        // Row 1 has a Time that is not a number and no OnTimer; row 2 turns the timer on and gives
        // no Time.
        d.dir->Write("CAN_Send_Frames.xml",
                     "<Transmit_Frames><row COBID=\"1\" Dim=\"1\" Time=\"abc\"/>"
                     "<row COBID=\"2\" Dim=\"1\" OnTimer=\"Y\"/></Transmit_Frames>");
        QCOMPARE(d.dlg->Hard_Type, 0);
        d.Open();
        // Hard_Type and MAX_Byte are set when the dialog is shown; 1800 bytes give byte choices up
        // to 1799.
        QCOMPARE(d.dlg->Hard_Type, 1);
        QCOMPARE(d.dlg->MAX_Byte, 1800);
        QCOMPARE(d.dlg->Btn_Cancel->toolTip(), QString("Exit without save the Transmit CAN Frames List"));
        QCOMPARE(d.Grid()->model()->headerData(OnCMD_Col, Qt::Horizontal).toString(), Tx(d.st, 1862));
        QCOMPARE(d.Grid()->model()->headerData(OnCMD_Col, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 Tx(d.st, 1863));
        QCOMPARE(d.Grid()->model()->headerData(OnTimer_Col, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 Tx(d.st, 1836));
        QCOMPARE(d.Grid()->Table().Column(Byte1_Col).choices.back(), std::string("1799"));
        // Missing cells take their defaults: the 11-bit type, OnChange "Y", and OnCMD and OnTimer
        // "N".
        QCOMPARE(d.Cell(Type_Col, 1), std::string(CAN_11_Bits));
        QCOMPARE(d.Cell(OnChange_Col, 1), std::string("Y"));
        QCOMPARE(d.Cell(OnCMD_Col, 1), std::string("N"));
        QCOMPARE(d.Cell(OnTimer_Col, 1), std::string("N"));
        // A Time that is present is kept as read, even when it is not a number, while a missing
        // Time becomes "0".
        QCOMPARE(d.Cell(Time_Col, 1), std::string("abc"));
        QCOMPARE(d.Cell(Time_Col, 2), std::string("0"));

        // The timer switched on by a click on its box: now Time counts.
        d.Click_Cell(OnTimer_Col, 1);
        QCOMPARE(d.Cell(OnTimer_Col, 1), std::string("Y"));
        d.Click(d.dlg->Btn_OK);
        // Once the timer is on, "abc" is checked and refused, and the cursor moves to Time.
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{"Error row 1!! Time must be between 0 and 100000000 milliseconds"});
        QCOMPARE(d.Grid()->Current_Col(), Time_Col);
        d.Type_Into(Time_Col, 1, "100");
        d.Type_Into(Byte1_Col, 1, "1799");
        d.Type_Into(Mnemonic_Col, 1, "sent");
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // Every attribute is written, empty bytes included, and row 2 keeps its Time of 0.
        QCOMPARE(d.File(Project_File_Id::CAN_Send_Frames),
                 std::string(
                     "<Transmit_Frames>"
                     "<row Enable=\"Y\" COBID=\"1\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" OnChange=\"Y\" "
                     "OnCMD=\"N\" OnTimer=\"Y\" Time=\"100\" Byte1=\"1799\" Byte2=\"\" Byte3=\"\" Byte4=\"\" "
                     "Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"sent\"/>"
                     "<row Enable=\"Y\" COBID=\"2\" CAN_Type=\"2.0A (11 bits)\" Dim=\"1\" OnChange=\"Y\" "
                     "OnCMD=\"N\" OnTimer=\"Y\" Time=\"0\" Byte1=\"\" Byte2=\"\" Byte3=\"\" Byte4=\"\" "
                     "Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\"/>"
                     "</Transmit_Frames><!--SW_VERSION = 1.000-->"));
    }

    void an_eleven_bit_cobid_of_2048_fails_and_cancel_saves_nothing() {
        d.Open();
        // 2048 is one past the 11-bit top of 2047.
        d.Type_Into(COBID_Col, 1, "2048");
        d.Type_Into(Type_Col, 1, CAN_11_Bits);
        d.Type_Into(4, 1, "1");
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error row 1!! CobID must be between 0 and 2047"});
        d.Click_Cell(COBID_Col, 1);
        // Cancel closes the dialog without creating the transmit file.
        d.Click(d.dlg->Btn_Cancel);
        QVERIFY(!d.dlg->isVisible());
        QVERIFY(!Is_File(d.st.Path(Project_File_Id::CAN_Send_Frames)));
    }
};

QTEST_MAIN(CANTransmitDialogTest)
#include "can_transmit_dialog_test.moc"
