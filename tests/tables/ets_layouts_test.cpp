// ETS exports in the layouts not covered elsewhere, group addresses compared
// by value, malformed addresses listed, a part of a large export taken, and
// XML read as a stream.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/table_access.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Returns a Text_List with the default texts loaded, which the summary and listing calls below
// need.
Text_List English() {
    Text_List t;
    t.Load_Default_Texts();
    return t;
}

// The names of main, middle and sub groups in three columns, then their
// numbers in three more of the same names, as ETS writes the "3/3" layout.
const std::string kThreeAndThree =
    "\"Main\";\"Middle\";\"Sub\";\"Main\";\"Middle\";\"Sub\"\r\n"
    "\"Lighting\";\"\";\"\";\"1\";\"\";\"\"\r\n"
    "\"\";\"Ground floor\";\"\";\"1\";\"1\";\"\"\r\n"
    "\"\";\"\";\"Kitchen switch\";\"1\";\"1\";\"1\"\r\n"
    "\"\";\"\";\"Kitchen dim\";\"1\";\"1\";\"2\"\r\n";

// The same with Central ... Security after the numbers.
const std::string kThreeAndThreeLong =
    "\"Main\";\"Middle\";\"Sub\";\"Main\";\"Middle\";\"Sub\";\"Central\";\"Unfiltered\";\"Description\";"
    "\"DatapointType\";\"Security\"\r\n"
    "\"Lighting\";\"\";\"\";\"1\";\"\";\"\";\"\";\"\";\"\";\"\";\"Auto\"\r\n"
    "\"\";\"Ground floor\";\"\";\"1\";\"1\";\"\";\"\";\"\";\"\";\"\";\"Auto\"\r\n"
    "\"\";\"\";\"Kitchen switch\";\"1\";\"1\";\"1\";\"\";\"\";\"\";\"DPST-1-1\";\"Auto\"\r\n"
    "\"\";\"\";\"Kitchen dim\";\"1\";\"1\";\"2\";\"\";\"\";\"\";\"DPT-5\";\"Auto\"\r\n";

// The same helper as in the import tests: everything up to and including the first newline is
// dropped.
std::string Without_Header(const std::string& text) { return text.substr(text.find('\n') + 1); }

// The first three columns give the names and the next three give the numbers that make the
// address, so 1, 1, 1 gives 1/1/1. Without its header line each layout is still read, with line
// numbers one lower.
TEST(EtsLayouts, ThreeNamesAndThreeNumbersWithAndWithoutHeader) {
    struct Case {
        const char* what;
        std::string text;
        bool types;
        int first_line;
    };
    const Case cases[] = {
        {"6 fields", kThreeAndThree, false, 4},
        {"6 fields, no header", Without_Header(kThreeAndThree), false, 3},
        {"11 fields", kThreeAndThreeLong, true, 4},
        {"11 fields, no header", Without_Header(kThreeAndThreeLong), true, 3},
    };
    for (const Case& c : cases) {
        const Ets_Export e = Read_Ets_Export(c.text);
        ASSERT_FALSE(e.no_address_column) << c.what;
        EXPECT_TRUE(e.faults.empty()) << c.what;
        ASSERT_EQ(e.groups.size(), 2u) << c.what;
        EXPECT_EQ(e.groups[0].address, "1/1/1") << c.what;
        EXPECT_EQ(e.groups[0].name, "Kitchen switch") << c.what;
        EXPECT_EQ(e.groups[0].number, c.first_line) << c.what;
        EXPECT_EQ(e.groups[1].address, "1/1/2") << c.what;
        EXPECT_EQ(e.groups[1].datapoint_type, c.types ? "DPT-5" : "") << c.what;
        // The Lighting and Ground floor rows have incomplete sets of numbers. They are skipped and
        // not listed as malformed.
        EXPECT_EQ(e.skipped, 2) << c.what;
        EXPECT_TRUE(e.malformed.empty()) << c.what;
    }
}

