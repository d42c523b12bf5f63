// What every table editor does for the engineer on site, driven through the
// real KNX and S7 dialogs: nothing typed or edited is thrown away unasked, and
// the dialog shows what it talks about.
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTest>
#include <memory>

#include "core/app_state.h"
#include "core/text_util.h"
#include "support/project_files.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"

using namespace ks;

namespace {

constexpr int Mnemonic_Col = 18;
constexpr int Length_Col = 16;
const char* const Discard_Question = "The table has changes that were not saved. Close and discard them?";

}  // namespace

class TableEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir;
    AppState st;
    test::ScriptedMessages msg;
    std::unique_ptr<TFKNXAccess> dlg;

    GridView* Grid() { return dlg->Grid(0); }

    void Write_Rules(int rows, int bad_row = 0) {
        std::vector<test::Fields> r(static_cast<size_t>(rows), test::KNX_Rule_Row());
        for (int i = 0; i < rows; ++i) r[static_cast<size_t>(i)] = test::With(r[static_cast<size_t>(i)], "Mnemonic", "rule " + std::to_string(i + 1));
        if (bad_row > 0) r[static_cast<size_t>(bad_row - 1)] = test::With(r[static_cast<size_t>(bad_row - 1)], "Length", "20");
        dir->Write("KNX_SetAccess.xml", test::KNX_File(r));
    }

    void Open() {
        dlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        QApplication::setActiveWindow(dlg.get());
    }

    // Types into a cell as a person does: the cell is made current, the text
    // typed opens its editor; Enter confirms when `confirm` is set.
    void Type_In(int col, int row, const QString& text, bool confirm) {
        Grid()->Set_Current(col, row);
        Grid()->setFocus();
        QTest::keyClicks(Grid(), text.left(1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != Grid());
        QTest::keyClicks(editor, text.mid(1));
        if (confirm) QTest::keyClick(editor, Qt::Key_Return);
    }

    void Press_Esc() { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Grid(), Qt::Key_Escape); }

private slots:
    void init() {
        dir = std::make_unique<test::TempDir>();
        test::Open_Test_Project(st, dir->Path());
        msg = test::ScriptedMessages();
        dlg = std::make_unique<TFKNXAccess>(st, msg);
    }

    void cleanup() {
        dlg.reset();
        dir.reset();
    }

    void esc_without_changes_closes_at_once() {
        Write_Rules(3);
        Open();
        Press_Esc();
        QVERIFY(!dlg->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void esc_with_changes_asks_before_throwing_them_away() {
        Write_Rules(3);
        const std::string before = *Read_File(st.Files.File_KNX_SetAccess);
        Open();
        Type_In(Mnemonic_Col, 2, "pump room", true);
        qDebug() << QString::fromStdString(Grid()->Table().Cell(Mnemonic_Col, 2));
        QCOMPARE(Grid()->Table().Cell(Mnemonic_Col, 2), std::string("pump room"));

        // No: the dialog stays with the edit.
        msg.answers = {false};
        Press_Esc();
        QCOMPARE(msg.questions, std::vector<std::string>{Discard_Question});
        QVERIFY(dlg->isVisible());
        QCOMPARE(Grid()->Table().Cell(Mnemonic_Col, 2), std::string("pump room"));

        // The close box asks the same; Yes closes and writes nothing.
        msg.answers = {true};
        dlg->close();
        QCOMPARE(msg.questions.size(), size_t(2));
        QVERIFY(!dlg->isVisible());
        QCOMPARE(*Read_File(st.Files.File_KNX_SetAccess), before);
    }

    void esc_in_an_open_editor_only_closes_the_editor() {
        Write_Rules(3);
        Open();
        Type_In(Mnemonic_Col, 1, "typed", false);
        QVERIFY(Grid()->Is_Editing());
        Press_Esc();  // the editor closes, its text is dropped
        QVERIFY(dlg->isVisible());
        QVERIFY(!Grid()->Is_Editing());
        Press_Esc();  // nothing changed: the dialog closes without a question
        QVERIFY(!dlg->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void cancel_is_an_explicit_discard() {
        Write_Rules(3);
        Open();
        Type_In(Mnemonic_Col, 2, "edited", true);
        QTest::mouseClick(dlg->Btn_Cancel, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
        QVERIFY(msg.questions.empty());
    }

    void insert_on_a_full_table_asks_and_no_changes_nothing() {
        Write_Rules(1024);
        Open();
        Grid()->Set_Current(2, 5);
        msg.answers = {false};
        QTest::mouseClick(dlg->Btn_InsRow, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(Grid()->Table().Cell(Mnemonic_Col, 5), std::string("rule 5"));
        QCOMPARE(Grid()->Table().Cell(Mnemonic_Col, 1024), std::string("rule 1024"));
        QVERIFY(!dlg->Has_Changes());

        // A free last row: no question.
        for (int c = 1; c < Grid()->Table().Col_Count(); ++c) Grid()->Table().Set_Cell(c, 1024, "");
        QTest::mouseClick(dlg->Btn_InsRow, Qt::LeftButton);
        QCOMPARE(msg.questions.size(), size_t(1));
        QCOMPARE(Grid()->Table().Cell(Mnemonic_Col, 6), std::string("rule 5"));
    }

    void a_fault_selects_and_shows_its_cell() {
        Write_Rules(600, 417);
        Open();
        QTest::mouseClick(dlg->Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.errors, std::vector<std::string>{"Error row 417!! [KNX in Write] Length must be between 1 and 14"});
        QVERIFY(dlg->isVisible());
        QCOMPARE(Grid()->Current_Row(), 417);
        QCOMPARE(Grid()->Current_Col(), Length_Col);
        const QRect cell = Grid()->visualRect(Grid()->currentIndex());
        QVERIFY(Grid()->viewport()->rect().intersects(cell));
    }

    void a_fault_on_the_other_page_shows_that_page() {
        test::Fields bad = test::With(test::S7_Write_Row(), "Rack", "7");
        dir->Write("S7_Protocol.xml", test::S7_File({test::S7_Read_Row()}, {test::S7_Write_Row(), bad}));
        TFS7_Protocol_Set_Access s7(st, msg);
        s7.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s7));
        QCOMPARE(s7.Tabs()->currentIndex(), 0);
        QTest::mouseClick(s7.Btn_OK, Qt::LeftButton);
        QCOMPARE(msg.errors.size(), size_t(1));
        QCOMPARE(s7.Tabs()->currentIndex(), 1);
        QCOMPARE(s7.Grid(1)->Current_Row(), 2);
        QCOMPARE(s7.Grid(1)->Current_Col(), 5);  // Rack
    }

    void a_wide_dialog_opens_within_the_screen() {
        TFS7_Protocol_Set_Access s7(st, msg);
        s7.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s7));
        const QRect avail = s7.screen()->availableGeometry();
        QVERIFY2(avail.width() < 1350, "the test screen must be narrower than the dialog");
        QVERIFY(avail.contains(s7.frameGeometry()));
        // OK and the row numbers stay reachable.
        QVERIFY(avail.contains(s7.Btn_OK->mapToGlobal(s7.Btn_OK->rect().bottomRight())));
        QVERIFY(s7.Grid(0)->verticalHeader()->isVisible());
        QVERIFY(s7.Grid(0)->mapToGlobal(QPoint(0, 0)).x() >= avail.left());
    }
};

QTEST_MAIN(TableEditorTest)
#include "table_editor_test.moc"
