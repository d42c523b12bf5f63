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
#include "tables/s7_table.h"

namespace ks {
namespace {

// Saves three valid KNX rules and gives only the first a datapoint type, so two folders differ in
// that single cell. A failed ASSERT here ends only this helper, not the calling test.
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
    // Rows are numbered from 1, and only the changed DPT cell is listed for that row.
    EXPECT_EQ(d.entries[0].row, 1);
    ASSERT_EQ(d.entries[0].cells.size(), 1u);
    EXPECT_EQ(d.entries[0].cells[0].column, "DPT");
    EXPECT_EQ(d.entries[0].cells[0].old_text, "9.001");
    EXPECT_EQ(d.entries[0].cells[0].new_text, "9.004");

    const Report_Result r = Commissioning_Report(new_dir.Path(), "today", test::English_Texts(), '.');
    EXPECT_NE(r.html.find("<th>DPT</th>"), std::string::npos);
    EXPECT_NE(r.html.find("<td>9.004</td>"), std::string::npos);
}

TEST(KnxTypesImage, TheReportNamesARuleWhoseTypeItsS7RowCannotMean) {
    test::TempDir dir;
    // Real is four bytes wide, against the two bytes of the rule, so the report lists the pair in
    // its html. This does not count as a problem, since problems stays empty.
    Save_Rules(dir.Path(), "9.001");  // rule 1: two bytes at 1, sent as they are
    S7_Access_Table s7;
    S7_Access_Row& real = s7.S7_Protocol_Read[0];
    real.PLC_Address = "10.0.0.1";
    real.PLC_Port = "102";
    real.Data_Type = "Real";
    real.Position = "1";
    real.Bit = '0';
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), Join_Path(dir.Path(), S7_Protocol_File_Name), s7).empty());
    const Report_Result r = Commissioning_Report(dir.Path(), "today", test::English_Texts(), '.');
    ASSERT_TRUE(r.problems.empty());
    EXPECT_NE(r.html.find("<td>9.001</td>"), std::string::npos);
    EXPECT_NE(r.html.find("<li>KNX rule 1 (1/2/1, DPT 9.001) and S7comm Read row 1 (Real) differ "
                          "in size: bytes are cut off or taken from their neighbours</li>"),
              std::string::npos)
        << r.html;
}

}  // namespace
}  // namespace ks
