#include "tables/table_model.h"

#include <gtest/gtest.h>

#include "support/cat.h"
#include "support/test_support.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Enable (check box), a key column, a list column and another check box.
Table_Model Small_Table(int data_rows = 4) {
    std::vector<Column_Spec> cols(5);
    cols[1].kind = Editor_Kind::Check;
    cols[1].ticked_when_reset = true;
    cols[2].kind = Editor_Kind::Text;
    cols[3].kind = Editor_Kind::List;
    cols[4].kind = Editor_Kind::Check;
    return Table_Model(data_rows + 1, std::move(cols));
}

void Fill_Row(Table_Model& t, int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size(); ++c) t.Set_Cell(static_cast<int>(c) + 1, row, cells[c]);
}

std::vector<std::string> Row_Of(const Table_Model& t, int row) {
    std::vector<std::string> r;
    for (int c = 1; c < t.Col_Count(); ++c) r.push_back(t.Cell(c, row));
    return r;
}

// Rows 1..4 hold "Y","k<i>","L<i>","N".
Table_Model Full_Table() {
    Table_Model t = Small_Table();
    // Appended, not "k" + a temporary: GCC 12's false -Wrestrict at -O3.
    for (int r = 1; r <= 4; ++r) {
        std::string k = "k", l = "L";
        k += std::to_string(r);
        l += std::to_string(r);
        Fill_Row(t, r, {"Y", k, l, "N"});
    }
    return t;
}

using Row = std::vector<std::string>;

TEST(TableModel, ShapeAndRowNumbers) {
    Table_Model t = Small_Table();
    EXPECT_EQ(t.Row_Count(), 5);
    EXPECT_EQ(t.Data_Rows(), 4);
    EXPECT_EQ(t.Cell(0, 1), "1");
    EXPECT_EQ(t.Cell(0, 4), "4");
    EXPECT_THROW(t.Cell(5, 0), std::out_of_range);
    EXPECT_THROW(t.Set_Cell(1, 5, "x"), std::out_of_range);
    t.Set_Cell(1, 2, " Y ");
    EXPECT_TRUE(t.Is_Yes(1, 2));
    t.Set_Cell(1, 2, "y");
    EXPECT_FALSE(t.Is_Yes(1, 2));
}

TEST(GridRows, DeleteMovesUpAndEmptiesTheLastRow) {
    for (int r = 1; r <= 4; ++r) {
        Table_Model t = Full_Table();
        Grid_Delete_Row(t, r);
        for (int i = 1; i < r; ++i) EXPECT_EQ(Row_Of(t, i)[1], test::Cat("k", i));
        for (int i = r; i < 4; ++i) EXPECT_EQ(Row_Of(t, i)[1], test::Cat("k", i + 1));
        // Check cells too: the last row's Enable is empty, not "Y".
        EXPECT_EQ(Row_Of(t, 4), (Row{"", "", "", ""})) << "deleted row " << r;
        EXPECT_EQ(t.Cell(0, 4), "4");  // row numbers stay
    }
}

TEST(GridRows, InsertMovesDownLosingTheLastRow) {
    Table_Model t = Full_Table();
    Grid_Insert_Row(t, 1, true);
    EXPECT_EQ(Row_Of(t, 1), (Row{"Y", "", "", ""}));
    EXPECT_EQ(Row_Of(t, 2)[1], "k1");
    EXPECT_EQ(Row_Of(t, 4)[1], "k3");  // k4 is gone without a question
    EXPECT_EQ(t.Cell(0, 1), "1");

    Table_Model last = Full_Table();
    Grid_Insert_Row(last, 4, true);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Row_Of(last, i)[1], test::Cat("k", i));
    EXPECT_EQ(Row_Of(last, 4), (Row{"Y", "", "", ""}));

    Table_Model off = Full_Table();
    Grid_Insert_Row(off, 2, false);
    EXPECT_EQ(Row_Of(off, 2), (Row{"", "", "", ""}));
}

