// A snapshot of the grids holds every data cell and the place shown, and
// is put back only where nothing of it would be lost.
#include <gtest/gtest.h>

#include "tables/grid_snapshot.h"

using namespace ks;

namespace {

// Column 0 of each grid holds row numbers, and row 0 holds the header.
std::vector<Table_Model> Two_Grids() {
    std::vector<Table_Model> g;
    g.emplace_back(4, std::vector<Column_Spec>(3));  // 3 data rows, 2 data columns
    g.emplace_back(3, std::vector<Column_Spec>(2));  // 2 data rows, 1 data column
    g[0].Set_Cell(1, 1, "a");
    g[0].Set_Cell(2, 3, "b");
    g[1].Set_Cell(1, 2, "c");
    // Row 1 of column 0 is written so the test can show that the snapshot leaves out row numbers.
    g[1].Set_Cell(0, 1, "header and numbers are no data");
    // Col and Row are the place shown, which the snapshot keeps for each list.
    g[0].Col = 2;
    g[0].Row = 3;
    g[1].Col = 1;
    g[1].Row = 2;
    return g;
}

TEST(GridSnapshot, HoldsTheDataCellsAndThePlace) {
    const std::vector<Table_Model> g = Two_Grids();
    // The second argument is kept as page, and each list's rows start at data row 1 and hold only
    // the data columns.
    const Grid_Snapshot s = Snapshot_Of(g, 1);
    using Rows = std::vector<std::vector<std::string>>;
    EXPECT_EQ(s.lists[0].rows, (Rows{{"a", ""}, {"", ""}, {"", "b"}}));
    EXPECT_EQ(s.lists[1].rows, (Rows{{""}, {"c"}}));
    EXPECT_EQ(s.page, 1);
    EXPECT_EQ(s.lists[0].col, 2);
    EXPECT_EQ(s.lists[0].row, 3);
    EXPECT_EQ(s.lists[1].col, 1);
    EXPECT_EQ(s.lists[1].row, 2);

    std::vector<Table_Model> other = Two_Grids();
    // Clear_Data keeps the grids' shapes, so the snapshot still fits, and writing every list back
    // must reproduce it.
    for (Table_Model& t : other) t.Clear_Data();
    ASSERT_TRUE(Snapshot_Fits(s, other));
    for (int i = 0; i < 2; ++i) Write_Snapshot_List(s, i, other[static_cast<size_t>(i)]);
    EXPECT_EQ(Snapshot_Of(other, 1), s);
}

// A snapshot fits only with as many lists as grids, and each row exactly as wide as its grid's
// data columns. It may have fewer rows than the grid, and rows past the grid's capacity only if
// they are empty.
TEST(GridSnapshot, FitsOnlyWhereNothingIsLost) {
    const std::vector<Table_Model> g = Two_Grids();
    const Grid_Snapshot s = Snapshot_Of(g, 0);
    struct Case {
        const char* name;
        void (*change)(Grid_Snapshot&);
        bool fits;
    };
    const Case cases[] = {
        {"as taken", [](Grid_Snapshot&) {}, true},
        {"a list fewer", [](Grid_Snapshot& x) { x.lists.pop_back(); }, false},
        {"a list more", [](Grid_Snapshot& x) { x.lists.push_back({}); }, false},
        {"a row narrower", [](Grid_Snapshot& x) { x.lists[0].rows[1].pop_back(); }, false},
        {"a row wider", [](Grid_Snapshot& x) { x.lists[1].rows[0].push_back(""); }, false},
        {"fewer rows (a grown capacity)", [](Grid_Snapshot& x) { x.lists[0].rows.pop_back(); }, true},
        {"an empty row past the capacity", [](Grid_Snapshot& x) { x.lists[1].rows.push_back({""}); }, true},
        {"a filled row past the capacity", [](Grid_Snapshot& x) { x.lists[1].rows.push_back({"lost"}); },
         false},
    };
    for (const Case& c : cases) {
        Grid_Snapshot x = s;
        c.change(x);
        EXPECT_EQ(Snapshot_Fits(x, g), c.fits) << c.name;
    }
}

// Writing a shorter snapshot changes only the rows it holds, so "b" in row 3 survives.
TEST(GridSnapshot, RowsPastAShorterSnapshotStayAsTheyAre) {
    std::vector<Table_Model> g = Two_Grids();
    Grid_Snapshot s = Snapshot_Of(g, 0);
    s.lists[0].rows.pop_back();
    s.lists[0].rows[0][0] = "new";
    Write_Snapshot_List(s, 0, g[0]);
    EXPECT_EQ(g[0].Cell(1, 1), "new");
    EXPECT_EQ(g[0].Cell(2, 3), "b");
}

}  // namespace