// A three-level address is main times 2048 plus middle times 256 plus sub, so 1/2/3 is 2048 + 512
// + 3 = 2563. A two-level address is main times 2048 plus sub, so 1/515 is also 2563. A bare
// number is the value itself. The top is 31/7/255 = 63488 + 1792 + 255 = 65535.
TEST(EtsLayouts, GroupAddressesHaveOneValueInEveryForm) {
    struct Case {
        const char* text;
        int value;  // -1: no group address
    };
    // Leading zeros are accepted. A leading blank, a sign, dots, extra or empty levels and
    // trailing letters are not. A number too large for any integer gives no value rather than
    // wrapping.
    const Case cases[] = {
        {"1/2/3", 2563},
        {"01/2/3", 2563},
        {"1/515", 2563},
        {"2563", 2563},
        {"0002563", 2563},
        {"31/7/255", 65535},
        {"31/2047", 65535},
        {"65535", 65535},
        {"0/0/0", 0},
        {"0", 0},
        {"32/0/0", -1},
        {"1/8/0", -1},
        {"1/2/256", -1},
        {"1/2048", -1},
        {"65536", -1},
        {"1/2/3x", -1},
        {"-1/2/3", -1},
        {"1.2.3", -1},
        {"", -1},
        {"1//3", -1},
        {"1/2/3/4", -1},
        {" 1/2/3", -1},
        {"999999999999999999999", -1},
    };
    for (const Case& c : cases) {
        const std::optional<uint16_t> v = Group_Address_Value(c.text);
        EXPECT_EQ(v ? static_cast<int>(*v) : -1, c.value) << c.text;
    }
}

// "01/2/3", "1/515" and "2563" are the one address 1/2/3 the table holds.
TEST(EtsLayouts, AnAddressInAnyFormIsOneAddress) {
    // Lines are: a 2, b 3, c 4, d 5, e 6. a, b and c all have the value 2563, the same as the
    // table's 1/2/3. e, 1/516, is 2048 + 516 = 2564, the same as d's 1/2/4. So only d makes a
    // rule, and four rows are doubles: three against the table and one against d.
    const Ets_Export ets = Read_Ets_Export(
        "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n"
        "a,01/2/3,,,,,Auto\nb,1/515,,,,,Auto\nc,2563,,,,,Auto\nd,1/2/4,,,,,Auto\ne,1/516,,,,,Auto\n");
    ASSERT_EQ(ets.groups.size(), 5u);
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
    const int dest = KNX_SetAccess_File().lists.front().Column_Of(&KNX_Access_Row::Destination_Address);
    grids[0].Set_Cell(dest, 1, "1/2/3");
    const Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y", &grids[0]);
    ASSERT_EQ(rules.rows.cells.size(), 1u);  // 1/2/4; 1/516 is the same address
    EXPECT_EQ(rules.rows.numbers, (std::vector<int>{5}));
    EXPECT_EQ(rules.doubles, 4);
}

// What is no address in any form is skipped, listed with its line and
// counted in the summary; a main group's row is only counted.
TEST(EtsLayouts, MalformedAddressesAreListedByLine) {
    // CSV lines are: header 1, Main 2, ok 3, the three malformed rows 4 to 6, and unfinished 7.
    // 1/1/ counts as incomplete and is skipped, not listed. In the XML: root 1, range 2, ok 3, and
    // the malformed addresses on 4 to 6.
    const std::string csv =
        "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n"
        "Main,1/-/-,,,,,Auto\nok,1/2/3,,,,,Auto\nx,1/2/3x,,,,,Auto\nneg,-1/2/3,,,,,Auto\n"
        "dots,1.2.3,,,,,Auto\nunfinished,1/1/,,,,,Auto\n";
    const std::string xml =
        "<GroupAddress-Export>\n<GroupRange Name=\"Main\">\n<GroupAddress Name=\"ok\" Address=\"1/2/3\"/>\n"
        "<GroupAddress Name=\"x\" Address=\"1/2/3x\"/>\n<GroupAddress Name=\"neg\" Address=\"-1/2/3\"/>\n"
        "<GroupAddress Name=\"dots\" Address=\"1.2.3\"/>\n</GroupRange>\n</GroupAddress-Export>\n";
    const Text_List texts = English();
    for (const auto& [text, lines] :
         {std::pair{csv, std::vector<int>{4, 5, 6}}, std::pair{xml, std::vector<int>{4, 5, 6}}}) {
        const Ets_Export e = Read_Ets_Export(text);
        ASSERT_EQ(e.groups.size(), 1u);
        ASSERT_EQ(e.malformed.size(), 3u);
        EXPECT_EQ(e.malformed[0].address, "1/2/3x");
        EXPECT_EQ(e.malformed[1].address, "-1/2/3");
        EXPECT_EQ(e.malformed[2].address, "1.2.3");
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(e.malformed[i].number, lines[i]);
        // Malformed_Lines gives one text per malformed entry, holding its line and its quoted
        // address.
        const std::vector<std::string> listed = Malformed_Lines(e, texts);
        ASSERT_EQ(listed.size(), 3u);
        EXPECT_NE(listed[0].find(std::to_string(lines[0]) + ": not a group address"), std::string::npos)
            << listed[0];
        EXPECT_NE(listed[0].find("\"1/2/3x\""), std::string::npos) << listed[0];
        EXPECT_NE(Ets_Summary(1, e, 0, texts).find("malformed addresses skipped (listed below): 3"),
                  std::string::npos);
    }
    // Many are listed up to a limit, then counted.
    std::string many = "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n";
    for (int i = 0; i < 30; ++i) many += "x,1/2/" + std::to_string(i) + "x,,,,,Auto\n";
    // With a limit of 20, the 30 malformed rows give 20 listed lines and one closing line that
    // counts the other 10.
    const std::vector<std::string> listed = Malformed_Lines(Read_Ets_Export(many), texts, 20);
    ASSERT_EQ(listed.size(), 21u);
    EXPECT_EQ(listed.back(), "... and 10 more malformed addresses");
}

