// The data map window opened from the KNX and S7 dialogs' grid menu,
// following what the grids hold before any save.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <functional>
#include <memory>

#include "core/text_util.h"
#include "session/app_state.h"
#include "session/window_places.h"
#include "support/knx_rules.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;

namespace {

constexpr int Knx_Length_Col = 16;
constexpr int Knx_Format_Col = 6;

S7_Access_Row S7(const char* type, const char* pos) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1.10";
    r.PLC_Port = "102";
    r.Data_Type = type;
    r.Position = pos;
    r.Bit = "0";
    return r;
}

// A request the S7 dialog's OK accepts.
S7_Access_Row Complete(S7_Access_Row r, bool write) {
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Area = "Direct peripheral access (P)";
    r.PLC_Add = r.Position;
    r.PLC_Bit = "0";
    r.PollTime = "1000";
    r.OnChange = write ? "N" : "";
    r.OnCMD = write ? "Y" : "";
    r.Swap = "N";
    r.SwapWord = "N";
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
    // `change` may alter both tables before they are written.
    void Write_Project(const std::function<void(S7_Access_Table&, KNX_Access_Table&)>& change = {}) {
        S7_Access_Table s7;
        s7.S7_Protocol_Read[0] = S7("Word", "10");
        s7.S7_Protocol_Write[0] = S7("Word", "20");
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
        knx.KNX_in_Write[0].Position = "10";
        knx.KNX_in_Write[1] = test::Valid_Knx_Rule(2);
        knx.KNX_in_Write[1].Position = "20";
        if (change) change(s7, knx);
        QVERIFY(Save_Table(S7_Protocol_File(), st.Path(Project_File_Id::S7_Protocol), s7).empty());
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
        Data_Map_Window* w = Shown_Map(dlg);
        if (w && !QTest::qWaitForWindowExposed(w)) qWarning("map not exposed");
        return w;
    }

    // The editor's map window on screen, if any (a closed one is deleted later).
    static Data_Map_Window* Shown_Map(QWidget& dlg) {
        for (auto* w : dlg.findChildren<Data_Map_Window*>())
            if (w->isVisible()) return w;
        return nullptr;
    }

    // KNX rule 1 takes four bytes: 12 and 13 come from no PLC (the length a
    // char: a one-letter literal trips GCC 12's false -Wrestrict at -O3).
    void Write_Project_With_Finding() {
        Write_Project([](S7_Access_Table&, KNX_Access_Table& knx) { knx.KNX_in_Write[0].Length = '4'; });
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

    // The map is its editor's: above it, one at a time, closed with it, so
    // no findings of an earlier showing stay behind.
    void the_map_belongs_to_its_dialog() {
        Write_Project_With_Finding();
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QVERIFY(w->isWindow() && !w->windowFlags().testFlag(Qt::Tool));  // owned, and active when clicked
        QCOMPARE(w->parentWidget(), &dlg);
        QCOMPARE(Open_Map(dlg), w);  // asked again: the same window
        QCOMPARE(dlg.findChildren<Data_Map_Window*>().size(), qsizetype(1));
        QCOMPARE(w->Findings()->count(), 1);

        QPointer<Data_Map_Window> first = w;
        test::Answer_Message_Boxes([&] { QTest::mouseClick(dlg.Btn_Cancel, Qt::LeftButton); });
        QVERIFY(!dlg.isVisible());
        QTRY_VERIFY(first.isNull());  // closed and gone with the dialog

        // The file changed meanwhile: the next map shows what is now true.
        Write_Project();
        Data_Map_Window* again = Open_Map(dlg);
        QVERIFY(again);
        QCOMPARE(again->Findings()->count(), 0);
        dlg.reject();
        QVERIFY(!Shown_Map(dlg));
    }

    // The picture fills the window at any size, its cells still found by the
    // mouse; the hover names each row's bits of the byte and its mnemonic.
    void the_picture_zooms_and_the_hover_names_bits_and_mnemonics() {
        Write_Project([](S7_Access_Table& s7, KNX_Access_Table&) {
            s7.S7_Protocol_Read[1] = S7("Bit", "30");
            s7.S7_Protocol_Read[1].Bit = "3";
            s7.S7_Protocol_Read[1].Mnemonic = "pump on";
        });
        TFS7_Protocol_Set_Access dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        const QSize small = w->View()->size();
        w->resize(w->width() * 2, w->height() * 2);
        QTRY_VERIFY(w->View()->width() > small.width() * 3 / 2);
        // Both ways larger: the picture grows, keeping its proportions.
        const QSize pic = Data_Map_Picture_Size();
        QVERIFY2(w->View()->Zoom() > 1.2,
                 qPrintable(QString("%1x%2").arg(w->View()->width()).arg(w->View()->height())));
        QCOMPARE(w->View()->Zoom(), std::min(double(w->View()->width()) / pic.width(),
                                             double(w->View()->height()) / pic.height()));
        for (int pos : {0, 21, 777, 1499}) QCOMPARE(w->View()->Position_At(w->View()->Cell_Centre(pos)), pos);

        QCOMPARE(w->View()->Cell_Text(30),
                 QString("Position 30\nS7comm Read row 2 (192.168.1.10), bit 3: pump on"));
        QVERIFY2(w->View()->Cell_Text(11).contains("S7comm Read row 1 (192.168.1.10), bits 0-7"),
                 qPrintable(w->View()->Cell_Text(11)));
        QVERIFY(w->View()->Cell_Text(11).contains("KNX row 1 (1/2/1), bits 0-7: rule 1"));
        dlg.reject();
    }

    // Unticking a list takes its cells, rows and findings out of the
    // picture, the hover, the findings and the jumps.
    void the_lists_shown_are_chosen() {
        Write_Project_With_Finding();
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QCOMPARE(w->Findings()->count(), 1);
        QCheckBox* knx = w->Show_Box(Map_List::KNX);
        QTest::mouseClick(knx, Qt::LeftButton, {}, QPoint(6, knx->height() / 2));
        QVERIFY(!knx->isChecked());
        QCOMPARE(w->Findings()->count(), 0);
        QVERIFY(!w->View()->Cell_Text(10).contains("KNX"));
        QVERIFY(w->View()->Cell_Text(10).contains("S7comm Read"));
        QCOMPARE(w->View()->Lists(), uint8_t(byte_use::S7_Read | byte_use::S7_Write));
        QCheckBox* read = w->Show_Box(Map_List::S7_Read);
        QTest::mouseClick(read, Qt::LeftButton, {}, QPoint(6, read->height() / 2));
        QCOMPARE(w->View()->Cell_Text(10), QString("Position 10"));
        QTest::mouseClick(knx, Qt::LeftButton, {}, QPoint(6, knx->height() / 2));
        QCOMPARE(w->Findings()->count(), 1);
        dlg.reject();
    }

    // "Save picture..." writes what the window shows: a PNG, or an SVG
    // with the legend in the program's language.
    void the_picture_is_saved_as_png_and_svg() {
        Write_Project();
        st.Text_Table.Set(added_text::Map_Legend_KNX, "KNX-Regeln");
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        std::string answer;
        QString offered;
        dlg.Menu().Choose_File = [&](bool save, const QString&, const QString& filter) {
            offered = filter;
            return save ? answer : std::string();
        };
        for (const char* name : {"map.png", "map.svg"}) {
            answer = dir->Path() + "/" + name;
            QTest::mouseClick(w->Save_Button(), Qt::LeftButton);
            QVERIFY2(Is_File(answer), name);
        }
        QVERIFY(offered.contains("*.png") && offered.contains("*.svg"));
        const QImage png(QString::fromStdString(dir->Path() + "/map.png"));
        QCOMPARE(png.size(), Data_Map_Picture_Size() * 2);
        const std::string svg = *Read_File(dir->Path() + "/map.svg");
        QVERIFY(svg.starts_with("<svg"));
        QVERIFY(svg.find(">KNX-Regeln</text>") != std::string::npos);
        QVERIFY(msg.errors.empty());
        // A folder that cannot take the file: said, nothing else.
        answer = dir->Path() + "/missing/map.png";
        QTest::mouseClick(w->Save_Button(), Qt::LeftButton);
        QCOMPARE(msg.errors.size(), size_t(1));
        QVERIFY(msg.errors[0].starts_with("The picture could not be saved: "));
        // Never over one of the project's own files: refused and named.
        answer = st.Path(Project_File_Id::KNX_SetAccess);
        const std::optional<std::string> own = Read_File(answer);
        msg.errors.clear();
        QTest::mouseClick(w->Save_Button(), Qt::LeftButton);
        QVERIFY(Read_File(answer) == own);
        QCOMPARE(msg.errors.size(), size_t(1));
        QCOMPARE(
            QString::fromStdString(msg.errors[0]),
            QString::fromStdString("The picture could not be saved: Cannot write file " + answer +
                                   ": it is the project's own file KNX_SetAccess.xml; it is left as it is"));
        dlg.reject();
        Load_Texts(st.Text_Table, "", st.Language_Name);
    }

    // A language switch while it is open: its caption, filter, button,
    // legend and findings are in the new language at once, the filter as
    // the reader left it.
    void it_speaks_the_language_chosen_while_it_is_open() {
        Write_Project_With_Finding();
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QTest::mouseClick(w->Show_Box(Map_List::S7_Write), Qt::LeftButton, {}, QPoint(5, 8));
        QVERIFY(!w->Show_Box(Map_List::S7_Write)->isChecked());
        const QString english_finding = w->Findings()->item(0)->text();
        auto texts = [w] {
            QStringList t{w->windowTitle(), w->Save_Button()->text()};
            for (Map_List l : {Map_List::S7_Read, Map_List::S7_Write, Map_List::KNX})
                t << w->Show_Box(l)->text();
            for (const QLabel* l : w->findChildren<QLabel*>()) t << l->text();
            for (int i = 0; i < w->Findings()->count(); ++i) t << w->Findings()->item(i)->text();
            return t;
        };
        const QStringList english = texts();
        for (const char* language : {"German", "Italian"}) {
            Load_Texts(st.Text_Table, KEYSTREL_LANGUAGE_DIR, st.Language_Name = language);
            dlg.Set_Lang();  // as the program does for every dialog on a switch
            QCOMPARE(w->windowTitle(), Tx(st, added_text::Map_Title));
            QCOMPARE(w->Save_Button()->text(), Tx(st, added_text::Map_Save_Picture));
            QCOMPARE(w->Show_Box(Map_List::KNX)->text(), Tx(st, added_text::Map_Legend_KNX));
            QVERIFY(texts().contains(Tx(st, added_text::Map_Show)));
            QCOMPARE(w->Findings()->count(), 1);
            QVERIFY(w->Findings()->item(0)->text() != english_finding);
            QVERIFY(w->Findings()->item(0)->text().contains(Tx(st, added_text::Map_Warning_Row)));
            QVERIFY(!w->Show_Box(Map_List::S7_Write)->isChecked());
            // Nothing of the English left (the lists' names, alike in all, aside).
            QStringList names;
            for (Map_List l : {Map_List::S7_Read, Map_List::S7_Write, Map_List::KNX})
                names << w->Show_Box(l)->text();
            for (const QString& t : texts())
                QVERIFY2(t.isEmpty() || !english.contains(t) || names.contains(t), qPrintable(t));
        }
        dlg.reject();
        Load_Texts(st.Text_Table, KEYSTREL_LANGUAGE_DIR, st.Language_Name = "English");
    }

    // Its size, and the share of the findings the reader dragged, stay; a
    // jump moves it off the row it shows.
    // The value's way: a REAL at 10 that rule 1 sends as DPT 9.001 through
    // the Format that converts it, and rule 3 sends raw, which the warnings
    // name. A click on the map follows rule 1, a value typed is followed,
    // the warning follows rule 3, and an edit of the grid is followed too.
    void the_way_of_the_value_through_the_rule_selected() {
        Write_Project([](S7_Access_Table& s7, KNX_Access_Table& knx) {
            s7.S7_Protocol_Read[0] = S7("Real", "10");
            knx.KNX_in_Write[0].DPT = "9.001";
            knx.KNX_in_Write[0].Format = "Float16 to Float32";
            knx.KNX_in_Write[2] = test::Valid_Knx_Rule(3);
            knx.KNX_in_Write[2].Position = "10";
            knx.KNX_in_Write[2].DPT = "9.001";
            knx.KNX_in_Write[1].DPT = "7.001";  // receives what write row 1 sends to the PLC
        });
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QCOMPARE(w->Findings()->count(), 1);
        QCOMPARE(
            w->Findings()->item(0)->text(),
            QString("KNX: KNX rule 3 (1/2/3, DPT 9.001) and S7comm Read row 1 (Real) differ in size: bytes "
                    "are cut off or taken from their neighbours"));

        QTest::mouseClick(w->View(), Qt::LeftButton, {}, w->View()->Cell_Centre(11));
        QCOMPARE(w->Path_Row(), 1);
        QCOMPARE(w->Path_Heading()->text(),
                 QString::fromUtf8("The value's way through KNX rule 1 (1/2/1), DPT 9.001 temperature (°C)"));
        QCOMPARE(w->Path_Text()->text(),
                 QString::fromUtf8("In the PLC (S7comm Read row 1, Real): 21.5, bytes 41 AC 00 00\n"
                                   "In the converter's array from position 10: 41 AC 00 00\n"
                                   "On the bus: 0C 33\n"
                                   "A device reads: 21.5 °C\n"
                                   "Lost to the type's resolution: 0 °C\n"
                                   "21.5 °C is sent as 0C 33 and read as 21.5 °C"));

        QTest::keyClicks(w->Path_Value(), "41.5");
        QCOMPARE(w->Path_Text()->text(),
                 QString::fromUtf8("In the PLC (S7comm Read row 1, Real): 41.5, bytes 42 26 00 00\n"
                                   "In the converter's array from position 10: 42 26 00 00\n"
                                   "On the bus: 14 0E\n"
                                   "A device reads: 41.52 °C\n"
                                   "Lost to the type's resolution: 0.02 °C\n"
                                   "41.5 °C cannot be sent exactly: it arrives as 41.48 °C or 41.52 °C"));
        QTest::keyClicks(w->Path_Value(), "x");
        QCOMPARE(
            w->Path_Text()->text(),
            QString("\"41.5x\" is not a value of the type: type another one, or leave the field empty for "
                    "an example value."));
        w->Path_Value()->selectAll();
        QTest::keyClick(w->Path_Value(), Qt::Key_Backspace);
        QVERIFY(w->Path_Text()->text().contains("21.5, bytes 41 AC 00 00"));

        // The warning's rule: its way ends in its warning.
        const QRect r = w->Findings()->visualItemRect(w->Findings()->item(0));
        QTest::mouseClick(w->Findings()->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(w->Path_Row(), 3);
        QVERIFY(w->Path_Text()->text().contains("On the bus: 41 AC\n"));
        QVERIFY(w->Path_Text()->text().endsWith(
            "differ in size: bytes are cut off or taken from their neighbours"));

        // The engineer gives rule 3 the Format that converts: the warning
        // goes, and the way follows before any save.
        QAbstractItemModel* grid = dlg.Grid(0)->model();
        QVERIFY(grid->setData(grid->index(2, Knx_Format_Col), QString("Float16 to Float32")));
        QCOMPARE(dlg.Grid(0)->Table().Cell(Knx_Format_Col, 3), std::string("Float16 to Float32"));
        QTRY_COMPARE(w->Findings()->count(), 0);
        QVERIFY(w->Path_Text()->text().contains("On the bus: 0C 33\n"));
        QVERIFY(!w->Path_Text()->text().contains("differ in size"));

        // A rule that receives: from the device's value to the PLC.
        w->Show_Path(2);
        QCOMPARE(w->findChild<QLabel*>("L_Path_Value")->text(), QString("The device's value:"));
        QCOMPARE(w->Path_Value()->placeholderText(), QString("empty: an example value of the type"));
        QTest::keyClicks(w->Path_Value(), "258");
        QCOMPARE(w->Path_Text()->text(), QString("A device sends: 258 pulses\n"
                                                 "On the bus: 01 02\n"
                                                 "In the converter's array from position 20: 01 02\n"
                                                 "In the PLC (S7comm Write row 1, Word): 258, bytes 01 02\n"
                                                 "Lost to the type's resolution: 0\n"
                                                 "258 pulses is sent as 01 02 and read as 258"));

        // A row holding no rule says so.
        w->Show_Path(40);
        QCOMPARE(w->Path_Heading()->text(), QString("Row 40 of the KNX table holds no enabled rule"));
        QVERIFY(w->Path_Text()->text().isEmpty());
        QVERIFY(!w->Path_Value()->isEnabled());
        dlg.reject();
    }

    // OK of the S7 dialog names a REAL that a DPT 9.001 rule sends raw once
    // the edit enables its request; given the KNX rule's converting Format,
    // it asks nothing.
    void s7_ok_names_a_value_the_edit_makes_arrive_wrong() {
        for (const char* format : {"None", "Float16 to Float32"}) {
            Write_Project([&](S7_Access_Table& s7, KNX_Access_Table& knx) {
                s7.S7_Protocol_Read[0] = Complete(S7("Real", "10"), false);
                s7.S7_Protocol_Read[0].Enable = "N";
                s7.S7_Protocol_Write[0] = Complete(s7.S7_Protocol_Write[0], true);
                knx.KNX_in_Write[0].DPT = "9.001";
                knx.KNX_in_Write[0].Format = format;
            });
            TFS7_Protocol_Set_Access dlg(st, msg);
            msg = test::ScriptedMessages();
            msg.choices = {2};
            test::Answer_Message_Boxes([&] { dlg.show(); });
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.Grid(0)->Table().Set_Cell(1, 1, "Y");
            test::Answer_Message_Boxes([&] { QTest::mouseClick(dlg.Btn_OK, Qt::LeftButton); });
            if (std::string(format) == "None") {
                QCOMPARE(msg.questions.size(), size_t(1));
                QVERIFY2(
                    msg.questions[0].rfind("KNX rules whose value does not mean the same on both sides:\n\n"
                                           "KNX rule 1 (1/2/1, DPT 9.001) and S7comm Read row 1 (Real) "
                                           "differ in size",
                                           0) == 0,
                    msg.questions[0].c_str());
                QVERIFY(dlg.isVisible());
                dlg.reject();
            } else {
                QVERIFY2(msg.questions.empty(), msg.questions.empty() ? "" : msg.questions[0].c_str());
                QVERIFY(!dlg.isVisible());
            }
        }
    }

    void it_keeps_its_size_and_never_covers_the_row_it_shows() {
        Write_Project_With_Finding();
        TFKNXAccess dlg(st, msg);
        Data_Map_Window* w = Open_Map(dlg);
        QVERIFY(w);
        QVERIFY(w->Splitter()->widget(1) == w->Findings());
        w->resize(520, 460);
        const QSize kept = w->size();
        dlg.reject();
        w = Open_Map(dlg);
        QVERIFY(w);
        QCOMPARE(w->size(), kept);

        // Over the first rows of the grid, then a jump to rule 1.
        Grid_View* g = dlg.Grid(0);
        const QPoint row = g->viewport()->mapToGlobal(g->visualRect(g->model()->index(0, 1)).center());
        w->resize(300, 200);
        w->move(row - QPoint(150, 40));
        QVERIFY(w->frameGeometry().contains(row));
        Double_Click_Finding(w->Findings(), 0);
        QCOMPARE(g->Current_Row(), 1);
        const QRect cell = g->visualRect(g->currentIndex());
        const QRect shown(g->viewport()->mapToGlobal(QPoint(0, cell.top())),
                          QSize(g->viewport()->width(), cell.height()));
        QVERIFY2(!w->frameGeometry().intersects(shown), qPrintable(QString("%1,%2").arg(w->x()).arg(w->y())));
        dlg.reject();
    }
};

QTEST_MAIN(DataMapWindowTest)
#include "data_map_window_test.moc"
