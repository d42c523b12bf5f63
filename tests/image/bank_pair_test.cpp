// The two bank files as a pair: a compile killed between any two of its file
// operations leaves the old pair, the new pair, or a pair that is named as
// damaged (by Bank_Pair_Damage and keystrel-cli dump) and that the next
// compile repairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "image/config_image.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/kill_at.h"
#include "support/project_files.h"
#include "support/test_support.h"

namespace ks {
namespace {

namespace fs = std::filesystem;
using test::KillAt;
using test::Run_Until_Killed;

// An image compiled from a project with `rules` KNX rules: images of
// different rule counts differ in both banks.
Config_Image Image_With(int rules) {
    test::TempDir d;
    d.Write("KNX_SetAccess.xml", test::KNX_File(std::vector<test::Fields>(rules, test::KNX_Rule_Row())));
    const Compile_Result r = Compile_Bin(Image_Sources_Of(d.Path()), '.');
    EXPECT_TRUE(r.Ok()) << r.Error_Text(test::English_Texts());
    return r.Image;
}

enum class Pair { Old, New, Other };

Pair Pair_On_Disk(const std::string& project, const Config_Image& old_img, const Config_Image& new_img) {
    const auto b1 = Read_File(Bank1_Path(project)), b2 = Read_File(Bank2_Path(project));
    if (!b1 || !b2) return Pair::Other;
    const std::vector<uint8_t> v1(b1->begin(), b1->end()), v2(b2->begin(), b2->end());
    if (v1 == old_img.Bank1_Image && v2 == old_img.Bank2_Image) return Pair::Old;
    if (v1 == new_img.Bank1_Image && v2 == new_img.Bank2_Image) return Pair::New;
    return Pair::Other;
}

std::vector<std::string> Bin_Files(const std::string& project) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(To_Path(Join_Path(project, "bin"))))
        names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

void Kill_At_Every_Step(bool had_old_pair) {
    const Config_Image old_img = Image_With(1), new_img = Image_With(2);
    int total = 0;
    {
        test::TempDir d;
        if (had_old_pair) {
            ASSERT_EQ(test::English(Save_Bin(old_img, d.Path(), true)), "");
        }
        KillAt count(-1);
        ASSERT_EQ(test::English(Save_Bin(new_img, d.Path(), true)), "");
        total = static_cast<int>(count.steps.size());
    }
    ASSERT_GE(total, 6);

    bool saw_other = false;
    for (int at = 0; at < total; ++at) {
        test::TempDir d;
        const std::string project = d.Path();
        if (had_old_pair) {
            ASSERT_EQ(test::English(Save_Bin(old_img, project, true)), "");
        }
        {
            KillAt kill(at);
            EXPECT_FALSE(Run_Until_Killed([&] { (void)Save_Bin(new_img, project, true); }));
            SCOPED_TRACE("killed before: " + kill.steps.back());
        }
        const Pair pair = Pair_On_Disk(project, old_img, new_img);
        const std::optional<Problem> damage = Bank_Pair_Damage(Bank1_Path(project));
        const bool nothing_yet =
            !had_old_pair && !Is_File(Bank1_Path(project)) && !Is_File(Bank2_Path(project));
        if (pair == Pair::Other && !nothing_yet) {
            saw_other = true;
            // Whatever lies there is named: dump refuses it.
            EXPECT_TRUE(damage) << "step " << at;
            const test::CliResult dump = test::Run_Program(KEYSTREL_CLI_PATH, {"dump", project}, d);
            EXPECT_EQ(dump.code, 1) << "step " << at << ": " << dump.out;
            EXPECT_NE(dump.err.find("interrupted"), std::string::npos) << dump.err;
        }

        // A later compile repairs the pair and, once they are old, clears up
        // the temporary files the kill left.
        const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
        for (const auto& e : std::filesystem::directory_iterator(To_Path(Join_Path(project, "bin"))))
            std::filesystem::last_write_time(e.path(), then);
        ASSERT_EQ(test::English(Save_Bin(new_img, project, true)), "") << at;
        EXPECT_EQ(Pair_On_Disk(project, old_img, new_img), Pair::New) << at;
        EXPECT_FALSE(Bank_Pair_Damage(Bank1_Path(project))) << at;
        EXPECT_EQ(Bin_Files(project), (std::vector<std::string>{"bank1.bin", "bank2.bin"})) << at;
    }
    EXPECT_TRUE(saw_other);  // between the two renames the pair is mixed
}

TEST(BankPair, KilledAtEveryStepOverAnOldPair) { Kill_At_Every_Step(true); }
TEST(BankPair, KilledAtEveryStepOfTheFirstCompile) { Kill_At_Every_Step(false); }

TEST(BankPair, ANewBank1BesideAnOldBank2IsNamedByDump) {
    test::TempDir d;
    ASSERT_EQ(test::English(Save_Bin(Image_With(1), d.Path(), true)), "");
    {
        // Killed right after bank 1 was renamed into place.
        KillAt count(-1);
        ASSERT_EQ(test::English(Save_Bin(Image_With(2), d.Path(), true)), "");
        const auto second_rename =
            std::find_if(count.steps.begin(), count.steps.end(), [](const std::string& s) {
                return s.rfind("rename ", 0) == 0 && s.find("bank2.bin") != std::string::npos &&
                       s.find(".tmp") != std::string::npos && s.find("pending") == std::string::npos;
            });
        ASSERT_NE(second_rename, count.steps.end());
        const int at = static_cast<int>(second_rename - count.steps.begin());
        ASSERT_EQ(test::English(Save_Bin(Image_With(1), d.Path(), true)), "");
        KillAt kill(at);
        EXPECT_FALSE(Run_Until_Killed([&] { (void)Save_Bin(Image_With(2), d.Path(), true); }));
    }
    EXPECT_EQ(Pair_On_Disk(d.Path(), Image_With(1), Image_With(2)), Pair::Other);
    const test::CliResult refused = test::Run_Program(KEYSTREL_CLI_PATH, {"dump", d.Path()}, d);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("may not belong together"), std::string::npos) << refused.err;
    // --force lists it all the same, with the damage named first.
    const test::CliResult forced = test::Run_Program(KEYSTREL_CLI_PATH, {"dump", d.Path(), "--force"}, d);
    EXPECT_EQ(forced.code, 0) << forced.err;
    EXPECT_EQ(forced.out.rfind("DAMAGED: the bank files may not belong together", 0), 0u) << forced.out;
}

// A link where the marker goes is replaced, never written through: the
// file it points at stays as it was.
TEST(BankPair, ALinkInThePlaceOfTheMarkerIsNotFollowed) {
    test::TempDir d;
    d.Write("outside.txt", "keep me");
    fs::create_directories(To_Path(Join_Path(d.Path(), "bin")));
    std::error_code ec;
    fs::create_symlink(To_Path(Join_Path(d.Path(), "outside.txt")),
                       To_Path(Join_Path(Join_Path(d.Path(), "bin"), ".bank_pair.pending")), ec);
    if (ec) GTEST_SKIP() << "no links here";
    ASSERT_EQ(test::English(Save_Bin(Image_With(1), d.Path(), true)), "");
    EXPECT_EQ(Read_File(Join_Path(d.Path(), "outside.txt")), std::optional<std::string>("keep me"));
    EXPECT_FALSE(Bank_Pair_Damage(Bank1_Path(d.Path())));
    EXPECT_EQ(Bin_Files(d.Path()), (std::vector<std::string>{"bank1.bin", "bank2.bin"}));
}

}  // namespace
}  // namespace ks
