// The BACnet EDE file: one object per row of BACnet_Slave.xml, numbered
// within each object type, named from the row's mnemonic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptions/description_project.h"
#include "descriptions/ede_file.h"
#include "formats/text_decode.h"
#include "support/cat.h"

namespace ks {
namespace {

using test::Fields;
using Lines = std::vector<std::string>;

// Builds the BACnet_Slave.xml text under a BACnet_to_Modbus root with a BACnet_in_Read list and a
// BACnet_in_Write list. The EDE lines and the per-type instance counters run through the read rows
// first, then the write rows.
std::string BACnet_File(const std::vector<Fields>& read, const std::vector<Fields>& write) {
    return test::Lists_File("BACnet_to_Modbus", {{"BACnet_in_Read", read}, {"BACnet_in_Write", write}});
}

// One object row. Only Data_Type, Eng_Unit and Mnemonic reach the EDE line; the end of Refusals
// shows a row with just those three is accepted. Position, Bit, Length and Swap only fill the row.
// The unit defaults to "62", which becomes the last field of the line.
Fields Object(const std::string& type, const std::string& mnemonic, const std::string& unit = "62") {
    return {{"Data_Type", type}, {"Eng_Unit", unit}, {"Position", "0"},     {"Bit", "0"},
            {"Length", "2"},     {"Swap", "N"},      {"Mnemonic", mnemonic}};
}

std::string ParGen(const test::Fields& bacnet) { return test::ParGen_File(bacnet); }

// The seven header lines, each padded to eight ';'-ended fields. The third carries the project's
// time as hh:mm:ss dd/mm/yyyy, and the first carries the project's name.
const Lines kHeader = {
    "PROJECT_NAME; Morvane--Plant 7;;;;;;",
    "VERSION_OF_REFERENCEFILE;1.0;;;;;;",
    "TIMESTAMP_OF_LAST_CHANGE;09:05:04 07/03/2026;;;;;;",
    "AUTHOR_OF_LAST_CHANGE;Morvane;;;;;;",
    "VERSION_OF_LAYOUT;2;;;;;;",
    "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;",
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;",
};

// Drops the seven header lines so that only object lines remain; `all` must hold at least seven
// lines.
Lines Objects(const Lines& all) { return Lines(all.begin() + 7, all.end()); }

TEST(EdeFile, WithoutTheTableOnlyTheHeader) {
    test::Description_Project p;
    // With no BACnet_Slave.xml there are no object lines, and the header alone is written.
    EXPECT_EQ(p.Lines("ede"), kHeader);
    // The fields are year, month, day, hour, minute, second; the next line shows them reordered as
    // 23:59:58 31/12/2031.
    p.time = {2031, 12, 31, 23, 59, 58};
    EXPECT_EQ(p.Lines("ede")[2], "TIMESTAMP_OF_LAST_CHANGE;23:59:58 31/12/2031;;;;;;");
}

TEST(EdeFile, ObjectLinesAndInstanceCounters) {
    test::Description_Project p;
    // The device instance "1234" becomes the key's prefix and the second field of every line.
    p.Write("ParGen.xml", ParGen({{"BACnet_DEV_IDE", "1234"}}));
    // Type texts are matched without letter case and around spaces ("analog value", " ANALOG VALUE
    // "). An unknown type such as "Whatever" takes code 0 and so shares Analog Input's counter. An
    // empty unit stays empty in the line.
    p.Write("BACnet_Slave.xml",
            BACnet_File({Object("Analog Input", "T1"), Object("analog value", "AV1", "98"),
                         Object(" ANALOG VALUE ", "AV2", ""), Object("Binary Input", "BI"),
                         Object("Whatever", "X"), Object("Multi State Value", "MS1")},
                        {Object("Analog Value", "AV3"), Object("Multi State Value", "MS2"),
                         Object("Analog Out", "AO"), Object("Binary Out", "BO"),
                         Object("Positive Integer Value", "PIV")}));
    // Each line reads key;device;name;type code;instance;description;unit, where the key is
    // device_mnemonic_instance. Counters are kept per type code across both lists: Analog Value
    // gives AV1 0, AV2 1, then the write row AV3 2; X is 1 because T1 already took 0 for code 0.
    EXPECT_EQ(Objects(p.Lines("ede")), (Lines{
                                           "1234_T1_0;1234;T1;0;0;T1;62;",
                                           "1234_AV1_0;1234;AV1;2;0;AV1;98;",
                                           "1234_AV2_1;1234;AV2;2;1;AV2;;",
                                           "1234_BI_0;1234;BI;3;0;BI;62;",
                                           "1234_X_1;1234;X;0;1;X;62;",
                                           "1234_MS1_0;1234;MS1;19;0;MS1;62;",
                                           "1234_AV3_2;1234;AV3;2;2;AV3;62;",
                                           "1234_MS2_1;1234;MS2;19;1;MS2;62;",
                                           "1234_AO_0;1234;AO;1;0;AO;62;",
                                           "1234_BO_0;1234;BO;4;0;BO;62;",
                                           "1234_PIV_0;1234;PIV;48;0;PIV;62;",
                                       }));
}

TEST(EdeFile, EveryTypeHasItsCode) {
    // Only the exact upper-case text "ANALOG OUT" gives 1. "ANALOG OUTPUT" gets 0, the same as
    // unknown or empty text.
    const std::pair<const char*, int> codes[] = {
        {"ANALOG INPUT", 0},        {"ANALOG OUT", 1},
        {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},
        {"BINARY OUT", 4},          {"BINARY VALUE", 5},
        {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},
        {"MULTI STATE VALUE", 19},  {"LIFE SAFETY POINT", 21},
        {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},
        {"ACCESS DOOR", 30},        {"CHARACTERSTRING VALUE", 40},
        {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},
        {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48},
        {"ANALOG OUTPUT", 0},       {"", 0},
    };
    // Streaming `text` names the failing entry in the failure message.
    for (const auto& [text, code] : codes) EXPECT_EQ(BACnet_Object_Type_Code(text), code) << text;
}

// Names are cut to 16 characters, or 32 with long names; the key name keeps
// the whole mnemonic; a character counts once, however many bytes it takes.
TEST(EdeFile, NameLengthFollowsTheLongNamesSetting) {
    // Twenty characters: cut to 16 characters, but whole under the 32 of long names.
    const std::string m20 = "Temperature_Room_101";
    // Forty characters: cut under both limits.
    const std::string m40 = "Supply_Air_Temperature_Set_Point_Floor_2";
    const std::string accented = "Temp\xC3\xA9rature_salle_12";  // 21 characters, 22 bytes
    struct Case {
        const char* limit;  // nullptr: no such element
        std::vector<std::string> names;
    };
    // Only the exact text "1" turns long names on. A missing element, "0" and " 1" with a leading
    // space all keep the 16-character cut. The accented name is cut after 16 characters, which
    // take 17 bytes because the two-byte character counts once.
    const Case cases[] = {
        {nullptr, {"Temperature_Room", "Supply_Air_Tempe", "Temp\xC3\xA9rature_sall"}},
        {"0", {"Temperature_Room", "Supply_Air_Tempe", "Temp\xC3\xA9rature_sall"}},
        {" 1", {"Temperature_Room", "Supply_Air_Tempe", "Temp\xC3\xA9rature_sall"}},
        {"1", {m20, "Supply_Air_Temperature_Set_Point", accented}},
    };
    for (const Case& c : cases) {
        test::Description_Project p;
        test::Fields settings = {{"BACnet_DEV_IDE", "7"}};
        // A null limit leaves the element out of ParGen.xml altogether.
        if (c.limit) settings.push_back({"BACnet_Desc_Chars_Limit", c.limit});
        p.Write("ParGen.xml", ParGen(settings));
        // All three rows are Analog Input, so their instances run 0, 1, 2 across the read and
        // write lists, and `i` below serves as both index and instance.
        p.Write("BACnet_Slave.xml", BACnet_File({Object("Analog Input", m20), Object("Analog Input", m40)},
                                                {Object("Analog Input", accented)}));
        const Lines o = Objects(p.Lines("ede"));
        ASSERT_EQ(o.size(), 3u);
        const std::string whole[] = {m20, m40, accented};
        for (size_t i = 0; i < 3; ++i) {
            // The key keeps the whole mnemonic whatever the cut.
            const std::string n = c.names[i], k = "7_" + whole[i] + "_" + std::to_string(i);
            // For example, with limit "0" and i = 0 this gives
            // "7_Temperature_Room_101_0;7;Temperature_Room;0;0;Temperature_Room;62;".
            const std::string line = k + ";7;" + n + ";0;" + std::to_string(i) + ";" + n + ";62;";
            // The expected line is converted from UTF-8 to Cp1252 bytes before comparing, so the
            // file's lines hold the accented character as one Cp1252 byte.
            EXPECT_EQ(o[i], Utf8_To_Cp1252(line).bytes) << (c.limit ? c.limit : "-");
        }
    }
}

// BACnet_Type 1 takes the serial device instance; a missing one is empty.
TEST(EdeFile, DeviceInstanceText) {
    struct Case {
        test::Fields settings;
        const char* instance;
    };
    // "1" selects BACnet_Ser_DEV_IDE; "0" and any other text such as "x" select BACnet_DEV_IDE.
    // The chosen text is copied as it stands (" 066" keeps its space and zero). A missing chosen
    // element, or an empty ParGen, gives an empty instance.
    const Case cases[] = {
        {{{"BACnet_Type", "1"}, {"BACnet_Ser_DEV_IDE", "55"}, {"BACnet_DEV_IDE", "66"}}, "55"},
        {{{"BACnet_Type", "0"}, {"BACnet_Ser_DEV_IDE", "55"}, {"BACnet_DEV_IDE", "66"}}, "66"},
        {{{"BACnet_Type", "x"}, {"BACnet_Ser_DEV_IDE", "55"}, {"BACnet_DEV_IDE", " 066"}}, " 066"},
        {{{"BACnet_Type", "1"}, {"BACnet_DEV_IDE", "66"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        test::Description_Project p;
        p.Write("ParGen.xml", ParGen(c.settings));
        // Binary Value has code 5; the single row takes instance 0.
        p.Write("BACnet_Slave.xml", BACnet_File({Object("Binary Value", "B")}, {}));
        const std::string i = c.instance;
        // With an empty instance the key begins with "_", for example "_B_0".
        EXPECT_EQ(Objects(p.Lines("ede")), Lines{i + "_B_0;" + i + ";B;5;0;B;62;"}) << i;
    }
}

// A row without what the file needs, or a damaged file, writes nothing.
TEST(EdeFile, Refusals) {
    // Each pair is a BACnet_Slave.xml text and a fragment its error must contain. The cases cover
    // a missing required attribute in either list, a missing list, a character the conversion
    // cannot hold (named by code point), a mnemonic starting with "=" or "@", and ";" in the
    // Mnemonic or in Eng_Unit. Row numbers count from 1 within their own list.
    const std::pair<std::string, std::string> cases[] = {
        {BACnet_File({test::Without(Object("Analog Input", "A"), "Data_Type")}, {}),
         "has no attribute Data_Type"},
        {BACnet_File({}, {test::Without(Object("Analog Input", "A"), "Eng_Unit")}),
         "has no attribute Eng_Unit"},
        {BACnet_File({test::Without(Object("Analog Input", "A"), "Mnemonic")}, {}),
         "has no attribute Mnemonic"},
        {"<BACnet_to_Modbus><BACnet_in_Read/></BACnet_to_Modbus>", "has no element BACnet_in_Write"},
        {BACnet_File({Object("Analog Input", "Zone \xE2\x86\x92 2")}, {}), "(U+2192), in line 8"},
        {BACnet_File({}, {Object("Analog Input", "=HYPERLINK(1)")}),
         "row 1 of BACnet_in_Write, column Mnemonic: \"=HYPERLINK(1)\" begins as a spreadsheet formula does"},
        {BACnet_File({Object("Analog Input", "@x")}, {}),
         "column Mnemonic: \"@x\" begins as a spreadsheet formula"},
        // The separator would shift every later field of the line.
        {BACnet_File({Object("Analog Input", "A")},
                     {Object("Binary Out", "B"), Object("Binary Out", "Pump;2")}),
         "Row 2 of BACnet_in_Write, column Mnemonic: the character \";\" separates the fields of the EDE "
         "table "
         "and cannot stand in a text"},
        {BACnet_File({Object("Analog Input", "T", "62;1")}, {}),
         "Row 1 of BACnet_in_Read, column Eng_Unit: the character \";\""},
    };
    // No ParGen.xml is written, so these refusals come from the BACnet file alone.
    for (const auto& [file, part] : cases) {
        test::Description_Project p;
        p.Write("BACnet_Slave.xml", file);
        // Describe returns the error text and the file's bytes afterwards; "old" is the content
        // the file holds beforehand.
        const auto [err, bytes] = p.Describe("ede", "old");
        EXPECT_NE(err.find(part), std::string::npos) << err;
        // A refused description leaves the existing file byte for byte as it was.
        EXPECT_EQ(bytes, "old");
    }
    // The device instance and the project's name stand in the lines too.
    {
        test::Description_Project p;
        // A ";" in the device instance is refused, because the instance lands in the key and the
        // second field.
        p.Write("ParGen.xml", ParGen({{"BACnet_DEV_IDE", "12;34"}}));
        p.Write("BACnet_Slave.xml", BACnet_File({Object("Analog Input", "A")}, {}));
        const auto [err, bytes] = p.Describe("ede", "old");
        EXPECT_NE(err.find("Element BACnet_DEV_IDE: the character \";\" separates"), std::string::npos)
            << err;
        EXPECT_EQ(bytes, "old");
    }
    {
        test::Description_Project p;
        // The project's folder name becomes the PROJECT_NAME field. The name is refused even
        // without a BACnet file, because the header always carries it.
        p.dir = p.tmp / "Plant;7";
        const auto [err, bytes] = p.Describe("ede", "old");
        EXPECT_EQ(err,
                  "The project's name Plant;7: the character \";\" separates the fields of the EDE table and "
                  "cannot stand in a text");
        EXPECT_EQ(bytes, "old");
    }
    // Attributes the file does not need may be missing.
    test::Description_Project p;
    // A row with only the three needed attributes. With no ParGen.xml the device instance is
    // empty, Accumulator has code 23, and unit 95 is kept.
    p.Write("BACnet_Slave.xml",
            BACnet_File({{{"Data_Type", "Accumulator"}, {"Eng_Unit", "95"}, {"Mnemonic", "C"}}}, {}));
    EXPECT_EQ(Objects(p.Lines("ede")), Lines{"_C_0;;C;23;0;C;95;"});
}

TEST(EdeFile, ChosenNameGetsCsv) {
    const Description_Generator& ede = *Find_Description_Generator("ede");
    // An existing ".csv" in any letter case is kept; any other extension gets ".csv" appended
    // after it, and a name without one gets ".csv".
    EXPECT_EQ(Description_File_Name(ede, "data.Csv"), "data.Csv");
    EXPECT_EQ(Description_File_Name(ede, "data.txt"), "data.txt.csv");
    EXPECT_EQ(Description_File_Name(ede, "data"), "data.csv");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// BACnet wants every object name once in a device: names that meet once cut
// are refused with their rows, and the long names are the way out.
TEST(EdeFile, NamesThatMeetOnceCutAreRefused) {
    // Rows "Temperatur Raum 101" to "106" are 19 characters each. Cut to 16, every one becomes
    // "Temperatur Raum " with its trailing space, and the write row "Temperatur Raum 200" cuts to
    // the same text. Under 32 all of them stay distinct.
    std::vector<Fields> read, write;
    for (int i = 1; i <= 6; ++i)
        read.push_back(Object("Analog Input", "Temperatur Raum " + std::to_string(100 + i)));
    write.push_back(Object("Analog Value", "Temperatur Raum 200"));
    write.push_back(Object("Analog Value", "Pump"));
    // The same whole name "Pump" on two rows clashes under both limits.
    write.push_back(Object("Binary Value", "Pump"));  // the same whole name twice
    struct Case {
        const char* limit;
        std::vector<std::string> parts;  // empty: written
    };
    // The error names each clashing cut text with all of its rows, read list before write list. At
    // 16 characters it also points to the long-names setting; at 32 only the two Pump rows remain.
    const Case cases[] = {
        {"0",
         {"cut to 16 characters \"Temperatur Raum \" is the name of BACnet_in_Read row 1, BACnet_in_Read row "
          "2, "
          "BACnet_in_Read row 3, BACnet_in_Read row 4, BACnet_in_Read row 5, BACnet_in_Read row 6, "
          "BACnet_in_Write row 1; \"Pump\" is the name of BACnet_in_Write row 2, BACnet_in_Write row 3.",
          "long names (BACnet_Desc_Chars_Limit)"}},
        {"1", {"cut to 32 characters \"Pump\" is the name of BACnet_in_Write row 2, BACnet_in_Write row 3."}},
    };
    for (const Case& c : cases) {
        test::Description_Project p;
        p.Write("ParGen.xml", ParGen({{"BACnet_DEV_IDE", "7"}, {"BACnet_Desc_Chars_Limit", c.limit}}));
        p.Write("BACnet_Slave.xml", BACnet_File(read, write));
        const auto [err, bytes] = p.Describe("ede", "old");
        // Every listed fragment must be present; the order of the fragments is not checked.
        for (const std::string& part : c.parts) EXPECT_NE(err.find(part), std::string::npos) << err;
        EXPECT_EQ(bytes, "old");
    }
    // Unique once cut: written.
    write.pop_back();
    test::Description_Project p;
    p.Write("ParGen.xml", ParGen({{"BACnet_DEV_IDE", "7"}, {"BACnet_Desc_Chars_Limit", "1"}}));
    p.Write("BACnet_Slave.xml", BACnet_File(read, write));
    EXPECT_EQ(Objects(p.Lines("ede")).size(), 8u);
}

// Many clashing names: five are named, the rest counted.
TEST(EdeFile, ManyClashesAreCounted) {
    // Eight names N0 to N7, each on two consecutive rows, so N4 sits on rows 9 and 10. Each of the
    // eight clashes even without a cut.
    std::vector<Fields> read;
    for (int i = 0; i < 8; ++i)
        for (int k = 0; k < 2; ++k) read.push_back(Object("Analog Input", test::Cat("N", i)));
    test::Description_Project p;
    p.Write("BACnet_Slave.xml", BACnet_File(read, {}));
    const auto [err, bytes] = p.Describe("ede", "old");
    // The first five clashing names (N0 to N4) are spelled out, and the remaining three are only
    // counted.
    EXPECT_NE(err.find("\"N4\" is the name of BACnet_in_Read row 9, BACnet_in_Read row 10 (and 3 more names"),
              std::string::npos)
        << err;
    // N5 is one of the counted names, so its text must not appear.
    EXPECT_EQ(err.find("\"N5\""), std::string::npos) << err;
}

}  // namespace
}  // namespace ks
