// The recovery file's grids and the edit session's snapshot are one state in
// two forms: a table dialog's state goes into its recovery file and comes
// back cell for cell, place and page included, and only into grids of its
// shape.
#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "tables/recovery_grid.h"

using namespace ks;

namespace {

std::vector<Table_Model> Two_Grids() {
    std::vector<Table_Model> g;
    g.emplace_back(4, std::vector<Column_Spec>(3));  // 3 data rows, 2 data columns
    g.emplace_back(3, std::vector<Column_Spec>(2));  // 2 data rows, 1 data column
    g[0].Set_Cell(1, 1, "a");
    g[0].Set_Cell(2, 3, "b");
    g[1].Set_Cell(1, 2, "c");
    g[0].Col = 2;
    g[0].Row = 3;
    g[1].Col = 1;
    g[1].Row = 2;
    return g;
}

TEST(RecoveryGrid, SnapshotGoesIntoTheRecoveryFileAndBack) {
    const Grid_Snapshot s = Snapshot_Of(Two_Grids(), 1);
    Recovery_State r;
    r.file_name = "KNX_SetAccess.xml";
    r.written = {2026, 12, 13, 18, 40, 38};
    Put_Snapshot(s, r);
    ASSERT_EQ(r.grids.size(), size_t(2));
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(r.grids[0].rows, 3);
    EXPECT_EQ(r.grids[0].cols, 2);
    EXPECT_EQ(r.grids[0].Cell(1, 1), "a");
    EXPECT_EQ(r.grids[0].Cell(2, 3), "b");
    EXPECT_EQ(r.grids[0].Cell(2, 1), "");
    EXPECT_EQ(r.grids[1].Cell(1, 2), "c");
    EXPECT_EQ(r.grids[0].col, 2);
    EXPECT_EQ(r.grids[0].row, 3);
    EXPECT_EQ(r.grids[1].row, 2);
    // Written and read back as the file's text, then as a snapshot again.
    const Recovery_Read back = Read_Recovery_Text(Recovery_Text(r));
    ASSERT_TRUE(back.state) << test::English(back.problems);
    EXPECT_EQ(Snapshot_Of(*back.state), s);
}

TEST(RecoveryGrid, RecoveryFileStateIsTheGridsState) {
    // Written the way a grid is (Grid_State), read the way a snapshot is.
    const std::vector<Table_Model> g = Two_Grids();
    Recovery_State r;
    r.page = 1;
    for (const Table_Model& t : g) r.grids.push_back(Grid_State(t));
    EXPECT_EQ(Snapshot_Of(r), Snapshot_Of(g, 1));
}

TEST(RecoveryGrid, FitsOnlyGridsOfItsShape) {
    const std::vector<Table_Model> g = Two_Grids();
    Recovery_State r;
    Put_Snapshot(Snapshot_Of(g, 0), r);
    EXPECT_TRUE(Recovery_Fits(r, g));
    // One list fewer, a list of other rows, or a dialog of fields: no.
    EXPECT_FALSE(Recovery_Fits(r, std::vector<Table_Model>(g.begin(), g.begin() + 1)));
    std::vector<Table_Model> longer = g;
    longer[1] = Table_Model(4, std::vector<Column_Spec>(2));
    EXPECT_FALSE(Recovery_Fits(r, longer));
    Recovery_State fields = r;
    fields.document = "<Settings/>";
    EXPECT_FALSE(Recovery_Fits(fields, g));
}

}  // namespace