// Seven groups, one per line. 1/600 is 2048 + 600, which is 1/2/88, and 4660 is 2 × 2048 + 2 × 256
// + 52, which is 2/2/52. So choices match groups by value, not by text.
TEST(EtsLayouts, OnlyTheChosenGroupsAreTaken) {
    std::string csv = "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n";
    for (const char* a : {"1/0/1", "1/2/1", "1/2/2", "2/2/1", "3/7/255", "1/600", "4660"})
        csv += std::string("g,") + a + ",,,,,Auto\n";
    struct Case {
        std::vector<const char*> only;
        std::vector<std::string> kept;
    };
    // A main number keeps its whole main group, main/middle keeps one middle group, and a full
    // address keeps only that address. Choices from several strings, or from one comma list,
    // combine as a union, and no choice at all keeps every group.
    const Case cases[] = {
        {{}, {"1/0/1", "1/2/1", "1/2/2", "2/2/1", "3/7/255", "1/600", "4660"}},
        {{"1"}, {"1/0/1", "1/2/1", "1/2/2", "1/600"}},  // 1/600 is 1/2/88
        {{"1/2"}, {"1/2/1", "1/2/2", "1/600"}},
        {{"1/2", "3"}, {"1/2/1", "1/2/2", "3/7/255", "1/600"}},
        {{"2"}, {"2/2/1", "4660"}},  // 4660 is 2/2/52
        {{"9"}, {}},
        {{"1/2/88"}, {"1/600"}},                              // one address, by its value
        {{"1/2,3"}, {"1/2/1", "1/2/2", "3/7/255", "1/600"}},  // a list
        {{"01/0/1, 2/2/52", "3/7"}, {"1/0/1", "3/7/255", "4660"}},
    };
    for (const Case& c : cases) {
        Ets_Export e = Read_Ets_Export(csv);
        std::vector<Group_Choice> choices;
        for (const char* o : c.only) {
            const std::optional<std::vector<Group_Choice>> g = Parse_Group_Choices(o);
            ASSERT_TRUE(g) << o;
            choices.insert(choices.end(), g->begin(), g->end());
        }
        Keep_Only(e, choices);
        std::vector<std::string> kept;
        for (const Ets_Group& g : e.groups) kept.push_back(g.address);
        EXPECT_EQ(kept, c.kept);
        // left_out counts the dropped groups: seven minus those kept.
        EXPECT_EQ(e.left_out, static_cast<int>(7 - c.kept.size()));
    }
    // A single choice must be fully written and in range at every level. Among those refused are
    // an empty text, a leading or trailing slash, a sign and 001.
    for (const char* bad : {"32", "1/8", "1/2/3x", "1/8/1", "1/2/256", "x", "", "-1", "1/", "/2", "001"})
        EXPECT_FALSE(Parse_Group_Choice(bad)) << bad;
    // A list is refused as a whole when any item is empty or invalid, as in 1,32.
    for (const char* bad : {"1,", ",1", "1,,2", "1,32"}) EXPECT_FALSE(Parse_Group_Choices(bad)) << bad;
    // Each choice reads back from its text.
    for (const char* text : {"0", "31", "1/2", "31/7", "1/2/3", "31/7/255"})
        EXPECT_EQ(Group_Choice_Text(*Parse_Group_Choice(text)), text);
}