TEST(GridRows, IndexRowBuildNumbersTheEnabledRowsOnly) {
    Table_Model t = Small_Table(5);
    for (const auto& [row, enable] : {std::pair{1, "Y"}, {2, "N"}, {3, " Y "}, {4, ""}, {5, "y"}})
        t.Set_Cell(1, row, enable);
    Index_Row_Build(t, 1);
    EXPECT_EQ(t.Cell(0, 0), "");  // the header stays
    const char* numbers[] = {"1", "", "2", "", ""};
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(t.Cell(0, r), numbers[r - 1]) << r;
    // Another column as Enable, and one the table lacks, which changes nothing.
    t.Set_Cell(4, 5, "Y");
    Index_Row_Build(t, 4);
    EXPECT_EQ(t.Cell(0, 1), "");
    EXPECT_EQ(t.Cell(0, 5), "1");
    Index_Row_Build(t, 9);
    EXPECT_EQ(t.Cell(0, 5), "1");
}

TEST(GridRows, OutOfRangeRowChangesNothing) {
    for (int r : {0, 5, -1}) {
        Table_Model t = Full_Table();
        Grid_Delete_Row(t, r);
        Grid_Insert_Row(t, r, true);
        for (int i = 1; i <= 4; ++i) EXPECT_EQ(Row_Of(t, i)[1], test::Cat("k", i));
    }
}

struct PasteFixture : ::testing::Test {
    PasteFixture() {
        texts.Load_Default_Texts();
        texts.Set(1101, "err-1101");
        texts.Set(1102, "err-1102");
    }
    Text_List texts;
    Table_Model t = Full_Table();
    std::vector<std::string> copied;
};

TEST_F(PasteFixture, CopyThenPasteIntoFreeRows) {
    Grid_Copy_Row(t, 2, copied);
    EXPECT_EQ(copied, (Row{"Y", "k2", "L2", "N"}));

    // Only the Enable box either way, unticked boxes, or blanks in text
    // cells: free, no question.
    const Row free_rows[] = {{"N", "", "", "N"}, {"Y", "   ", "", ""}, {"", "", "\t", ""}};
    for (const Row& before : free_rows) {
        Fill_Row(t, 4, before);
        EXPECT_EQ(Grid_Paste_Verdict(t, 4, true, copied.size(), 0), Paste_Verdict::Free);
        Grid_Paste_Row(t, 4, copied);
        EXPECT_EQ(Row_Of(t, 4), copied);
    }
    // A ticked box is content: asked first.
    Fill_Row(t, 4, {"N", "", "", "Y"});
    EXPECT_EQ(Grid_Paste_Verdict(t, 4, true, copied.size(), 0), Paste_Verdict::Overwrites);

    // The buffer stays: pasting again works.
    Fill_Row(t, 3, {"", "", "", ""});
    Grid_Paste_Row(t, 3, copied);
    EXPECT_EQ(Row_Of(t, 3), copied);
}

TEST_F(PasteFixture, ARowInUseIsOverwrittenOnlyAfterAsking) {
    Grid_Copy_Row(t, 1, copied);
    Fill_Row(t, 3, {"N", "", " x", "N"});  // one non-blank in a list column
    EXPECT_EQ(Grid_Paste_Verdict(t, 3, true, copied.size(), 0), Paste_Verdict::Overwrites);
}

TEST_F(PasteFixture, RefusalsAreSaidAndOutsideRowsAreSilent) {
    Grid_Copy_Row(t, 1, copied);
    struct Case {
        int row;
        bool copied_flag;
        size_t columns;
        Paste_Verdict verdict;
        const char* text;
    } const cases[] = {
        {4, false, copied.size(), Paste_Verdict::Nothing_Copied, "err-1102"},  // nothing copied in this grid
        {4, true, 2, Paste_Verdict::Other_Columns, "err-1101"},
        {0, true, copied.size(), Paste_Verdict::No_Row, ""},
        {5, true, copied.size(), Paste_Verdict::No_Row, ""},
    };
    for (const Case& c : cases) {
        const Paste_Verdict v = Grid_Paste_Verdict(t, c.row, c.copied_flag, c.columns, 0);
        EXPECT_EQ(v, c.verdict) << c.row;
        EXPECT_EQ(Paste_Refusal_Text(v, c.row, texts), c.text);
    }
}

