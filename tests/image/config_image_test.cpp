/*
 * Checks Compile_Bin byte by byte. Each test writes ParGen.xml, KNX_SetAccess.xml or
 * S7_Protocol.xml into a temporary project through the ImageProject fixture, compiles with a
 * chosen decimal separator, and reads fields back from the two banks at fixed offsets. Bank 1
 * carries the settings, the KNX rule count at 0x1C8, the S7 rule count at 0x658 and a checksum at
 * 0x7FC. Bank 2 holds KNX records from its start and S7 records from Bank2_S7_Offset. Table-driven
 * cases change one attribute of a default row and compare a slice of the first record, so each
 * case pins the coding of one field.
 */
#include "image/config_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/text_util.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using test::Fields;
using test::With;
using test::Without;
using Bytes = std::vector<uint8_t>;

// A project folder with a bin folder, as a new configuration has.
class ImageProject : public ::testing::Test {
protected:
    // A fresh temporary folder for each test; the writing helpers overwrite files in it, so each
    // loop iteration replaces the previous case's file.
    test::TempDir dir;

    // The bin folder exists up front because Save_Bin refuses a missing folder unless asked to
    // create it.
    void SetUp() override { std::filesystem::create_directories(To_Path(dir / "bin")); }

    void ParGen(const std::string& text) { dir.Write("ParGen.xml", text); }
    void KNX(const std::vector<Fields>& rows) { dir.Write("KNX_SetAccess.xml", test::KNX_File(rows)); }
    void S7(const std::vector<Fields>& read, const std::vector<Fields>& write) {
        dir.Write("S7_Protocol.xml", test::S7_File(read, write));
    }

    // sep is the decimal separator handed to Compile_Bin; the KNX tests compile under both '.' and
    // ',' and expect the same bytes.
    Compile_Result Compile(char sep = '.') { return Compile_Bin(Image_Sources_Of(dir.Path()), sep); }

    // Compiles and expects success.
    Config_Image Image(char sep = '.') {
        Compile_Result r = Compile(sep);
        EXPECT_TRUE(r.Ok()) << r.Error_Text(test::English_Texts());
        return r.Image;
    }
};

// Precondition: off + len must not exceed b.size().
Bytes Slice(const Bytes& b, size_t off, size_t len) { return Bytes(b.begin() + off, b.begin() + off + len); }
Bytes KNX_Record(const Config_Image& img, size_t i) {
    // Record i starts at KNX_Rule_Size * i from the start of bank 2, so with 24-byte records
    // record 2 starts at byte 48.
    return Slice(img.Bank2_Image, KNX_Rule_Size * i, KNX_Rule_Size);
}
Bytes S7_Record(const Config_Image& img, size_t i) {
    // S7 records follow the KNX area, counted from Bank2_S7_Offset.
    return Slice(img.Bank2_Image, Bank2_S7_Offset + S7_Rule_Size * i, S7_Rule_Size);
}
// Get_U32 and Get_U16 read the low byte first, as RecordCoding shows: for a Poll_Time of
// 0x01020304, buf[0] is 0x04 and buf[3] is 0x01.
uint32_t U32_At(const Bytes& b, size_t off) { return Get_U32(b.data() + off); }
uint16_t U16_At(const Bytes& b, size_t off) { return Get_U16(b.data() + off); }

// Every unused KNX slot holds this record rather than zeros. Its last four bytes equal what a row
// without MultiplicationFactor gets at offset 20.
const Bytes kResetKNXRecord = {0, 0, 0, 0, 0, 0, 0, 0, 0,    0,    0,    0,
                               0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F};

// Bank 1 of a project without files, built here field by field.
Bytes Empty_Project_Bank1() {
    // Starting from zeros means any byte the compiler sets outside the offsets listed below makes
    // the comparison in EmptyProjectGivesFixedDefaults fail.
    Bytes b(Bank1_Size, 0);
    auto u32 = [&](size_t off, uint32_t v) { Put_U32(b.data() + off, v); };
    auto u16 = [&](size_t off, uint16_t v) { Put_U16(b.data() + off, v); };
    u32(0x000, 250000);
    u32(0x004, 250000);
    u32(0x00C, 9600);
    const uint8_t net[12] = {192, 168, 2, 205, 255, 255, 255, 0, 255, 255, 255, 255};
    std::memcpy(b.data() + 0x028, net, 12);
    u16(0x034, 10000);
    u16(0x036, 10001);
    u16(0x038, 10001);
    std::memset(b.data() + 0x1B4, 8, 8);
    u32(0x1BC, 0x80000);
    u32(0x1C0, 0x80000);
    u32(0x654, 0x86000);
    b[0x7FC] = 0xFA;  // 3578
    b[0x7FD] = 0x0D;
    return b;
}

// Even without any file, bank 1 is filled with built-in values and bank 2 is sized in full.
TEST_F(ImageProject, EmptyProjectGivesFixedDefaults) {
    const Config_Image img = Image();
    EXPECT_EQ(img.Bank1_Image, Empty_Project_Bank1());
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x7FC), 3578u);
    ASSERT_EQ(img.Bank2_Image.size(), Bank2_Size);
    // KNX slots hold the reset record, while the S7 area up to Bank2_Size is plain zeros.
    for (size_t i = 0; i < Rule_Table_Capacity; ++i) ASSERT_EQ(KNX_Record(img, i), kResetKNXRecord) << i;
    for (size_t i = Bank2_S7_Offset; i < Bank2_Size; ++i) ASSERT_EQ(img.Bank2_Image[i], 0) << i;
}

