// Safe saving: a save stopped between any two of its file operations (a kill,
// a power cut) leaves the old or the new file, never a broken one; what it
// leaves behind is cleaned up by the next save of the same file. Reading a
// file never takes what is not a plain file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "platform/safe_save.h"
#include "support/kill_at.h"
#include "support/test_support.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ks {
namespace {

namespace fs = std::filesystem;

using test::KillAt;
using test::Run_Until_Killed;

// Makes every file in `dir` but `keep` look written two minutes ago.
void Age_Files(const std::string& dir, const std::string& keep = {}) {
    // Files aged two minutes count as abandoned to the next save's cleanup, while a file written
    // just now counts as a save in flight.
    const auto then = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    // Only entries directly in the folder are touched; directory_iterator does not descend.
    for (const auto& e : fs::directory_iterator(To_Path(dir)))
        if (From_Path(e.path().filename()) != keep) fs::last_write_time(e.path(), then);
}

// Sorted so that comparisons do not depend on the order the file system lists entries in.
std::vector<std::string> Names_In(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(To_Path(dir)))
        names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

// The first pass uses KillAt(-1) only to record the save's steps; their count sets how many kill
// points the loop then tries, one per step.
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
            // EXPECT_FALSE checks that the kill really stopped the save before it ended.
            EXPECT_FALSE(Run_Until_Killed([&] { (void)Write_File_Atomic(path, "new"); })) << at;
        }
        // "missing" cannot equal "old" or "new", so a kill that leaves no file at all fails the
        // check.
        const std::string now = Read_File(path).value_or("missing");
        EXPECT_TRUE(now == "old" || now == "new") << "killed before step " << at << ": " << now;

        // A later save replaces the file and, once it is old, removes what
        // the killed one left.
        Age_Files(dir.Path(), "Keystrel.xml");
        // The target keeps its fresh time, but every leftover is aged, so this save's cleanup must
        // remove them all.
        ASSERT_EQ(Write_File_Atomic(path, "newer"), "");
        EXPECT_EQ(Read_File(path), std::optional<std::string>("newer"));
        // Only the target remains: each temporary file the killed save left has been cleaned up.
        EXPECT_EQ(Names_In(dir.Path()), std::vector<std::string>{"Keystrel.xml"}) << at;
    }
}

// Removed are the numbered ".ParGen.xml.tmp123" of the file being saved and the counted
// ".ks1f-2.tmp" of any save in the folder. Kept are names without a number or count, another
// file's older-form name, the user's file, and the fresh ".ks2b-7.tmp".
TEST(SafeSave, OnlyOldTemporaryFilesThatNoOneWritesAreRemoved) {
    test::TempDir dir;
    dir.Write(".ParGen.xml.tmp123", "left by a kill of an earlier version");
    dir.Write(".ks1f-2.tmp", "left by a kill of any save in the folder");
    dir.Write(".ParGen.xml.tmpx", "not ours: no number");
    dir.Write(".S7_Protocol.xml.tmp5", "another file's, in the earlier form");
    dir.Write(".ks1f-.tmp", "not ours: no count");
    dir.Write("notes.txt", "the user's");
    Age_Files(dir.Path());
    // Written after the ageing, so it is young and stands for a save still running.
    dir.Write(".ks2b-7.tmp", "another process's save in flight");
    ASSERT_EQ(Write_File_Atomic(dir / "ParGen.xml", "<Par_Gen/>"), "");
    EXPECT_EQ(Names_In(dir.Path()),
              (std::vector<std::string>{".ParGen.xml.tmpx", ".S7_Protocol.xml.tmp5", ".ks1f-.tmp",
                                        ".ks2b-7.tmp", "ParGen.xml", "notes.txt"}));
}

