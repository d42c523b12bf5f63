#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}


// Rules with a name a CSV file must quote.
KNX_Access_Row Rule(int n) {
    KNX_Access_Row r = test::Valid_Knx_Rule(n);
    r.Mnemonic = "Raum " + std::to_string(n) + ", \"S\xC3\xBC" "d\"";
    return r;
}

std::string Knx_File(const test::TempDir& dir) { return dir / "KNX_SetAccess.xml"; }

void Save_Rules(const test::TempDir& dir, int n) {
    KNX_Access_Table t;
    for (int i = 0; i < n; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = Rule(i + 1);
    ASSERT_EQ(Save_Table(KNX_SetAccess_File(), Knx_File(dir), t), "");
}

TEST(CliTableCsv, ListsNamesEveryDeclaredList) {
    test::TempDir dir;
    const test::CliResult r = Cli(dir, {"lists"});
    EXPECT_EQ(r.code, 0) << r.err;
    const auto lines = test::Output_Lines(r.out);
    const std::vector<std::string> names = {"s7-read\tS7_Protocol.xml", "s7-write\tS7_Protocol.xml",
                                            "knx\tKNX_SetAccess.xml\tKNX_in_Write\t1024 rows"};
    for (const std::string& n : names) {
        bool found = false;
        for (const std::string& l : lines) found |= l.starts_with(n);
        EXPECT_TRUE(found) << n << " in\n" << r.out;
    }
}

TEST(CliTableCsv, ExportThenImportIntoAnotherProjectGivesTheSameFile) {
    test::TempDir from, to;
    Save_Rules(from, 5);
    const test::CliResult out = Cli(from, {"export", from.Path(), "knx"});
    ASSERT_EQ(out.code, 0) << out.err;
    EXPECT_TRUE(out.out.starts_with("\xEF\xBB\xBF" "Enable,Source_Address,"));
    const test::CliResult file = Cli(from, {"export", from.Path(), "knx", from / "rules.csv"});
    ASSERT_EQ(file.code, 0) << file.err;
    EXPECT_EQ(file.out, "knx: 5 rows exported\n");
    EXPECT_EQ(Read_File(from / "rules.csv"), out.out);

    const test::CliResult in = Cli(to, {"import", to.Path(), "knx", from / "rules.csv"});
    ASSERT_EQ(in.code, 0) << in.err;
    EXPECT_EQ(in.out, "KNX_SetAccess.xml: knx: 5 rows imported from row 1\n");
    EXPECT_EQ(Read_File(Knx_File(to)), Read_File(Knx_File(from)));

    // --append puts them after the rules already there.
    ASSERT_EQ(Cli(to, {"import", to.Path(), "knx", from / "rules.csv", "--append"}).code, 0);
    const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(to));
    int rules = 0;
    while (!KNX_Ends_List(back.table.KNX_in_Write[static_cast<size_t>(rules)])) ++rules;
    EXPECT_EQ(rules, 10);
    EXPECT_EQ(back.table.KNX_in_Write[9], Rule(5));
}

TEST(CliTableCsv, ImportRefusedByValidationWritesNothingAndListsEveryFault) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    dir.Write("bad.csv",
              "Source_Address;Destination_Address;APCI;Priority;Format;Position;Bit_Mode;Length;TimeOut;Colour\n"
              "1.1.1;1/1/1;Write;Normal;None;0;No;20;0;red\n"
              "1.1.1;1/1/2;Write;Normal;None;1499;No;2;0;blue\n");
    const test::CliResult r = Cli(dir, {"import", dir.Path(), "knx", dir / "bad.csv"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "keystrel-cli import: note: Columns this table does not know, ignored: Colour\n"
              "keystrel-cli import: note: Columns missing from the file, given the table's reset value: Enable, "
              "MultiplicationFactor, Extended, ReTest, On_Command, On_Change, On_Timer, Poll_Time, Mnemonic\n"
              "keystrel-cli import: KNX_SetAccess.xml: CSV row 2, column Length: Error row 1!! [KNX in Write] "
              "Length must be between 1 and 14\n"
              "keystrel-cli import: KNX_SetAccess.xml: CSV row 3, column Position: Error row 2!! [KNX in Write] "
              "Position plus Length must be minor or equal to 1500\n"
              "keystrel-cli import: KNX_SetAccess.xml: 2 fault(s), nothing written\n");
    EXPECT_EQ(Read_File(Knx_File(dir)), before);
}

TEST(CliTableCsv, ImportEtsNeedsASourceAddressAndWritesTheRulesDisabled) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const auto before = Read_File(Knx_File(dir));
    dir.Write("ets.csv",
              "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";\"DatapointType\";\"Security\"\n"
              "\"Lights\";\"1/-/-\";\"\";\"\";\"\";\"\";\"Auto\"\n"
              "\"Hall\";\"1/1/-\";\"\";\"\";\"\";\"\";\"Auto\"\n"
              "\"Hall light\";\"1/1/10\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\n"
              "\"Hall temperature\";\"1/1/11\";\"\";\"\";\"\";\"DPST-9-1\";\"Auto\"\n");

    test::CliResult r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Rules added from group addresses: 2, rows skipped (main and middle groups, incomplete "
                         "addresses): 2"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("nothing written: the new rules have no Source_Address"), std::string::npos) << r.err;
    EXPECT_EQ(Read_File(Knx_File(dir)), before);

    r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.x"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(Read_File(Knx_File(dir)), before);

    r = Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.30"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.starts_with("KNX_SetAccess.xml: Rules added from group addresses: 2, rows skipped (main and "
                                  "middle groups, incomplete addresses): 2, names cut to the column's length: 0\n"
                                  "KNX_SetAccess.xml: rows 3 to 4 added disabled;"))
        << r.out;
    const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(dir));
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.table.KNX_in_Write[0], Rule(1));
    const KNX_Access_Row& light = back.table.KNX_in_Write[2];
    EXPECT_EQ(light.Enable, "N");
    EXPECT_EQ(light.Source_Address, "1.1.30");
    EXPECT_EQ(light.Destination_Address, "1/1/10");
    EXPECT_EQ(light.Mnemonic, "Hall light");
    EXPECT_EQ(light.Bit_Mode, "0");
    EXPECT_EQ(light.Length, "1");
    EXPECT_EQ(back.table.KNX_in_Write[3].Length, "2");
    // The dialog accepts the file as written.
    EXPECT_EQ(Cli(dir, {"validate", dir.Path()}).code, 0);
}

TEST(CliTableCsv, ArgumentsAreChecked) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const std::vector<Case> cases = {
        {{"export", dir.Path()}, 2},
        {{"export", dir.Path(), "nolist"}, 2},
        {{"export", dir / "missing", "knx"}, 1},
        {{"import", dir.Path(), "knx"}, 2},
        {{"import", dir.Path(), "knx", dir / "missing.csv"}, 1},
        {{"import", dir.Path(), "knx", "x.csv", "--replace"}, 2},
        {{"import-ets", dir.Path(), "x.csv", "--source"}, 2},
        {{"lists", "extra"}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Cli(dir, c.args).code, c.code) << c.args.front() << " " << c.args.back();
}

} // namespace
} // namespace ks