TEST_F(ImageProject, DefaultSettingsFile) {
    ParGen(test::ParGen_File(test::Default_ParGen()));
    const Bytes b1 = Image().Bank1_Image;
    EXPECT_EQ(Slice(b1, 0x028, 4), (Bytes{0xC0, 0xA8, 0x00, 0x05}));
    EXPECT_EQ(Slice(b1, 0x02C, 4), (Bytes{255, 255, 255, 0}));
    EXPECT_EQ(Slice(b1, 0x030, 4), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Slice(b1, 0x1CE, 2), (Bytes{0xC8, 0x11}));
    EXPECT_EQ(Slice(b1, 0x66C, 8), (Bytes{'1', '.', '0', '0', '1', 0, 0, 0}));
    EXPECT_EQ(Slice(b1, 0x53C, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Slice(b1, 0x58C, 4), (Bytes{0, 0, 0, 0}));
    // The checksum follows the content: 3578 for the empty project, 3833 here.
    EXPECT_EQ(U32_At(b1, 0x7FC), 3833u);
}

// One settings variant: the ParGen fields to write, and the bank 1 bytes expected at offset.
struct SettingsCase {
    const char* what;
    Fields elements;
    size_t offset;
    Bytes expected;
};

TEST_F(ImageProject, SettingsFields) {
    // d holds the default settings as fields; each case adds, changes or drops elements with With
    // and Without.
    const Fields d = test::Default_ParGen();
    const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
    // A 40-character name is expected as its first 31 bytes followed by a terminating zero.
    Bytes name31(name40.begin(), name40.begin() + 31);
    name31.push_back(0);
    // The gateway is written only when S7_Protocol_EN_GAT is exactly "1"; "true", " 1" or a
    // missing flag leave 255.255.255.255. Address bytes keep their low 8 bits (256 gives 0, -1
    // gives 255), and "$10" is read as hexadecimal 16. A value that is not a number, including one
    // with a trailing blank, takes that byte's default instead of zero. DNS bytes stay zero unless
    // Eth_Conn_Enable_DNS is 1. Cable DHCP alone gives 1 and both flags give 3, while "Y" counts
    // as off.
    const SettingsCase cases[] = {
        {"gateway on",
         With(With(With(With(With(d, "S7_Protocol_EN_GAT", "1"), "S7_Protocol_GAT1", "10"),
                        "S7_Protocol_GAT2", "0"),
                   "S7_Protocol_GAT3", "0"),
              "S7_Protocol_GAT4", "1"),
         0x030,
         {0x0A, 0x00, 0x00, 0x01}},
        {"gateway word true is off", With(d, "S7_Protocol_EN_GAT", "true"), 0x030, {255, 255, 255, 255}},
        {"gateway flag missing is off", Without(d, "S7_Protocol_EN_GAT"), 0x030, {255, 255, 255, 255}},
        {"gateway flag with blank is off", With(d, "S7_Protocol_EN_GAT", " 1"), 0x030, {255, 255, 255, 255}},
        {"gateway bytes default one by one",
         With(Without(Without(With(d, "S7_Protocol_EN_GAT", "1"), "S7_Protocol_GAT1"), "S7_Protocol_GAT4"),
              "S7_Protocol_GAT2", "7"),
         0x030,
         {192, 7, 0, 1}},
        {"dns off keeps zero",
         With(With(d, "Eth_Conn_Primary_DNS1", "1"), "Eth_Conn_Enable_DNS", "0"),
         0x58C,
         {0, 0, 0, 0}},
        {"dns on primary",
         With(With(d, "Eth_Conn_Primary_DNS4", "9"), "Eth_Conn_Enable_DNS", "1"),
         0x58C,
         {8, 8, 8, 9}},
        {"dns on secondary", With(d, "Eth_Conn_Enable_DNS", "1"), 0x53C, {8, 8, 8, 8}},
        {"dns defaults", Fields{{"Eth_Conn_Enable_DNS", "1"}}, 0x53C, {8, 8, 4, 4}},
        {"dns primary defaults", Fields{{"Eth_Conn_Enable_DNS", "1"}}, 0x58C, {8, 8, 8, 8}},
        {"ip defaults of the compiler", Fields{}, 0x028, {192, 168, 0, 10}},
        {"one element alone", Fields{{"S7_Protocol_IP4", "9"}}, 0x028, {192, 168, 0, 9}},
        {"low 8 bits",
         With(With(d, "S7_Protocol_IP1", "256"), "S7_Protocol_IP2", "-1"),
         0x028,
         {0, 255, 0, 5}},
        {"hexadecimal", With(d, "S7_Protocol_IP3", "$10"), 0x028, {192, 168, 16, 5}},
        {"not a number", With(d, "S7_Protocol_IP1", "x1y"), 0x028, {192, 168, 0, 5}},
        {"trailing blank is not a number", With(d, "S7_Protocol_SM4", "128 "), 0x02C, {255, 255, 255, 0}},
        {"name cut to 31", With(d, "Eth_Conn_Device_Name", name40), 0x514, name31},
        {"name short", With(d, "Eth_Conn_Device_Name", "conv-1"), 0x514, {'c', 'o', 'n', 'v', '-', '1', 0}},
        // Latin-1 as its own byte; anything else "?", each half of an emoji too.
        {"name outside Latin-1",
         With(d, "Eth_Conn_Device_Name", "\xC3\xA9\xE2\x82\xAC"),
         0x514,
         {0xE9, '?', 0}},
        {"name with an emoji",
         With(d, "Eth_Conn_Device_Name",
              "a\xF0\x9F\x98\x80"
              "b"),
         0x514,
         {'a', '?', '?', 'b', 0}},
        {"name with U+0100", With(d, "Eth_Conn_Device_Name", "\xC4\x80\xC3\xBF"), 0x514, {'?', 0xFF, 0}},
        {"dhcp cable", With(d, "Eth_Conn_DHCP_Cable", "1"), 0x4E8, {1, 0}},
        {"dhcp wifi", With(With(d, "Eth_Conn_DHCP_WiFi", "1"), "Eth_Conn_DHCP_Cable", "1"), 0x4E8, {3, 0}},
        {"dhcp word", With(d, "Eth_Conn_DHCP_Cable", "Y"), 0x4E8, {0, 0}},
        {"knx 1.1.20", With(d, "KNX_ID_DEV", "1.1.20"), 0x1CE, {0x14, 0x11}},
        {"knx missing", Without(d, "KNX_ID_DEV"), 0x1CE, {0xC8, 0x11}},
        {"knx empty element", With(d, "KNX_ID_DEV", ""), 0x1CE, {0xC8, 0x11}},
        {"knx raw number", With(d, "KNX_ID_DEV", "4660"), 0x1CE, {0x34, 0x12}},
        {"knx not a number", With(d, "KNX_ID_DEV", "abc"), 0x1CE, {0x14, 0x11}},
        {"knx highest", With(d, "KNX_ID_DEV", "15.15.255"), 0x1CE, {0xFF, 0xFF}},
        {"knx unmasked", With(d, "KNX_ID_DEV", "16.0.0"), 0x1CE, {0x00, 0x00}},
        {"knx blanks", With(d, "KNX_ID_DEV", "1 . 2 . 3"), 0x1CE, {0x03, 0x12}},
        {"knx two parts", With(d, "KNX_ID_DEV", "2.5"), 0x1CE, {0x05, 0x21}},
        {"knx bad parts take defaults", With(d, "KNX_ID_DEV", "x.y.z"), 0x1CE, {0x14, 0x11}},
    };
    // Each case rewrites ParGen.xml and compiles. It checks the slice, then checks that the word
    // at 0x7FC still equals Bank1_Checksum over the changed bank.
    for (const auto& c : cases) {
        ParGen(test::ParGen_File(c.elements));
        const Bytes b1 = Image().Bank1_Image;
        EXPECT_EQ(Slice(b1, c.offset, c.expected.size()), c.expected) << c.what;
        EXPECT_EQ(U32_At(b1, 0x7FC), Bank1_Checksum(b1.data())) << c.what;
    }
}

TEST_F(ImageProject, SettingsElementWithMarkupFallsBack) {
    // An element that holds more than plain text takes its default; its
    // neighbours are not affected.
    ParGen(
        "<Par_Gen><S7_Protocol_IP1><b>7</b></S7_Protocol_IP1><S7_Protocol_IP2>1</S7_Protocol_IP2>"
        "<KNX_ID_DEV>1.1.<!-- x -->5</KNX_ID_DEV></Par_Gen>");
    const Bytes b1 = Image().Bank1_Image;
    // "<b>7</b>" makes IP1 fall back to 192 while IP2 keeps its 1. IP3 and IP4 are absent and take
    // 0 and 10, giving 192.1.0.10.
    EXPECT_EQ(Slice(b1, 0x028, 4), (Bytes{192, 1, 0, 10}));
    // The comment inside KNX_ID_DEV counts as markup, so the element gives the same bytes as a
    // missing one.
    EXPECT_EQ(Slice(b1, 0x1CE, 2), (Bytes{0xC8, 0x11}));
}

TEST_F(ImageProject, SettingsRootNameIsNotChecked) {
    ParGen("<Anything><S7_Protocol_IP4>77</S7_Protocol_IP4></Anything>");
    // 0x02B is the fourth byte of the address at 0x028, so S7_Protocol_IP4 is read under any root
    // element.
    EXPECT_EQ(Image().Bank1_Image[0x02B], 77);
}

TEST_F(ImageProject, CompilingTwiceGivesIdenticalBanks) {
    ParGen(test::ParGen_File(test::Default_ParGen()));
    // The factor "0,25" is compiled under the '.' separator here, and both compilations must still
    // match byte for byte.
    KNX({test::KNX_Rule_Row(), With(test::KNX_Rule_Row(), "MultiplicationFactor", "0,25")});
    S7({test::S7_Read_Row()}, {test::S7_Write_Row()});
    const Config_Image a = Image(), b = Image();
    EXPECT_EQ(a.Bank1_Image, b.Bank1_Image);
    EXPECT_EQ(a.Bank2_Image, b.Bank2_Image);
}

// Nothing carries over between compilations. After two KNX rules and one S7 rule, a second run
// with one KNX rule and none for S7 must reset KNX slot 1, zero S7 slot 0, and store counts of 1
// and 0.
TEST_F(ImageProject, ResetBetweenCompilations) {
    KNX({test::KNX_Rule_Row(), test::KNX_Rule_Row()});
    S7({test::S7_Read_Row()}, {});
    EXPECT_EQ(Compile().KNX_Count, 2);
    KNX({test::KNX_Rule_Row()});
    S7({}, {});
    const Config_Image img = Image();
    EXPECT_EQ(KNX_Record(img, 1), kResetKNXRecord);
    EXPECT_EQ(S7_Record(img, 0), Bytes(S7_Rule_Size, 0));
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x1C8), 1u);
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x658), 0u);
}