// The window's tree: main and middle groups by value with the names the
// export gives them, and back from check boxes to the choices --only
// takes: Keep_Only with them keeps exactly what was checked.
TEST(EtsLayouts, TheGroupTreeAndTheChoicesOfItsCheckedAddresses) {
    // The group rows 1/-/-, 1/2/-, 1/0/- and 2/-/- name main and middle groups, while 2/0 and 2/2
    // have no named row. f's 01/2/1 has the same value as c's 1/2/1.
    const std::string csv =
        "Group name,Address,Central,Unfiltered,Description,DatapointType,Security\n"
        "Lights,1/-/-,,,,,Auto\nHall,1/2/-,,,,,Auto\nStairs,1/0/-,,,,,Auto\nBlinds,2/-/-,,,,,Auto\n"
        "a,1/2/2,,,,DPST-1-1,Auto\nb,1/0/1,,,,,Auto\nc,1/2/1,,,,,Auto\nd,2/0/5,,,,,Auto\n"
        "e,4660,,,,,Auto\nf,01/2/1,,,,,Auto\n";
    // RangeStart 2560 is 1/2/0, 2048 is 1/0/0 and 4096 is 2/0/0. d, e and f all sit in the Blinds
    // range, yet the tree files f under 1/2 and e under 2/2 by their values.
    const std::string xml =
        "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\n"
        "<GroupRange Name=\"Lights\" RangeStart=\"2048\" RangeEnd=\"4095\">\n"
        "<GroupRange Name=\"Hall\" RangeStart=\"2560\" RangeEnd=\"2815\">\n"
        "<GroupAddress Name=\"a\" Address=\"1/2/2\"/><GroupAddress Name=\"c\" Address=\"1/2/1\"/>\n"
        "</GroupRange><GroupRange Name=\"Stairs\" RangeStart=\"2048\" RangeEnd=\"2303\">\n"
        "<GroupAddress Name=\"b\" Address=\"1/0/1\"/></GroupRange></GroupRange>\n"
        "<GroupRange Name=\"Blinds\" RangeStart=\"4096\" RangeEnd=\"6143\">\n"
        "<GroupAddress Name=\"d\" Address=\"2/0/5\"/><GroupAddress Name=\"e\" Address=\"4660\"/>\n"
        "<GroupAddress Name=\"f\" Address=\"01/2/1\"/></GroupRange>\n</GroupAddress-Export>\n";
    for (const std::string& text : {csv, xml}) {
        const Ets_Export e = Read_Ets_Export(text);
        ASSERT_EQ(e.groups.size(), 6u);
        // Mains and middles come in numeric order, so Stairs 1/0 precedes Hall 1/2 whatever the
        // export order. Within a middle, addresses follow their value, and equal values keep
        // export order. A middle without a named row has an empty name.
        const std::vector<Ets_Main_Group> tree = Ets_Group_Tree(e);
        // Main 1: Stairs 1/0 {1/0/1}, Hall 1/2 {1/2/1, 01/2/1, 1/2/2}; main
        // 2: 2/0 {2/0/5}, 2/2 {4660}.
        std::string shape;
        for (const Ets_Main_Group& m : tree) {
            // Appended piece by piece, clear of GCC 12's false -Wrestrict.
            shape += std::to_string(m.main);
            shape += " " + m.name + " [";
            for (const Ets_Middle_Group& g : m.middles) {
                shape += ' ';
                shape += std::to_string(g.middle);
                shape += " " + g.name + " (";
                for (const size_t i : g.groups) {
                    shape += ' ';
                    shape += e.groups[i].address;
                }
                shape += " )";
            }
            shape += " ] ";
        }
        EXPECT_EQ(shape,
                  "1 Lights [ 0 Stairs ( 1/0/1 ) 2 Hall ( 1/2/1 01/2/1 1/2/2 ) ] "
                  "2 Blinds [ 0  ( 2/0/5 ) 2  ( 4660 ) ] ")
            << text.substr(0, 20);
        // What an earlier group or the table holds makes no rule.
        std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
        grids[0].Set_Cell(KNX_SetAccess_File().lists.front().Column_Of(&KNX_Access_Row::Destination_Address),
                          1, "2/0/5");
        // One state per group, in the order of e.groups. Passing the table is what lets In_Table
        // appear.
        const std::vector<Ets_Group_State> states = Ets_Group_States(e, &grids[0]);
        size_t repeated = 0, in_table = 0;
        for (size_t i = 0; i < states.size(); ++i) {
            repeated += states[i] == Ets_Group_State::Repeated;
            in_table += states[i] == Ets_Group_State::In_Table;
            if (e.groups[i].address == "2/0/5") {
                EXPECT_EQ(states[i], Ets_Group_State::In_Table);
            }
        }
        // Counting, not position, is checked, because the repeated row's index differs between the
        // CSV and XML orders.
        EXPECT_EQ(repeated, 1u);  // 01/2/1 after 1/2/1, whichever comes first
        EXPECT_EQ(in_table, 1u);
    }

    const Ets_Export e = Read_Ets_Export(csv);
    const std::vector<Ets_Main_Group> tree = Ets_Group_Tree(e);
    struct Case {
        std::vector<const char*> checked;
        const char* only;  // the choices, as --only would take them
    };
    const Case cases[] = {
        {{"1/0/1", "1/2/1", "1/2/2", "2/0/5", "4660", "01/2/1"}, "1,2"},
        {{"1/0/1", "1/2/1", "1/2/2", "01/2/1"}, "1"},
        {{"1/2/1", "01/2/1", "1/2/2", "4660"}, "1/2,2/2"},
        {{"1/2/2", "2/0/5"}, "1/2/2,2/0"},
        {{"1/2/1", "1/0/1"}, "1/0,1/2/1"},  // one of two rows of one address: that address
        {{}, ""},
    };
    // Checked rows become the widest choices that are fully checked: a whole main, then a whole
    // middle, else single addresses, in order of value. Case four gives 1/2/2 alone because Hall
    // is only partly checked, and 2/0 whole because 2/0/5 is its only address.
    for (const Case& c : cases) {
        std::vector<bool> chosen(e.groups.size());
        for (size_t i = 0; i < e.groups.size(); ++i)
            for (const char* a : c.checked) chosen[i] = chosen[i] || e.groups[i].address == a;
        const std::vector<Group_Choice> choices = Choices_For(e, tree, chosen);
        std::string only;
        for (const Group_Choice& g : choices) {
            if (!only.empty()) only += ',';
            only += Group_Choice_Text(g);
        }
        EXPECT_EQ(only, c.only);
        if (choices.empty()) continue;
        Ets_Export kept = e;
        Keep_Only(kept, *Parse_Group_Choices(only));
        // Sets of values are compared, not rows. That lets the case that checks 1/2/1 but not
        // 01/2/1 pass: both rows have the value 2561, and Keep_Only keeps both.
        std::set<uint16_t> want, got;
        for (size_t i = 0; i < e.groups.size(); ++i)
            if (chosen[i]) want.insert(e.groups[i].value);
        for (const Ets_Group& g : kept.groups) got.insert(g.value);
        EXPECT_EQ(got, want) << only;
    }
}

