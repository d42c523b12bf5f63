// The BACnet object dialog and its unit dialog: the capacity decided from
// ParGen.xml at each showing, the hidden Swap column, the usual length of a
// chosen write type, a unit picked by type and name, the limit over both
// lists, and OK writing the file.
#include "family/ui/bacnet_dialog.h"
#include "core/text_util.h"
#include "family/bacnet_table.h"
#include "family/ui/family_dialog_fixture.h"
#include "support/ui_test_support.h"

using namespace ks;

namespace {

// Looks up a column by attribute name in the second list's layout; the test uses these indices on
// both grids.
int Column(const char* attribute) { return BACnet_Slave_File().lists[1].info.Column_Of(attribute); }
const int Type_Col = Column("Data_Type"), Unit_Col = Column("Eng_Unit"), Length_Col = Column("Length"),
          Swap_Col = Column("Swap"), Mnemonic_Col = Column("Mnemonic");

// Builds n rows of one data type with unit 95 and mnemonics o0, o1 and so on. No Swap attribute is
// written, so loading has to supply it.
std::string Rows(int n, const char* type) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string("<row Data_Type=\"") + type +
             "\" Eng_Unit=\"95\" Position=\"0\" Bit=\"\" Length=\"1\" Mnemonic=\"o" + std::to_string(i) +
             "\"/>";
    return s;
}

// With File(600, 500) the two lists hold 1100 rows together.
std::string File(int read, int write) {
    return "<BACnet_to_Modbus><BACnet_in_Read>" + Rows(read, "Analog Input") +
           "</BACnet_in_Read><BACnet_in_Write>" + Rows(write, "Analog Out") +
           "</BACnet_in_Write></BACnet_to_Modbus>";
}

// With this setting each grid shows 1000 rows, and OK refuses lists whose sum is over 1000.
const char* Limit_On = "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>";

}  // namespace

class BACnetDialogTest : public QObject {
    Q_OBJECT
    test::Editor_Driver<TFBACnetSlaveSetAccess> d;

    // Double-clicks a unit cell and acts in the unit dialog.
    bool In_Unit_Dialog(int row, const std::function<void(TFBACnet_Eng_Unit*)>& act) {
        // The watch hands the modal dialog that opens to act. Seen tells whether any dialog
        // opened, so a cell that opens none returns false.
        test::ModalWatch watch([&](QWidget* w) {
            auto* u = qobject_cast<TFBACnet_Eng_Unit*>(w);
            QVERIFY(u);
            act(u);
        });
        d.Double_Click_Cell(Unit_Col, row);
        return watch.Seen();
    }

private slots:
    void init() { d.Start(); }
    void cleanup() { d.Stop(); }

    void capacity_follows_the_settings_file_at_each_showing() {
        d.Open();
        QCOMPARE(d.dlg->windowTitle(), QString("BACnet Set Access"));
        QCOMPARE(d.dlg->Btn_Cancel->toolTip(), QString("Exit without save the SNMP Trap List"));
        QCOMPARE(d.dlg->Tabs()->tabText(1), QString("BACnet in Write"));
        // Without ParGen.xml in the project, each grid has 2000 rows.
        QCOMPARE(d.Grid()->model()->rowCount(), 2000);
        QCOMPARE(d.dlg->Grid(1)->model()->rowCount(), 2000);
        QVERIFY(d.Grid()->isColumnHidden(Swap_Col));
        QVERIFY(!d.Grid()->isColumnHidden(Mnemonic_Col));
        d.Click(d.dlg->Btn_Cancel);

        // The settings are read each time the dialog is shown, so they are written between
        // showings.
        d.dir->Write("ParGen.xml", Limit_On);
        d.dir->Write("BACnet_Slave.xml", File(600, 500));
        d.Open();
        QCOMPARE(d.Grid()->model()->rowCount(), 1000);
        QCOMPARE(d.dlg->Grid(1)->model()->rowCount(), 1000);
        // Grid rows count from 1 and mnemonics from 0, so row 600 holds o599, the last read row.
        QCOMPARE(d.Cell(Mnemonic_Col, 600), std::string("o599"));
        QCOMPARE(d.Cell(Swap_Col, 1), std::string("N"));  // missing: "N"
        d.Click(d.dlg->Btn_OK);
        // 600 read rows plus 500 write rows make 1100, which is over the 1000 counted across both
        // lists, so the dialog stays open.
        QCOMPARE(d.msg.errors, std::vector<std::string>{"Error!! Too many Requests. Max requests 1000"});
        QVERIFY(d.dlg->isVisible());
        d.Click(d.dlg->Btn_Cancel);

        d.dir->Write("ParGen.xml", "<ParGen/>");
        d.msg.errors.clear();
        d.Open();
        // With the setting gone there are 2000 rows per grid again, and the same 1100 rows pass.
        QCOMPARE(d.Grid()->model()->rowCount(), 2000);
        d.Click(d.dlg->Btn_OK);
        QCOMPARE(d.msg.errors, std::vector<std::string>{});
        QVERIFY(!d.dlg->isVisible());
    }

