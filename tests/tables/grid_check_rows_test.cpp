// The row helpers for grids whose check boxes are states of their own.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/test_support.h"
#include "tables/table_model.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using K = Editor_Kind;

const Text_List& English() { return test::English_Texts(); }

// Four data rows: an Enable box, a text, a second check box.
Table_Model Grid() {
    Table_Model t(5, {Column_Spec{}, Column_Spec{K::Check, 0, {}}, Column_Spec{K::Text, 0, {}},
                      Column_Spec{K::Check, 0, {}}});
    t.Separate_Checks = true;
    t.Column(1).ticked_when_reset = true;  // an Enable box, as a reset row holds it
    const char* rows[][3] = {{"Y", "a", "Y"}, {"N", "b", "N"}, {"Y", "c", "N"}, {"N", "d", "Y"}};
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 3; ++c) t.Set_Cell(c, r, rows[r - 1][c - 1]);
    return t;
}

std::vector<std::string> Row(const Table_Model& t, int r) {
    return {t.Cell(1, r), t.Cell(2, r), t.Cell(3, r)};
}
using V = std::vector<std::string>;

TEST(GridCheckRows, DeleteMovesStatesUpAndFreesTheLastRowEnabled) {
    Table_Model t = Grid();
    Grid_Delete_Row_Any(t, 2, true);
    EXPECT_EQ(Row(t, 2), (V{"Y", "c", "N"}));
    EXPECT_EQ(Row(t, 3), (V{"N", "d", "Y"}));
    EXPECT_EQ(Row(t, 4), (V{"Y", "", "N"}));
    Grid_Delete_Row_Check(t, 1, false);
    EXPECT_EQ(Row(t, 4), (V{"N", "", "N"}));
    EXPECT_EQ(t.Cell(0, 4), "4");
}

TEST(GridCheckRows, InsertMovesStatesDownAndTheNewRowIsEnabledOnly) {
    Table_Model t = Grid();
    Grid_Insert_Row_Any(t, 2, true);
    EXPECT_EQ(Row(t, 2), (V{"Y", "", "N"}));
    EXPECT_EQ(Row(t, 3), (V{"N", "b", "N"}));
    EXPECT_EQ(Row(t, 4), (V{"Y", "c", "N"}));  // the last row is lost
    Grid_Insert_Row_Check(t, 4, false);
    EXPECT_EQ(Row(t, 4), (V{"N", "", "N"}));
}

TEST(GridCheckRows, CopyFlagsTheCheckBoxesAndPasteSetsTheirStates) {
    Table_Model t = Grid();
    t.Set_Cell(1, 1, " Y");  // checked: the state is "Y" after trimming
    std::vector<std::string> copied;
    std::vector<bool> flags;
    Grid_Copy_Row_Any(t, 1, copied, flags);
    EXPECT_EQ(copied, (V{"Y", "a", "Y"}));
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    Grid_Copy_Row_Any(t, 4, copied, flags);
    EXPECT_EQ(copied, (V{"N", "d", "Y"}));

    Table_Model u = Grid();
    u.Set_Cell(2, 3, "");
    EXPECT_EQ(Grid_Paste_Verdict(u, 3, true, copied.size(), 0), Paste_Verdict::Free);  // text empty
    Grid_Paste_Row_Any(u, 3, copied, flags);
    EXPECT_EQ(Row(u, 3), (V{"N", "d", "Y"}));

    // "d" is in use now: a paste asks first. A flagged entry other than "Y"
    // unchecks.
    EXPECT_EQ(Grid_Paste_Verdict(u, 3, true, 3, 0), Paste_Verdict::Overwrites);
    Grid_Paste_Row_Check(u, 3, {"y", "e", "Y"}, {true, false, true});
    EXPECT_EQ(Row(u, 3), (V{"N", "e", "Y"}));
}

TEST(GridCheckRows, PasteCountsBlanksAsContentAndRefusesWithoutACopy) {
    Table_Model t = Grid();
    t.Set_Cell(2, 2, " ");
    EXPECT_EQ(Grid_Paste_Verdict(t, 2, true, 3, 0), Paste_Verdict::Overwrites);  // a blank is content here
    t.Separate_Checks = false;
    EXPECT_EQ(Grid_Paste_Verdict(t, 2, true, 3, 0), Paste_Verdict::Free);  // but not in a plain grid

    EXPECT_EQ(Grid_Paste_Verdict(t, 2, false, 3, 0), Paste_Verdict::Nothing_Copied);
    EXPECT_EQ(Grid_Paste_Verdict(t, 2, true, 2, 0), Paste_Verdict::Other_Columns);
    EXPECT_EQ(Paste_Refusal_Text(Paste_Verdict::Nothing_Copied, 2, English()), English()[1102]);
    EXPECT_EQ(Paste_Refusal_Text(Paste_Verdict::Other_Columns, 2, English()), English()[1101]);
    EXPECT_EQ(Paste_Refusal_Text(Paste_Verdict::Overwrites, 2, English()), "");
}

TEST(GridCheckRows, PlainGridsKeepThePlainHelpers) {
    Table_Model t = Grid();
    t.Separate_Checks = false;
    Grid_Delete_Row_Any(t, 1, true);
    EXPECT_EQ(Row(t, 4), (V{"", "", ""}));
    std::vector<std::string> copied;
    std::vector<bool> flags{true};
    Grid_Copy_Row_Any(t, 1, copied, flags);
    EXPECT_EQ(copied, (V{"N", "b", "N"}));
    EXPECT_EQ(flags, (std::vector<bool>{true}));  // untouched by the plain copy
}

}  // namespace
}  // namespace ks