// ---- KNX records ----

TEST_F(ImageProject, KNXWorkedExamples) {
    // The second row differs from the default row in nearly every attribute, so record 1 exercises
    // the non-default coding of each field.
    Fields second = test::KNX_Rule_Row();
    second = With(second, "Source_Address", "15.15.255");
    second = With(second, "Destination_Address", "31/2047");
    second = With(second, "APCI", "Read");
    second = With(second, "Priority", "System");
    second = With(second, "Format", "Int to Float");
    second = With(second, "MultiplicationFactor", "0.5");
    second = With(second, "Extended", "Y");
    second = With(second, "On_Change", "N");
    second = With(second, "On_Timer", "N");
    second = With(second, "Bit_Mode", "3");
    second = With(second, "Length", "1");
    second = With(second, "TimeOut", "500");
    KNX({test::KNX_Rule_Row(), second});
    for (const char sep : {'.', ','}) {
        const Config_Image img = Image(sep);
        // Layout, as KNXFields shows: u32 poll time at 0, u32 timeout at 4, priority at 8, length
        // at 9, u16 flags at 10, APCI at 12, source at 14, destination at 16, position at 18 and a
        // float factor at 20. Record 0 has poll time 2000 (0x07D0), source 0x1114 (the word of
        // 1.1.20), destination 0x0A03 (the word of 1/2/3) and position 10.
        EXPECT_EQ(KNX_Record(img, 0),
                  (Bytes{0xD0, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x02, 0x21, 0x10,
                         0x80, 0x00, 0x14, 0x11, 0x03, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x80, 0x3F}));
        // On_Timer N zeroes the poll time. The timeout is 500 = 0x01F4, System priority is 0, and
        // flags are 0x4070. The position is 0x53 = 83 = 10 * 8 + 3, because with Bit_Mode set the
        // stored position is Position * 8 + Bit_Mode.
        EXPECT_EQ(KNX_Record(img, 1),
                  (Bytes{0x00, 0x00, 0x00, 0x00, 0xF4, 0x01, 0x00, 0x00, 0x00, 0x01, 0x70, 0x40,
                         0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x53, 0x00, 0x00, 0x00, 0x00, 0x3F}));
        EXPECT_EQ(KNX_Record(img, 2), kResetKNXRecord);
        EXPECT_EQ(U32_At(img.Bank1_Image, 0x1C8), 2u);
        // Only the count at 0x1C8 follows the KNX rules here; 0x1C4 stays 0.
        EXPECT_EQ(U32_At(img.Bank1_Image, 0x1C4), 0u);
    }
}