    void write_type_sets_its_length_and_ok_writes_the_file() {
        d.Open();
        d.Type_Into(Type_Col, 1, "Analog Input");
        QCOMPARE(d.Cell(Length_Col, 1), std::string());  // the read grid has no such rule
        d.Type_Into(Unit_Col, 1, "62");
        // Column 3 takes the Position, as the saved file below shows.
        d.Type_Into(3, 1, "1493");
        d.Type_Into(Length_Col, 1, "4");
        d.Show_Page(1);
        d.Type_Into(Type_Col, 1, "Large Analog Value");
        // Picking this type in the write grid fills Length with 8.
        QCOMPARE(d.Cell(Length_Col, 1), std::string("8"));
        d.Type_Into(Unit_Col, 1, "95");
        d.Type_Into(3, 1, "1493");
        d.Click(d.dlg->Btn_OK);
        // With Length 8 the write row is refused at Position 1493 and accepted at 1492, while the
        // read row with Length 4 at 1493 passes.
        QCOMPARE(d.msg.errors,
                 std::vector<std::string>{"Error row 1!! [BACnet in Write] Too many bytes to save "
                                          "starting from the Position indicate"});
        d.Type_Into(3, 1, "1492");
        d.Click_Cell(Mnemonic_Col, 1);
        d.Click(d.dlg->Btn_InsRow);  // no enable flag: the inserted row stays empty
        QCOMPARE(d.Cell(Type_Col, 1), std::string());
        // Insert Row at row 1 pushes the edited row down to row 2.
        QCOMPARE(d.Cell(Length_Col, 2), std::string("8"));
        d.msg.answers = {true};
        // The scripted yes confirms deleting the empty inserted row, so the edited row returns to
        // row 1.
        d.Click(d.dlg->Btn_DelRow);
        QCOMPARE(d.msg.questions.back(), std::string("Are you sure to delete the Row number 1"));
        d.Click(d.dlg->Btn_OK);
        QVERIFY(!d.dlg->isVisible());
        // Swap is written as an empty attribute, and the saved file ends with the version comment.
        QCOMPARE(
            d.File(Project_File_Id::BACnet_Slave),
            std::string(
                "<BACnet_to_Modbus><BACnet_in_Read>"
                "<row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"1493\" Bit=\"\" Length=\"4\" "
                "Swap=\"\" Mnemonic=\"\"/>"
                "</BACnet_in_Read><BACnet_in_Write>"
                "<row Data_Type=\"Large Analog Value\" Eng_Unit=\"95\" Position=\"1492\" Bit=\"\" "
                "Length=\"8\" Swap=\"\" Mnemonic=\"\"/>"
                "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->"));
    }

    void unit_picked_by_type_and_name_goes_into_the_cell() {
        d.dir->Write("BACnet_Slave.xml", File(1, 0));
        d.Open();
        QString shown, described, title;
        QVERIFY(In_Unit_Dialog(1, [&](TFBACnet_Eng_Unit* u) {
            title = u->windowTitle();
            shown = u->E_Selected_EU->text();
            described = u->Label5->text();
            // setCurrentIndex alone does not emit activated, so the signal is sent by hand to fill
            // the unit list for type 22.
            u->CB_Select_Type->setCurrentIndex(22);
            emit u->CB_Select_Type->activated(22);
            QCOMPARE(u->CB_Select_Unit->count(), 59);
            QCOMPARE(u->CB_Select_Unit->currentIndex(), -1);
            QTest::mouseClick(u->Btn_Select_Eng_Unit, Qt::LeftButton);  // no unit chosen yet
            // With no unit chosen, the select button writes 0.
            QCOMPARE(u->E_Selected_EU->text(), QString("0"));
            u->CB_Select_Unit->setCurrentIndex(29);
            QCOMPARE(u->CB_Select_Unit->currentText(), QString("per-mille"));
            QTest::mouseClick(u->Btn_Select_Eng_Unit, Qt::LeftButton);
            // Unit 29 of this type, per-mille, has code 207, and the label names it.
            QCOMPARE(u->E_Selected_EU->text(), QString("207"));
            QCOMPARE(u->Label5->text(), QString("-> per-mille"));
            QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
        }));
        QCOMPARE(title, QString("Select the BACnet Engineering Unit"));
        // Before any change the dialog shows the cell's 95, described as no-units.
        QCOMPARE(shown, QString("95"));
        QCOMPARE(described, QString("-> no-units"));
        QCOMPARE(d.Cell(Unit_Col, 1), std::string("207"));
        // The pick is one step of the table's undo, on the grid's keys.
        QCOMPARE(d.dlg->Undo_Stack()->count(), 1);
        // Ctrl+Z on the grid undoes the pick and leaves no changes; Ctrl+Y redoes it.
        QTest::keyClick(d.Grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(d.Cell(Unit_Col, 1), std::string("95"));
        QVERIFY(!d.dlg->Has_Changes());
        QTest::keyClick(d.Grid(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d.Cell(Unit_Col, 1), std::string("207"));

        // The type stays for the next use; a typed number and Cancel keep the cell.
        int type = -1;
        QVERIFY(In_Unit_Dialog(2, [&](TFBACnet_Eng_Unit* u) {
            type = u->CB_Select_Type->currentIndex();
            described = u->Label5->text();
            u->E_Selected_EU->setText(QStringLiteral("5"));
            QTest::mouseClick(u->Btn_Cancel, Qt::LeftButton);
        }));
        // The type index 22 chosen in the first dialog is still selected when the dialog opens
        // again.
        QCOMPARE(type, 22);
        QCOMPARE(described, QString("-> unknown"));  // an empty cell
        // Cancel drops the typed 5, and the empty cell stays empty.
        QCOMPARE(d.Cell(Unit_Col, 2), std::string());
        QVERIFY(In_Unit_Dialog(2, [&](TFBACnet_Eng_Unit* u) {
            u->E_Selected_EU->setText(QStringLiteral("5"));
            QTest::mouseClick(u->Btn_OK, Qt::LeftButton);
        }));
        // A typed number is taken on OK without any pick from the lists.
        QCOMPARE(d.Cell(Unit_Col, 2), std::string("5"));
    }
};

QTEST_MAIN(BACnetDialogTest)
#include "bacnet_dialog_test.moc"
