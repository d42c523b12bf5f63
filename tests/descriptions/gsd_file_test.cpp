// The PROFIBUS GSD file: the fixed description, the counts and the module
// list sized from the project's data bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "descriptions/gsd_file.h"
#include "support/cat.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using Lines = std::vector<std::string>;

// The lines after the fixed lines 1 to 152.
Lines Tail(const Lines& all) { return Lines(all.begin() + 152, all.end()); }

// The lines from the Module-Definition-List banner's empty line to the end.
Lines Modules_And_Slots(const Lines& all) {
    // Returns an empty list when no line starts with the Module-Definition-List banner.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].starts_with(";==== Module-Definition-List")) return Lines(all.begin() + i + 2, all.end());
    return {};
}

// Builds the expected tail: an empty line, the modules, three empty lines, then the slots framed
// by SlotDefinition and EndSlotDefinition and followed by four empty lines.
Lines Framed(const Lines& modules, const Lines& slots) {
    Lines l = {""};
    l.insert(l.end(), modules.begin(), modules.end());
    l.insert(l.end(), {"", "", "", "SlotDefinition"});
    l.insert(l.end(), slots.begin(), slots.end());
    l.insert(l.end(), {"EndSlotDefinition", "", "", "", ""});
    return l;
}

TEST(GsdFile, FixedLinesAndTheVendorFrame) {
    const Lines l = GSD_File_Lines(0, 0);
    EXPECT_EQ(l[0], ";");
    EXPECT_EQ(l[1], ";******************* S7 Protocol / PROFIBUS Slave - Converter ***********************");
    EXPECT_EQ(l[4].substr(0, 13), ";* Vendor:   ");
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(l[i].size(), 85u) << "line " << i + 1;
        EXPECT_EQ(l[i].back(), '*') << "line " << i + 1;
    }
    for (int i = 5; i <= 10; ++i)
        EXPECT_EQ(l[i].substr(0, 14), ";*" + std::string(12, ' ')) << "line " << i + 1;
    EXPECT_EQ(l[17], ";* Order Number : GD82402                                                           *");
    EXPECT_EQ(l[23], "#Profibus_DP");
    EXPECT_EQ(l[35], "PrmText  = 2");
    EXPECT_EQ(l[90], "GSD_Revision = 5");
    EXPECT_EQ(l[94], "Ident_Number = 0x0E6A");
    EXPECT_EQ(l[151], "Modular_Station=1");
}

// Both counts 0 (model 82411): no module and no slot line.
TEST(GsdFile, CountsZeroGiveNoModule) {
    const Lines l = GSD_File_Lines(0, 0);
    const Lines head = {"Max_Module=0",
                        "Modul_Offset=1",
                        "Max_Input_Len=0",
                        "Max_Output_Len=0",
                        "Max_Data_Len=0",
                        "Max_Diag_Data_Len=15",
                        "",
                        "WD_Base_1ms_supp = 1"};
    // Eight lines follow the fixed part. Max_Diag_Data_Len stays 15 for every count.
    EXPECT_EQ(Lines(l.begin() + 152, l.begin() + 160), head);
    EXPECT_EQ(Modules_And_Slots(l), Framed({}, {}));
    // 198 lines in all when there are no modules.
    EXPECT_EQ(l.size(), 152u + 5 + 32 + 3 + 2 + 4);
}

struct Module_Case {
    // nb_out is passed second to GSD_File_Lines; `modules` and `slots` are the expected lines
    // inside the frame.
    int32_t nb_out, nb_in;
    Lines modules, slots;
};

class GsdModules : public ::testing::TestWithParam<Module_Case> {};

TEST_P(GsdModules, ModuleAndSlotLines) {
    const Module_Case& c = GetParam();
    // GSD_File_Lines takes the in-count first and the out-count second.
    const Lines l = GSD_File_Lines(c.nb_in, c.nb_out);
    EXPECT_EQ(Modules_And_Slots(l), Framed(c.modules, c.slots));
    const Lines t = Tail(l);
    // There is one slot per module.
    EXPECT_EQ(t[0], "Max_Module=" + std::to_string(c.slots.size()));
    // The out-count sets Max_Input_Len and the in-count sets Max_Output_Len; Max_Data_Len is their
    // sum.
    EXPECT_EQ(t[2], "Max_Input_Len=" + std::to_string(c.nb_out));
    EXPECT_EQ(t[3], "Max_Output_Len=" + std::to_string(c.nb_in));
    EXPECT_EQ(t[4], "Max_Data_Len=" + std::to_string(c.nb_out + c.nb_in));
}

