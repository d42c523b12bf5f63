// Nothing typed is lost: the table and settings dialogs keep their unsaved
// edits in a recovery file, offer them once after the program was killed and
// restore exactly the grid that was shown, as one undo step back to the
// file. Refused edits are removed; edits of another version of the file are
// set aside, never applied. The kill is a real one: the whole program, in a
// process of its own, killed while the KNX dialog holds pasted and typed
// rules (support/recovery_driver/).
#include <QApplication>
#include <QProcess>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/ui/main_window.h"
#include "core/text_util.h"
#include "platform/safe_save.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "session/recovery.h"
#include "settings/ui/par_gen_dialog.h"
#include "support/knx_rules.h"
#include "support/project_files.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/knx_table.h"
#include "tables/recovery_grid.h"
#include "tables/s7_table.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "tables/ui/table_editor.h"
#include "widgets/ui/recovery_keeper.h"

using namespace ks;

namespace {

constexpr int Mnemonic_Col = 19;
const char* const Question_Start = "Unsaved changes of ";
const char* const Question_End = " were found: the program ended before they were saved. Restore them?";

// The grid as the driver writes it: current column and row, then every row.
std::string Grid_Text(const Table_Model& t, int col, int row) {
    std::string s = std::to_string(col) + " " + std::to_string(row) + "\n";
    for (int r = 1; r <= t.Data_Rows(); ++r) {
        for (int c = 1; c < t.Col_Count(); ++c) s += (c > 1 ? "\t" : "") + t.Cell(c, r);
        s += "\n";
    }
    return s;
}

std::string Grid_Text(Grid_View* g) { return Grid_Text(g->Table(), g->Current_Col(), g->Current_Row()); }

bool Is_Question(const std::string& q) {
    return q.rfind(Question_Start, 0) == 0 && q.size() > std::strlen(Question_End) &&
           q.compare(q.size() - std::strlen(Question_End), std::string::npos, Question_End) == 0;
}

}  // namespace

class RecoveryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    App_State st;
    test::ScriptedMessages msg;

    std::string Knx_File() const { return st.Path(Project_File_Id::KNX_SetAccess); }
    std::string Knx_Recovery() const { return Recovery_Path(st.Project_Path, "KNX_SetAccess.xml"); }

    void Write_Knx(int rules) {
        KNX_Access_Table t;
        for (int i = 0; i < rules; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
        QVERIFY(Save_Table(KNX_SetAccess_File(), Knx_File(), t).empty());
    }

    QStringList Open(QDialog* d) {
        const QStringList boxes = test::Answer_Message_Boxes([&] { d->show(); });
        if (!QTest::qWaitForWindowExposed(d)) qWarning("dialog not exposed");
        QApplication::setActiveWindow(d);
        return boxes;
    }

    static void Type(Grid_View* g, int col, int row, const QString& text) {
        test::Type_Into_Cell(g, col, row, text);
    }

    static std::optional<Recovery_State> Read_Recovery(const std::string& path) {
        const std::optional<std::string> text = Read_File(path);
        if (!text) return std::nullopt;
        return Read_Recovery_Text(*text).state;
    }

private slots:
    void initTestCase() { Recovery_Keeper::Set_Delays(20, 60); }

    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
    }

    void cleanup() { dir.reset(); }

    // Written while the edits are unsaved; gone once saved, thrown away or
    // undone.
    void kept_while_unsaved_and_removed_after() {
        Write_Knx(5);
        TFKNXAccess d(st, msg);
        Open(&d);
        QVERIFY(!Is_File(Knx_Recovery()));
        Type(d.Grid(0), Mnemonic_Col, 3, "pump");
        QTRY_VERIFY(Is_File(Knx_Recovery()));
        d.Recovery().Writer().Wait_Idle();
        std::optional<Recovery_State> s = Read_Recovery(Knx_Recovery());
        QVERIFY(s);
        QCOMPARE(s->grids.size(), size_t(1));
        QCOMPARE(s->grids[0].Cell(Mnemonic_Col, 3), std::string("pump"));
        QCOMPARE(s->base, Stamp_Of_File(Knx_File()));
        // Undone back to the file: nothing to recover.
        QTest::keyClick(d.Grid(0), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!d.Has_Changes());
        QVERIFY(!Is_File(Knx_Recovery()));
        // Redone, then saved with OK.
        QTest::keyClick(d.Grid(0), Qt::Key_Y, Qt::ControlModifier);
        QTRY_VERIFY(Is_File(Knx_Recovery()));
        QVERIFY(test::Answer_Message_Boxes([&] { QTest::mouseClick(d.Btn_OK, Qt::LeftButton); }).isEmpty());
        QVERIFY(!d.isVisible());
        QVERIFY(!Is_File(Knx_Recovery()));
        QVERIFY(Read_File(Knx_File())->find("pump") != std::string::npos);
        // Thrown away with Cancel.
        Open(&d);
        Type(d.Grid(0), Mnemonic_Col, 4, "valve");
        QTRY_VERIFY(Is_File(Knx_Recovery()));
        QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
        QVERIFY(!Is_File(Knx_Recovery()));
        // Thrown away with Esc, after the question.
        Open(&d);
        Type(d.Grid(0), Mnemonic_Col, 4, "valve");
        QTRY_VERIFY(Is_File(Knx_Recovery()));
        msg.answers = {true};
        QTest::keyClick(d.Grid(0), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QVERIFY(!Is_File(Knx_Recovery()));
        QVERIFY(msg.errors.empty());
    }

    // Closed some other way (the program ends): the edits stay, written at
    // once even when the pause has not passed.
    void closing_otherwise_writes_at_once() {
        Recovery_Keeper::Set_Delays(600000, 600000);
        Write_Knx(5);
        {
            TFKNXAccess d(st, msg);
            Open(&d);
            Type(d.Grid(0), Mnemonic_Col, 2, "late");
            QTest::qWait(50);
            QVERIFY(!Is_File(Knx_Recovery()));
            Recovery_Keeper::Flush_All();
            QVERIFY(Is_File(Knx_Recovery()));
            QCOMPARE(Read_Recovery(Knx_Recovery())->grids[0].Cell(Mnemonic_Col, 2), std::string("late"));
            d.hide();
        }
        Recovery_Keeper::Set_Delays(20, 60);
        QVERIFY(Is_File(Knx_Recovery()));
    }

    // The two lists of the S7 dialog, the page and the cell shown come back;
    // one undo returns to the file. Refusing removes the file.
    void restores_every_list_page_and_cell_as_one_undo() {
        QVERIFY(
            Write_File_Atomic(st.Path(Project_File_Id::S7_Protocol), test::S7_File({test::S7_Read_Row()}, {}))
                .empty());
        TFS7_Protocol_Set_Access d(st, msg);
        Open(&d);
        const std::string loaded_read = Grid_Text(d.Grid(0)), loaded_write = Grid_Text(d.Grid(1));
        Type(d.Grid(0), 2, 2, "10.0.0.9");
        d.Tabs()->setCurrentIndex(1);
        Type(d.Grid(1), 2, 1, "10.0.0.7");
        d.Grid(1)->Set_Current(4, 7);
        QTRY_VERIFY(Is_File(Recovery_Path(st.Project_Path, "S7_Protocol.xml")));
        d.Recovery().Writer().Wait_Idle();
        // Once more, so that the file holds the current cell moved last.
        Type(d.Grid(1), 2, 3, "10.0.0.8");
        d.Grid(1)->Set_Current(4, 7);
        QTest::qWait(100);
        d.Recovery().Writer().Wait_Idle();
        const std::string shown_read = Grid_Text(d.Grid(0)), shown_write = Grid_Text(d.Grid(1));
        // The program ends with the dialog open: neither OK nor Cancel.
        Recovery_Keeper::Flush_All();
        d.hide();
        const std::string rec = Recovery_Path(st.Project_Path, "S7_Protocol.xml");
        const std::string kept = *Read_File(rec);

        TFS7_Protocol_Set_Access again(st, msg);
        msg.answers = {true};
        Open(&again);
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(Is_Question(msg.questions[0]), msg.questions[0].c_str());
        QCOMPARE(again.Tabs()->currentIndex(), 1);
        QCOMPARE(Grid_Text(again.Grid(0)), shown_read);
        QCOMPARE(Grid_Text(again.Grid(1)), shown_write);
        QVERIFY(again.Has_Changes());
        QCOMPARE(again.Undo_Stack()->count(), 1);
        // Kept until saved or thrown away: another kill loses nothing.
        QVERIFY(Is_File(rec));
        again.Undo_Stack()->undo();
        QCOMPARE(Grid_Text(again.Grid(0)).substr(Grid_Text(again.Grid(0)).find('\n')),
                 loaded_read.substr(loaded_read.find('\n')));
        QCOMPARE(Grid_Text(again.Grid(1)).substr(Grid_Text(again.Grid(1)).find('\n')),
                 loaded_write.substr(loaded_write.find('\n')));
        QVERIFY(!Is_File(rec));
        again.Undo_Stack()->redo();
        QTRY_VERIFY(Is_File(rec));
        QTest::mouseClick(again.Btn_Cancel, Qt::LeftButton);
        QVERIFY(!Is_File(rec));

        // Refused: removed, the grids are the file's.
        QVERIFY(Write_File_Atomic(rec, kept).empty());
        TFS7_Protocol_Set_Access third(st, msg);
        msg.questions.clear();
        msg.answers = {false};
        Open(&third);
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY(!Is_File(rec));
        QVERIFY(!third.Has_Changes());
        QCOMPARE(Grid_Text(third.Grid(0)), loaded_read);
        QVERIFY(msg.warnings.empty() && msg.errors.empty());
    }

    // Edits of an earlier version of the file, or a file this version cannot
    // read: never applied, set aside with a note, never asked about.
    void outdated_or_unreadable_is_set_aside() {
        Write_Knx(3);
        const std::string loaded = *Read_File(Knx_File());
        Recovery_State s;
        s.file_name = "KNX_SetAccess.xml";
        s.base = Stamp_Of_File(Knx_File());
        s.written = {2026, 12, 1, 8, 30, 0};
        std::vector<Table_Model> grids = test::Valid_Knx_Grids(3);
        grids[0].Set_Cell(Mnemonic_Col, 1, "lost edit");
        s.grids.push_back(Grid_State(grids[0]));
        QVERIFY(Write_Recovery(Knx_Recovery(), s).empty());
        // The file was saved again after the edits were made.
        Write_Knx(4);
        {
            TFKNXAccess d(st, msg);
            msg.answers = {true};
            Open(&d);
            QVERIFY(msg.questions.empty());
            QCOMPARE(msg.warnings.size(), size_t(1));
            QVERIFY2(msg.warnings[0].rfind(
                         "Unsaved changes of 2026-12-01 08:30 were found, but the file was saved", 0) == 0,
                     msg.warnings[0].c_str());
            QVERIFY(msg.warnings[0].find(" set aside ") != std::string::npos);
            QCOMPARE(d.Grid(0)->Table().Cell(Mnemonic_Col, 1), std::string("rule 1"));
            QCOMPARE(d.Grid(0)->Table().Cell(Mnemonic_Col, 4), std::string("rule 4"));
            QVERIFY(!d.Has_Changes());
            QVERIFY(!Is_File(Knx_Recovery()));
            d.hide();
        }
        // Kept aside whole.
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(To_Path(Folder_Of(Knx_Recovery())))) {
            ++aside;
            const std::optional<Recovery_State> r = Read_Recovery(From_Path(e.path()));
            QVERIFY(r && r->grids[0].Cell(Mnemonic_Col, 1) == "lost edit");
        }
        QCOMPARE(aside, 1);

        // A file of a later format.
        msg = test::ScriptedMessages();
        std::string later = Recovery_Text(s);
        later.replace(later.find("format 1"), 8, "format 7");
        QVERIFY(Write_File_Atomic(Knx_Recovery(), later).empty());
        TFKNXAccess d(st, msg);
        Open(&d);
        QVERIFY(msg.questions.empty());
        QCOMPARE(msg.warnings.size(), size_t(1));
        QVERIFY2(msg.warnings[0].find("format 7") != std::string::npos, msg.warnings[0].c_str());
        QVERIFY(!Is_File(Knx_Recovery()));
        QVERIFY(!d.Has_Changes());
        (void)loaded;
    }

    // The settings dialog: the settings typed, and the field holding the
    // focus, come back as unsaved edits; Cancel returns to the file.
    void settings_dialog_restores_typed_settings() {
        const std::string rec = Recovery_Path(st.Project_Path, "ParGen.xml");
        {
            TFParGen d(st, msg);
            Open(&d);
            d.E_EthConn_Device_Name->setFocus();
            QTest::keyClicks(d.E_EthConn_Device_Name, "Plant 7");
            d.E_KNX_IDDevice->setFocus();
            QTRY_VERIFY(Is_File(rec));
            d.Recovery().Writer().Wait_Idle();
            QTest::qWait(100);
            Recovery_Keeper::Flush_All();
            // Back to the file's value: nothing to recover.
            QTest::keyClicks(d.E_EthConn_Device_Name, "x");
            d.E_EthConn_Device_Name->setText("");
            QVERIFY(!Is_File(rec));
            QTest::keyClicks(d.E_EthConn_Device_Name, "Plant 7");
            d.E_KNX_IDDevice->setFocus();
            QTest::qWait(100);
            Recovery_Keeper::Flush_All();
            QVERIFY(Is_File(rec));
            d.hide();
        }
        QVERIFY(Is_File(rec));
        TFParGen d(st, msg);
        msg.answers = {true};
        Open(&d);
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY(Is_Question(msg.questions[0]));
        QCOMPARE(d.E_EthConn_Device_Name->text(), QString("Plant 7"));
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.E_KNX_IDDevice));
        // Unsaved: Cancel throws the restored settings away with the file.
        QTest::mouseClick(d.Btn_Cancel, Qt::LeftButton);
        QVERIFY(!Is_File(rec));
        QVERIFY(!Is_File(st.Path(Project_File_Id::ParGen)));
    }

    // The whole program killed (SIGKILL; TerminateProcess on Windows) while
    // the KNX dialog holds 200 pasted rules and a typed one; started again,
    // it offers them and shows exactly the grid that was shown; refused, they
    // are gone.
    void killed_program_restores_the_grid() {
        test::TempDir program;
        const std::string project = Join_Path(Join_Path(program.Path(), "PROJECTS"), "Plant");
        std::filesystem::create_directories(To_Path(Join_Path(project, "bin")));
        {
            App_State p;
            p.Project_Path = project;
            KNX_Access_Table t;
            for (int i = 0; i < 10; ++i)
                t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(500 + i);
            QVERIFY(Save_Table(KNX_SetAccess_File(), p.Path(Project_File_Id::KNX_SetAccess), t).empty());
        }
        const std::string saved = *Read_File(Join_Path(project, "KNX_SetAccess.xml"));
        const std::string rec = Recovery_Path(project, "KNX_SetAccess.xml");

        for (const bool restore : {true, false}) {
            QProcess driver;
            driver.start(QString::fromStdString(KEYSTREL_RECOVERY_DRIVER),
                         {QString::fromStdString(program.Path()), "Plant", "200", "kill"});
            QVERIFY(driver.waitForStarted(30000));
            const QByteArray out = test::Output_Until(driver, "ready");
            QVERIFY2(out.contains("ready"), driver.readAllStandardError().constData());
            driver.kill();
            QVERIFY(driver.waitForFinished(30000));
            QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
            QVERIFY(Is_File(rec));
            const std::string shown = *Read_File(Join_Path(program.Path(), "shown.txt"));
            // The driver's grid is what it pasted and typed, not a guess.
            const std::vector<Table_Model> pasted = test::Valid_Knx_Grids(200);
            QVERIFY(shown.find("\t" + pasted[0].Cell(Mnemonic_Col, 200) + "\n") != std::string::npos);
            QVERIFY(shown.find("\ttyped by hand\n") != std::string::npos);

            // Started again.
            App_State again;
            test::ScriptedMessages answers;
            answers.answers = {restore};
            TFKeystrelFirmWare w(again, answers, program.Path());
            w.Create_Dialogs();
            QVERIFY(Open_Project(again, "Plant"));
            auto* knx = static_cast<Table_Editor*>(w.Dialog(Project_File_Id::KNX_SetAccess));
            Open(knx);
            QCOMPARE(answers.questions.size(), size_t(1));
            QVERIFY2(Is_Question(answers.questions[0]), answers.questions[0].c_str());
            if (restore) {
                QCOMPARE(Grid_Text(knx->Grid(0)), shown);
                QVERIFY(knx->Has_Changes());
                // Undo goes back to the file as saved.
                knx->Undo_Stack()->undo();
                std::vector<Table_Model> file = Make_Grids(KNX_SetAccess_Table(), project);
                (void)KNX_SetAccess_Table().Load_Grids(Join_Path(project, "KNX_SetAccess.xml"), file);
                QVERIFY(Same_Data(knx->Grid(0)->Table(), file[0]));
                knx->Undo_Stack()->redo();
                QTRY_VERIFY(Is_File(rec));
            } else {
                QVERIFY(!Is_File(rec));
                QVERIFY(!knx->Has_Changes());
                QCOMPARE(knx->Grid(0)->Table().Cell(Mnemonic_Col, 1), std::string("rule 500"));
            }
            // Closed with Cancel: the edits are thrown away, the file is as saved.
            QTest::mouseClick(knx->Btn_Cancel, Qt::LeftButton);
            QVERIFY(!Is_File(rec));
            QCOMPARE(*Read_File(Join_Path(project, "KNX_SetAccess.xml")), saved);
            QVERIFY(answers.errors.empty() && answers.warnings.empty());
        }
    }

    // The session ends (SIGTERM, as a log-off sends) before the pause after
    // the last change has passed: the edits are written first.
    void session_end_writes_the_edits_first() {
#ifdef _WIN32
        QSKIP("Windows ends a session with WM_QUERYENDSESSION, which no process can send to another here");
#else
        test::TempDir program;
        const std::string project = Join_Path(Join_Path(program.Path(), "PROJECTS"), "Plant");
        std::filesystem::create_directories(To_Path(Join_Path(project, "bin")));
        const std::string rec = Recovery_Path(project, "KNX_SetAccess.xml");
        QProcess driver;
        driver.start(QString::fromStdString(KEYSTREL_RECOVERY_DRIVER),
                     {QString::fromStdString(program.Path()), "Plant", "20", "session"});
        QVERIFY(driver.waitForStarted(30000));
        const QByteArray out = test::Output_Until(driver, "edited");
        QVERIFY2(out.contains("edited"), driver.readAllStandardError().constData());
        QVERIFY(!Is_File(rec));
        driver.terminate();
        QVERIFY(driver.waitForFinished(30000));
        QVERIFY(Is_File(rec));
        const std::optional<Recovery_State> s = Read_Recovery(rec);
        QVERIFY(s);
        const std::string shown = *Read_File(Join_Path(program.Path(), "shown.txt"));
        QVERIFY(shown.find("\ttyped by hand\n") != std::string::npos);
        QCOMPARE(s->grids[0].Cell(Mnemonic_Col, 21), std::string("typed by hand"));
#endif
    }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
