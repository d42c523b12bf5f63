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

const std::string kHeader = R"(<row r="1">)" + Inline("A1", "Enable") + Inline("B1", "Source_Address") +
                            Inline("C1", "Destination_Address") + Inline("D1", "Mnemonic") + "</row>";

std::string Row(int n, const std::string& mnemonic_cell) {
    const std::string r = std::to_string(n);
    return R"(<row r=")" + r + R"(">)" + Inline(("A" + r).c_str(), "Y") +
           Inline(("B" + r).c_str(), "1.1.20") + Inline(("C" + r).c_str(), "1/2/" + r) + mnemonic_cell +
           "</row>";
}

std::string Knx_Sheet(const std::string& rows) { return test::Workbook({{"knx", "", kHeader + rows}}); }

TEST(HostileInputs, WorkbooksAreRefusedByNameAndChangeNothing) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"two parts of one name",
         test::Workbook(
             {{"knx", "", kHeader + Row(2, Inline("D2", "kept"))}}, {},
             {{"xl/worksheets/s1.xml", std::string(test::kHead) + R"(<worksheet xmlns=")" + test::kMain +
                                           R"("><sheetData>)" + kHeader + Row(2, Inline("D2", "other")) +
                                           "</sheetData></worksheet>"}}),
         "two parts of one name"},
        {"only hidden sheets", test::Workbook({{"knx", "hidden", kHeader + Row(2, Inline("D2", "x"))}}),
         "no visible sheet"},
        {"a NUL reference", Knx_Sheet(Row(2, Inline("D2", "1.1.20&#0;GARBAGE"))), "cell D2"},
        {"a control character", Knx_Sheet(Row(2, Inline("D2", "a_x0007_b"))), "control character"},
        {"invalid UTF-8", Knx_Sheet(Row(2, Inline("D2", "caf\xC3"))), "not UTF-8"},
        {"a formula without its result", Knx_Sheet(Row(2, R"(<c r="D2"><f>1+2</f><v></v></c>)")), "cell D2"},
        {"a damaged cell", Knx_Sheet(R"(<row r="2"><c r="D2" t="b"><v>7</v></c></row>)"), "cell D2"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        KNX_Access_Table t;
        t.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
        ASSERT_EQ(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", t), "");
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
    std::string rows;
    for (int n = 2; n < 300; ++n) {
        const std::string r = std::to_string(n);
        rows += R"(<row r=")" + r + R"(">)" + Inline(("A" + r).c_str(), "Y") +
                Inline(("B" + r).c_str(), "1.1.20") + Inline(("C" + r).c_str(), "1/2/3") +
                Inline(("F" + r).c_str(), "extra") + "</row>";
    }
    test::TempDir dir;
    dir.Write("in.xlsx", Knx_Sheet(rows));
    const test::CliResult r =
        test::Run_Program(KEYSTREL_CLI_PATH, {"import", dir.Path(), "knx", dir / "in.xlsx"}, dir);
    EXPECT_EQ(r.code, 1);
    EXPECT_LT(test::Output_Lines(r.err).size(), 40u) << r.err;
    EXPECT_NE(r.err.find("... and 288 more faults of this kind"), std::string::npos) << r.err;
}

// A whole rule as the dialog writes it, every column in a cell of its own
// (header in row 1, the rule in row 2).
std::string Full_Rule(const std::string& mnemonic) {
    const test::Fields rule = test::With(test::KNX_Rule_Row(), "Mnemonic", mnemonic);
    std::string header = R"(<row r="1">)", row = R"(<row r="2">)";
    char col = 'A';
    for (const auto& [name, value] : rule) {
        header += Inline((std::string(1, col) + "1").c_str(), name);
        row += Inline((std::string(1, col) + "2").c_str(), value);
        ++col;
    }
    return header + "</row>" + row + "</row>";
}

// The sheet named after the list, else the first visible one, never a
// hidden one; the summary names the sheet read.
TEST(HostileInputs, TheSheetReadIsVisibleAndNamed) {
    test::TempDir dir;
    dir.Write("in.xlsx", test::Workbook({{"Old", "hidden", Full_Rule("old rule")},
                                         {"Rules", "", Full_Rule("new rule")}}));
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
