// The shared grid, driven with mouse and keys: editors by column kind, yes/no
// toggling, row selection by the row number, Enter jump and header auto-size
// with the options read at the moment of use, committing an open editor, and
// the spreadsheet clipboard.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "session/app_state.h"
#include "support/test_support.h"
#include "tables/ui/grid_view.h"

using namespace ks;

namespace {

// Columns: 0 row number, 1 yes/no, 2 text (at most 5 characters), 3 fixed
// list, 4 list with free text, 5 plain text.
std::vector<Column_Spec> Columns() {
    std::vector<Column_Spec> c(6);
    c[1].kind = Editor_Kind::Check;
    c[2].kind = Editor_Kind::Text;
    c[2].max_length = 5;
    c[3].kind = Editor_Kind::List;
    c[3].choices = {"Alpha", "Beta", "Gamma"};
    c[4].kind = Editor_Kind::ListFree;
    c[4].choices = {"Read", "Write"};
    c[5].kind = Editor_Kind::Text;
    return c;
}

}  // namespace

class GridViewTest : public QObject {
    Q_OBJECT

    App_State st;
    test::ScriptedMessages msg;
    std::unique_ptr<Table_Model> table;
    std::unique_ptr<Grid_View> view;
    std::vector<std::string> hints{"h1", "h2", "h3", "h4", "h5"};

    QRect Cell_Rect(int col, int row) { return view->visualRect(view->model()->index(row - 1, col)); }

    void Click_Cell(int col, int row) {
        view->scrollTo(view->model()->index(row - 1, col));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, Cell_Rect(col, row).center());
    }

    // Types `text` into the current cell: the first key opens the editor,
    // the rest go to the editor.
    void Type(const QString& text) {
        QTest::keyClick(view.get(), text.at(0).toLatin1());
        QWidget* ed = QApplication::focusWidget();
        QVERIFY(ed && ed != view.get());
        if (text.size() > 1) QTest::keyClicks(ed, text.mid(1));
    }

    // Enter in the open editor; the view closes editors on a later turn of
    // the event loop.
    void Enter_In_Editor() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    std::string Cell(int col, int row) { return table->Cell(col, row); }

    // The combo box of the open editor (an editable one gives the focus to
    // its line edit).
    QComboBox* Open_Combo() {
        QWidget* f = QApplication::focusWidget();
        if (auto* cb = qobject_cast<QComboBox*>(f)) return cb;
        return f ? qobject_cast<QComboBox*>(f->parentWidget()) : nullptr;
    }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(view.get(), static_cast<Qt::Key>(key), mods);
    }

    // Cells of rows first..last, columns 1..5, as tab-separated lines.
    QString Rows(int first, int last) {
        QString out;
        for (int r = first; r <= last; ++r) {
            QStringList cells;
            for (int c = 1; c < table->Col_Count(); ++c) cells << QString::fromStdString(Cell(c, r));
            out += cells.join('\t') + '\n';
        }
        return out;
    }

    QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    void Set_Clipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