#ifndef _WIN32
// An exclusive flock marks the temporary file as being written, and the save leaves it even though
// it is old. Once the descriptor is closed and the lock dropped, the next save removes it.
TEST(SafeSave, AnOldTemporaryFileThatIsStillBeingWrittenStays) {
    test::TempDir dir;
    const std::string writing = dir.Write(".ks3c-1.tmp", "a slow save");
    Age_Files(dir.Path());
    const int fd = ::open(writing.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // as the writer holds it
    ASSERT_EQ(Write_File_Atomic(dir / "ParGen.xml", "<Par_Gen/>"), "");
    EXPECT_TRUE(Is_File(writing));
    ::close(fd);
    ASSERT_EQ(Write_File_Atomic(dir / "ParGen.xml", "<Par_Gen/>"), "");
    EXPECT_FALSE(Is_File(writing));
}

// Mode 0600 survives the save, and the file belongs to the saving user.
TEST(SafeSave, PermissionsStayAndWriteProtectionIsRespected) {
    test::TempDir dir;
    const std::string path = dir.Write("ParGen.xml", "old");
    fs::permissions(To_Path(path), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(Write_File_Atomic(path, "new"), "");
    EXPECT_EQ(fs::status(To_Path(path)).permissions() & fs::perms::mask,
              fs::perms::owner_read | fs::perms::owner_write);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, ::geteuid());
    std::string saved = "new";
    // Another user's file saved by root (an administrator's script) stays theirs.
    if (::geteuid() == 0 && ::chown(path.c_str(), 4321, 4322) == 0) {
        saved = "theirs";
        ASSERT_EQ(Write_File_Atomic(path, saved), "");
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4322u);
    }

    // Once only read bits remain, the save is refused with this exact message and the content
    // stays as last saved.
    fs::permissions(To_Path(path), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(Write_File_Atomic(path, "newer"), "Cannot write file " + path + ": it is write-protected");
    EXPECT_EQ(Read_File(path), std::optional<std::string>(saved));
}
#endif

// Replacing the file by a rename would leave copy.xml with the old content. The save must refuse
// with a message naming hard links, change nothing, and keep the link count at 2.
TEST(SafeSave, AHardLinkedFileIsNotPartedFromItsOtherNames) {
#ifdef _WIN32
    GTEST_SKIP() << "Wine reports one name for a hard-linked file";
#endif
    test::TempDir dir;
    const std::string path = dir.Write("ParGen.xml", "old");
    std::error_code ec;
    fs::create_hard_link(To_Path(path), To_Path(dir / "copy.xml"), ec);
    if (ec) GTEST_SKIP() << "no hard links here: " << ec.message();
    const std::string err = Write_File_Atomic(path, "new");
    EXPECT_NE(err.find("hard links"), std::string::npos) << err;
    EXPECT_EQ(Read_File(path), std::optional<std::string>("old"));
    EXPECT_EQ(fs::hard_link_count(To_Path(path)), 2u);
}

#ifndef _WIN32  // a 255-byte name passes the 260-character path limit there
// A 255-byte target name must still save. Its temporary name stays within 24 bytes whatever the
// target's length, and two calls on the same target give different names.
TEST(SafeSave, TemporaryNamesAreShortAndUniqueWhateverTheTarget) {
    test::TempDir dir;
    // The longest name most file systems take.
    const std::string longest = dir / std::string(255 - 4, 'n') + ".xml";
    ASSERT_EQ(Write_File_Atomic(longest, "x"), "");
    EXPECT_EQ(Read_File(longest), std::optional<std::string>("x"));
    const std::string a = Temp_Path_Beside(longest, ".tmp"), b = Temp_Path_Beside(longest, ".tmp");
    EXPECT_NE(a, b);
    EXPECT_LE(From_Path(To_Path(a).filename()).size(), 24u);
}
#endif

// An empty refusal means the path may be written. "sub/../ParGen.xml" must be recognised as the
// project's own file after its ".." is resolved.
TEST(SafeSave, OutputsNeverReplaceDevicesFoldersOrTheProjectsFiles) {
    test::TempDir dir;
    const std::string own = dir.Write("ParGen.xml", "<Par_Gen/>");
    fs::create_directories(To_Path(dir / "folder"));
    fs::create_directories(To_Path(dir / "sub"));
    EXPECT_EQ(Output_Refusal(dir / "new.csv", {own}), "");
    EXPECT_EQ(Output_Refusal(dir.Write("old.csv", "x"), {own}), "");
    EXPECT_NE(Output_Refusal(dir / "folder", {own}).find("not a regular file"), std::string::npos);
    EXPECT_NE(Output_Refusal(dir / "sub/../ParGen.xml", {own}).find("project's own file ParGen.xml"),
              std::string::npos);
#ifndef _WIN32
    EXPECT_NE(Output_Refusal("/dev/null", {own}).find("not a regular file"), std::string::npos);
#endif
}

TEST(SafeSave, TheFileIsWrittenCompleteBeforeItIsRenamedIntoPlace) {
    test::TempDir dir;
    const std::string path = dir / "bank.bin";
    std::string seen_at_rename;
    Set_File_Step_Hook([&](std::string_view step) {
        // rfind with position 0 is a prefix test: only steps beginning with "rename " are looked
        // at.
        if (step.rfind("rename ", 0) != 0) return;
        // At the rename, every file in the folder is read; the target does not exist yet, so what
        // is read is the temporary file. It must already hold all 100000 bytes.
        for (const auto& e : fs::directory_iterator(To_Path(dir.Path())))
            seen_at_rename = Read_File(From_Path(e.path())).value_or("");
    });
    const std::string data(100000, 'x');
    EXPECT_EQ(Write_File_Atomic(path, data), "");
    // Clearing the hook stops later saves from calling a lambda whose captured locals are gone.
    Set_File_Step_Hook({});
    EXPECT_EQ(seen_at_rename.size(), data.size());
}

// A folder and a missing path both give nullopt, while an empty plain file gives an empty string,
// not nullopt.
TEST(ReadFile, OnlyPlainFilesAreRead) {
    test::TempDir dir;
    fs::create_directories(To_Path(dir / "Keystrel.xml"));
    EXPECT_FALSE(Read_File(dir / "Keystrel.xml").has_value());  // a folder: no absurd size, no throw
    EXPECT_FALSE(Read_File(dir / "missing").has_value());
    const std::string big(200000, 'a');
    EXPECT_EQ(Read_File(dir.Write("f", big)), std::optional<std::string>(big));
    EXPECT_EQ(Read_File(dir.Write("empty", "")), std::optional<std::string>(""));
}

// A symbolic link in the target's place is refused with a message naming the link. The file it
// points to keeps its content, and the link stays a link.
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