// Ten input modules of 64 bytes each, numbered 1 to 10 with the number in hex as the last byte, so
// the tenth ends in 0x0A.
Lines Ten_Input_Modules() {
    Lines l;
    for (int m = 1; m <= 10; ++m) {
        const std::string hex = m < 10 ? test::Cat("0", m) : "0A";
        l.insert(l.end(), {"Module=\"DI  (PORT" + std::to_string(m) + ")    \" 0x42,0x3F,0x00,0x" + hex,
                           std::to_string(m), "EndModule"});
    }
    return l;
}

// Slot s names "Slot s" and gives s twice.
Lines Slots(int n) {
    Lines l;
    for (int s = 1; s <= n; ++s)
        l.push_back("Slot(" + std::to_string(s) + ") = \"Slot " + std::to_string(s) + "\" " +
                    std::to_string(s) + " " + std::to_string(s));
    return l;
}

// Modules hold at most 64 bytes, and the second byte is the length minus one. For example, 100
// out-bytes give 64 (0x3F) and 36 (0x23), followed by a 10-byte DO module (0x09). DI modules for
// the out-count come before DO modules for the in-count, and 640 bytes give ten full modules.
INSTANTIATE_TEST_SUITE_P(
    Cases, GsdModules,
    ::testing::Values(
        Module_Case{64,
                    0,
                    {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "1", "EndModule"},
                    {"Slot(1) = \"Slot 1\" 1 1"}},
        Module_Case{65,
                    0,
                    {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "1", "EndModule",
                     "Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02", "2", "EndModule"},
                    Slots(2)},
        Module_Case{100,
                    10,
                    {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "1", "EndModule",
                     "Module=\"DI  (PORT2)    \" 0x42,0x23,0x00,0x02", "2", "EndModule",
                     "Module=\"DO  (PORT3)    \" 0x82,0x09,0x00,0x03", "3", "EndModule"},
                    Slots(3)},
        Module_Case{0, 1, {"Module=\"DO  (PORT1)    \" 0x82,0x00,0x00,0x01", "1", "EndModule"}, Slots(1)},
        Module_Case{640, 0, Ten_Input_Modules(), Slots(10)}));

// The file as written: the lines above, each with CR LF, read from the
// project's ParGen.xml.
TEST(GsdFile, WrittenFromTheProjectSettings) {
    test::TempDir tmp;
    // " 10" with a leading space is accepted, the root is followed by a comment, and KNX_TYPE
    // plays no part in the counts.
    tmp.Write("ParGen.xml",
              "<Par_Gen><KNX_TYPE>0</KNX_TYPE><PROFINET_NB_OUT>100</PROFINET_NB_OUT>"
              "<PROFINET_NB_IN> 10</PROFINET_NB_IN></Par_Gen><!--SW_VERSION = 1.001-->");
    const Description_Source src = Description_Source_Of(tmp.Path());
    const Description_Generator& gsd = *Find_Description_Generator("gsd");
    const std::string out = tmp / "x.gsd";
    // Write_Description returns an empty result on success.
    ASSERT_TRUE(Write_Description(gsd, src, out).empty());
    std::string expected;
    // Every line of the file, including each empty one, ends in CR LF.
    for (const std::string& l : GSD_File_Lines(10, 100)) expected += l + "\r\n";
    EXPECT_EQ(Read_File(out), expected);
    EXPECT_TRUE(expected.ends_with("Slot(3) = \"Slot 3\" 3 3\r\nEndSlotDefinition\r\n\r\n\r\n\r\n\r\n"));
}

