// What the update step shows before it goes on: the data map's warnings
// asked about, the compile's facts, and the converter's address the
// project gives.
#include "image/compile_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>

#include "core/sha256.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/update_job.h"
#include "platform/safe_save.h"
#include "settings/par_gen.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "tables/data_map.h"

namespace ks {
namespace {

// Each case pairs a warning count with scripted choices. Choice 0 gives Show, 1 gives Go_On and 2
// gives Cancel, and an empty queue also gives Cancel. With zero warnings nothing is asked and the
// answer is Go_On.
TEST(MapWarnings, AskedWithTheirNumberOnlyWhenThereAreAny) {
    const Text_List& texts = test::English_Texts();
    struct Case {
        size_t warnings;
        std::deque<int> choices;
        Map_Warnings_Answer answer;
        size_t asked;
    };
    const Case cases[] = {
        {0, {0}, Map_Warnings_Answer::Go_On, 0},  // nothing asked
        {3, {0}, Map_Warnings_Answer::Show, 1},
        {3, {1}, Map_Warnings_Answer::Go_On, 1},
        {3, {2}, Map_Warnings_Answer::Cancel, 1},
        {3, {}, Map_Warnings_Answer::Cancel, 1},  // nobody to answer: stop
    };
    for (const Case& c : cases) {
        test::ScriptedMessages msg;
        msg.choices = c.choices;
        Data_Map m;
        for (size_t i = 0; i < c.warnings; ++i)
            m.findings.push_back({Finding_Kind::KNX_Not_Fed, Map_List::KNX, 1, 0, 1, "1/2/3", ""});
        EXPECT_EQ(Ask_About_Map_Warnings(msg, texts, m), c.answer) << c.warnings;
        ASSERT_EQ(msg.questions.size(), c.asked);
        if (c.asked) {
            // rfind with start position 0 only matches at index 0, so this checks that the
            // question begins with the count, here 3.
            EXPECT_EQ(msg.questions[0].rfind("The data map finds 3 warnings: ", 0), 0u) << msg.questions[0];
        }
    }

    // 27 findings are more than the text lists, so the tail is summarised instead of printed.
    Data_Map m;
    for (int row = 1; row <= 27; ++row)
        m.findings.push_back({Finding_Kind::KNX_Not_Fed, Map_List::KNX, row, 0, row, "1/2/3", ""});
    const std::string text = Map_Warnings_Text(m, texts);
    EXPECT_EQ(text.rfind("Warnings of the data map:\nKNX: ", 0), 0u) << text;
    // 26 newlines: one after the heading, 24 between the 25 listed lines, and one before the
    // summary line; 27 - 25 leaves 2 for "... and 2 more".
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);  // 25 lines and the rest counted
    EXPECT_NE(text.find("\n... and 2 more"), std::string::npos) << text;
}

TEST(CompileFacts, RecordsWarningsBankSizesAndDigests) {
    Compile_Result r;
    r.S7_Count = 3;
    r.KNX_Count = 40;
    r.Image.Bank1_Image.assign(2048, 1);
    r.Image.Bank2_Image.assign(53248, 2);
    // The second argument is the data map's warning count, which shows up as "2 data map warnings"
    // in the text.
    const Compile_Facts f = Facts_Of(r, 2);
    const std::string d1 = Sha256_Hex(std::string(2048, '\1')), d2 = Sha256_Hex(std::string(53248, '\2'));
    // The digests are taken over the bank bytes themselves, so they are recomputed here from the
    // same 2048 ones and 53248 twos.
    EXPECT_EQ(Compile_Facts_Text(f, test::English_Texts()),
              "Compiled: 3 S7 records, 40 KNX records, 2 data map warnings\nbank1.bin: 2048 bytes, SHA-256 " +
                  d1 + "\nbank2.bin: 53248 bytes, SHA-256 " + d2);
    // With a length argument of 8, each digest is cut to its first 8 characters and followed by
    // "...".
    EXPECT_EQ(Compile_Facts_Text(f, test::English_Texts(), 8),
              "Compiled: 3 S7 records, 40 KNX records, 2 data map warnings\nbank1.bin: 2048 bytes, SHA-256 " +
                  d1.substr(0, 8) + "...\nbank2.bin: 53248 bytes, SHA-256 " + d2.substr(0, 8) + "...");
}

TEST(ProjectDeviceAddress, TheSettingsAddressUnlessDhcpOrNoneValid) {
    test::TempDir dir;
    const std::string path = dir / "ParGen.xml";
    // A missing settings file gives no address rather than a default one.
    EXPECT_EQ(Project_Device_Address(path), std::nullopt);  // no settings yet
    struct Case {
        const char* parts[4];
        bool dhcp;
        std::optional<std::string> address;
    };
    // Blanks around a part are trimmed. DHCP, a part above 255 or an empty part each give no
    // address.
    const Case cases[] = {
        {{"10", "20", "30", "40"}, false, "10.20.30.40"}, {{" 10", "20 ", "30", "40"}, false, "10.20.30.40"},
        {{"10", "20", "30", "40"}, true, std::nullopt},  // the converter takes one by DHCP
        {{"10", "20", "30", "256"}, false, std::nullopt}, {{"10", "", "30", "40"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        ParGenSettings s = Default_ParGen();
        s.S7_Protocol_IP1 = c.parts[0];
        s.S7_Protocol_IP2 = c.parts[1];
        s.S7_Protocol_IP3 = c.parts[2];
        s.S7_Protocol_IP4 = c.parts[3];
        s.Eth_Conn_DHCP_Cable = c.dhcp;
        // Save_ParGen reports success with an empty result, and each case overwrites the same
        // file.
        ASSERT_TRUE(Save_ParGen(path, s).empty());
        EXPECT_EQ(Project_Device_Address(path), c.address) << c.parts[0] << "." << c.parts[3];
    }
    // A file that is not XML gives no address instead of an error.
    ASSERT_TRUE(Write_File_Atomic(path, "<not xml").empty());
    EXPECT_EQ(Project_Device_Address(path), std::nullopt);
}

}  // namespace
}  // namespace ks