struct KNXCase {
    const char* what;
    Fields row;
    size_t offset;  // in the record
    Bytes expected;
};

// Flag bits: On_Change 0x0001, ReTest 0x0002, On_Command 0x0008, Extended 0x0010, bit mode 0x0040.
// 0x0020 stays set for a group or raw destination and is cleared for a dotted individual one.
// Format sits in the top four bits (1 in the default row, 9 for "float16 to int * 100", 0 when
// missing or unknown). Priority names, formats and APCI words match in any case. Y flags accept
// lower case but not a leading blank.
TEST_F(ImageProject, KNXFields) {
    const Fields r = test::KNX_Rule_Row();
    // Other fallbacks: a poll time that is not a number gives 1000, while a missing On_Timer or
    // Poll_Time gives 0. A non-numeric Length gives 1, and a non-numeric Position gives 0. With
    // Bit_Mode 7 and Position 1499 the position word is 1499 * 8 + 7 = 11999 = 0x2EDF. A
    // non-numeric Bit_Mode with Position 2 gives 16.
    const KNXCase cases[] = {
        {"poll time off", With(With(r, "On_Timer", "N"), "Poll_Time", "5000"), 0, {0, 0, 0, 0}},
        {"poll time lower-case y", With(r, "On_Timer", "y"), 0, {0xD0, 0x07, 0, 0}},
        {"poll time not a number", With(r, "Poll_Time", "soon"), 0, {0xE8, 0x03, 0, 0}},
        {"poll time without On_Timer", Without(r, "On_Timer"), 0, {0, 0, 0, 0}},
        {"poll time missing", Without(r, "Poll_Time"), 0, {0, 0, 0, 0}},
        {"timeout missing", Without(r, "TimeOut"), 4, {0, 0, 0, 0}},
        {"timeout", With(r, "TimeOut", "100000"), 4, {0xA0, 0x86, 0x01, 0x00}},
        {"priority lower case", With(r, "Priority", "urgent"), 8, {2}},
        {"priority unknown", With(r, "Priority", "High"), 8, {1}},
        {"length low 8 bits", With(With(r, "Length", "2040"), "Bit_Mode", "0"), 9, {0xF8}},
        {"length not a number", With(r, "Length", "two"), 9, {1}},
        {"destination raw number is a group", With(r, "Destination_Address", "4660"), 10, {0x21, 0x10}},
        {"destination raw number word", With(r, "Destination_Address", "4660"), 16, {0x34, 0x12}},
        {"destination individual", With(r, "Destination_Address", "1.2.3"), 10, {0x01, 0x10}},
        {"destination individual word", With(r, "Destination_Address", "1.2.3"), 16, {0x03, 0x12}},
        {"destination group masked", With(r, "Destination_Address", "40/1/1"), 16, {0x01, 0x41}},
        {"destination two-level", With(r, "Destination_Address", "31/2047"), 16, {0xFF, 0xFF}},
        {"destination two-level masked", With(r, "Destination_Address", "1/4095"), 16, {0xFF, 0x0F}},
        {"destination four parts", With(r, "Destination_Address", "1/2/3/4"), 16, {0x00, 0x0A}},
        {"destination blanks", With(r, "Destination_Address", " 1 / 2 / 3 "), 16, {0x03, 0x0A}},
        {"source two parts", With(r, "Source_Address", "1.20"), 14, {0x14, 0x10}},
        {"source masked", With(r, "Source_Address", "17.17.256"), 14, {0x00, 0x11}},
        {"source raw", With(r, "Source_Address", "4660"), 14, {0x34, 0x12}},
        {"source four parts", With(r, "Source_Address", "1.1.2.3"), 14, {0x00, 0x11}},
        {"extended with blank is not set", With(r, "Extended", " Y"), 10, {0x21, 0x10}},
        {"extended lower case", With(r, "Extended", "y"), 10, {0x31, 0x10}},
        {"retest", With(r, "ReTest", "Y"), 10, {0x23, 0x10}},
        {"on command", With(r, "On_Command", "Y"), 10, {0x29, 0x10}},
        {"on command missing", Without(r, "On_Command"), 10, {0x21, 0x10}},
        {"on change off", With(r, "On_Change", "N"), 10, {0x20, 0x10}},
        {"format missing", Without(r, "Format"), 10, {0x21, 0x00}},
        {"format lower case", With(r, "Format", "float16 to int * 100"), 10, {0x21, 0x90}},
        {"format unknown", With(r, "Format", "Swap 16"), 10, {0x21, 0x00}},
        {"apci raw", With(r, "APCI", "200"), 12, {200, 0}},
        {"apci lower case", With(r, "APCI", "write"), 12, {0x80, 0}},
        {"apci not a number", With(r, "APCI", "abc"), 12, {0, 0}},
        {"bit mode lower-case no", With(r, "Bit_Mode", "no"), 10, {0x21, 0x10}},
        {"bit mode flag", With(r, "Bit_Mode", "7"), 10, {0x61, 0x10}},
        {"bit mode position", With(With(r, "Bit_Mode", "7"), "Position", "1499"), 18, {0xDF, 0x2E}},
        {"bit mode not a number", With(With(r, "Bit_Mode", "x"), "Position", "2"), 18, {16, 0}},
        {"position not a number", With(r, "Position", "ten"), 18, {0, 0}},
        {"position low 16 bits", With(r, "Position", "65537"), 18, {1, 0}},
        {"factor comma", With(r, "MultiplicationFactor", "2,5"), 20, {0x00, 0x00, 0x20, 0x40}},
        {"factor point", With(r, "MultiplicationFactor", "2.5"), 20, {0x00, 0x00, 0x20, 0x40}},
        {"factor blank", With(r, "MultiplicationFactor", "  "), 20, {0x00, 0x00, 0x80, 0x3F}},
        {"factor padded", With(r, "MultiplicationFactor", " 0.5 "), 20, {0x00, 0x00, 0x00, 0x3F}},
        {"factor not a number", With(r, "MultiplicationFactor", "abc"), 20, {0x00, 0x00, 0x80, 0x3F}},
        {"factor thousands", With(r, "MultiplicationFactor", "1.000,5"), 20, {0x00, 0x00, 0x80, 0x3F}},
        {"factor missing", Without(r, "MultiplicationFactor"), 20, {0x00, 0x00, 0x80, 0x3F}},
        {"factor negative", With(r, "MultiplicationFactor", "-0,5"), 20, {0x00, 0x00, 0x00, 0xBF}},
    };
    // Both separators read "2,5" and "2.5" as the same value. "1.000,5" is not a number and gets
    // the bytes of a missing factor.
    for (const char sep : {'.', ','}) {
        for (const auto& c : cases) {
            KNX({c.row});
            const Config_Image img = Image(sep);
            EXPECT_EQ(Slice(KNX_Record(img, 0), c.offset, c.expected.size()), c.expected)
                << c.what << " sep " << sep;
        }
    }
}

