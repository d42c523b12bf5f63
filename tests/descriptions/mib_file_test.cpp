// The SNMP MIB file: the fixed objects, both buffers and one object per
// enabled entry of SNMP_Trap.xml, with traps for the read entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "descriptions/description_project.h"
#include "descriptions/mib_file.h"

namespace ks {
namespace {

using test::Fields;
using Lines = std::vector<std::string>;

// Builds the SNMP_Trap.xml text through test::Lists_File with two lists, SNMP_Trap_Read first and
// SNMP_Trap_Write second. Entries in each list keep the order they are given here, and that order
// is what the row numbers in error messages count.
std::string SNMP_File(const std::vector<Fields>& read, const std::vector<Fields>& write) {
    return test::Lists_File("SNMP_Trap", {{"SNMP_Trap_Read", read}, {"SNMP_Trap_Write", write}});
}

// One row with Community_Name fixed to "Public". Enable, Type and Description go into the XML
// exactly as passed, so letter case, blanks and empty values reach the code under test unchanged.
Fields Entry(const std::string& enable, const std::string& description, const std::string& type) {
    return {{"Enable", enable}, {"Community_Name", "Public"}, {"Type", type}, {"Description", description}};
}

constexpr size_t kFixed = 34;

// Without entries: the fixed lines, both buffers, the trap header, END.
TEST(MibFile, NoEntries) {
    const Lines l = MIB_File_Lines({}, {});
    // Trace of the count: 34 fixed lines, then 8 bufferin blocks (34 to 41), bufferinval (42),
    // bufferout (43), 8 bufferout blocks (44 to 51), bufferoutval (52), traps and trapsval (53,
    // 54) and END (55), giving 56 lines.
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
    EXPECT_EQ(l[34],
              "bufferinblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
              "\"data block n.1\" ::= { bufferin 1 }");
    EXPECT_EQ(l[42], " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    EXPECT_EQ(l[43], "bufferout OBJECT IDENTIFIER::= { data 5 }");
    EXPECT_EQ(
        l[51],
        "bufferoutblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION "
        "\"data block n.8\" ::= { bufferout 8 }");
    EXPECT_EQ(l[52], " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    // Without read entries, nothing stands between the trapsval node and END.
    EXPECT_EQ(Lines(l.end() - 3, l.end()), (Lines{"traps OBJECT IDENTIFIER::= { application 2 }",
                                                  " trapsval OBJECT IDENTIFIER::= { traps 1 }", "END"}));
}

// A project with disabled entries only writes the same file as one without
// the table.
TEST(MibFile, DisabledEntriesOnlyGiveNoEntryLine) {
    test::Description_Project p;
    // Before SNMP_Trap.xml is written, the project must yield the same lines that MIB_File_Lines
    // builds from two empty lists.
    const Lines none = p.Lines("mib");
    EXPECT_EQ(none, MIB_File_Lines({}, {}));
    // "N" and "n" both count as disabled, in the read list and in the write list alike.
    p.Write("SNMP_Trap.xml",
            SNMP_File({Entry("N", "a", "Int"), Entry("n", "b", "String")}, {Entry("N", "c", "Int")}));
    EXPECT_EQ(p.Lines("mib"), none);
}

// Enabled entries numbered without gaps; an empty description names the
// object by its section; "int" in any case is an integer; an entry without
// Enable is not enabled.
TEST(MibFile, EntryLines) {
    test::Description_Project p;
    // Read rows 1, 3 and 5 are enabled ("Y", "y", "Y"). Row 2 is "N" and row 4 has no Enable, so
    // the read objects are numbered 1 to 3 with no gaps. The write list gives objects 1 and 2.
    p.Write("SNMP_Trap.xml", SNMP_File({Entry("Y", "temp", "Int"),
                                        Entry("N", "off", "Int"),
                                        Entry("y", "name", "String"),
                                        {{"Community_Name", "Public"}, {"Description", "noenable"}},
                                        Entry("Y", "", "int")},
                                       {Entry("Y", "setpoint", "String"), Entry("Y", "", "INT")}));
    const Lines l = p.Lines("mib");
    // Index of the first line equal to the argument, or l.size() when no line matches.
    const auto at = [&l](const std::string& line) { return std::find(l.begin(), l.end(), line) - l.begin(); };
    const Lines read = {
        "temp OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" ::= { "
        "bufferinval 1 }",
        "name OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"name\" ::= { "
        "bufferinval 2 }",
        "bufferinval3 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { "
        "bufferinval 3 }",
    };
    const Lines write = {
        "setpoint OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION "
        "\"setpoint\" ::= { "
        "bufferoutval 1 }",
        "bufferoutval2 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= "
        "{ "
        "bufferoutval 2 }",
    };
    const Lines traps = {
        "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp\" "
        "::= { trapsval 1 }",
        "trapval2 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
        "\"name\" ::= { "
        "trapsval 2 }",
        "trapval3 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= "
        "{ trapsval 3 }",
    };
    const long r = at(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
    // The three read objects sit directly after the bufferinval identifier. The next check shows
    // that bufferout follows at r + 4 with no extra line between.
    EXPECT_EQ(Lines(l.begin() + r + 1, l.begin() + r + 4), read);
    EXPECT_EQ(l[static_cast<size_t>(r) + 4], "bufferout OBJECT IDENTIFIER::= { data 5 }");
    const long w = at(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    EXPECT_EQ(Lines(l.begin() + w + 1, l.begin() + w + 3), write);
    // There is one trap per enabled read entry, and each trap takes that entry's description. The
    // three traps are the last lines before END, and write entries get no trap.
    EXPECT_EQ(Lines(l.end() - 4, l.end() - 1), traps);
    // The file grows by 3 read objects, 2 write objects and 3 traps over the empty file.
    EXPECT_EQ(l.size(), MIB_File_Lines({}, {}).size() + 3 + 2 + 3);
}

// What keeps the file from being written; an existing file stays as it was.
TEST(MibFile, Refusals) {
    // 257 rows, one more than the 256-row limit that the expected message names.
    std::vector<Fields> full(257, Entry("Y", "", "Int"));
    // The '#' is swapped in the finished XML text, so the file holds the character reference
    // itself, and the parsed Description then contains a line feed.
    std::string line_feed = SNMP_File({Entry("Y", "a#b", "Int")}, {});
    line_feed.replace(line_feed.find('#'), 1, "&#10;");
    // Read row 1 is disabled and write row 1 is enabled with a lower-case "y", so the refusal must
    // name row 1 of SNMP_Trap_Write.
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
        // Describe receives "old" as the current file content. Every refusal must hand it back
        // unchanged and explain itself in the error text.
        const auto [err, bytes] = p.Describe("mib", "old");
        EXPECT_NE(err.find(part), std::string::npos) << err;
        EXPECT_EQ(bytes, "old");
    }
}

// Every definition that has an object identifier, by name: "parent arc".
// Definitions are told by their macro (or OBJECT IDENTIFIER) after a name
// that begins in lower case, as SMI names do.
std::map<std::string, std::string> Oids(const Lines& lines) {
    // The lines are joined into one text so that a definition spread over several lines reads as
    // one token stream.
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    // Each brace and "::=" gets a blank on both sides so that it becomes a token of its own. The
    // search resumes just past the padded copy (length + 2) so that the same mark is not found
    // again. Commas are not padded, so import lists such as "OBJECT-TYPE," never match a macro.
    for (const char* mark : {"{", "}", "::="})
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + std::strlen(mark) + 2)) {
            text.replace(at, std::strlen(mark), std::string(" ") + mark + " ");
        }
    std::istringstream in(text);
    const std::vector<std::string> tokens{std::istream_iterator<std::string>(in),
                                          std::istream_iterator<std::string>()};
    static const std::set<std::string> macros = {"OBJECT-TYPE",  "NOTIFICATION-TYPE",  "MODULE-IDENTITY",
                                                 "OBJECT-GROUP", "NOTIFICATION-GROUP", "MODULE-COMPLIANCE"};
    std::map<std::string, std::string> oids;
    std::string current;
    // This starts at 1 because a definition's name is the token before its macro.
    for (size_t i = 1; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        const bool macro =
            macros.count(t) || (t == "OBJECT" && i + 1 < tokens.size() && tokens[i + 1] == "IDENTIFIER");
        // Only a name that starts in lower case opens a definition. An upper-case word before
        // OBJECT IDENTIFIER, such as SYNTAX, is skipped.
        if (macro && std::islower(static_cast<unsigned char>(tokens[i - 1][0]))) current = tokens[i - 1];
        // Only the exact form "::= { parent arc }", five tokens, counts as an identifier. Clearing
        // current keeps a definition from being recorded twice, and emplace fails the test when a
        // name repeats.
        if (t == "::=" && i + 4 < tokens.size() && tokens[i + 1] == "{" && tokens[i + 4] == "}" &&
            !current.empty()) {
            EXPECT_TRUE(oids.emplace(current, tokens[i + 2] + " " + tokens[i + 3]).second) << current;
            current.clear();
        }
    }
    return oids;
}

// Every third entry, from index 2, has an empty name, and the flag is true at even indices. For
// example, n = 3 gives {"in0", true}, {"in1", false}, {"", true}.
std::vector<MIB_Entry> Entries(const std::string& prefix, size_t n) {
    std::vector<MIB_Entry> e;
    for (size_t i = 0; i < n; ++i) e.push_back({i % 3 == 2 ? "" : prefix + std::to_string(i), i % 2 == 0});
    return e;
}

// The same objects at the same places as the default file; only the
// notifications move under a zero arc.
TEST(MibStrictFile, SameObjectsAtTheSameIdentifiersAsTheDefault) {
    // n = 0 covers the file without entries, where the strict file has no notification group. The
    // write list always holds two more entries than the read list.
    for (const size_t n : {size_t{0}, size_t{1}, size_t{7}}) {
        const std::vector<MIB_Entry> read = Entries("in", n), write = Entries("out", n + 2);
        std::map<std::string, std::string> plain = Oids(MIB_File_Lines(read, write));
        const std::map<std::string, std::string> strict = Oids(MIB_Strict_File_Lines(read, write));
        // The count adds the fixed definitions, 8 blocks and a value node per buffer, n read and n
        // + 2 write objects, two trap nodes and n traps. For n = 7 the total is 53.
        ASSERT_EQ(plain.size(), 4 + 3 + 1 + 8 + 1 + n + 1 + 8 + 1 + n + 2 + 2 + n + 1) << n;
        EXPECT_EQ(plain["trapsval"], "traps 1");
        // The strict file puts the notifications under arc 0, so the plain map is changed to match
        // before every name is compared.
        plain["trapsval"] = "traps 0";
        for (const auto& [name, oid] : plain) {
            const auto it = strict.find(name);
            ASSERT_NE(it, strict.end()) << name;
            EXPECT_EQ(it->second, oid) << name;
        }
        // Besides: the conformance nodes, groups and the compliance statement.
        EXPECT_EQ(strict.size(), plain.size() + 6 - (n == 0 ? 1 : 0)) << n;
        EXPECT_EQ(strict.at("gatewayObjectGroup"), "gatewayGroups 1");
        EXPECT_EQ(strict.count("gatewayNotificationGroup"), n == 0 ? 0u : 1u);
    }
}

TEST(MibStrictFile, WhatStrictCompilersAskFor) {
    // Read entry 2 has no name, and the single write entry has none either, so both take names
    // from their places.
    const std::vector<MIB_Entry> read = {{"temp", true}, {"", false}};
    const Lines l = MIB_Strict_File_Lines(read, {{"", true}});
    EXPECT_EQ(Lines(l.begin(), l.begin() + 7),
              (Lines{"GATEWAY-MIB DEFINITIONS ::= BEGIN", "", "IMPORTS",
                     "    MODULE-IDENTITY, OBJECT-TYPE, NOTIFICATION-TYPE, Integer32, enterprises",
                     "        FROM SNMPv2-SMI", "    OBJECT-GROUP, NOTIFICATION-GROUP, MODULE-COMPLIANCE",
                     "        FROM SNMPv2-CONF;"}));
    EXPECT_EQ(l.back(), "END");
    for (const std::string& line : l) {
        const size_t at = line.find("::=");
        if (at != std::string::npos) {
            // Every "::=" must follow a blank.
            EXPECT_TRUE(at > 0 && line[at - 1] == ' ') << line;
        }
        // No empty description and no INTEGER syntax may remain. An integer object is written as
        // Integer32, and an empty description gets a generated text.
        EXPECT_EQ(line.find("DESCRIPTION \"\""), std::string::npos) << line;
        EXPECT_EQ(line.find("SYNTAX INTEGER"), std::string::npos) << line;
    }
    // A notification carries its entry's object, no syntax or access.
    const auto trap = std::find(l.begin(), l.end(), "trapval2 NOTIFICATION-TYPE");
    ASSERT_NE(trap, l.end());
    EXPECT_EQ(Lines(trap, trap + 5),
              (Lines{"trapval2 NOTIFICATION-TYPE", "    OBJECTS { bufferinval2 }", "    STATUS current",
                     "    DESCRIPTION \"Trap of read entry 2\"", "    ::= { trapsval 2 }"}));
    const auto temp = std::find(l.begin(), l.end(), "temp OBJECT-TYPE");
    ASSERT_NE(temp, l.end());
    EXPECT_EQ(Lines(temp, temp + 6),
              (Lines{"temp OBJECT-TYPE", "    SYNTAX Integer32", "    MAX-ACCESS read-only",
                     "    STATUS current", "    DESCRIPTION \"temp\"", "    ::= { bufferinval 1 }"}));
    const auto written = std::find(l.begin(), l.end(), "bufferoutval1 OBJECT-TYPE");
    ASSERT_NE(written, l.end());
    // written[2] is the access line and written[4] the description line, counted from the name
    // line as in the temp block above.
    EXPECT_EQ(written[2], "    MAX-ACCESS read-write");
    EXPECT_EQ(written[4], "    DESCRIPTION \"Write entry 1\"");
    // Every object in the object group, every trap in the notification group.
    const auto group = std::find(l.begin(), l.end(), "gatewayObjectGroup OBJECT-GROUP");
    ASSERT_NE(group, l.end());
    EXPECT_EQ(group[1], "    OBJECTS {");
    EXPECT_EQ(group[2], "        hellostring,");
    // Each member is counted from the object group to the end of the file, so it must appear
    // exactly once in the groups. Only the last member has no comma.
    EXPECT_EQ(std::count(group, l.end(), "        temp,"), 1);
    EXPECT_EQ(std::count(group, l.end(), "        bufferinval2,"), 1);
    EXPECT_EQ(std::count(group, l.end(), "        bufferoutval1"), 1);  // the last
    EXPECT_EQ(std::count(group, l.end(), "        trapval2"), 1);
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "        MANDATORY-GROUPS { gatewayObjectGroup, gatewayNotificationGroup }"),
              l.end());
}

// A description that the default file would take as it is, but that no
// strict compiler accepts, stops the strict file.
TEST(MibStrictFile, Refusals) {
    const std::pair<std::string, std::string> cases[] = {
        {SNMP_File({Entry("Y", "Temp", "Int")}, {}),
         "Row 1 of SNMP_Trap_Read, column Description: not a name a MIB object can have (a lower-case "
         "letter, then "
         "letters and digits): Temp"},
        {SNMP_File({Entry("Y", "a b", "Int")}, {}), "not a name a MIB object can have"},
        {SNMP_File({Entry("N", "x", "Int"), Entry("Y", "data", "Int")}, {}),
         "Row 2 of SNMP_Trap_Read, column Description: the name of a node of the MIB file: data"},
        {SNMP_File({Entry("Y", "temp", "Int")}, {Entry("Y", "tEMP", "Int")}),
         "Row 1 of SNMP_Trap_Write, column Description: a MIB object name given twice (letter case ignored): "
         "tEMP, "
         "as in Row 1 of SNMP_Trap_Read, column Description"},
        {SNMP_File({}, {Entry("Y", "a#b", "Int")}), "a quote (\") cannot stand in a MIB description"},
    };
    for (const auto& [file, part] : cases) {
        test::Description_Project p;
        std::string text = file;
        // Only the last case holds a '#'. It becomes &quot;, so the parsed description holds a
        // quote.
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.replace(hash, 1, "&quot;");
        p.Write("SNMP_Trap.xml", text);
        const auto [err, bytes] = p.Describe("mib-strict", "old");
        EXPECT_NE(err.find(part), std::string::npos) << err;
        EXPECT_EQ(bytes, "old");
    }
    // The default file takes them as they are.
    test::Description_Project p;
    // The default file accepts a capitalised description that the strict file refuses, and returns
    // an empty error.
    p.Write("SNMP_Trap.xml", SNMP_File({Entry("Y", "Temp", "Int")}, {}));
    EXPECT_EQ(p.Describe("mib").first, "");
    // Entries without a description are named by their place.
    p.Write("SNMP_Trap.xml", SNMP_File({Entry("Y", "", "Int")}, {Entry("Y", "", "String")}));
    // In the strict file, an empty description on write row 1 yields the name bufferoutval1.
    const Lines l = p.Lines("mib-strict");
    EXPECT_NE(std::find(l.begin(), l.end(), "bufferoutval1 OBJECT-TYPE"), l.end());
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The MIB takes exactly the rows validation checks: an Enable that, turned
// to upper case, is "Y" and nothing else. A row with " Y" is neither checked
// nor written, so its quote refuses nothing.
TEST(MibFile, OnlyAnEnableOfExactlyYCounts) {
    test::Description_Project p;
    // Of the four Enable values, only "y" equals "Y" once upper-cased. Rows with a leading blank,
    // a trailing blank or a longer word are neither validated nor written.
    p.Write(
        "SNMP_Trap.xml",
        test::Lists_File("SNMP_Trap", {{"SNMP_Trap_Read",
                                        {{{"Enable", " Y"}, {"Type", "Int"}, {"Description", "has \"quote"}},
                                         {{"Enable", "Y "}, {"Type", "Int"}, {"Description", "trailing"}},
                                         {{"Enable", "yes"}, {"Type", "Int"}, {"Description", "word"}},
                                         {{"Enable", "y"}, {"Type", "Int"}, {"Description", "kept"}}}},
                                       {"SNMP_Trap_Write", {}}}));
    const auto [err, bytes] = p.Describe("mib", "old");
    // The quote in the first row must not cause a refusal, because that row is skipped.
    ASSERT_EQ(err, "");
    EXPECT_NE(bytes.find("kept OBJECT-TYPE"), std::string::npos);
    // None of the skipped descriptions may appear anywhere in the written bytes.
    for (const char* absent : {"quote", "trailing", "word"})
        EXPECT_EQ(bytes.find(absent), std::string::npos) << absent;
}

}  // namespace
}  // namespace ks
