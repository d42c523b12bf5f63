// keystrel-cli import-ets with the exports ETS writes: without a header
// line, as XML, and what a round trip through export and import keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/cat.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

// Runs the keystrel-cli binary at KEYSTREL_CLI_PATH with args and hands dir to the runner. The
// result carries the exit code and the out and err text, as a script would see them.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}

// Full path of the KNX table inside dir. import-ets is given the folder, and these tests read and
// reload this file to see what changed.
std::string Knx_File(const test::TempDir& dir) { return dir / "KNX_SetAccess.xml"; }

// Fills the first n rows with Valid_Knx_Rule(1) to Valid_Knx_Rule(n) and saves them. With n = 2
// the imported rule lands at index 2, the first free row. A failed ASSERT here only returns from
// this helper, so the test then goes on against a table that was not saved.
void Save_Rules(const test::TempDir& dir, int n) {
    KNX_Access_Table t;
    for (int i = 0; i < n; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), Knx_File(dir), t).empty());
}

TEST(CliImportEts, ExportsWithoutHeaderAndAsXmlAddTheirRules) {
    struct Case {
        const char* file;
        std::string text;
        const char* summary;
    };
    // Each case holds one usable group address. The first also has the range row "1/-/-", which is
    // counted as skipped. The second has four columns and no DatapointType, which the summary
    // reports. In the XML, the GroupRange element is the one skipped.
    const Case cases[] = {
        {"one.csv",
         "\"Lights\",\"1/-/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
         "\"Hall light\",\"1/1/10\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\r\n",
         "Rules added from group addresses: 1, rows skipped (main and middle groups, incomplete addresses): "
         "1, "
         "names cut to the column's length: 0\n"},
        {"four.csv", "\"\";\"\";\"Hall light\";\"1/1/10\"\r\n",
         "Rules added from group addresses: 1, rows skipped (main and middle groups, incomplete addresses): "
         "0, "
         "names cut to the column's length: 0, no DatapointType column, so Length and Bit_Mode are left "
         "empty\n"},
        {"groups.xml",
         "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\"><GroupRange Name=\"Lights\">"
         "<GroupAddress Name=\"Hall light\" Address=\"1/1/10\" DPTs=\"DPST-1-1\"/></GroupRange>"
         "</GroupAddress-Export>",
         "Rules added from group addresses: 1, group ranges and incomplete addresses skipped: 1, names cut "
         "to the "
         "column's length: 0\n"},
    };
    // A fresh folder per case, so each import starts from the same two saved rules.
    for (const Case& c : cases) {
        test::TempDir dir;
        Save_Rules(dir, 2);
        dir.Write(c.file, c.text);
        const test::CliResult r = Cli(dir, {"import-ets", dir.Path(), dir / c.file, "--source", "1.1.30"});
        ASSERT_EQ(r.code, 0) << c.file << ": " << r.err;
        // starts_with is used because the output goes on after the summary.
        EXPECT_TRUE(r.out.starts_with(std::string("KNX_SetAccess.xml: ") + c.summary)) << r.out;
        const KNX_Load_Result back = Load_Table(KNX_SetAccess_File(), Knx_File(dir));
        ASSERT_TRUE(back.problems.empty());
        EXPECT_EQ(back.table.KNX_in_Write[2].Destination_Address, "1/1/10") << c.file;
        EXPECT_EQ(back.table.KNX_in_Write[2].Mnemonic, "Hall light") << c.file;
        // Written as the dialog shows it, so nothing changes it later.
        const std::string saved = Read_File(Knx_File(dir)).value_or("");
        // The search runs on the saved text, not the reloaded table, so both the attribute order
        // and the exact empty APCI and Normal priority count.
        EXPECT_NE(saved.find("Destination_Address=\"1/1/10\" APCI=\"\" Priority=\"Normal\""),
                  std::string::npos)
            << saved;
    }
}

