// The CANopen EDS file: fixed sections and objects, the project's PDOs and
// the objects its SDO server offers.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "descriptions/description_project.h"
#include "descriptions/eds_file.h"

namespace ks {
namespace {

using test::Fields;
using Lines = std::vector<std::string>;

// One PDO row. COB-ID and Dimension are the values under test; the other attributes only fill the
// row.
Fields PDO(const std::string& cob_id, const std::string& dimension) {
    return {{"COB-ID", cob_id},
            {"Dimension", dimension},
            {"Address_B1", "0"},
            {"TimeOut", "0"},
            {"Mnemonic", ""}};
}

// Builds PDO_CANopen.xml with a Receive_PDO list and a Transmit_PDO list; each row becomes one
// PDO, numbered in list order.
std::string PDO_File(const std::vector<Fields>& receive, const std::vector<Fields>& transmit) {
    return test::Lists_File("PDO_CANopen", {{"Receive_PDO", receive}, {"Transmit_PDO", transmit}});
}

// One SDO row with Index, SubIndex and byte count NByte; Address_B1 and Mnemonic only fill the
// row.
Fields SDO(const std::string& index, const std::string& sub, const std::string& bytes) {
    return {{"Index", index}, {"SubIndex", sub}, {"NByte", bytes}, {"Address_B1", "0"}, {"Mnemonic", "m"}};
}

// Builds SDO_Server_CANopen.xml with an SDO_Read list and an SDO_Write list.
std::string SDO_File(const std::vector<Fields>& read, const std::vector<Fields>& write) {
    return test::Lists_File("SDO_Server_CANopen", {{"SDO_Read", read}, {"SDO_Write", write}});
}

// The lines of section `name`, from its header to its closing empty line
// (the first section of that name when `nth` is 0).
Lines Section(const Lines& all, const std::string& name, int nth = 0) {
    auto it = all.begin();
    // Finds the (nth + 1)-th header equal to `name`; each later search starts one line past the
    // previous hit.
    for (int k = 0; k <= nth; ++k) {
        it = std::find(k == 0 ? all.begin() : it + 1, all.end(), name);
        if (it == all.end()) return {};
    }
    // The returned lines run up to and including the first empty line at or after the header.
    return Lines(it, std::find(it, all.end(), std::string()) + 1);
}

// Reads a file as a strict INI reader does: every line a section header, a
// key=value line inside a section, or empty; no section twice and no key
// twice in a section (names compared without letter case, as EDS readers
// do). Empty when it passes, else the first fault.
std::string Strict_Ini_Fault(const Lines& lines) {
    std::set<std::string> sections;
    std::set<std::string> keys;
    bool in_section = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // The line number in the message counts from 1.
        const std::string where = "line " + std::to_string(i + 1) + " \"" + l + "\": ";
        if (l.empty()) continue;
        if (l.front() == '[') {
            // The size check rejects "[]", which has no name between its brackets.
            if (l.back() != ']' || l.size() < 3) return where + "not a section header";
            // Section names are compared in upper case, so "[A]" and "[a]" count as the same
            // section.
            if (!sections.insert(Upper_Ascii(l)).second) return where + "section given twice";
            // Keys are tracked per section, so the same key may appear again under another
            // section.
            keys.clear();
            in_section = true;
            continue;
        }
        const size_t eq = l.find('=');
        // `eq == 0` means the key is empty. A value may be empty, and a key line before any header
        // is refused.
        if (!in_section || eq == 0 || eq == std::string::npos)
            return where + "not a key=value line of a section";
        if (!keys.insert(Upper_Ascii(l.substr(0, eq))).second)
            return where + "key given twice in its section";
    }
    return {};
}

// The lines of the EDS the project gives, which every EDS reader must take.
Lines Eds(const test::Description_Project& p) {
    Lines l = p.Lines("eds");
    // A non-fatal check: the lines are still returned for the caller's own checks when the strict
    // reader finds a fault.
    EXPECT_EQ(Strict_Ini_Fault(l), "");
    return l;
}

TEST(EdsFile, TheStrictReaderFindsWhatReadersRefuse) {
    EXPECT_EQ(Strict_Ini_Fault({"[A]", "x=1", "", "[B]", "x=2"}), "");
    EXPECT_EQ(Strict_Ini_Fault({"[A]", "x=1", "", "[a]"}), "line 4 \"[a]\": section given twice");
    EXPECT_EQ(Strict_Ini_Fault({"[A]", "x=1", "X=2"}), "line 3 \"X=2\": key given twice in its section");
    EXPECT_EQ(Strict_Ini_Fault({"x=1"}), "line 1 \"x=1\": not a key=value line of a section");
}

TEST(EdsFile, TimeAndDateTexts) {
    // A 12-hour clock with two-digit hours: hour 0 is "12AM", 12 is "12PM", 13 is "01PM".
    const std::pair<Local_Time, const char*> times[] = {
        {{2026, 3, 7, 0, 5, 0}, "12:05AM"},   {{2026, 3, 7, 9, 5, 0}, "09:05AM"},
        {{2026, 3, 7, 11, 59, 0}, "11:59AM"}, {{2026, 3, 7, 12, 0, 0}, "12:00PM"},
        {{2026, 3, 7, 13, 7, 0}, "01:07PM"},  {{2026, 3, 7, 23, 59, 0}, "11:59PM"},
    };
    for (const auto& [t, text] : times) EXPECT_EQ(EDS_Time_Text(t), text) << t.hour;
    // The date is month-day-year.
    EXPECT_EQ(EDS_Date_Text({2026, 3, 7}), "03-07-2026");
    // The year is not padded to four digits.
    EXPECT_EQ(EDS_Date_Text({999, 12, 31}), "12-31-999");
}

// Without both project files: no PDO, no SDO object, the fixed objects last.
TEST(EdsFile, WithoutProjectFiles) {
    test::Description_Project p;
    p.time = {2026, 3, 7, 0, 5, 4};
    const Lines l = Eds(p);
    // Creation and modification fields both come from the project's time; 0:05 shows as 12:05AM.
    EXPECT_EQ(Section(l, "[FileInfo]"),
              (Lines{"[FileInfo]", "FileName=S7comm_CANopen.eds", "FileVersion=1", "FileRevision=0",
                     "EDSVersion=4.0", "Description=S7comm / CANopen - Converter", "CreationTime=12:05AM",
                     "CreationDate=03-07-2026", "CreatedBy=Morvane", "ModificationTime=12:05AM",
                     "ModificationDate=03-07-2026", "ModifiedBy=Morvane", ""}));
    const Lines device = Section(l, "[DeviceInfo]");
    // The [DeviceInfo] section's 24 lines count its header and its closing empty line.
    ASSERT_EQ(device.size(), 24u);
    EXPECT_EQ(Lines(device.begin(), device.begin() + 7),
              (Lines{"[DeviceInfo]", "VendorName=Morvane", "VendorNumber=0x00",
                     "ProductName=S7comm / CANopen - Converter", "ProductNumber=407", "RevisionNumber=0x0",
                     "OrderCode=GD82407"}));
    EXPECT_EQ(device[13], "BaudRate_800=0");
    // The receive and transmit PDO counts close the section; both are zero here.
    EXPECT_EQ(Lines(device.end() - 3, device.end()), (Lines{"NrOfRXPDO=0", "NrOfTXPDO=0", ""}));
    EXPECT_EQ(Section(l, "[Comments]"), (Lines{"[Comments]", "Lines=0", ""}));
    // Nine lines: the header, seven Dummy entries and the empty line, so index 7 is Dummy0007.
    EXPECT_EQ(Section(l, "[DummyUsage]").size(), 9u);
    EXPECT_EQ(Section(l, "[DummyUsage]")[7], "Dummy0007=0");
    EXPECT_EQ(Section(l, "[MandatoryObjects]"),
              (Lines{"[MandatoryObjects]", "SupportedObjects=3", "1=0x1000", "2=0x1001", "3=0x1018", ""}));
    // The eight fixed optional objects; the PDO objects are appended after them.
    EXPECT_EQ(Section(l, "[OptionalObjects]"),
              (Lines{"[OptionalObjects]", "SupportedObjects=8", "1=0x1005", "2=0x1006", "3=0x1008",
                     "4=0x1014", "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280", ""}));
    // Without an SDO file there are no manufacturer objects.
    EXPECT_EQ(Section(l, "[ManufacturerObjects]"),
              (Lines{"[ManufacturerObjects]", "SupportedObjects=0", ""}));
    EXPECT_EQ(Section(l, "[1000]"),
              (Lines{"[1000]", "ParameterName=Device Type", "ObjectType=0x07", "DataType=0x0007",
                     "AccessType=const", "DefaultValue=0x000101A4", "PDOMapping=0", ""}));
    // The default value is an expression on $NODEID, not a number.
    EXPECT_EQ(Section(l, "[1014]")[5], "DefaultValue=$NODEID+0x80");
    EXPECT_EQ(
        Section(l, "[1016]"),
        (Lines{"[1016]", "SubNumber=3", "ParameterName=Heartbeat Consumer Entries", "ObjectType=0x08", ""}));
    EXPECT_EQ(Section(l, "[1018sub1]"), (Lines{"[1018sub1]", "ParameterName=Vendor Id", "ObjectType=0x07",
                                               "DataType=0x0007", "AccessType=ro", "PDOMapping=0", ""}));
    EXPECT_EQ(Section(l, "[1029sub0]")[5], "DefaultValue=1");
    // The file ends with [1280sub3], its closing empty line and one more empty line.
    EXPECT_EQ(Lines(l.end() - 8, l.end()),
              (Lines{"[1280sub3]", "ParameterName=Node ID of the SDO Server", "ObjectType=0x07",
                     "DataType=0x0005", "AccessType=rw", "PDOMapping=0", "", ""}));
}

TEST(EdsFile, OneReceivePdo) {
    test::Description_Project p;
    // COB-ID "385" is read as decimal and Dimension "2" gives two mapped bytes.
    p.Write("PDO_CANopen.xml", PDO_File({PDO("385", "2")}, {}));
    const Lines l = Eds(p);
    EXPECT_EQ(Section(l, "[DeviceInfo]")[21], "NrOfRXPDO=1");
    const Lines optional = Section(l, "[OptionalObjects]");
    // 8 fixed + 3 objects for the one receive PDO (0x1400, 0x1600, 0x7000) = 11.
    EXPECT_EQ(optional[1], "SupportedObjects=11");
    EXPECT_EQ(Lines(optional.end() - 4, optional.end()), (Lines{"9=0x1400", "10=0x1600", "11=0x7000", ""}));
    EXPECT_EQ(Section(l, "[1400]"),
              (Lines{"[1400]", "SubNumber=4", "ParameterName=Receive PDO Communication Parameter 1",
                     "ObjectType=0x09", ""}));
    // Decimal 385 is written as the eight-digit hex 0x00000181.
    EXPECT_EQ(Section(l, "[1400sub1]"),
              (Lines{"[1400sub1]", "ParameterName=COB-ID", "ObjectType=0x07", "DataType=0x0007",
                     "AccessType=rw", "DefaultValue=0x00000181", "PDOMapping=0", ""}));
    EXPECT_EQ(Section(l, "[1400sub2]")[5], "DefaultValue=0xFE");
    EXPECT_EQ(Section(l, "[1400sub3]")[3], "DataType=0x0006");
    // SubNumber is the Dimension plus one, for the entry count in sub 0.
    EXPECT_EQ(Section(l, "[1600]"),
              (Lines{"[1600]", "SubNumber=3", "ParameterName=Receive PDO Mapping Parameter",
                     "ObjectType=0x09", ""}));
    EXPECT_EQ(Section(l, "[1600sub0]")[5], "DefaultValue=0x02");
    // 0x70000208 packs index 0x7000, sub-index 0x02 and 0x08 bits for the second mapped byte.
    EXPECT_EQ(Section(l, "[1600sub2]"),
              (Lines{"[1600sub2]", "ParameterName=Mapping Entry 2", "ObjectType=0x07", "DataType=0x0007",
                     "AccessType=ro", "DefaultValue=0x70000208", "PDOMapping=0", ""}));
    // Sub 0 plus one variable per mapped byte gives SubNumber 3.
    EXPECT_EQ(Section(l, "[7000]"),
              (Lines{"[7000]", "SubNumber=3", "ParameterName=RPDO1", "ObjectType=0x08", ""}));
    EXPECT_EQ(Section(l, "[7000sub0]")[4], "AccessType=ro");
    EXPECT_EQ(Section(l, "[7000sub1]"),
              (Lines{"[7000sub1]", "ParameterName=b1", "ObjectType=0x07", "DataType=0x0005", "AccessType=rww",
                     "DefaultValue=0x00", "PDOMapping=1", ""}));
    EXPECT_EQ(Section(l, "[7000sub2]")[1], "ParameterName=b2");
    // Dimension 2 gives subs 1 and 2 only.
    EXPECT_TRUE(Section(l, "[7000sub3]").empty());
    // Receive communication, receive mapping, then the variables after the
    // (empty) transmit groups.
    const auto at = [&l](const char* s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
    // 0x1280 ends the fixed objects, so the PDO objects follow all of them.
    EXPECT_LT(at("[1280sub3]"), at("[1400]"));
    EXPECT_LT(at("[1400sub3]"), at("[1600]"));
    EXPECT_LT(at("[1600sub2]"), at("[7000]"));
}

// What COB-ID and Dimension texts become; the eleventh transmit PDO.
TEST(EdsFile, PdoValues) {
    test::Description_Project p;
    // Ten filler rows put the 0x181 row in eleventh place, which reaches the two-digit hex suffix.
    std::vector<Fields> transmit(10, PDO("1", "1"));
    transmit.push_back(PDO("0x181", "2"));
    p.Write(
        "PDO_CANopen.xml",
        PDO_File({PDO("0x7FF", "0"), PDO("0", "x"), {{"Mnemonic", "no COB-ID, no Dimension"}}}, transmit));
    const Lines l = Eds(p);
    ASSERT_FALSE(Section(l, "[1400sub1]").empty());
    EXPECT_EQ(Section(l, "[1400sub1]")[5], "DefaultValue=0x000007FF");
    // Dimension 0 leaves only sub 0, which holds count 0.
    EXPECT_EQ(Section(l, "[1600]")[1], "SubNumber=1");
    EXPECT_EQ(Section(l, "[1600sub0]")[5], "DefaultValue=0x00");
    EXPECT_TRUE(Section(l, "[1600sub1]").empty());
    EXPECT_EQ(Section(l, "[1401sub1]")[5], "DefaultValue=0x00000000");
    // The non-numeric Dimension "x" is accepted and gives eight mapped bytes, so nine subs.
    EXPECT_EQ(Section(l, "[1601]")[1], "SubNumber=9");
    // The row with no Dimension also maps eight bytes: index 0x7002, sub 8, 8 bits.
    EXPECT_EQ(Section(l, "[1602sub8]")[5], "DefaultValue=0x70020808");
    EXPECT_EQ(Section(l, "[7002sub8]")[1], "ParameterName=d8");
    // The eleventh transmit PDO takes 0x1800 + 10 = 0x180A, its mapping 0x1A0A and its variables
    // 0x705A.
    EXPECT_EQ(Section(l, "[180A]")[2], "ParameterName=Transmit PDO Communication Parameter 11");
    EXPECT_EQ(Section(l, "[180Asub1]")[5], "DefaultValue=0x00000181");
    EXPECT_EQ(Section(l, "[1A0A]")[2], "ParameterName=Transmit PDO Mapping Parameter 11");
    EXPECT_EQ(Section(l, "[1A0Asub2]")[5], "DefaultValue=0x705A0208");
    EXPECT_EQ(Section(l, "[705A]")[2], "ParameterName=TPDO11");
    // Sub 0 of a transmit variable array is rw, where a receive array's is ro.
    EXPECT_EQ(Section(l, "[705Asub0]")[4], "AccessType=rw");
    EXPECT_EQ(Section(l, "[705Asub1]")[1], "ParameterName=ca1");
    // Transmit variables are rwr, where receive variables are rww.
    EXPECT_EQ(Section(l, "[705Asub2]")[4], "AccessType=rwr");
    const Lines optional = Section(l, "[OptionalObjects]");
    // 8 fixed + 3 × 3 receive + 11 × 3 transmit objects = 50.
    EXPECT_EQ(optional[1], "SupportedObjects=50");
    EXPECT_EQ(optional[optional.size() - 2], "50=0x705A");
}

TEST(EdsFile, SdoObjects) {
    test::Description_Project p;
    // Index is read as decimal, as "0x" hex or as "$" hex: 8192 and 12288 are 0x2000 and 0x3000.
    // Read rows come first, then write rows.
    p.Write("SDO_Server_CANopen.xml", SDO_File({SDO("8192", "2", "2"), SDO("0x3000", "0", "1"),
                                                SDO("$2001", "10", "4"), SDO("12288", "0", "1")},
                                               {SDO("8192", "1", "4"), SDO("8193", "10", "3")}));
    const Lines l = Eds(p);
    // Objects are listed in the order of their first row: 0x2000, 0x3000, then 0x2001 from
    // "$2001".
    EXPECT_EQ(Section(l, "[ManufacturerObjects]"),
              (Lines{"[ManufacturerObjects]", "SupportedObjects=3", "1=0x2000", "2=0x3000", "3=0x2001", ""}));
    // SubNumber 3 counts the generated sub 0 plus subs 1 and 2.
    EXPECT_EQ(Section(l, "[2000]"),
              (Lines{"[2000]", "SubNumber=3", "ParameterName=App Vars", "ObjectType=0x9", ""}));
    // The generated sub 0 holds the largest sub-index, here 2.
    EXPECT_EQ(Section(l, "[2000sub0]"),
              (Lines{"[2000sub0]", "ParameterName=Largest Sub-Index supported", "ObjectType=0x7",
                     "DataType=0x0005", "AccessType=ro", "DefaultValue=0x02", "PDOMapping=0", ""}));
    // Sub 1 comes from the four-byte write row: a 32-bit type with full range, rw.
    EXPECT_EQ(Section(l, "[2000sub1]"),
              (Lines{"[2000sub1]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0007",
                     "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000",
                     "AccessType=rw", "PDOMapping=0", ""}));
    // Sub 2 comes from the two-byte read row: a 16-bit type, ro.
    EXPECT_EQ(Section(l, "[2000sub2]"),
              (Lines{"[2000sub2]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0006",
                     "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000", "AccessType=ro",
                     "PDOMapping=0", ""}));
    // Only sub-index 0 rows: no generated sub0; two read rows of one object
    // give one section, read only.
    EXPECT_EQ(Section(l, "[3000]")[1], "SubNumber=1");
    EXPECT_EQ(Section(l, "[3000sub0]")[1], "ParameterName=Application Variable");
    EXPECT_EQ(Section(l, "[3000sub0]")[3], "DataType=0x0005");
    EXPECT_EQ(Section(l, "[3000sub0]")[7], "AccessType=ro");
    EXPECT_TRUE(Section(l, "[3000sub0]", 1).empty());
    // Sub-index 10 is subA; NByte 3 counts as 4 bytes, so the read row and
    // the write row are one object, read and written.
    EXPECT_EQ(Section(l, "[2001]")[1], "SubNumber=2");
    EXPECT_EQ(Section(l, "[2001sub0]")[5], "DefaultValue=0x0A");
    EXPECT_EQ(Section(l, "[2001subA]")[3], "DataType=0x0007");
    EXPECT_EQ(Section(l, "[2001subA]")[7], "AccessType=rw");
    EXPECT_TRUE(Section(l, "[2001subA]", 1).empty());
    // The objects in the order of their first row, after the PDO objects.
    const auto at = [&l](const char* s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
    EXPECT_LT(at("[2000sub2]"), at("[3000]"));
    EXPECT_LT(at("[3000sub0]"), at("[2001]"));
    // The file ends with the last section's empty line plus one more.
    EXPECT_EQ(l[l.size() - 2], "");
}

TEST(EdsFile, SubEntriesSortStably) {
    std::vector<SDO_Index> objects;
    // Each call passes an index, a sub-index, a byte count stored as Quantity, and a flag.
    Add_SDO_Entry(objects, 0x2000, 3, 1, true);
    Add_SDO_Entry(objects, 0x2100, 1, 1, true);
    Add_SDO_Entry(objects, 0x2000, 1, 2, true);
    Add_SDO_Entry(objects, 0x2000, 3, 4, false);
    Add_SDO_Entry(objects, 0x2000, 0, 1, false);
    // Find_SDO_Index returns the object's position in first-added order, or -1 when the index is
    // absent.
    EXPECT_EQ(Find_SDO_Index(objects, 0x2100), 1);
    EXPECT_EQ(Find_SDO_Index(objects, 0x2200), -1);
    // Sorting orders subs by sub-index and keeps the add order among equal ones, so the two sub-3
    // entries stay quantity 1 then 4, and both are kept.
    Sort_EDS_Sub_Indexes(objects);
    std::vector<std::pair<int, int>> order;
    for (const SDO_Sub_Type& s : objects[0].Sub_Indexs) order.push_back({s.Sub, s.Quantity});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {3, 1}, {3, 4}}));
}

