// Safe saving: a save stopped between any two of its file operations (a kill,
// a power cut) leaves the old or the new file, never a broken one; what it
// leaves behind is cleaned up by the next save of the same file. Reading a
// file never takes what is not a plain file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "platform/safe_save.h"
#include "support/kill_at.h"
#include "support/test_support.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::KillAt;
using test::Run_Until_Killed;

std::vector<std::string> Names_In(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(To_Path(dir)))
        names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SafeSave, KilledAtEveryStepLeavesTheOldOrTheNewFile) {
    int total = 0;
    {
        test::TempDir dir;
        dir.Write("Keystrel.xml", "old");
        KillAt count(-1);
        ASSERT_EQ(Write_File_Atomic(dir / "Keystrel.xml", "new"), "");
        total = static_cast<int>(count.steps.size());
    }
    ASSERT_GE(total, 3);  // write (and sync) the temporary file, rename it, sync the folder

    for (int at = 0; at < total; ++at) {
        test::TempDir dir;
        const std::string path = dir.Write("Keystrel.xml", "old");
        {
            KillAt kill(at);
            EXPECT_FALSE(Run_Until_Killed([&] { (void)Write_File_Atomic(path, "new"); })) << at;
        }
        const std::string now = Read_File(path).value_or("missing");
        EXPECT_TRUE(now == "old" || now == "new") << "killed before step " << at << ": " << now;

        // The next save replaces the file and leaves no temporary file.
        ASSERT_EQ(Write_File_Atomic(path, "newer"), "");
        EXPECT_EQ(Read_File(path), std::optional<std::string>("newer"));
        EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"Keystrel.xml"}) << at;
    }
}

TEST(SafeSave, StaleTemporaryFilesOfTheSameNameOnlyAreRemoved) {
    test::TempDir dir;
    dir.Write(".ParGen.xml.tmp123", "left by a kill");
    dir.Write(".ParGen.xml.tmp9", "left by another");
    dir.Write(".ParGen.xml.tmpx", "not ours: no number");
    dir.Write(".S7_Protocol.xml.tmp5", "another file's");
    dir.Write("notes.txt", "the user's");
    ASSERT_EQ(Write_File_Atomic(dir / "ParGen.xml", "<Par_Gen/>"), "");
    EXPECT_EQ(Names_In(dir.Path()), (std::vector<std::string>{".ParGen.xml.tmpx", ".S7_Protocol.xml.tmp5",
                                                              "ParGen.xml", "notes.txt"}));
}

TEST(SafeSave, TheFileIsWrittenCompleteBeforeItIsRenamedIntoPlace) {
    test::TempDir dir;
    const std::string path = dir / "bank.bin";
    std::string seen_at_rename;
    Set_File_Step_Hook([&](std::string_view step) {
        if (step.rfind("rename ", 0) != 0) return;
        for (const auto& e : fs::directory_iterator(To_Path(dir.Path())))
            seen_at_rename = Read_File(From_Path(e.path())).value_or("");
    });
    const std::string data(100000, 'x');
    EXPECT_EQ(Write_File_Atomic(path, data), "");
    Set_File_Step_Hook({});
    EXPECT_EQ(seen_at_rename.size(), data.size());
}

TEST(ReadFile, OnlyPlainFilesAreRead) {
    test::TempDir dir;
    fs::create_directories(To_Path(dir / "Keystrel.xml"));
    EXPECT_FALSE(Read_File(dir / "Keystrel.xml").has_value());  // a folder: no absurd size, no throw
    EXPECT_FALSE(Read_File(dir / "missing").has_value());
    const std::string big(200000, 'a');
    EXPECT_EQ(Read_File(dir.Write("f", big)), std::optional<std::string>(big));
    EXPECT_EQ(Read_File(dir.Write("empty", "")), std::optional<std::string>(""));
}

TEST(SafeSave, ALinkIsNotWrittenThrough) {
    test::TempDir dir;
    const std::string elsewhere = dir.Write("elsewhere.xml", "theirs");
    std::error_code ec;
    fs::create_symlink(To_Path(elsewhere), To_Path(dir / "ParGen.xml"), ec);
    if (ec) GTEST_SKIP() << "no symbolic links here: " << ec.message();
    const std::string err = Write_File_Atomic(dir / "ParGen.xml", "ours");
    EXPECT_NE(err.find("link"), std::string::npos) << err;
    EXPECT_EQ(Read_File(elsewhere), std::optional<std::string>("theirs"));
    EXPECT_TRUE(fs::is_symlink(To_Path(dir / "ParGen.xml")));
}

}  // namespace
}  // namespace ks
