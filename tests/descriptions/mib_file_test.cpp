// The SNMP MIB file: the fixed objects, both buffers and one object per
// enabled entry of SNMP_Trap.xml, with traps for the read entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "descriptions/description_project.h"
#include "descriptions/mib_file.h"

namespace ks {
namespace {

using test::Fields;
using Lines = std::vector<std::string>;

std::string SNMP_File(const std::vector<Fields>& read, const std::vector<Fields>& write) {
    return test::Lists_File("SNMP_Trap", {{"SNMP_Trap_Read", read}, {"SNMP_Trap_Write", write}});
}

Fields Entry(const std::string& enable, const std::string& description, const std::string& type) {
    return {{"Enable", enable}, {"Community_Name", "Public"}, {"Type", type}, {"Description", description}};
}

constexpr size_t kFixed = 34;

// Without entries: the fixed lines, both buffers, the trap header, END.
TEST(MibFile, NoEntries) {
    const Lines l = MIB_File_Lines({}, {});
    ASSERT_EQ(l.size(), kFixed + 8 + 1 + 1 + 8 + 1 + 2 + 1);
    EXPECT_EQ(l[0], "GATEWAY DEFINITIONS ::= BEGIN");
    EXPECT_EQ(l[2], "       MODULE-IDENTITY,OBJECT-TYPE");
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[11], "    ORGANIZATION \"www.morvane.com\"");
    EXPECT_EQ(l[13], "\t \"Via dell'Industria 24");
    EXPECT_EQ(l[14], "    36100 Vicenza (VI)");
    EXPECT_EQ(l[15], "    Italy");
    EXPECT_EQ(l[16], "    email:    morvane.com\"");
    EXPECT_EQ(l[18], "\t\"MIB objects for agent module \"");
    EXPECT_EQ(l[25], "    ::= { morvane 2 }");
    EXPECT_EQ(l[26], "morvane          OBJECT IDENTIFIER ::= { enterprises 52018 }");
    EXPECT_EQ(l[33], "bufferin OBJECT IDENTIFIER::= { data 4 }");
    EXPECT_EQ(l[34], "bufferinblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
                     "\"data block n.1\" ::= { bufferin 1 }");
    EXPECT_EQ(l[42], " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    EXPECT_EQ(l[43], "bufferout OBJECT IDENTIFIER::= { data 5 }");
    EXPECT_EQ(l[51], "bufferoutblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION "
                     "\"data block n.8\" ::= { bufferout 8 }");
    EXPECT_EQ(l[52], " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    EXPECT_EQ(Lines(l.end() - 3, l.end()),
              (Lines{"traps OBJECT IDENTIFIER::= { application 2 }", " trapsval OBJECT IDENTIFIER::= { traps 1 }", "END"}));
}

// A project with disabled entries only writes the same file as one without
// the table.
TEST(MibFile, DisabledEntriesOnlyGiveNoEntryLine) {
    test::Description_Project p;
    const Lines none = p.Lines("mib");
    EXPECT_EQ(none, MIB_File_Lines({}, {}));
    p.Write("SNMP_Trap.xml", SNMP_File({Entry("N", "a", "Int"), Entry("n", "b", "String")}, {Entry("N", "c", "Int")}));
    EXPECT_EQ(p.Lines("mib"), none);
}

// Enabled entries numbered without gaps; an empty description names the
// object by its section; "int" in any case is an integer; an entry without
// Enable is not enabled.
TEST(MibFile, EntryLines) {
    test::Description_Project p;
    p.Write("SNMP_Trap.xml",
            SNMP_File({Entry("Y", "temp", "Int"), Entry("N", "off", "Int"), Entry("y", "name", "String"),
                       {{"Community_Name", "Public"}, {"Description", "noenable"}}, Entry("Y", "", "int")},
                      {Entry("Y", "setpoint", "String"), Entry("Y", "", "INT")}));
    const Lines l = p.Lines("mib");
    const auto at = [&l](const std::string& line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    const Lines read = {
        "temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { bufferinval 1 }",
        "name OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"name\" ::= { bufferinval 2 }",
        "bufferinval3 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { bufferinval 3 }",
    };
    const Lines write = {
        "setpoint OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"setpoint\" ::= { "
        "bufferoutval 1 }",
        "bufferoutval2 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= { "
        "bufferoutval 2 }",
    };
    const Lines traps = {
        "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { trapsval 1 }",
        "trapval2 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"name\" ::= { "
        "trapsval 2 }",
        "trapval3 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { trapsval 3 }",
    };
    const long r = at(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    EXPECT_EQ(Lines(l.begin() + r + 1, l.begin() + r + 4), read);
    EXPECT_EQ(l[static_cast<size_t>(r) + 4], "bufferout OBJECT IDENTIFIER::= { data 5 }");
    const long w = at(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    EXPECT_EQ(Lines(l.begin() + w + 1, l.begin() + w + 3), write);
    EXPECT_EQ(Lines(l.end() - 4, l.end() - 1), traps);
    EXPECT_EQ(l.size(), MIB_File_Lines({}, {}).size() + 3 + 2 + 3);
}

// What keeps the file from being written; an existing file stays as it was.
TEST(MibFile, Refusals) {
    std::vector<Fields> full(257, Entry("Y", "", "Int"));
    std::string line_feed = SNMP_File({Entry("Y", "a#b", "Int")}, {});
    line_feed.replace(line_feed.find('#'), 1, "&#10;");
    std::string quote = SNMP_File({Entry("N", "", "Int")}, {Entry("y", "a#b", "Int")});
    quote.replace(quote.find('#'), 1, "&quot;");
    const std::pair<std::string, std::string> cases[] = {
        {"<SNMP_Trap><SNMP_Trap_Read>", "not a valid XML document"},
        {"<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>", "has no element SNMP_Trap_Write"},
        {SNMP_File(full, {}), "holds more than 256 rows"},
        {SNMP_File({Entry("Y", "temp\xCE\xA9", "Int")}, {}),
         "has no character \"\xCE\xA9\" (U+03A9), in line 44"},
        {line_feed, "row 1 of SNMP_Trap_Read, attribute Description: a control character, code 10"},
        {quote,
         "row 1 of SNMP_Trap_Write, column Description: a quote (\") cannot stand in a MIB description"},
    };
    for (const auto& [file, part] : cases) {
        test::Description_Project p;
        p.Write("SNMP_Trap.xml", file);
        const auto [err, bytes] = p.Describe("mib", "old");
        EXPECT_NE(err.find(part), std::string::npos) << err;
        EXPECT_EQ(bytes, "old");
    }
}

} // namespace
} // namespace ks
