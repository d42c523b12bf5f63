#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/text_util.h"
#include "platform/file_lock.h"
#include "platform/folders.h"
#include "platform/update_tool.h"
#include "support/cli_run.h"
#include "support/project_files.h"
#include "support/test_support.h"

namespace ks {
namespace {

// A folder name that no single ANSI code page holds, with a blank.
const char* const Non_Ascii_Folder =
    "Pr\xC3\xBC"
    "fstand \xCE\xA9 7";

TEST(ExecutableDir, IsTheFolderOfThisProgram) {
    const std::string d = Executable_Dir();
    ASSERT_FALSE(d.empty());
    EXPECT_TRUE(Is_Directory(d));
    EXPECT_NE(d.back(), Path_Sep()[0]);
    EXPECT_TRUE(Is_File(Join_Path(d, "core_tests")) || Is_File(Join_Path(d, "core_tests.exe")));
}

// A copy of this program in a folder with non-ASCII letters finds itself
// there: the folder name comes back as UTF-8 that names the same folder.
TEST(ExecutableDir, FollowsTheProgramIntoANonAsciiFolder) {
    std::string name = "core_tests.exe";
    if (!Is_File(Join_Path(Executable_Dir(), name))) name = "core_tests";
    test::TempDir tmp;
    const std::string copy = Join_Path(tmp / Non_Ascii_Folder, name);
    std::filesystem::create_directories(To_Path(tmp / Non_Ascii_Folder));
    std::filesystem::copy_file(To_Path(Join_Path(Executable_Dir(), name)), To_Path(copy));
    const test::CliResult r =
        test::Run_Program(copy, {"--gtest_filter=ExecutableDir.IsTheFolderOfThisProgram"}, tmp);
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("[  PASSED  ] 1 test."), std::string::npos) << r.out;
}

TEST(VisibleSubfolders, FoldersOnly) {
    test::TempDir dir;
    for (const char* d : {"b", "a", ".git", "with space", Non_Ascii_Folder})
        std::filesystem::create_directories(To_Path(dir / d));
    dir.Write("plain.txt", "x");
    std::vector<std::string> names = Visible_Subfolders(dir.Path());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{Non_Ascii_Folder, "a", "b", "with space"}));
    EXPECT_TRUE(Visible_Subfolders(dir / "plain.txt").empty());
}

#ifdef KEYSTREL_CLI_PATH
// The update tool is a program of this system, named as the system names
// programs (the suffix this build gives its own).
TEST(UpdateTool, NameCarriesThisSystemsProgramSuffix) {
    EXPECT_EQ(std::string(Update_Tool_Name),
              "Ethernet_Update" + From_Path(To_Path(KEYSTREL_CLI_PATH).extension()));
}

// The command-line tool takes a project folder whose name holds non-ASCII
// letters and a blank, and compiles it as it compiles the same project in a
// plain folder.
TEST(CliPaths, CompilesAProjectInANonAsciiFolder) {
    test::TempDir tmp;
    const std::string plain = tmp / "Plant 7", wide = tmp / Non_Ascii_Folder;
    for (const std::string& folder : {std::string("Plant 7"), std::string(Non_Ascii_Folder)}) {
        tmp.Write(folder + "/KNX_SetAccess.xml", test::KNX_File({test::KNX_Rule_Row()}));
        tmp.Write(folder + "/S7_Protocol.xml", test::S7_File({test::S7_Read_Row()}, {test::S7_Write_Row()}));
    }
    const test::CliResult v = test::Run_Program(KEYSTREL_CLI_PATH, {"validate", wide}, tmp);
    EXPECT_EQ(v.code, 0) << v.err;
    EXPECT_EQ(v.out, "ParGen.xml: OK (no file: defaults)\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n");

    for (const std::string& project : {plain, wide}) {
        const test::CliResult c = test::Run_Program(KEYSTREL_CLI_PATH, {"compile", project}, tmp);
        ASSERT_EQ(c.code, 0) << project << ": " << c.err;
    }
    for (const char* bank : {"bank1.bin", "bank2.bin"}) {
        const auto want = Read_File(Join_Path(Join_Path(plain, "bin"), bank));
        const auto got = Read_File(Join_Path(Join_Path(wide, "bin"), bank));
        ASSERT_TRUE(want && got) << bank;
        EXPECT_TRUE(*want == *got) << bank;
    }
}
#endif

// One holder at a time, whoever asks (another process in the window tests);
// the lock goes with its holder, and a place where no file can be made is
// an error, not another holder.
TEST(HoldLock, OneHolderAtATimeUntilItEnds) {
    test::TempDir dir;
    const std::string path = dir / ".Sud \xC3\xA4.open";
    auto first = std::make_unique<Hold_Lock>(path);
    EXPECT_TRUE(first->Held()) << first->Error();
    EXPECT_FALSE(first->Busy());
    {
        const Hold_Lock second(path);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.Busy());
        EXPECT_EQ(second.Error(), "");
    }
    first.reset();
    const Hold_Lock third(path);
    EXPECT_TRUE(third.Held()) << third.Error();

    const Hold_Lock nowhere(Join_Path(dir / "missing", "x.open"));
    EXPECT_FALSE(nowhere.Held());
    EXPECT_FALSE(nowhere.Busy());
    EXPECT_NE(nowhere.Error(), "");
}

}  // namespace
}  // namespace ks
