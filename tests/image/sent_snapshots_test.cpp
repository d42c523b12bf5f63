// The configuration sent to the device: a snapshot holds the project's files
// and both banks as a project folder, appears whole or not at all, the last
// ten are kept, and keystrel-cli diff --sent compares with the newest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "image/project_diff.h"
#include "image/sent_snapshots.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// A project with its settings, one KNX rule and two bank files.
void Make_Project(const test::TempDir& dir, const std::string& device_name = "plant") {
    ParGenSettings s;
    s.Eth_Conn_Device_Name = device_name;
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", s).empty());
    KNX_Access_Table knx;
    knx.KNX_in_Write[0].Source_Address = "1.1.1";
    knx.KNX_in_Write[0].Destination_Address = "1/1/1";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    // The two banks get different sizes and fill bytes, so a snapshot that swapped or cut them
    // would fail the byte-for-byte comparison further down.
    dir.Write("bin/bank1.bin", std::string(2048, '\x11'));
    dir.Write("bin/bank2.bin", std::string(53248, '\x22'));
}

// Only the minute and second vary between calls. At(5, 9) becomes the folder name "... 10-05-09"
// checked in the first test.
Local_Time At(int minute, int second = 0) { return {2026, 12, 13, 10, minute, second}; }

TEST(SentSnapshots, HoldTheProjectAndBothBanksAsAProjectFolder) {
    test::TempDir dir;
    Make_Project(dir);
    // Before any Keep_Sent there is no snapshot, so Last_Sent gives an empty result.
    EXPECT_FALSE(Last_Sent(dir.Path()));
    const Sent_Kept k = Keep_Sent(dir.Path(), Read_Sent_Files(dir.Path()), At(5, 9));
    ASSERT_TRUE(k.problems.empty());
    // The folder name writes the time with dashes where Date_Time_Text writes colons, and
    // Sent_Time reads the time back from that name.
    EXPECT_EQ(k.folder, Join_Path(Join_Path(Join_Path(dir.Path(), "bin"), "sent"), "2026-12-13 10-05-09"));
    ASSERT_EQ(Last_Sent(dir.Path()), k.folder);
    EXPECT_EQ(Date_Time_Text(*Sent_Time(k.folder), true), "2026-12-13 10:05:09");
    for (const char* f : {"ParGen.xml", "KNX_SetAccess.xml", "bin/bank1.bin", "bin/bank2.bin"})
        EXPECT_EQ(Read_File(Join_Path(k.folder, f)), Read_File(dir / f)) << f;
    // A file the project lacks is not made up.
    EXPECT_FALSE(Is_File(Join_Path(k.folder, "S7_Protocol.xml")));
    // The snapshot is laid out as a project folder, so Diff_Projects can compare it directly with
    // the project it came from.
    EXPECT_TRUE(Diff_Projects(k.folder, dir.Path()).Same());
    // Nothing of the staging is left beside it.
    std::vector<std::string> names;
    // Only the finished folder may remain under bin/sent; any staging folder left beside it would
    // show up in this listing.
    for (const auto& e : fs::directory_iterator(To_Path(dir / "bin/sent")))
        names.push_back(From_Path(e.path().filename()));
    EXPECT_EQ(names, std::vector<std::string>{"2026-12-13 10-05-09"});
}

TEST(SentSnapshots, NothingIsKeptWithoutBothBanks) {
    test::TempDir dir;
    Make_Project(dir);
    // With bank2.bin missing, Read_Sent_Files reports a problem that names the file. Keep_Sent
    // then refuses those files and creates no folder at all.
    fs::remove(To_Path(dir / "bin/bank2.bin"));
    const Sent_Files files = Read_Sent_Files(dir.Path());
    const std::string why = English_Damage_Text(files.problems);
    EXPECT_NE(why.find("bank2.bin"), std::string::npos) << why;
    EXPECT_FALSE(Keep_Sent(dir.Path(), files, At(1)).problems.empty());
    EXPECT_TRUE(Sent_Snapshots(dir.Path()).empty());
}

TEST(SentSnapshots, TheLastTenAreKeptInTheirOrder) {
    test::TempDir dir;
    Make_Project(dir);
    std::vector<std::string> kept;
    // Twelve updates, two of them in one second.
    for (int i = 0; i < 12; ++i) {
        // The last pass reuses minute 10, so passes 10 and 11 fall in the same second. The second
        // of them gets the " (2)" suffix checked below.
        const Sent_Kept k = Keep_Sent(dir.Path(), Read_Sent_Files(dir.Path()), At(i == 11 ? 10 : i));
        ASSERT_TRUE(k.problems.empty());
        kept.push_back(k.folder);
    }
    EXPECT_EQ(kept[11], kept[10] + " (2)");
    const std::vector<std::string> all = Sent_Snapshots(dir.Path());
    ASSERT_EQ(all.size(), 10u);
    // After twelve keeps, the first two are pruned, and the ten that remain are listed oldest
    // first. Last_Sent still picks the suffixed folder as the newest.
    EXPECT_EQ(all, std::vector<std::string>(kept.begin() + 2, kept.end()));
    EXPECT_FALSE(Is_Directory(kept[0]));
    EXPECT_EQ(Last_Sent(dir.Path()), kept[11]);
    // Folders of other names are no snapshots and stay.
    dir.Write("bin/sent/notes/readme.txt", "mine");
    EXPECT_EQ(Sent_Snapshots(dir.Path()).size(), 10u);
    ASSERT_TRUE(Keep_Sent(dir.Path(), Read_Sent_Files(dir.Path()), At(30)).problems.empty());
    EXPECT_TRUE(Is_File(dir / "bin/sent/notes/readme.txt"));
    EXPECT_EQ(Sent_Snapshots(dir.Path()).size(), 10u);
}

TEST(CliDiff, SentComparesWithTheNewestSnapshot) {
    test::TempDir dir;
    Make_Project(dir, "old name");
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "diff");
        return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
    };
    // Exit codes: 2 when there is no snapshot or the arguments are wrong, 0 with empty output when
    // nothing differs, and 1 with one line per difference.
    test::CliResult r = run({dir.Path(), "--sent"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("no configuration has been sent"), std::string::npos) << r.err;
    ASSERT_TRUE(Keep_Sent(dir.Path(), Read_Sent_Files(dir.Path()), At(1)).problems.empty());
    r = run({dir.Path(), "--sent"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    Make_Project(dir, "new name");
    // --sent is accepted both before and after the project path.
    r = run({"--sent", dir.Path()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(r.out, "ParGen.xml: Eth_Conn_Device_Name \"old name\" -> \"new name\"\n");
    // The newest snapshot counts.
    ASSERT_TRUE(Keep_Sent(dir.Path(), Read_Sent_Files(dir.Path()), At(2)).problems.empty());
    EXPECT_EQ(run({dir.Path(), "--sent"}).code, 0);
    EXPECT_EQ(run({"--json", dir.Path(), "--sent"}).out.find("\"same\": true") != std::string::npos, true);
    EXPECT_EQ(run({dir.Path(), dir.Path(), "--sent"}).code, 2);
    EXPECT_EQ(run({dir / "none", "--sent"}).code, 2);
}

}  // namespace
}  // namespace ks