// What ParGen.xml may hold: missing counts are 0; a count that is no number
// or a size no converter has is refused, never written as some other size;
// a missing file is refused with text 1104.
TEST(GsdFile, SettingsCasesAndRefusals) {
    struct Case {
        const char* file;  // nullptr: no ParGen.xml
        int32_t nb_in, nb_out;
        const char* error_part;  // nullptr: written
    };
    // Counts may be hex ("0x10" gives 16). A root other than Par_Gen is still read, and 65535 is
    // the largest count. Text, negative numbers, 65536 and anything too big for 32 bits are
    // refused with the element's name and its text.
    const Case cases[] = {
        {"<Par_Gen/>", 0, 0, nullptr},
        {"<Par_Gen><PROFINET_NB_OUT>8</PROFINET_NB_OUT><PROFINET_NB_IN>0x10</PROFINET_NB_IN></Par_Gen>", 16,
         8, nullptr},
        {"<Par_Gen><PROFINET_NB_OUT>abc</PROFINET_NB_OUT></Par_Gen>", 0, 0, "PROFINET_NB_OUT holds \"abc\""},
        {"<Par_Gen><PROFINET_NB_IN>99999999999</PROFINET_NB_IN></Par_Gen>", 0, 0,
         "PROFINET_NB_IN holds \"99999999999\": the number of bytes must be a number from 0 to 65535"},
        {"<Other><PROFINET_NB_OUT>65535</PROFINET_NB_OUT></Other>", 0, 65535, nullptr},
        {"<Par_Gen><PROFINET_NB_OUT>-1</PROFINET_NB_OUT></Par_Gen>", 0, 0, "PROFINET_NB_OUT holds \"-1\""},
        {"<Par_Gen><PROFINET_NB_IN>65536</PROFINET_NB_IN></Par_Gen>", 0, 0, "PROFINET_NB_IN holds \"65536\""},
        {"<Par_Gen><PROFINET_NB_IN>", 0, 0, "not a valid XML document"},
        {nullptr, 0, 0, "Error! Please set the Set Communication Parameter before to create the GSD file"},
    };
    for (const Case& c : cases) {
        test::TempDir tmp;
        if (c.file) tmp.Write("ParGen.xml", c.file);
        const std::string out = tmp.Write("out.gsd", "old");
        // English_Damage_Text turns the result into English text; an empty text means the file was
        // written.
        const std::string err = English_Damage_Text(
            Write_Description(*Find_Description_Generator("gsd"), Description_Source_Of(tmp.Path()), out));
        if (!c.error_part) {
            EXPECT_EQ(err, "") << c.file;
            std::string expected;
            for (const std::string& l : GSD_File_Lines(c.nb_in, c.nb_out)) expected += l + "\r\n";
            EXPECT_EQ(Read_File(out), expected) << c.file;
        } else {
            EXPECT_NE(err.find(c.error_part), std::string::npos) << err;
            // A refusal leaves the earlier content "old" in place.
            EXPECT_EQ(Read_File(out), "old") << err;
        }
    }
}

TEST(Descriptions, ChosenNameBecomesTheFileName) {
    struct Case {
        const char* kind;
        const char* chosen;
        const char* file;
    };
    const Case cases[] = {
        {"gsd", "plant", "plant.gsd"},
        {"gsd", "plant.GSD", "plant.GSD"},
        {"gsd", "plant.gsd.txt", "plant.gsd.txt.gsd"},
        {"gsd", "plant.gsd.gsd", "plant.gsd.gsd"},
        {"gsd", "dir.gsd/plant", "dir.gsd/plant.gsd"},
    };
    for (const Case& c : cases) {
        const Description_Generator* g = Find_Description_Generator(c.kind);
        ASSERT_TRUE(g) << c.kind;
        EXPECT_EQ(Description_File_Name(*g, c.chosen), c.file) << c.kind << " " << c.chosen;
    }
}

TEST(Descriptions, SourceOfAProjectFolderIsNamedByIt) {
    test::TempDir tmp;
    const std::string dir = tmp / "Plant 7";
    // A trailing "/" or "/." does not change the project's name.
    for (const std::string& d : {dir, dir + "/", dir + "/."})
        EXPECT_EQ(Description_Source_Of(d).project_name, "Plant 7") << d;
    // Project files are looked up in the project folder under their fixed names.
    EXPECT_EQ(Description_Source_Of(dir).Path(Project_File_Id::BACnet_Slave),
              Join_Path(dir, "BACnet_Slave.xml"));
}

}  // namespace
}  // namespace ks