TEST_F(ImageProject, KNXEnabledRowsFillWithoutGaps) {
    const Fields r = test::KNX_Rule_Row();
    // KNX Enable is trimmed and read in any case: " y " enables the row. Empty and "YES" disable
    // it, while a missing Enable counts as enabled.
    KNX({With(r, "Position", "1"), With(With(r, "Enable", "N"), "Position", "2"), With(r, "Position", "3"),
         With(With(r, "Enable", " y "), "Position", "4"), With(With(r, "Enable", ""), "Position", "5"),
         With(Without(r, "Enable"), "Position", "6"), With(With(r, "Enable", "YES"), "Position", "7")});
    const Config_Image img = Image();
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x1C8), 4u);
    const uint16_t positions[] = {1, 3, 4, 6};
    // Enabled rows are packed into slots 0 to 3 in file order (positions 1, 3, 4 and 6), and slot
    // 4 keeps the reset record.
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(U16_At(KNX_Record(img, i), 18), positions[i]) << i;
    EXPECT_EQ(KNX_Record(img, 4), kResetKNXRecord);
}

TEST_F(ImageProject, KNXOtherElementsAreRules) {
    // Children are compiled whatever their names; text and comments are not rows.
    dir.Write("KNX_SetAccess.xml",
              "<R><KNX_in_Write>\n  <!-- kitchen -->\n  " + test::Row(test::KNX_Rule_Row()) + "<rule" +
                  test::Row(test::KNX_Rule_Row()).substr(4) + "</KNX_in_Write><KNX_in_Read>" +
                  test::Row(test::KNX_Rule_Row()) + "</KNX_in_Read></R>");
    // The count of 2 means only the two children of KNX_in_Write are compiled, including the one
    // named rule; the row under KNX_in_Read is not.
    EXPECT_EQ(Compile().KNX_Count, 2);
}

TEST_F(ImageProject, KNXNoEnabledRow) {
    KNX({With(test::KNX_Rule_Row(), "Enable", "N")});
    const Config_Image img = Image();
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x1C8), 0u);
    for (size_t i = 0; i < Rule_Table_Capacity; ++i) ASSERT_EQ(KNX_Record(img, i), kResetKNXRecord) << i;
}

// Each listed attribute missing from enabled row 2 fails the compilation. The error names the row
// and the attribute, and bank 1 is left empty.
TEST_F(ImageProject, KNXRequiredAttributes) {
    const char* required[] = {"Source_Address", "Destination_Address", "APCI",     "Priority", "Extended",
                              "ReTest",         "On_Change",           "Position", "Bit_Mode", "Length"};
    for (const char* name : required) {
        KNX({test::KNX_Rule_Row(), Without(test::KNX_Rule_Row(), name)});
        const Compile_Result r = Compile();
        EXPECT_FALSE(r.Ok()) << name;
        EXPECT_NE(r.Error_Text(test::English_Texts()).find("row 2"), std::string::npos)
            << r.Error_Text(test::English_Texts());
        EXPECT_NE(r.Error_Text(test::English_Texts()).find(name), std::string::npos)
            << r.Error_Text(test::English_Texts());
        EXPECT_TRUE(r.Image.Bank1_Image.empty());
    }
    // A disabled row may lack them.
    KNX({Without(With(test::KNX_Rule_Row(), "Enable", "N"), "Length")});
    // The disabled row lacks Length and still compiles, so required attributes are checked only on
    // enabled rows.
    EXPECT_TRUE(Compile().Ok());
}

// ---- S7comm records ----

TEST_F(ImageProject, S7WorkedExample) {
    S7({test::S7_Read_Row()}, {test::S7_Write_Row()});
    const Config_Image img = Image();
    const Bytes read = {0x7D, 0x01, 0xA8, 0xC0, 0xF4, 0x01, 0x00, 0x00, 0x14, 0x00, 0x0A, 0x00, 0x66, 0x00,
                        0x03, 0x00, 0x00, 0x00, 0x00, 0x28, 0x04, 0x0A, 0x00, 0x04, 0x00, 0x83, 0x01, 0x00};
    Bytes write = read;
    // Only the flags differ: 0x25 = Swap 0x04 + write rule 0x20 + OnChange 0x01, which only write
    // rules record.
    write[23] = 0x25;
    EXPECT_EQ(S7_Record(img, 0), read);
    EXPECT_EQ(S7_Record(img, 1), write);
    EXPECT_EQ(S7_Record(img, 2), Bytes(S7_Rule_Size, 0));
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x658), 2u);
}

struct S7Case {
    const char* what;
    Fields row;
    bool write;
    size_t offset;
    Bytes expected;
};

