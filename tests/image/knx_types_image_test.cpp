// The KNX rules' datapoint types are Keystrel's own: the compiled image is
// the same with and without them, while the diff and the report show them.
#include <string>

#include <gtest/gtest.h>

#include "image/config_image.h"
#include "image/project_diff.h"
#include "image/report.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

void Save_Rules(const std::string& dir, const std::string& first_type) {
    KNX_Access_Table t;
    for (int i = 0; i < 3; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
    t.KNX_in_Write[0].DPT = first_type;
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), Join_Path(dir, KNX_SetAccess_File_Name), t).empty());
}

TEST(KnxTypesImage, TheImageIsTheSameWithAndWithoutTypes) {
    test::TempDir plain, typed;
    Save_Rules(plain.Path(), "");
    Save_Rules(typed.Path(), "9.001");
    const Compile_Result a = Compile_Bin(Image_Sources_Of(plain.Path()), '.');
    const Compile_Result b = Compile_Bin(Image_Sources_Of(typed.Path()), '.');
    ASSERT_TRUE(a.Ok());
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(a.Image.Bank1_Image, b.Image.Bank1_Image);
    EXPECT_EQ(a.Image.Bank2_Image, b.Image.Bank2_Image);
}

TEST(KnxTypesImage, TheDiffAndTheReportShowTheType) {
    test::TempDir old_dir, new_dir;
    Save_Rules(old_dir.Path(), "9.001");
    Save_Rules(new_dir.Path(), "9.004");
    const Project_Diff d = Diff_Projects(old_dir.Path(), new_dir.Path());
    ASSERT_EQ(d.entries.size(), 1u) << Diff_Text(d);
    EXPECT_EQ(d.entries[0].row, 1);
    ASSERT_EQ(d.entries[0].cells.size(), 1u);
    EXPECT_EQ(d.entries[0].cells[0].column, "DPT");
    EXPECT_EQ(d.entries[0].cells[0].old_text, "9.001");
    EXPECT_EQ(d.entries[0].cells[0].new_text, "9.004");

    const Report_Result r = Commissioning_Report(new_dir.Path(), "today", test::English_Texts(), '.');
    EXPECT_NE(r.html.find("<th>DPT</th>"), std::string::npos);
    EXPECT_NE(r.html.find("<td>9.004</td>"), std::string::npos);
}

}  // namespace
}  // namespace ks