TEST(GridEnterJump, MovesAndSwallows) {
    struct Case {
        int col, row;
        bool option;
        int key;
        int want_col, want_row, want_key;
    };
    // 4 data rows; last visible column 3 (column 4 hidden by the grid).
    const Case cases[] = {
        {1, 1, true, 13, 2, 1, 0},   {3, 2, true, 13, 1, 3, 0},  // last visible column: next row
        {4, 2, true, 13, 1, 3, 0},                               // beyond it: next row as well
        {3, 4, true, 13, 1, 1, 0},                               // last row wraps to row 1
        {0, 2, true, 13, 0, 2, 0},                               // column 0: no move, still swallowed
        {2, 0, true, 13, 2, 0, 0},                               // header row: no move, still swallowed
        {1, 1, false, 13, 1, 1, 13},                             // option off
        {1, 1, true, 9, 1, 1, 9},                                // another key
    };
    for (const auto& c : cases) {
        Table_Model t = Small_Table();
        t.Col = c.col;
        t.Row = c.row;
        int key = c.key;
        Grid_Enter_Jump(t, key, c.option, 3);
        EXPECT_EQ(t.Col, c.want_col) << c.col << "," << c.row;
        EXPECT_EQ(t.Row, c.want_row) << c.col << "," << c.row;
        EXPECT_EQ(key, c.want_key) << c.col << "," << c.row;
    }
}