TEST_F(ImageProject, S7Fields) {
    const Fields r = test::S7_Read_Row(), w = test::S7_Write_Row();
    // The address needs exactly four parts of 0 to 255; a leading blank is accepted, but a
    // trailing one gives 0. PLC_Type, Data_Type, Data_Identifier and PLC_Area match exact case
    // only; unknown values give 0, 1, 8 and 0x80. Rack is shifted left by 5 within one byte beside
    // the slot, so rack 1 slot 2 gives 0x22 and rack 8 drops out. Flags are set only by exactly
    // "Y": OnCMD 0x10, SwapWord 0x08, Swap 0x04.
    const S7Case cases[] = {
        {"address 10.0.0.2", With(r, "PLC_Address", "10.0.0.2"), false, 0, {0x02, 0x00, 0x00, 0x0A}},
        {"address three parts", With(r, "PLC_Address", "1.2.3"), false, 0, {0, 0, 0, 0}},
        {"address out of range", With(r, "PLC_Address", "1.2.3.256"), false, 0, {0, 0, 0, 0}},
        {"address trailing blank", With(r, "PLC_Address", "10.0.0.1 "), false, 0, {0, 0, 0, 0}},
        {"address leading blank", With(r, "PLC_Address", " 10.0.0.1"), false, 0, {1, 0, 0, 10}},
        {"poll time not a number", With(r, "PollTime", "often"), false, 4, {0xE8, 0x03, 0, 0}},
        {"poll time missing", Without(r, "PollTime"), false, 4, {0xE8, 0x03, 0, 0}},
        {"port empty", With(r, "PLC_Port", ""), false, 12, {0, 0}},
        {"db number low 16 bits", With(r, "DB_Number", "65536"), false, 10, {0, 0}},
        {"plc type lower case", With(r, "PLC_Type", "s71500"), false, 19, {0}},
        {"plc type logo", With(r, "PLC_Type", "Logo0BA8"), false, 19, {1}},
        {"plc type 1200", With(r, "PLC_Type", "S71200"), false, 19, {30}},
        {"data type real", With(r, "Data_Type", "Real"), false, 20, {8}},
        {"data type unknown", With(r, "Data_Type", "word"), false, 20, {1}},
        {"identifier SFB", With(r, "Data_Identifier", "SFB"), false, 21, {15}},
        {"identifier unknown", With(r, "Data_Identifier", "XB"), false, 21, {8}},
        {"area inputs", With(r, "PLC_Area", "Inputs (I)"), false, 25, {0x81}},
        {"area output", With(r, "PLC_Area", "Output (Q)"), false, 25, {0x82}},
        {"area unknown", With(r, "PLC_Area", "inputs (i)"), false, 25, {0x80}},
        {"rack 1 slot 2", With(With(r, "Rack", "1"), "Slot", "2"), false, 26, {0x22}},
        {"rack 8 cut away", With(With(r, "Rack", "8"), "Slot", "1"), false, 26, {0x01}},
        {"rack missing", Without(Without(r, "Rack"), "Slot"), false, 26, {0x00}},
        {"bits", With(With(r, "PLC_Bit", "7"), "Bit", "5"), false, 18, {5}},
        {"plc bit", With(r, "PLC_Bit", "7"), false, 24, {7}},
        {"read ignores OnChange", With(With(r, "OnChange", "Y"), "OnCMD", "Y"), false, 23, {0x04}},
        {"swap word", With(With(r, "Swap", "N"), "SwapWord", "Y"), false, 23, {0x08}},
        {"swap lower case", With(r, "Swap", "y"), false, 23, {0x00}},
        {"write on command", With(With(w, "OnChange", "N"), "OnCMD", "Y"), true, 23, {0x34}},
        {"write plain", With(With(With(w, "OnChange", "N"), "Swap", "N"), "OnCMD", " Y"), true, 23, {0x20}},
        {"write all", With(With(w, "OnCMD", "Y"), "SwapWord", "Y"), true, 23, {0x3D}},
    };
    for (const auto& c : cases) {
        if (c.write)
            S7({}, {c.row});
        else
            S7({c.row}, {});
        const Config_Image img = Image();
        EXPECT_EQ(Slice(S7_Record(img, 0), c.offset, c.expected.size()), c.expected) << c.what;
    }
}

TEST_F(ImageProject, S7ReadRulesThenWriteRules) {
    auto at = [](Fields f, int pos) { return With(std::move(f), "Position", std::to_string(pos)); };
    const Fields r = test::S7_Read_Row(), w = test::S7_Write_Row();
    // For S7, Enable must be exactly "Y": "y", " Y" and a missing Enable all disable the row,
    // unlike KNX.
    S7({at(r, 1), at(With(r, "Enable", "N"), 2), at(r, 3), at(With(r, "Enable", "y"), 4),
        at(With(r, "Enable", " Y"), 5), at(Without(r, "Enable"), 6), at(r, 7)},
       {at(w, 11), at(With(w, "Enable", "N"), 12), at(w, 13)});
    const Config_Image img = Image();
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x658), 5u);
    const uint16_t positions[] = {1, 3, 7, 11, 13};
    for (size_t i = 0; i < 5; ++i) {
        const Bytes rec = S7_Record(img, i);
        EXPECT_EQ(U16_At(rec, 14), positions[i]) << i;
        // Read rules come first, then write rules, so only records 3 and 4 carry the write bit
        // 0x20.
        EXPECT_EQ((rec[23] & 0x20) != 0, i >= 3) << i;
    }
    EXPECT_EQ(S7_Record(img, 5), Bytes(S7_Rule_Size, 0));
}

TEST_F(ImageProject, S7NoEnabledRow) {
    S7({With(test::S7_Read_Row(), "Enable", "N")}, {});
    const Config_Image img = Image();
    EXPECT_EQ(U32_At(img.Bank1_Image, 0x658), 0u);
    // Disabled S7 rows leave the whole S7 area zero and the count at 0x658 at 0.
    for (size_t i = Bank2_S7_Offset; i < Bank2_Size; ++i) ASSERT_EQ(img.Bank2_Image[i], 0) << i;
}

// ---- damaged files ----

struct DamagedCase {
    const char* file;
    std::string text;
    const char* mentions;
};

