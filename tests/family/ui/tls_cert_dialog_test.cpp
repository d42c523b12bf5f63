// The known certificates dialog: tall rows, check boxes whose state is apart
// from the text and moves with the check-box row commands, and no checks.
#include <QHeaderView>

#include "family/tls_cert_table.h"
#include "family/ui/family_dialog_fixture.h"
#include "family/ui/tls_cert_dialog.h"

using namespace ks;

class TLSCertDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFTLS_Server_Known_Cert> d;

    void Write_File(const std::string& rows) {
        d.dir->Write("TLS_Known_Cert.xml", "<TLS_Server_Known_Cert>" + rows + "</TLS_Server_Known_Cert>");
    }

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void tall_rows_widths_and_texts() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("Definition the list of Known Certificates"));
        QCOMPARE(d.Grid()->model()->rowCount(), 10);
        QCOMPARE(d.Grid()->rowHeight(0), 60);
        QCOMPARE(d.Grid()->rowHeight(9), 60);
        QCOMPARE(d.Grid()->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
        QCOMPARE(d.Grid()->columnWidth(2), 500);
        QCOMPARE(d.Grid()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the TLS Certificate"));
    }

    void check_states_move_with_the_row_commands_and_save_as_y_or_n() {
        Write_File(
            "<row Enable=\"N\" Certificate=\"C1\" Mnemonic=\"one\"/>"
            "<row Enable=\"n\" Certificate=\"C2\"/>"
            "<row Certificate=\"C3\"/>");
        d.Open();
        QCOMPARE(d.Cell(1, 1), std::string("N"));
        QCOMPARE(d.Cell(1, 2), std::string("Y"));  // only "N" unchecks
        // A click on the box toggles its state, not a text.
        d.Click_Cell(1, 3);
        QCOMPARE(d.Cell(1, 3), std::string("N"));

        // Copy the unchecked row 1, paste it over the free row 5: state and text.
        d.Click_Cell(2, 1);
        d.Click(d.dlg->Btn_CopyRow);
        QCOMPARE(d.st.Copied_Row, (std::vector<std::string>{"N", "C1", "one"}));
        QCOMPARE(d.st.Copied_Check_Flags, (std::vector<bool>{true, false, false}));
        d.Click_Cell(2, 5);
        d.Click(d.dlg->Btn_PasteRow);
        QVERIFY(d.msg.questions.empty());
        QCOMPARE(d.Cell(1, 5), std::string("N"));
        QCOMPARE(d.Cell(2, 5), std::string("C1"));

        // Delete row 1: the last row comes back checked and empty.
        d.Click_Cell(2, 1);
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 1"));
        QCOMPARE(d.Cell(2, 1), std::string("C2"));
        QCOMPARE(d.Cell(1, 2), std::string("N"));  // row 3's unchecked state moved up
        QCOMPARE(d.Cell(1, 10), std::string("Y"));
        // Insert at row 2: checked and empty.
        d.Click_Cell(2, 2);
        d.Click(d.dlg->Btn_InsRow);
        QCOMPARE(d.Cell(1, 2), std::string("Y"));
        QCOMPARE(d.Cell(2, 2), std::string());

        // Row 2 is empty now: only row 1 is saved, the rows after it are
        // dropped once the user agrees. No other check applies.
        d.msg.answers = {true};
        d.Click(d.dlg->Btn_OK);
        QVERIFY(d.msg.errors.empty());
        QVERIFY(!d.dlg->isVisible());
        QCOMPARE(d.File(Project_File_Id::TLS_Known_Cert),
                 std::string("<TLS_Server_Known_Cert><row Enable=\"Y\" Certificate=\"C2\" Mnemonic=\"\"/>"
                             "</TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->"));
    }

    void ok_accepts_any_table() {
        d.Open();
        d.Type_Into(2, 1, "not a certificate at all");
        d.Click_Cell(1, 1);
        d.Click(d.dlg->Btn_OK);
        QVERIFY(d.msg.errors.empty());
        QCOMPARE(
            d.File(Project_File_Id::TLS_Known_Cert),
            std::string("<TLS_Server_Known_Cert><row Enable=\"N\" Certificate=\"not a certificate at all\" "
                        "Mnemonic=\"\"/></TLS_Server_Known_Cert><!--SW_VERSION = 1.000-->"));
    }
};

QTEST_MAIN(TLSCertDialogTest)
#include "tls_cert_dialog_test.moc"