TEST(FirstEmptyRowWithDataAfter, Cases) {
    struct Case {
        std::vector<Row> rows;  // rows 1..4; the key is column 2
        int want;
    };
    const Case cases[] = {
        {{{"Y", "k", "", ""}, {"Y", "k", "", ""}, {"Y", "k", "", ""}, {"Y", "k", "", ""}}, 0},  // full
        {{{"Y", "k", "", ""}, {"Y", "", "", ""}, {"Y", "", "", ""}, {"Y", "", "", ""}}, 0},     // reset rows
        {{{"Y", "k", "", ""}, {"N", "", "", "N"}, {"", " ", "  ", ""}, {"Y", "", "", ""}},
         0},  // Enable either way, unticked boxes, blanks
        {{{"Y", "k", "", ""}, {"Y", "", "", ""}, {"Y", "", "", "Y"}, {"Y", "", "", ""}},
         2},  // a box ticked that a reset row leaves unticked
        {{{"Y", "k", "", ""}, {"Y", "", "", ""}, {"Y", "k3", "", ""}, {"Y", "", "", ""}}, 2},
        {{{"Y", "k", "", ""}, {"Y", "", "", ""}, {"Y", "", "", ""}, {"Y", "", "L", ""}}, 2},
        {{{"Y", "k", "", ""}, {"Y", " ", "L", ""}, {"Y", "", "", ""}, {"Y", "", "", ""}}, 2},  // same row
        {{{"Y", "", "", ""}, {"Y", "k2", "", ""}, {"Y", "", "", ""}, {"Y", "", "", ""}}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Table_Model t = Small_Table();
        for (size_t r = 0; r < 4; ++r) Fill_Row(t, static_cast<int>(r) + 1, cases[i].rows[r]);
        EXPECT_EQ(First_Empty_Row_With_Data_After(t, 2), cases[i].want) << "case " << i;
    }
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(GridRows, SeveralRowsAtOnce) {
    Table_Model t = Full_Table();
    // Rows 1 and 3, given in any order: the rows the user selected go.
    Grid_Delete_Rows_Any(t, {3, 1, 3}, true);
    EXPECT_EQ(Row_Of(t, 1)[1], "k2");
    EXPECT_EQ(Row_Of(t, 2)[1], "k4");
    EXPECT_EQ(Row_Of(t, 3), (Row{"", "", "", ""}));

    t = Full_Table();
    EXPECT_EQ(Last_Rows_In_Use(t, 2), 3);
    Grid_Insert_Rows_Any(t, 2, 2, true);
    EXPECT_EQ(Row_Of(t, 1)[1], "k1");
    EXPECT_EQ(Row_Of(t, 2), (Row{"Y", "", "", ""}));
    EXPECT_EQ(Row_Of(t, 3), (Row{"Y", "", "", ""}));
    EXPECT_EQ(Row_Of(t, 4)[1], "k2");
    EXPECT_EQ(Last_Rows_In_Use(Small_Table(), 4), 0);
}

TEST(GridRows, SeveralRowsCopiedPasteFromTheCurrentRowAskingOnce) {
    Table_Model from = Full_Table();
    std::vector<std::string> first;
    std::vector<std::vector<std::string>> more;
    std::vector<bool> flags;
    Grid_Copy_Rows_Any(from, {2, 3}, first, more, flags);
    EXPECT_EQ(first[1], "k2");
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(more[0][1], "k3");

    Text_List texts;
    texts.Load_Default_Texts();
    Table_Model t = Small_Table();
    EXPECT_EQ(Grid_Paste_Verdict(t, 1, true, first.size(), more.size()), Paste_Verdict::Free);
    Fill_Row(t, 2, {"N", "busy", "", ""});
    // The second row is in use: one question for the whole block.
    EXPECT_EQ(Grid_Paste_Verdict(t, 1, true, first.size(), more.size()), Paste_Verdict::Overwrites);
    Grid_Paste_Rows_Any(t, 1, first, more, flags);
    EXPECT_EQ(Row_Of(t, 1)[1], "k2");
    EXPECT_EQ(Row_Of(t, 2)[1], "k3");
    // Past the last row: refused whole, and nothing written if asked anyway.
    const Paste_Verdict past = Grid_Paste_Verdict(t, 4, true, first.size(), more.size());
    EXPECT_EQ(past, Paste_Verdict::Does_Not_Fit);
    EXPECT_EQ(Paste_Refusal_Text(past, 4, texts),
              "Nothing was pasted. Row 4: the copied block does not fit into the table from this cell");
    Grid_Paste_Rows_Any(t, 4, first, more, flags);
    EXPECT_EQ(Row_Of(t, 4)[1], "");
}

TEST(CellChanges, SnapshotTellsWhatChangedAndUndoRedoRestoreIt) {
    Table_Model t = Full_Table();
    const Table_Model before = t;
    const Rows_Snapshot snap(t, 2, 4);
    Grid_Delete_Row(t, 2);
    const std::vector<Cell_Change> changes = snap.Changes(t);
    EXPECT_FALSE(changes.empty());
    for (const Cell_Change& c : changes) EXPECT_NE(c.col, 0);
    const Table_Model after = t;
    Apply_Changes(t, changes, true);
    EXPECT_TRUE(Same_Data(t, before));
    Apply_Changes(t, changes, false);
    EXPECT_TRUE(Same_Data(t, after));
    EXPECT_TRUE(Rows_Snapshot(t, 1, 4).Changes(t).empty());
}

TEST(FindCell, ReadingOrderBothWaysWrappingAnyCase) {
    Table_Model t = Full_Table();  // k1..k4 in column 2, L1..L4 in column 3
    const std::vector<int> cols = {2, 3};
    struct Case {
        const char* needle;
        int col, row;
        bool forward;
        int want_col, want_row;  // 0: not found
    };
    const Case cases[] = {
        {"l", 2, 1, true, 3, 1},   // the next cell in the row
        {"k", 3, 1, true, 2, 2},   // then the next row
        {"k", 3, 4, true, 2, 1},   // wraps round to the top
        {"k", 2, 1, false, 2, 4},  // backwards from the top wraps to the end
        {"l", 2, 3, false, 3, 2},  // backwards: the row above's last cell
        {"k2", 2, 2, true, 2, 2},  // the only match is the current cell
        {"zz", 2, 1, true, 0, 0}, {"", 2, 1, true, 0, 0},
        {"Y", 2, 1, true, 0, 0},  // column 1 is not searched
    };
    for (const Case& c : cases) {
        const std::optional<Cell_Pos> p = Find_Cell(t, cols, c.needle, c.col, c.row, c.forward);
        if (c.want_col == 0) {
            EXPECT_FALSE(p) << c.needle;
            continue;
        }
        ASSERT_TRUE(p) << c.needle;
        EXPECT_EQ(p->col, c.want_col) << c.needle;
        EXPECT_EQ(p->row, c.want_row) << c.needle;
    }
}

TEST(RowsDroppedBySave, NamesTheEmptyKeyRowAndCountsTheRowsAfter) {
    Table_Model t = Full_Table();
    EXPECT_EQ(Rows_Dropped_By_Save(t, 2).row, 0);
    t.Set_Cell(2, 2, "");  // row 2 keeps its list cell: it holds data
    Dropped_Rows d = Rows_Dropped_By_Save(t, 2);
    EXPECT_EQ(d.row, 2);
    EXPECT_EQ(d.rows_after, 2);
    t.Set_Cell(3, 2, "");
    t.Set_Cell(2, 4, "");
    t.Set_Cell(3, 4, "");
    d = Rows_Dropped_By_Save(t, 2);
    EXPECT_EQ(d.row, 2);
    EXPECT_EQ(d.rows_after, 1);
}

}  // namespace
}  // namespace ks