// What keeps the file from being written; an existing file stays as it was.
TEST(EdsFile, Refusals) {
    // Thirty-one receive rows, one over the limit of 30.
    const std::vector<Fields> too_many(31, PDO("1", "1"));
    // Each case is a one-element array holding a file name and its content; parts[i] gives the
    // fragment expected for cases[i].
    const std::pair<const char*, std::string> cases[][1] = {
        {{"PDO_CANopen.xml", PDO_File(too_many, {})}},
        {{"PDO_CANopen.xml", PDO_File({}, {PDO("1", "256")})}},
        {{"PDO_CANopen.xml", PDO_File({PDO("abc", "1")}, {})}},
        {{"PDO_CANopen.xml", PDO_File({}, {PDO("2048", "1")})}},
        {{"PDO_CANopen.xml", PDO_File({PDO("-1", "1")}, {})}},
        {{"PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>"}},
        {{"SDO_Server_CANopen.xml", SDO_File({SDO("abc", "1", "1")}, {})}},
        {{"SDO_Server_CANopen.xml", SDO_File({}, {SDO("8192", "256", "1")})}},
        {{"SDO_Server_CANopen.xml", SDO_File({SDO("65536", "1", "1")}, {})}},
        {{"SDO_Server_CANopen.xml", SDO_File({SDO("4096", "1", "1")}, {})}},
        {{"SDO_Server_CANopen.xml",
          SDO_File({SDO("8192", "1", "2")}, {SDO("8193", "1", "1"), SDO("8192", "1", "4")})}},
        {{"SDO_Server_CANopen.xml", SDO_File({test::Without(SDO("8192", "1", "1"), "NByte")}, {})}},
        {{"SDO_Server_CANopen.xml", "<SDO_Server_CANopen><SDO_Read>"}},
    };
    const char* parts[] = {
        "Receive_PDO holds more than 30 rows",
        "row 1 of Transmit_PDO: Dimension \"256\" is not a number from 0 to 255",
        "row 1 of Receive_PDO: COB-ID \"abc\" is not a number from 0 to 2047",
        "row 1 of Transmit_PDO: COB-ID \"2048\" is not a number from 0 to 2047",
        "row 1 of Receive_PDO: COB-ID \"-1\" is not a number from 0 to 2047",
        "has no element Transmit_PDO",
        "row 1 of SDO_Read: Index \"abc\" is not a number from 8192 to 24575",
        "row 1 of SDO_Write: SubIndex \"256\" is not a number from 0 to 255",
        "row 1 of SDO_Read: Index \"65536\" is not a number from 8192 to 24575",
        // The fixed objects' index: a second [1000] section.
        "row 1 of SDO_Read: Index \"4096\" is not a number from 8192 to 24575",
        ("Row 2 of SDO_Write, column NByte: the same object (Index and SubIndex) with another NByte than Row "
         "1 of "
         "SDO_Read, column NByte"),
        "row 1 of SDO_Read has no attribute NByte",
        "not a valid XML document",
    };
    // Each case starts from an empty project with a single file.
    for (size_t i = 0; i < std::size(cases); ++i) {
        test::Description_Project p;
        p.Write(cases[i][0].first, cases[i][0].second);
        const auto [err, bytes] = p.Describe("eds", "old");
        // The fragments include the 0 to 2047 COB-ID range, the 0 to 255 Dimension and SubIndex
        // ranges, the 8192 to 24575 Index range, an NByte clash on one object, a missing NByte and
        // broken XML.
        EXPECT_NE(err.find(parts[i]), std::string::npos) << err;
        // A refused description leaves the existing file as it was.
        EXPECT_EQ(bytes, "old");
    }
}

TEST(EdsFile, ChosenNameKeepsItsExtension) {
    const Description_Generator& eds = *Find_Description_Generator("eds");
    // A name without an extension gets ".eds".
    EXPECT_EQ(Description_File_Name(eds, "node"), "node.eds");
    EXPECT_EQ(Description_File_Name(eds, "node.EDS"), "node.EDS");
    // Unlike EDE, any extension is kept as it stands.
    EXPECT_EQ(Description_File_Name(eds, "node.txt"), "node.txt");
    // A dot in a folder name does not count as the file's extension.
    EXPECT_EQ(Description_File_Name(eds, "v1.2/node"), "v1.2/node.eds");
    const Description_Generator& mib = *Find_Description_Generator("mib");
    EXPECT_EQ(Description_File_Name(mib, "agent"), "agent.mib");
}

}  // namespace
}  // namespace ks