// A reference to a character XML cannot hold is no well-formed XML: the
// whole file is refused with its line, never read as a cut name.
TEST(EtsLayouts, XmlWithAReferenceToNoCharacterIsRefused) {
    // Each reference names code 0, a control character, a non-character, a value past the last
    // code point, or an entity XML does not define.
    for (const char* ref : {"&#0;", "&#x0;", "&#1;", "&#xFFFF;", "&#1114112;", "&bogus;"}) {
        const Ets_Export e =
            Read_Ets_Export(std::string("<GroupAddress-Export>\n\n<GroupAddress Name=\"1.1.20") + ref +
                            "GARBAGE\" Address=\"1/1/1\"/>\n</GroupAddress-Export>");
        EXPECT_TRUE(e.groups.empty()) << ref;
        ASSERT_EQ(e.faults.size(), 1u) << ref;
        EXPECT_EQ(e.faults[0].args[0].text, added_text::Ets_Xml_Not_Read);
        EXPECT_NE(e.faults[0].args[1].value.find("(line 3,"), std::string::npos) << e.faults[0].args[1].value;
    }
    // Well-formed references are taken as the text they stand for.
    const Ets_Export e = Read_Ets_Export(
        "<?xml version=\"1.0\"?><!-- ETS --><GroupAddress-Export><GroupAddress Name=\"K&#252;che &amp; "
        "&lt;Bad&gt;\" "
        "Address='1/1/1'/><![CDATA[ignored <GroupAddress Address=\"2/2/2\"/> ]]></GroupAddress-Export>");
    // The declaration, the comment and the CDATA section are passed over, so the address inside
    // the CDATA makes no group. The single-quoted Address is read like a double-quoted one.
    ASSERT_EQ(e.groups.size(), 1u);
    // The numeric reference becomes its UTF-8 bytes, and the predefined entities become &, < and
    // >.
    EXPECT_EQ(e.groups[0].name,
              "K\xC3\xBC"
              "che & <Bad>");
    EXPECT_TRUE(e.faults.empty());
}

}  // namespace
}  // namespace ks