// Imported rules survive export and import unchanged, byte for byte.
TEST(CliImportEts, ImportedRulesGoThroughExportAndImportUnchanged) {
    test::TempDir dir;
    Save_Rules(dir, 1);
    // This export has a header line, semicolons and a DatapointType column, unlike the exports in
    // the test above.
    dir.Write("ets.csv", "Group name;Address;DatapointType\r\nHall;1/1/10;DPT-9\r\n");
    ASSERT_EQ(Cli(dir, {"import-ets", dir.Path(), dir / "ets.csv", "--source", "1.1.30"}).code, 0);
    const std::string imported = Read_File(Knx_File(dir)).value_or("");
    // Export to CSV, then import it back through the CLI, which writes the table file compared
    // below.
    const test::CliResult out = Cli(dir, {"export", dir.Path(), "knx", dir / "knx.csv"});
    ASSERT_EQ(out.code, 0) << out.err;
    const test::CliResult in = Cli(dir, {"import", dir.Path(), "knx", dir / "knx.csv"});
    ASSERT_EQ(in.code, 0) << in.err;
    // The imported rule's untouched boxes come back as the "N" they show.
    std::string unticked = imported;
    // The leading space makes each match begin where an attribute name begins, not inside a longer
    // name.
    for (const char* box : {" Extended", " ReTest", " On_Command", " On_Change", " On_Timer"}) {
        const std::string was = std::string(box) + "=\"\"";
        // The search resumes at the spot just replaced, where the longer text no longer matches,
        // so the loop always moves on.
        for (size_t at = unticked.find(was); at != std::string::npos; at = unticked.find(was, at))
            unticked.replace(at, was.size(), std::string(box) + "=\"N\"");
    }
    // Proves the imported rule had empty boxes to turn into "N"; without this, the comparison
    // below could pass with no box changed.
    EXPECT_NE(unticked, imported);
    EXPECT_EQ(Read_File(Knx_File(dir)).value_or(""), unticked);
}

// A well-formed XML without GroupAddress-Export and a truncated export both end with exit 1 and a
// message on err.
TEST(CliImportEts, AnXmlFileThatIsNoExportIsRefused) {
    test::TempDir dir;
    Save_Rules(dir, 1);
    const std::string before = Read_File(Knx_File(dir)).value_or("");
    dir.Write("project.xml", "<KNX><Project/></KNX>");
    test::CliResult r = Cli(dir, {"import-ets", dir.Path(), dir / "project.xml", "--source", "1.1.30"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Not an ETS group-address export: no GroupAddress-Export element"),
              std::string::npos)
        << r.err;
    dir.Write("broken.xml", "<GroupAddress-Export><GroupAddress Address=\"1/1/1\">");
    r = Cli(dir, {"import-ets", dir.Path(), dir / "broken.xml", "--source", "1.1.30"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("The ETS group-address export is not well-formed XML: "), std::string::npos)
        << r.err;
    EXPECT_EQ(Read_File(Knx_File(dir)).value_or(""), before);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// 1365 group addresses for a table of 1024 rows: refused with both numbers,
// the file unchanged; --only takes the part that fits.
TEST(CliImportEts, MoreAddressesThanFreeRowsAreRefusedAndOnlyTakesAPart) {
    test::TempDir dir;
    Save_Rules(dir, 2);
    const std::string before = Read_File(Knx_File(dir)).value_or("");
    // Seven columns under a header line; every row after it is one complete address.
    std::string csv = "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n";
    // Main group 1 + i / 256, middle 0, sub i % 256. i = 0..255 fill main group 1, and i =
    // 1280..1364 give main group 6 its 85 addresses, 6/0/0 to 6/0/84.
    for (int i = 0; i < 1365; ++i)
        csv += test::Cat("g", i, ",", 1 + i / 256, "/0/", i % 256, ",,,,DPST-1-1,Auto\n");
    csv += "bad,1/2/3x,,,,,Auto\n";
    dir.Write("big.csv", csv);
    test::CliResult r = Cli(dir, {"import-ets", dir.Path(), dir / "big.csv", "--source", "1.1.30"});
    EXPECT_EQ(r.code, 1);
    // 1022 is 1024 rows less the two that Save_Rules filled.
    EXPECT_NE(r.err.find("holds 1365 new group addresses, but the KNX table has only 1022 free rows"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("--only MAIN"), std::string::npos) << r.err;
    EXPECT_EQ(Read_File(Knx_File(dir)).value_or(""), before);

    // --only may be repeated. Main groups 2 and 6 give 256 and 85 addresses, which fit the 1022
    // free rows.
    r = Cli(dir,
            {"import-ets", dir.Path(), dir / "big.csv", "--source", "1.1.30", "--only", "2", "--only", "6"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Rules added from group addresses: 341"), std::string::npos) << r.out;  // 256 + 85
    // 1024 is 1365 addresses less the 341 taken.
    EXPECT_NE(r.out.find("outside the chosen groups: 1024"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ETS row 1367: not a group address"), std::string::npos) << r.out;

    // Each value is refused as a usage error with exit 2, not the exit 1 of a refused file.
    for (const char* bad : {"32", "1/8", "x"}) {
        r = Cli(dir, {"import-ets", dir.Path(), dir / "big.csv", "--source", "1.1.30", "--only", bad});
        EXPECT_EQ(r.code, 2) << bad;
    }
}

}  // namespace
}  // namespace ks
