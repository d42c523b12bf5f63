// The data map window opened from the KNX and S7 dialogs' grid menu,
// following what the grids hold before any save.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <memory>

#include "core/text_util.h"
#include "session/app_state.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

constexpr int Knx_Length_Col = 16;

S7_Access_Row S7(const char* type, const char* pos) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1.10";
    r.PLC_Port = "102";
    r.Data_Type = type;
    r.Position = pos;
    r.Bit = "0";
    return r;
}

}  // namespace

class DataMapWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;

    // Read row 1 fills 10..11, write row 1 sends 20..21; KNX rule 1 carries
    // 10..11 and rule 2 20..21: nothing to report.
    void Write_Project() {
        S7_Access_Table s7;
        s7.S7_Protocol_Read[0] = S7("Word", "10");
        s7.S7_Protocol_Write[0] = S7("Word", "20");
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), s7).empty());
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
        knx.KNX_in_Write[0].Position = "10";
        knx.KNX_in_Write[1] = test::Valid_Knx_Rule(2);
        knx.KNX_in_Write[1].Position = "20";
        QVERIFY(Save_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess), knx).empty());
    }

    template <class Dialog>
    Data_Map_Window* Open_Map(Dialog& dlg) {
        test::Answer_Message_Boxes([&] { dlg.show(); });
        if (!QTest::qWaitForWindowExposed(&dlg)) qWarning("dialog not exposed");
        QMenu* menu = dlg.Menu().Build(0);
        QAction* a = menu->template findChild<QAction*>(QStringLiteral("Act_Data_Map"));
        if (!a) return nullptr;
        if (a->text() != QStringLiteral("Data map...")) qWarning("unexpected caption");
        a->trigger();
        delete menu;
        auto* w = dlg.template findChild<Data_Map_Window*>();
        if (w && !QTest::qWaitForWindowExposed(w)) qWarning("map not exposed");
        return w;
    }

    void Double_Click_Finding(QListWidget* list, int i) {
        const QRect r = list->visualItemRect(list->item(i));
        // A double click: the first click, then the second as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
    }
    void cleanup() { dir.reset(); }

    void knx_dialog_map_follows_the_grid_before_saving_and_jumps_to_rows() {
        Write_Project();
        const std::string saved = *Read_File(st.Path(Project_File_Id::KNX_SetAccess));
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Data map"));
        QCOMPARE(w->Findings()->count(), 0);
        QCOMPARE(Kind_Of_Byte(w->Model().Map().bytes[10]), Byte_Kind::Several);
        QVERIFY(w->View()->Cell_Text(10).contains("S7comm Read row 1 (192.168.1.10)"));
        QVERIFY(w->View()->Cell_Text(10).contains("KNX row 1 (1/2/1)"));

        // The engineer types a longer length into rule 1: bytes 12 and 13
        // now come from no PLC.
        Grid_View* g = dlg.Grid(0);
        QApplication::setActiveWindow(&dlg);  // back to the dialog, the map stays open
        const QModelIndex cell = g->model()->index(0, Knx_Length_Col);
        g->scrollTo(cell);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
        QCOMPARE(g->Current_Col(), Knx_Length_Col);
        QTest::keyClick(g, Qt::Key_4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(g->Table().Cell(Knx_Length_Col, 1), std::string("4"));
        QVERIFY(w->isVisible());
        QTRY_COMPARE(w->Findings()->count(), 1);
        QCOMPARE(
            w->Findings()->item(0)->text(),
            QString(
                "KNX: Warning row 1!! [KNX in Write] Destination 1/2/1 uses position 12 of the data array, "
                "which no S7comm request reads or writes"));
        QCOMPARE(Kind_Of_Byte(w->Model().Map().bytes[12]), Byte_Kind::KNX);
        QCOMPARE(*Read_File(st.Path(Project_File_Id::KNX_SetAccess)), saved);  // nothing saved

        // A double click on the finding shows its rule in the grid.
        g->Set_Current(2, 7);
        Double_Click_Finding(w->Findings(), 0);
        QCOMPARE(g->Current_Row(), 1);
        QCOMPARE(g->Current_Col(), Map_Position_Column(Map_List::KNX));
        // So does a double click on a cell of the picture: the first KNX
        // rule using position 21.
        QTest::mouseDClick(w->View(), Qt::LeftButton, {}, w->View()->Cell_Centre(21));
        QCOMPARE(g->Current_Row(), 2);
        // A position only the S7 table uses is named, not shown.
        QTest::mouseDClick(w->View(), Qt::LeftButton, {}, w->View()->Cell_Centre(500));
        QCOMPARE(g->Current_Row(), 2);
        dlg.reject();
    }

    void s7_dialog_map_shows_a_conflict_made_in_the_grid() {
        Write_Project();
        TFS7_Protocol_Set_Access dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        // A second read request onto byte 11, set as the grid's editor sets it.
        Grid_View* g = dlg.Grid(0);
        const S7_Access_Row r = S7("Byte", "11");
        const auto& list = S7_Protocol_File().lists[0];
        for (size_t k = 0; k < list.members.size(); ++k)
            if (!(r.*list.members[k]).empty())
                g->model()->setData(g->model()->index(1, static_cast<int>(k) + 1),
                                    QString::fromStdString(r.*list.members[k]));
        QTRY_COMPARE(Kind_Of_Byte(w->Model().Map().bytes[11]), Byte_Kind::Conflict);
        QCOMPARE(Kind_Of_Byte(w->Model().Map().bytes[10]), Byte_Kind::Several);
        QCOMPARE(w->Findings()->count(), 1);
        QVERIFY(w->Findings()->item(0)->text().startsWith("S7comm Read: Warning row 2!! [S7comm Read]"));
        // The write list's row is on the second page.
        QTest::mouseDClick(w->View(), Qt::LeftButton, {}, w->View()->Cell_Centre(20));
        QCOMPARE(dlg.Tabs()->currentIndex(), 1);
        QCOMPARE(dlg.Grid(1)->Current_Row(), 1);
        dlg.reject();
    }
};

QTEST_MAIN(DataMapWindowTest)
#include "data_map_window_test.moc"