TEST_F(ImageProject, DamagedFileStopsTheCompilation) {
    // An empty ParGen.xml fails even though a missing one compiles with defaults. A rule file
    // lacking one of its lists names the missing list. A syntax error is reported with its line.
    const DamagedCase cases[] = {
        {"ParGen.xml", "<Par_Gen><S7_Protocol_IP1>1</S7_Protocol_IP2></Par_Gen>", "ParGen.xml"},
        {"ParGen.xml", "", "ParGen.xml"},
        {"ParGen.xml", "<!-- only a comment -->", "ParGen.xml"},
        {"ParGen.xml", "<?xml version=\"1.0\"?><!--x-->", "ParGen.xml"},
        {"KNX_SetAccess.xml", "<?xml version=\"1.0\"?><BACnet_to_KNX/>", "KNX_in_Write"},
        {"KNX_SetAccess.xml", "<BACnet_to_KNX><KNX_in_Write><row Enable=\"Y\"", "KNX_SetAccess.xml"},
        {"KNX_SetAccess.xml", "<BACnet_to_KNX><KNX_in_Read/></BACnet_to_KNX>", "KNX_in_Write"},
        {"S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read/></S7_Protocol>", "S7_Protocol_Write"},
        {"S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Write/></S7_Protocol>", "S7_Protocol_Read"},
        {"S7_Protocol.xml", "<S7_Protocol>\n<S7_Protocol_Read>\n<row Enable='Y' x=1/>", "line 3"},
    };
    for (const auto& c : cases) {
        test::TempDir d;
        d.Write(c.file, c.text);
        const Compile_Result r = Compile_Bin(Image_Sources_Of(d.Path()), '.');
        EXPECT_FALSE(r.Ok()) << c.file << ": " << c.text;
        EXPECT_NE(r.Error_Text(test::English_Texts()).find(c.mentions), std::string::npos)
            << r.Error_Text(test::English_Texts());
        // A failed compilation leaves both banks empty, never a partial image.
        EXPECT_TRUE(r.Image.Bank1_Image.empty() && r.Image.Bank2_Image.empty());
    }
}

TEST_F(ImageProject, UnreadableFileIsAnError) {
    // A folder where a file should be exists but cannot be read as a file.
    std::filesystem::create_directories(To_Path(dir / "S7_Protocol.xml"));
    const Compile_Result r = Compile();
    EXPECT_FALSE(r.Ok());
    EXPECT_NE(r.Error_Text(test::English_Texts()).find("S7_Protocol.xml"), std::string::npos)
        << r.Error_Text(test::English_Texts());
}

// ---- more enabled rules than a table holds ----

TEST_F(ImageProject, KNXTableLimit) {
    // 1024 enabled rows plus a disabled one compile: disabled rows do not count against
    // Rule_Table_Capacity, and the count at 0x1C8 is 1024.
    std::vector<Fields> rows(Rule_Table_Capacity, test::KNX_Rule_Row());
    rows.push_back(With(test::KNX_Rule_Row(), "Enable", "N"));
    KNX(rows);
    const Compile_Result full = Compile();
    ASSERT_TRUE(full.Ok()) << full.Error_Text(test::English_Texts());
    EXPECT_EQ(full.KNX_Count, Rule_Table_Capacity);
    EXPECT_EQ(U32_At(full.Image.Bank1_Image, 0x1C8), 1024u);

    // Two more enabled rows make 1026. The error names both the count and the capacity 1024, and
    // bank 2 stays empty.
    rows.push_back(test::KNX_Rule_Row());
    rows.push_back(test::KNX_Rule_Row());
    KNX(rows);
    const Compile_Result over = Compile();
    EXPECT_FALSE(over.Ok());
    EXPECT_NE(over.Error_Text(test::English_Texts()).find("1026"), std::string::npos)
        << over.Error_Text(test::English_Texts());
    EXPECT_NE(over.Error_Text(test::English_Texts()).find("1024"), std::string::npos)
        << over.Error_Text(test::English_Texts());
    EXPECT_TRUE(over.Image.Bank2_Image.empty());
}

TEST_F(ImageProject, S7TableLimitCountsBothLists) {
    // The S7 limit applies to read and write rules together. 512 + 512 = 1024 fits, and the last
    // record is a write rule.
    S7(std::vector<Fields>(512, test::S7_Read_Row()), std::vector<Fields>(512, test::S7_Write_Row()));
    const Compile_Result full = Compile();
    ASSERT_TRUE(full.Ok()) << full.Error_Text(test::English_Texts());
    EXPECT_EQ(full.S7_Count, 1024);
    EXPECT_EQ(S7_Record(full.Image, 1023)[23] & 0x20, 0x20);

    // 600 + 425 = 1025 exceeds the shared capacity by one, so the error names 1025.
    S7(std::vector<Fields>(600, test::S7_Read_Row()), std::vector<Fields>(425, test::S7_Write_Row()));
    const Compile_Result over = Compile();
    EXPECT_FALSE(over.Ok());
    EXPECT_NE(over.Error_Text(test::English_Texts()).find("1025"), std::string::npos)
        << over.Error_Text(test::English_Texts());
}

// ---- conversions ----

TEST(KNXAddressToWord, Forms) {
    struct Case {
        const char* text;
        bool group;
        uint16_t word;
    };
    // Individual addresses are area << 12 | line << 8 | device, each masked (-1.0.0 gives 0xF000).
    // Group addresses are main << 11 | middle << 8 | sub: 1/2/3 gives 0x0800 + 0x0200 + 3 =
    // 0x0A03, and 1/9/0 masks 9 to 1 for 0x0900. Two-level 31/2047 gives 0xF800 | 0x7FF. A plain
    // number is the word itself in either form, cut to 16 bits. Empty parts count as 0, so 1//3
    // gives 0x0803.
    const Case cases[] = {
        {"1.1.20", false, 0x1114},
        {"15.15.255", false, 0xFFFF},
        {"0.0.0", false, 0},
        {"1.20", false, 0x1014},
        {"4660", false, 0x1234},
        {"70000", false, 70000 & 0xFFFF},
        {" 1.2.3 ", false, 0x1203},
        {"-1.0.0", false, 0xF000},
        {"", false, 0},
        {"1/2/3", true, 0x0A03},
        {"31/7/255", true, 0xFFFF},
        {"31/2047", true, 0xFFFF},
        {"32/0/0", true, 0},
        {"1/9/0", true, 0x0900},
        {"0/0/256", true, 0},
        {"4660", true, 0x1234},
        {"a/b", true, 0},
        {"1/2/3/4", true, 0x0A00},
        {"01/02/003", true, 0x0A03},
        {"1//3", true, 0x0803},
        {"1.2.3.", false, 0x1200},
        {"9999999999/1", true, 0x0001},
        {"1 /2/3", true, 0x0A03},
    };
    for (const auto& c : cases) EXPECT_EQ(KNX_Address_To_Word(c.text, c.group), c.word) << c.text;
}

