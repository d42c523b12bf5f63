// A bank pair always comes from one version of the project: compiles take
// turns while the files change under them, and a pair mixed from two
// compiles is named when it is listed.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "core/sha256.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/image_decode.h"
#include "image/report.h"
#include "platform/safe_save.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"

namespace ks {
namespace {

// Repeats the same default rule row, so 3 and 40 give two versions of the file that differ only in
// length.
std::string Knx_With(int rules) {
    return test::KNX_File(std::vector<test::Fields>(static_cast<size_t>(rules), test::KNX_Rule_Row()));
}

// Compiles each version alone in its own folder to get the banks that version must produce; EXPECT
// is used because the function returns a value.
Config_Image Image_With(int rules) {
    test::TempDir d;
    d.Write("KNX_SetAccess.xml", Knx_With(rules));
    const Compile_Result r = Compile_Bin(Image_Sources_Of(d.Path()));
    EXPECT_TRUE(r.Ok()) << r.Error_Text(test::English_Texts());
    return r.Image;
}

// An unreadable file gives an empty vector, which matches neither expected pair and so fails the
// round.
std::vector<uint8_t> Bytes(const std::string& path) {
    const auto b = Read_File(path);
    return b ? std::vector<uint8_t>(b->begin(), b->end()) : std::vector<uint8_t>{};
}

TEST(OneVersion, TwoCompilesAtOnceUnderAChangingProjectLeaveOnePair) {
    const Config_Image small = Image_With(3), large = Image_With(40);
    const std::string versions[2] = {Knx_With(3), Knx_With(40)};
    test::TempDir d;
    const std::string knx = d.Write("KNX_SetAccess.xml", versions[0]);
    for (int round = 0; round < 25; ++round) {
        std::atomic<bool> done{false};
        std::thread editor([&] {
            // Keeps swapping whole versions of the file with atomic writes until both compiles
            // end, so each read sees one complete file, though two reads in a row may see
            // different ones.
            for (int i = 0; !done; ++i) ASSERT_EQ(Write_File_Atomic(knx, versions[i % 2]), "");
        });
        // Each thread compiles and saves three times, so the two threads overlap with each other
        // as well as with the edits.
        const auto compile = [&] {
            for (int i = 0; i < 3; ++i) {
                const Compiled_Project c = Compile_And_Save(d.Path());
                EXPECT_TRUE(c.result.Ok()) << c.result.Error_Text(test::English_Texts());
                EXPECT_EQ(test::English(c.save_problems), "");
            }
        };
        std::thread first(compile), second(compile);
        first.join();
        second.join();
        done = true;
        editor.join();
        // Read only after every writer has stopped; the saved pair must equal one precomputed pair
        // exactly, so bank 1 of one version beside bank 2 of the other fails the round.
        const std::vector<uint8_t> b1 = Bytes(Bank1_Path(d.Path())), b2 = Bytes(Bank2_Path(d.Path()));
        const bool one_version = (b1 == small.Bank1_Image && b2 == small.Bank2_Image) ||
                                 (b1 == large.Bank1_Image && b2 == large.Bank2_Image);
        ASSERT_TRUE(one_version) << "round " << round;
        // The saved pair must also pass the tool's own check for a mixed pair.
        EXPECT_FALSE(Bank_Pair_Damage(Bank1_Path(d.Path())));
    }
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search restarts one character after each match, so overlapping occurrences are counted
    // too.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A report written while saves land shows the rows and the banks' checksums
// of one version of the file, never the rows of one and the banks of the
// other.
TEST(OneVersion, AReportUnderAChangingProjectIsOfOneVersion) {
    const Config_Image small = Image_With(3), large = Image_With(40);
    const auto sha = [](const std::vector<uint8_t>& b) {
        return Sha256_Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    };
    const std::string versions[2] = {Knx_With(3), Knx_With(40)};
    test::TempDir d;
    const std::string knx = d.Write("KNX_SetAccess.xml", versions[0]);
    std::atomic<bool> done{false};
    std::thread editor([&] {
        // Starts at 1 so that its first write switches to the 40-rule version at once.
        for (int i = 1; !done; ++i) ASSERT_EQ(Write_File_Atomic(knx, versions[i % 2]), "");
    });
    for (int round = 0; round < 60; ++round) {
        const Report_Result r = Commissioning_Report(d.Path(), "today", test::English_Texts(), '.', {});
        ASSERT_EQ(test::English(r.problems), "");
        // Each rule row shows as one "Light kitchen" cell, so the count gives the number of rules
        // in the version the report read.
        const size_t rows = Count(r.html, ">Light kitchen</td>");
        // Both bank hashes must belong to the same version as the rows, so a report mixing one
        // version's rows with the other's banks fails.
        const bool of_small = rows == 3 && r.html.find(sha(small.Bank2_Image)) != std::string::npos &&
                              r.html.find(sha(small.Bank1_Image)) != std::string::npos;
        const bool of_large = rows == 40 && r.html.find(sha(large.Bank2_Image)) != std::string::npos &&
                              r.html.find(sha(large.Bank1_Image)) != std::string::npos;
        ASSERT_TRUE(of_small || of_large) << "round " << round << ": " << rows << " rows";
    }
    done = true;
    editor.join();
}

TEST(OneVersion, APairFromTwoCompilesIsNamed) {
    const Config_Image small = Image_With(3), large = Image_With(40);
    Image_Dump dump;
    // Bank 1 counts 3 rules, bank 2 holds 40: rule 4 gives it away.
    const std::string err = test::English(Decode_Image(small.Bank1_Image, large.Bank2_Image, dump));
    EXPECT_NE(err.find("do not belong together"), std::string::npos) << err;
    EXPECT_NE(err.find("counts 3 KNX rules, but bank2.bin holds one in record 4"), std::string::npos) << err;
    // With the trailing true, the mismatch is recorded in Damage instead of refusing the decode,
    // and only the three rules bank 1 counts are listed.
    EXPECT_EQ(test::English(Decode_Image(small.Bank1_Image, large.Bank2_Image, dump, true)), "");
    ASSERT_EQ(dump.Damage.size(), 1u);
    EXPECT_EQ(dump.KNX_Rules.size(), 3u);
    // Each pair of one compile is listed without a word.
    for (const Config_Image* img : {&small, &large}) {
        EXPECT_EQ(test::English(Decode_Image(img->Bank1_Image, img->Bank2_Image, dump)), "");
        EXPECT_TRUE(dump.Damage.empty());
    }
}

}  // namespace
}  // namespace ks
