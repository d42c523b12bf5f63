// Workbooks and ETS exports that other programs would read otherwise, or
// that would lose text: each refused with its reason named, and the
// project's table left as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/cli_run.h"
#include "support/hand_made_workbook.h"
#include "support/knx_rules.h"
#include "support/project_files.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

using test::Inline;

// Whole rules as the dialog writes them, every column in a cell of its own
// (A to R, Mnemonic last): the header in row 1, then one rule per entry of
// `mnemonic_cells`, each the raw cell R of its row ("" for a plain name),
// and `extra` (a raw cell) right of the header in every row.
std::string Rules(const std::vector<std::string>& mnemonic_cells, const std::string& extra = "") {
    const test::Fields rule = test::KNX_Rule_Row();
    std::string out = R"(<row r="1">)";
    char col = 'A';
    for (const auto& [name, value] : rule) out += Inline((std::string(1, col++) + "1").c_str(), name);
    out += "</row>";
    for (size_t i = 0; i < mnemonic_cells.size(); ++i) {
        const std::string n = std::to_string(i + 2);
        out += R"(<row r=")" + n + R"(">)";
        col = 'A';
        for (const auto& [name, value] : rule) {
            const std::string at = std::string(1, col++) + n;
            if (name != "Mnemonic")
                out += Inline(at.c_str(), value);
            else
                out += mnemonic_cells[i].empty() ? Inline(at.c_str(), "rule " + n) : mnemonic_cells[i];
        }
        if (!extra.empty()) out += R"(<c r="T)" + n + R"(" t="inlineStr"><is><t>)" + extra + "</t></is></c>";
        out += "</row>";
    }
    return out;
}

std::string Knx_Sheet(const std::string& rows) { return test::Workbook({{"knx", "", rows}}); }

TEST(HostileInputs, WorkbooksAreRefusedByNameAndChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"two parts of one name",
         test::Workbook({{"knx", "", Rules({""})}}, {},
                        {{"xl/worksheets/s1.xml", std::string(test::kHead) + R"(<worksheet xmlns=")" +
                                                      test::kMain + R"("><sheetData>)" + Rules({"", ""}) +
                                                      "</sheetData></worksheet>"}}),
         "two parts of one name"},
        {"only hidden sheets", test::Workbook({{"knx", "hidden", Rules({""})}}), "no visible sheet"},
        {"a NUL reference", Knx_Sheet(Rules({"", Inline("R3", "1.1.20&#0;GARBAGE")})), "cell R3"},
        {"a control character", Knx_Sheet(Rules({Inline("R2", "a_x0007_b")})), "control character"},
        {"invalid UTF-8", Knx_Sheet(Rules({Inline("R2", "caf\xC3")})), "not UTF-8"},
        {"a formula without its result", Knx_Sheet(Rules({R"(<c r="R2"><f>1+2</f><v></v></c>)"})), "cell R2"},
        {"a damaged cell", Knx_Sheet(Rules({R"(<c r="R2" t="b"><v>7</v></c>)"})), "cell R2"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        KNX_Access_Table t;
        t.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
        ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", t).empty());
        const std::string before = Read_File(dir / "KNX_SetAccess.xml").value_or("");
        dir.Write("in.xlsx", c.bytes);
        const test::CliResult r =
            test::Run_Program(KEYSTREL_CLI_PATH, {"import", dir.Path(), "knx", dir / "in.xlsx"}, dir);
        EXPECT_EQ(r.code, 1) << c.what << ": " << r.out;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(Read_File(dir / "KNX_SetAccess.xml").value_or(""), before) << c.what;
    }
}

// Hundreds of cells beyond the header: a few faults per kind and column,
// then a count, not one line per cell.
TEST(HostileInputs, RepeatedFaultsAreCounted) {
    test::TempDir dir;
    dir.Write("in.xlsx", Knx_Sheet(Rules(std::vector<std::string>(298, ""), "extra")));
    const test::CliResult r =
        test::Run_Program(KEYSTREL_CLI_PATH, {"import", dir.Path(), "knx", dir / "in.xlsx"}, dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_LT(test::Output_Lines(r.err).size(), 40u) << r.err;
    EXPECT_NE(r.err.find("... and 288 more faults of this kind"), std::string::npos) << r.err;
}

// The sheet named after the list, else the first visible one, never a
// hidden one; the summary names the sheet read.
TEST(HostileInputs, TheSheetReadIsVisibleAndNamed) {
    test::TempDir dir;
    dir.Write("in.xlsx", test::Workbook({{"Old", "hidden", Rules({Inline("R2", "old rule")})},
                                         {"Rules", "", Rules({Inline("R2", "new rule")})}}));
    const test::CliResult r =
        test::Run_Program(KEYSTREL_CLI_PATH, {"import", dir.Path(), "knx", dir / "in.xlsx"}, dir);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("sheet read: Rules"), std::string::npos) << r.out;
    const std::string saved = Read_File(dir / "KNX_SetAccess.xml").value_or("");
    EXPECT_NE(saved.find("new rule"), std::string::npos);
    EXPECT_EQ(saved.find("old rule"), std::string::npos);
}

}  // namespace
}  // namespace ks
