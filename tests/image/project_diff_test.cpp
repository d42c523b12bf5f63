/*
 * Checks the comparison of two project folders. Project builds settings, an S7 table and a KNX
 * table, and Save writes them into a temporary folder. Diff_Projects compares two folders, and the
 * result is read as text lines through Lines, as JSON, or through the command line program's
 * output and exit status. Rows are matched by their position in each list, so a list that ends
 * earlier on one side shows its extra rows as added or removed. A file missing on one side is
 * compared against the defaults that side reads instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "image/project_diff.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {
namespace {

// The other fields keep their defaults, which is why the added-row line also lists Enable "Y".
S7_Access_Row S7(const char* ip, const char* port) {
    S7_Access_Row r;
    r.PLC_Address = ip;
    r.PLC_Port = port;
    r.Data_Type = "Word";
    r.Position = '0';  // a character: GCC 12's bug 105329 at -O3
    return r;
}

// One project in a folder: settings, two read requests, one KNX rule.
struct Project {
    ParGenSettings settings;
    S7_Access_Table s7;
    KNX_Access_Table knx;
    // The two read requests differ only in PLC address, and the KNX list holds a single rule.
    Project() {
        s7.S7_Protocol_Read[0] = S7("10.0.0.1", "102");
        s7.S7_Protocol_Read[1] = S7("10.0.0.2", "102");
        knx.KNX_in_Write[0].Source_Address = "1.1.1";
        knx.KNX_in_Write[0].Destination_Address = "1/1/1";
    }
    // Writes each file under the name the diff looks for; a failed ASSERT ends only this call, not
    // the test.
    void Save(const test::TempDir& dir) const {
        ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", settings).empty());
        ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
        ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    }
};

std::vector<std::string> Lines(const Project_Diff& d) { return test::Output_Lines(Diff_Text(d)); }

TEST(ProjectDiff, IdenticalProjectsAreTheSame) {
    test::TempDir a, b;
    Project p;
    p.Save(a);
    p.Save(b);
    const Project_Diff d = Diff_Projects(a.Path(), b.Path());
    EXPECT_TRUE(d.Same()) << Diff_Text(d);
    EXPECT_TRUE(d.damage.empty());
    // Equal projects give exactly this text: two-space indentation, an empty array and a closing
    // newline.
    EXPECT_EQ(Diff_Json(d), "{\n  \"same\": true,\n  \"differences\": []\n}\n");
    // Two empty folders read the same defaults.
    test::TempDir e1, e2;
    EXPECT_TRUE(Diff_Projects(e1.Path(), e2.Path()).Same());
}

TEST(ProjectDiff, ChangedCellsSettingsAndRowsAtTheEnd) {
    test::TempDir a, b;
    Project old_p, new_p;
    // The old side keeps the default 1.1.200, which appears in the expected first line.
    new_p.settings.KNX_ID_DEV = "1.1.201";
    new_p.s7.S7_Protocol_Read[1].PLC_Port = "103";
    new_p.s7.S7_Protocol_Read[1].Position = "4";
    new_p.s7.S7_Protocol_Write[0] = S7("10.0.0.9", "102");  // added at the end
    new_p.knx.KNX_in_Write[0].Source_Address = "";          // the list now ends at row 1: rule removed
    old_p.Save(a);
    new_p.Save(b);
    const Project_Diff d = Diff_Projects(a.Path(), b.Path());
    EXPECT_FALSE(d.Same());
    // Lines follow the file order ParGen, S7, KNX. A changed row lists only its changed cells,
    // while an added or removed row lists its cells with values, in column order.
    EXPECT_EQ(Lines(d),
              (std::vector<std::string>{
                  "ParGen.xml: KNX_ID_DEV \"1.1.200\" -> \"1.1.201\"",
                  "S7_Protocol.xml: S7_Protocol_Read row 2 changed: PLC_Port \"102\" -> \"103\", Position "
                  "\"0\" -> \"4\"",
                  "S7_Protocol.xml: S7_Protocol_Write row 1 added: Enable \"Y\", PLC_Address \"10.0.0.9\", "
                  "PLC_Port \"102\", Data_Type \"Word\", Position \"0\"",
                  "KNX_SetAccess.xml: KNX_in_Write row 1 removed: Enable \"Y\", Source_Address \"1.1.1\", "
                  "Destination_Address \"1/1/1\", Priority \"Normal\"",  // read as missing: Normal
              }));
    const std::string json = Diff_Json(d);
    EXPECT_NE(
        json.find("{\"kind\": \"changed\", \"file\": \"S7_Protocol.xml\", \"list\": \"S7_Protocol_Read\", "
                  "\"row\": 2, \"cells\": [{\"column\": \"PLC_Port\", \"old\": \"102\", \"new\": \"103\"}, "
                  "{\"column\": \"Position\", \"old\": \"0\", \"new\": \"4\"}]}"),
        std::string::npos)
        << json;
    // Checks that the JSON starts with the same flag set to false.
    EXPECT_EQ(json.rfind("{\n  \"same\": false,", 0), 0u);
}

TEST(ProjectDiff, MissingFileOnOneSide) {
    test::TempDir a, b;
    Project p;
    p.Save(a);
    p.Save(b);
    std::filesystem::remove(To_Path(b / "KNX_SetAccess.xml"));
    const Project_Diff d = Diff_Projects(a.Path(), b.Path());
    const std::vector<std::string> lines = Lines(d);
    ASSERT_EQ(lines.size(), 2u) << Diff_Text(d);
    EXPECT_EQ(lines[0], "KNX_SetAccess.xml: only in the first project (the second reads the defaults)");
    // Besides the note, the missing side reads default tables, so the first project's only rule
    // shows as removed.
    EXPECT_EQ(lines[1].rfind("KNX_SetAccess.xml: KNX_in_Write row 1 removed:", 0), 0u);
    const Project_Diff back = Diff_Projects(b.Path(), a.Path());
    // Swapping the arguments flips the note to the other project.
    EXPECT_EQ(Lines(back)[0], "KNX_SetAccess.xml: only in the second project (the first reads the defaults)");
}

TEST(CliDiff, ExitStatusSameDifferentAndTrouble) {
    test::TempDir a, b;
    Project p;
    p.Save(a);
    p.Save(b);
    // Each call prepends the diff subcommand to the given arguments before running the built
    // program.
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "diff");
        return test::Run_Program(KEYSTREL_CLI_PATH, args, a);
    };
    test::CliResult r = run({a.Path(), b.Path()});
    // Exit status 0 with no output means the projects are the same; status 1 means they differ.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Control characters are refused on load, so the changed cell is plain text.
    p.s7.S7_Protocol_Read[0].Mnemonic = "pump 2";
    p.Save(b);
    r = run({a.Path(), b.Path()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "S7_Protocol.xml: S7_Protocol_Read row 1 changed: Mnemonic \"\" -> \"pump 2\"\n");
    r = run({"--json", a.Path(), b.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\"new\": \"pump 2\""), std::string::npos) << r.out;
    // Status 2 covers a missing argument, an unknown option, a folder that does not exist and an
    // unreadable file.
    EXPECT_EQ(run({a.Path()}).code, 2);
    EXPECT_EQ(run({"--x", a.Path(), b.Path()}).code, 2);
    EXPECT_EQ(run({a.Path(), b / "none"}).code, 2);
    // A truncated XML file cannot be loaded, so the run ends with status 2 and names a damaged
    // file.
    b.Write("S7_Protocol.xml", "<S7_Protocol>");
    r = run({a.Path(), b.Path()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("damaged file"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace ks