// ---- Save_Bin ----

Bytes Read_Bytes(const std::string& path) {
    // A missing or unreadable file yields an empty vector, which never equals a full bank.
    const auto s = Read_File(path);
    return s ? Bytes(s->begin(), s->end()) : Bytes{};
}

TEST_F(ImageProject, SaveBinWritesBothBanks) {
    const Config_Image img = Image();
    // Save_Bin returns a list of problems, so an empty English text means both files were written.
    ASSERT_EQ(test::English(Save_Bin(img, dir.Path())), "");
    EXPECT_EQ(Read_Bytes(dir / "bin/bank1.bin"), img.Bank1_Image);
    EXPECT_EQ(Read_Bytes(dir / "bin/bank2.bin"), img.Bank2_Image);
    // Nothing else is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(To_Path(dir / "bin"))) ++files;
    // Exactly two entries, bank1.bin and bank2.bin; no temporary file remains.
    EXPECT_EQ(files, 2);
}

TEST_F(ImageProject, SaveBinMissingFolder) {
    std::filesystem::remove_all(To_Path(dir / "bin"));
    const Config_Image img = Image();
    EXPECT_EQ(test::English(Save_Bin(img, dir.Path())),
              "The folder " + Join_Path(dir.Path(), "bin") + " does not exist; no bank file was written\n");
    EXPECT_FALSE(std::filesystem::exists(To_Path(dir / "bin")));
    // With true, the folder is created and both banks are written.
    EXPECT_EQ(test::English(Save_Bin(img, dir.Path(), true)), "");
    EXPECT_EQ(Read_Bytes(dir / "bin/bank2.bin"), img.Bank2_Image);
}

TEST_F(ImageProject, SaveBinFailureKeepsTheOldPair) {
    dir.Write("bin/bank1.bin", "old bank 1");
    // bank2.bin cannot be replaced: a folder with content stands in its place.
    dir.Write("bin/bank2.bin/keep", "x");
    // Writing bank2.bin fails because a non-empty folder occupies its path.
    const std::vector<Problem> failed = Save_Bin(Image(), dir.Path());
    // The system's reason between the bank and what became of the pair, in
    // the reader's language.
    const std::string err = test::English(failed);
    EXPECT_EQ(err.rfind("Cannot replace file " + Bank2_Path(dir.Path()) + ": ", 0), 0u) << err;
    EXPECT_TRUE(err.ends_with("; no bank file was changed\n")) << err;
    Text_List german;
    german.Load_Default_Texts();
    german.Load_Language_File(KEYSTREL_LANGUAGE_DIR "/German.lng");
    const std::string said = Damage_Text(failed, german);
    EXPECT_EQ(said.rfind("Die Datei " + Bank2_Path(dir.Path()) + " kann nicht ersetzt werden: ", 0), 0u)
        << said;
    EXPECT_TRUE(said.ends_with("; keine Bank-Datei wurde geändert")) << said;
    // bank1.bin still holds its old content, so neither bank is replaced when one of them cannot
    // be.
    EXPECT_EQ(Read_File(dir / "bin/bank1.bin"), std::optional<std::string>("old bank 1"));
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(To_Path(dir / "bin")))
        ++entries;
    // The two entries are the old bank1.bin and the blocking bank2.bin folder.
    EXPECT_EQ(entries, 2);  // no temporary file left behind
}

TEST_F(ImageProject, SaveBinRefusesAnIncompleteImage) {
    Config_Image img = Image();
    img.Bank2_Image.pop_back();
    // A bank 2 one byte short is refused before anything is written, so bank1.bin is not created
    // either.
    EXPECT_EQ(test::English(Save_Bin(img, dir.Path())),
              "The configuration image is incomplete; no bank file was written\n");
    EXPECT_FALSE(std::filesystem::exists(To_Path(dir / "bin/bank1.bin")));
}

// ---- record coding ----

TEST(RecordCoding, RoundTrip) {
    KNX_Rule_Rec k;
    k.Poll_Time = 0x01020304;
    k.Time_Out = 0xA0B0C0D0;
    k.Priority = 3;
    k.Length = 200;
    k.Flags = 0x907B;
    k.APCI = 0x3FF;
    k.Source_Address = 0x1234;
    k.Destination_Address = 0xFEDC;
    k.Position = 11999;
    k.Multiplication_Factor = -12.75f;
    // The buffer is S7_Rule_Size (28 bytes), which also holds a 24-byte KNX record.
    uint8_t buf[S7_Rule_Size] = {};
    Serialise_KNX_Rule(k, buf);
    EXPECT_EQ(Parse_KNX_Rule(buf), k);
    // Poll_Time 0x01020304 is stored low byte first: buf[0] is 0x04 and buf[3] is 0x01.
    EXPECT_EQ(buf[0], 0x04);
    EXPECT_EQ(buf[3], 0x01);

    S7comm_Rule_Rec s;
    s.PLC_Address = 0xC0A8017D;
    s.Poll_Time = 100000000;
    s.PLC_Add = 65535;
    s.DB_Number = 7;
    s.PLC_Port = 102;
    s.Position = 1499;
    s.Bit = 7;
    s.PLC_Type = 40;
    s.Data_Type = 8;
    s.Data_Identifier = 15;
    s.Flags = 0x3D;
    s.PLC_Bit = 6;
    s.PLC_Area = 0x83;
    s.Rack_Slot = 0x7F;
    Serialise_S7_Rule(s, buf);
    EXPECT_EQ(Parse_S7_Rule(buf), s);
}

}  // namespace
}  // namespace ks