private slots:
    void init() {
        st = App_State();
        st.Text_Table.Load_Default_Texts();
        msg = test::ScriptedMessages();
        table = std::make_unique<Table_Model>(41, Columns());
        for (int c = 0; c < table->Col_Count(); ++c) table->Set_Cell(c, 0, "H" + std::to_string(c));
        for (int r = 1; r <= table->Data_Rows(); ++r) table->Set_Cell(1, r, "Y");
        view = std::make_unique<Grid_View>(*table, st, msg);
        view->Set_Hints(&hints);
        for (int c = 1; c < table->Col_Count(); ++c) view->Set_Column_Look(c, 60, QColor(0xE0, 0xFA, 0xFE));
        view->resize(500, 300);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->activateWindow();
        view->setFocus();
    }

    void cleanup() {
        view.reset();
        table.reset();
    }

    void shows_table_text_headers_row_numbers_and_colours() {
        const QAbstractItemModel* m = view->model();
        QCOMPARE(m->rowCount(), 40);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QString("H3"));
        QCOMPARE(m->headerData(39, Qt::Vertical).toString(), QString("40"));
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("h2"));
        QVERIFY(!m->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QVERIFY(!m->data(m->index(0, 2), Qt::ToolTipRole).isValid());
        QCOMPARE(m->data(m->index(5, 2), Qt::BackgroundRole).value<QColor>(), QColor(0xE0, 0xFA, 0xFE));
        QCOMPARE(m->data(m->index(5, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(view->isColumnHidden(0));
        QCOMPARE(view->columnWidth(4), 60);
        // A hint list refilled in another language shows at once.
        hints[1] = "neu";
        QCOMPARE(m->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("neu"));
    }

    void text_editor_keeps_the_length_limit() {
        Click_Cell(2, 3);
        Type("abcdefgh");
        Enter_In_Editor();
        QCOMPARE(Cell(2, 3), std::string("abcde"));
        QVERIFY(!view->Is_Editing());
        // A longer text from a file is neither cut when edited nor allowed
        // to grow; shortening it works.
        table->Set_Cell(2, 4, "0123456789");
        view->Grid_Model()->Rows_Changed(4, 4);
        Click_Cell(2, 4);
        QTest::keyClick(view.get(), Qt::Key_F2);
        QWidget* ed = QApplication::focusWidget();
        QTest::keyClick(ed, Qt::Key_End);
        QTest::keyClick(ed, Qt::Key_X);
        Enter_In_Editor();
        QCOMPARE(Cell(2, 4), std::string("0123456789"));
        QTest::keyClick(view.get(), Qt::Key_F2);
        ed = QApplication::focusWidget();
        QTest::keyClick(ed, Qt::Key_End);
        QTest::keyClick(ed, Qt::Key_Backspace);
        Enter_In_Editor();
        QCOMPARE(Cell(2, 4), std::string("012345678"));
    }

    void fixed_list_offers_only_its_items_and_keeps_an_outside_value() {
        table->Set_Cell(3, 2, "Legacy");
        view->Grid_Model()->Rows_Changed(2, 2);
        Click_Cell(3, 2);
        QTest::keyClick(view.get(), Qt::Key_F2);
        QComboBox* cb = Open_Combo();
        QVERIFY(cb);
        QCOMPARE(cb->count(), 3);
        QCOMPARE(cb->itemText(2), QString("Gamma"));
        QCOMPARE(cb->currentText(), QString("Legacy"));
        // Closing without a choice leaves the loaded value alone, silently.
        Enter_In_Editor();
        QCOMPARE(Cell(3, 2), std::string("Legacy"));
        // Choosing an item stores it.
        Click_Cell(3, 2);
        QTest::keyClick(view.get(), Qt::Key_F2);
        cb = Open_Combo();
        QVERIFY(cb);
        cb->setCurrentIndex(1);
        Enter_In_Editor();
        QCOMPARE(Cell(3, 2), std::string("Beta"));
        QCoreApplication::processEvents();
        QVERIFY(msg.errors.empty());
    }

    void fixed_list_takes_a_typed_entry_whole() {
        // Typed in any case, completed from the items, stored as the list
        // spells it.
        Click_Cell(3, 5);
        Type("gam");
        Enter_In_Editor();
        QCOMPARE(Cell(3, 5), std::string("Gamma"));
        // Pauses between the keys do not restart the entry.
        Click_Cell(3, 6);
        Type("b");
        QTest::qWait(QApplication::keyboardInputInterval() + 200);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
        QTest::qWait(QApplication::keyboardInputInterval() + 200);
        QTest::keyClicks(QApplication::focusWidget(), "ta");
        Enter_In_Editor();
        QCOMPARE(Cell(3, 6), std::string("Beta"));
        QVERIFY(msg.errors.empty());
        // An entry that is no item is not turned into one: the cell keeps
        // its value and the entry is reported once, with row and column.
        Click_Cell(3, 5);
        Type("Delta");
        Enter_In_Editor();
        QCoreApplication::processEvents();
        QCOMPARE(Cell(3, 5), std::string("Gamma"));
        QCOMPARE(msg.errors, std::vector<std::string>{
                                 "Typed entry not taken, the cell keeps its value. Row 5, column H3: "
                                 "not an item of the list: Delta"});
        QVERIFY(!view->Is_Editing());
        // Emptied, the cell is cleared.
        QTest::keyClick(view.get(), Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        Enter_In_Editor();
        QCOMPARE(Cell(3, 5), std::string());
        QCOMPARE(msg.errors.size(), size_t(1));
    }

    void commit_editor_stores_what_the_open_editor_holds() {
        QVERIFY(view->Commit_Editor());
        Click_Cell(5, 3);
        Type("typed");
        QVERIFY(view->Is_Editing());
        QVERIFY(view->Commit_Editor());
        QVERIFY(!view->Is_Editing());
        QCOMPARE(Cell(5, 3), std::string("typed"));
        QCOMPARE(view->model()->data(view->model()->index(2, 5)).toString(), QString("typed"));
        Click_Cell(4, 3);
        Type("Wr");
        QVERIFY(view->Commit_Editor());
        QCOMPARE(Cell(4, 3), std::string("Wr"));
        // A refused list entry: reported at once, the caller is told, and
        // no second report follows.
        Click_Cell(3, 3);
        Type("Zeta");
        QVERIFY(!view->Commit_Editor());
        QVERIFY(!view->Is_Editing());
        QCOMPARE(Cell(3, 3), std::string());
        QCOMPARE(msg.errors.size(), size_t(1));
        QCoreApplication::processEvents();
        QCOMPARE(msg.errors.size(), size_t(1));
        QVERIFY(view->Commit_Editor());
    }

    void typed_text_with_a_control_character_is_refused() {
        // Pasted into an open editor, where no key could type it: a file
        // saved with it would be refused by the next load.
        Click_Cell(5, 3);
        Type("ok");
        Enter_In_Editor();
        QCOMPARE(Cell(5, 3), std::string("ok"));
        Click_Cell(5, 3);
        QTest::keyClick(view.get(), Qt::Key_F2);
        QGuiApplication::clipboard()->setText(QStringLiteral("a") + QChar(1) + QStringLiteral("b"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        Enter_In_Editor();
        QCoreApplication::processEvents();
        QCOMPARE(Cell(5, 3), std::string("ok"));
        QCOMPARE(msg.errors, std::vector<std::string>{
                                 "Typed entry not taken, the cell keeps its value. Row 3, column H5: "
                                 "a control character, which the table's file cannot hold, code 1"});
    }

    void list_with_free_text_takes_typed_text() {
        Click_Cell(4, 1);
        QTest::keyClick(view.get(), Qt::Key_F2);
        auto* cb = qobject_cast<QComboBox*>(QApplication::focusWidget()->parentWidget());
        if (!cb) cb = qobject_cast<QComboBox*>(QApplication::focusWidget());
        QVERIFY(cb);
        QVERIFY(cb->isEditable());
        QCOMPARE(cb->itemText(1), QString("Write"));
        cb->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "Wr5");
        Enter_In_Editor();
        // No completion into "Write", no item added.
        QCOMPARE(Cell(4, 1), std::string("Wr5"));
    }

    void check_cells_toggle_on_click_and_space() {
        table->Set_Cell(1, 4, "");
        view->Grid_Model()->Rows_Changed(4, 4);
        QCOMPARE(Cell(1, 3), std::string("Y"));
        Click_Cell(1, 3);
        QCOMPARE(Cell(1, 3), std::string("N"));
        Click_Cell(1, 3);
        QCOMPARE(Cell(1, 3), std::string("Y"));
        // An empty cell means no; a click makes it yes.
        Click_Cell(1, 4);
        QCOMPARE(Cell(1, 4), std::string("Y"));
        QTest::keyClick(view.get(), Qt::Key_Space);
        QCOMPARE(Cell(1, 4), std::string("N"));
        // No editor opens on a yes/no cell.
        QTest::keyClick(view.get(), Qt::Key_A);
        QVERIFY(!view->Is_Editing());
        QCOMPARE(Cell(1, 4), std::string("N"));
    }

    void click_on_row_number_selects_the_row() {
        Click_Cell(5, 1);
        QHeaderView* vh = view->verticalHeader();
        const int y = vh->sectionViewportPosition(6) + vh->sectionSize(6) / 2;
        QTest::mouseClick(vh->viewport(), Qt::LeftButton, {}, QPoint(vh->width() / 2, y));
        QCOMPARE(view->Current_Row(), 7);
        QCOMPARE(table->Row, 7);
        QVERIFY(view->selectionModel()->isRowSelected(6, QModelIndex()));
        QVERIFY(!view->selectionModel()->isRowSelected(0, QModelIndex()));
    }

    void enter_jump_follows_the_option_at_each_key() {
        // Off: Enter moves nothing.
        Click_Cell(2, 1);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->Current_Col(), 2);
        QCOMPARE(view->Current_Row(), 1);

        st.Enable_Jump_Field_Tables = true;
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->Current_Col(), 3);
        QCOMPARE(view->Current_Row(), 1);
        // From the last column to column 1 of the next row.
        view->Set_Current(5, 6);
        QTest::keyClick(view.get(), Qt::Key_Enter);
        QCOMPARE(view->Current_Col(), 1);
        QCOMPARE(view->Current_Row(), 7);
        // From the last cell back to row 1.
        view->Set_Current(5, 40);
        QTest::keyClick(view.get(), Qt::Key_Return);
        QCOMPARE(view->Current_Col(), 1);
        QCOMPARE(view->Current_Row(), 1);
        QVERIFY(!view->Is_Editing());

        // Enter inside an editor keeps the typed text and moves on.
        Click_Cell(5, 2);
        Type("xy");
        Enter_In_Editor();
        QCOMPARE(Cell(5, 2), std::string("xy"));
        QCOMPARE(view->Current_Col(), 1);
        QCOMPARE(view->Current_Row(), 3);
        QVERIFY(!view->Is_Editing());

        st.Enable_Jump_Field_Tables = false;
        Click_Cell(2, 2);
        Type("q");
        Enter_In_Editor();
        QCOMPARE(Cell(2, 2), std::string("q"));
        QCOMPARE(view->Current_Col(), 2);
        QCOMPARE(view->Current_Row(), 2);
    }

    void header_double_click_sizes_only_with_the_option() {
        table->Set_Cell(5, 10, std::string(60, 'W'));
        view->Grid_Model()->Rows_Changed(10, 10);
        view->Set_Current(5, 10);
        QHeaderView* hh = view->horizontalHeader();
        auto header_point = [&] { return QPoint(hh->sectionViewportPosition(5) + 20, hh->height() / 2); };

        QTest::mouseDClick(hh->viewport(), Qt::LeftButton, {}, header_point());
        QCOMPARE(view->columnWidth(5), 60);

        st.Enable_Double_Click_Auto_Size = true;
        // A double click on a data cell sizes nothing.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, Cell_Rect(5, 10).center());
        if (view->Is_Editing()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(view->columnWidth(5), 60);

        QTest::mouseDClick(hh->viewport(), Qt::LeftButton, {}, header_point());
        QVERIFY2(view->columnWidth(5) > 200, qPrintable(QString::number(view->columnWidth(5))));
    }

    void clipboard_round_trip_of_a_block() {
        const char* greek[] = {"Alpha", "Beta", "Gamma"};
        for (int r = 2; r <= 4; ++r) {
            table->Set_Cell(2, r, "a" + std::to_string(r));
            table->Set_Cell(3, r, greek[r - 2]);
            table->Set_Cell(4, r, r == 3 ? "x y" : "Read");
            table->Set_Cell(5, r, "n" + std::to_string(r));
        }
        view->Grid_Model()->Rows_Changed(2, 4);
        // Columns 2 to 4 of rows 2 to 4, selected with the mouse.
        Click_Cell(2, 2);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, Cell_Rect(4, 4).center());
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("a2\tAlpha\tRead\na3\tBeta\tx y\na4\tGamma\tRead\n"));

        Click_Cell(2, 20);
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Rows(20, 23),
                 QString("Y\ta2\tAlpha\tRead\t\nY\ta3\tBeta\tx y\t\nY\ta4\tGamma\tRead\t\nY\t\t\t\t\n"));
        QCOMPARE(view->model()->data(view->model()->index(21, 3)).toString(), QString("Gamma"));
        QCOMPARE(view->selectionModel()->selectedIndexes().size(), 9);
        QCOMPARE(view->Current_Row(), 20);

        // As a spreadsheet writes it: CRLF, a quoted cell, other case, Y/N
        // in any case, blanks around a list item.
        Click_Cell(1, 30);  // toggles the yes/no cell; the paste overwrites it
        Set_Clipboard("n\tb1\t gamma \tfree\t\"say \"\"hi\"\"\"\r\ny\tb2\tALPHA\tWrite\tz\r\n");
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Rows(30, 31), QString("N\tb1\tGamma\tfree\tsay \"hi\"\nY\tb2\tAlpha\tWrite\tz\n"));
        QVERIFY(msg.errors.empty());
        // Copied back, the cells come out as they went in.
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("N\tb1\tGamma\tfree\tsay \"hi\"\nY\tb2\tAlpha\tWrite\tz\n"));
    }

    void whole_rows_copy_every_shown_column() {
        for (int c = 2; c <= 5; ++c) table->Set_Cell(c, 3, "c" + std::to_string(c));
        table->Set_Cell(3, 3, "Beta");
        view->Grid_Model()->Rows_Changed(3, 3);
        QHeaderView* vh = view->verticalHeader();
        auto click_row_number = [&](int row, Qt::KeyboardModifiers mods) {
            const int y = vh->sectionViewportPosition(row - 1) + vh->sectionSize(row - 1) / 2;
            QTest::mouseClick(vh->viewport(), Qt::LeftButton, mods, QPoint(vh->width() / 2, y));
        };
        click_row_number(3, {});
        click_row_number(4, Qt::ShiftModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("Y\tc2\tBeta\tc4\tc5\nY\t\t\t\t\n"));
        // A single cell goes bare, to paste into any text field.
        Click_Cell(4, 3);
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("c4"));
        // A hidden column is neither copied nor pasted into.
        view->setColumnHidden(3, true);
        click_row_number(3, {});
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("Y\tc2\tc4\tc5\n"));
        view->Set_Current(1, 8);
        Key(Qt::Key_V, Qt::ControlModifier);
        QVERIFY(msg.errors.empty());
        QCOMPARE(Rows(8, 8), QString("Y\tc2\t\tc4\tc5\n"));
    }

    void refused_paste_is_reported_once_and_changes_nothing() {
        for (int r = 1; r <= 40; ++r) table->Set_Cell(5, r, "keep" + std::to_string(r));
        view->Grid_Model()->Rows_Changed(1, 40);
        const QString before = Rows(1, 40);
        struct Case {
            int col, row;
            QString block;
            std::string message;
        };
        const Case cases[] = {
            {2, 5, "ok\tAlpha\nok\tDelta\nok\tOmega\n",
             "Nothing was pasted. Row 6, column H3: not an item of the list: Delta"},
            {2, 5, "abcde\nabcdef\n",
             "Nothing was pasted. Row 6, column H2: longer than the column's maximum length: 5"},
            {2, 5, "abc\tBeta\tRead\tx\ty\n",
             "Nothing was pasted. Row 5, column H2: the copied block does not fit into "
             "the table from this cell"},
            {5, 39, "a\nb\nc",
             "Nothing was pasted. Row 39, column H5: the copied block does not fit into the table "
             "from this cell"},
        };
        for (const Case& c : cases) {
            msg.errors.clear();
            Click_Cell(c.col, c.row);
            Set_Clipboard(c.block);
            Key(Qt::Key_V, Qt::ControlModifier);
            QCoreApplication::processEvents();
            QCOMPARE(msg.errors, std::vector<std::string>{c.message});
            QCOMPARE(Rows(1, 40), before);
        }
        // A yes/no column takes Y or N only; 1 is refused.
        msg.errors.clear();
        view->Set_Current(1, 10);
        Set_Clipboard("N\tx\n1\ty\n");
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(msg.errors, std::vector<std::string>{
                                 "Nothing was pasted. Row 11, column H1: only Y or N fits this column: 1"});
        QCOMPARE(Rows(1, 40), before);
    }

    void delete_clears_the_selected_cells() {
        for (int r = 2; r <= 4; ++r)
            for (int c = 2; c <= 5; ++c) table->Set_Cell(c, r, c == 3 ? "Beta" : "v");
        view->Grid_Model()->Rows_Changed(2, 4);
        // Columns 1 to 3 of rows 2 and 3, selected with the keys.
        Click_Cell(3, 3);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        Key(Qt::Key_Up, Qt::ShiftModifier);
        Key(Qt::Key_Delete);
        // The yes/no cells become empty, as a deleted row leaves them: no.
        QCOMPARE(Rows(2, 4), QString("\t\t\tv\tv\n\t\t\tv\tv\nY\tv\tBeta\tv\tv\n"));
        QCOMPARE(view->model()->data(view->model()->index(1, 3)).toString(), QString());
        // In an open editor Delete and Ctrl+V edit the text only.
        Set_Clipboard("zz");
        Click_Cell(5, 4);
        Type("qw");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        Enter_In_Editor();
        QCOMPARE(Cell(5, 4), std::string("qzz"));
        QCOMPARE(Rows(2, 3), QString("\t\t\tv\tv\n\t\t\tv\tv\n"));
        QVERIFY(msg.errors.empty());
    }

    void row_commands_repaint_from_the_table() {
        table->Set_Cell(5, 1, "one");
        table->Set_Cell(5, 2, "two");
        view->Reload();
        view->Insert_Row(1, true);
        QCOMPARE(view->model()->data(view->model()->index(0, 5)).toString(), QString());
        QCOMPARE(view->model()->data(view->model()->index(1, 5)).toString(), QString("one"));
        view->Delete_Row(1);
        view->Delete_Row(1);
        QCOMPARE(view->model()->data(view->model()->index(0, 5)).toString(), QString("two"));
        // The freed last row's Enable box: cleared, shown unticked.
        QCOMPARE(view->model()->data(view->model()->index(39, 1), Qt::EditRole).toString(), QString());
        QCOMPARE(view->model()->data(view->model()->index(39, 1)).toString(), QString("N"));
    }
};

QTEST_MAIN(GridViewTest)
#include "grid_view_test.moc"
