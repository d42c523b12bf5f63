/*
 * Checks Build_Data_Map, which lays enabled S7comm requests and KNX rules onto the shared data
 * array and records three things: each row's bit range in `uses`, a flag word per byte in `bytes`,
 * and warnings in `findings`. Each test fills table rows through the S7 and KNX helpers, builds a
 * map and inspects those three results. Some tests also render warnings with Finding_Text over the
 * default texts. The last tests feed maps to Ask_About_Map_Warnings and
 * Ask_About_Added_Map_Warnings through scripted messages, and Added_Findings uses Same_Finding to
 * tell which warnings an edit introduced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "tables/data_map.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Fills only the fields the map reads for placement and naming. Every other field keeps its
// default, and the tests below count such rows as enabled.
S7_Access_Row S7(const std::string& type, const std::string& pos, const std::string& bit = "0",
                 const std::string& ip = "192.168.1.10") {
    S7_Access_Row r;
    r.PLC_Address = ip;
    r.Data_Type = type;
    r.Position = pos;
    r.Bit = bit;
    return r;
}

// The source address is always set because a blank source address ends the KNX list. Numeric bit
// modes are start bits, and Length is then in bits; with "No", Length is in bytes.
KNX_Access_Row KNX(const std::string& pos, const std::string& bit_mode, const std::string& length,
                   const std::string& dst = "1/1/1") {
    KNX_Access_Row r;
    r.Source_Address = "1.1.1";
    r.Destination_Address = dst;
    r.Position = pos;
    r.Bit_Mode = bit_mode;
    r.Length = length;
    return r;
}

// Holds only the placement of a use, so cases can compare it without the row or name.
struct Range {
    int first_bit;
    int bit_count;
};

// Keeps the map's order of uses and drops uses of other lists.
std::vector<Range> Ranges(const Data_Map& m, Map_List l) {
    std::vector<Range> v;
    for (const Map_Use& u : m.uses)
        if (u.list == l) v.push_back({u.first_bit, u.bit_count});
    return v;
}

// Each case runs once in the read list and once in the write list, and must land identically in
// both. A bit_count of 0 expects no use at all. Traced examples: "Byte" at 1499 with bit 5 ignores
// the bit and starts at 11992. "Real" at 1498 would reach byte 1501, so it is cut to two bytes, 16
// bits. "Word " with a trailing space is coded as a Bit at 3*8+2 = 26. Bit 8 is refused because a
// byte has bits 0 to 7 only.
TEST(DataMap, S7SizesPerDataTypeAtTheArrayEdges) {
    struct Case {
        const char* type;
        const char* pos;
        const char* bit;
        int first_bit;
        int bit_count;  // 0: no place on the map
    } cases[] = {
        {"Bit", "1499", "7", 1499 * 8 + 7, 1},
        {"Bit", "0", "0", 0, 1},
        {"Byte", "1499", "5", 1499 * 8, 8},  // the start bit counts for bits only
        {"Char", "10", "0", 80, 8},
        {"Word", "10", "0", 80, 16},
        {"Int", "10", "0", 80, 16},
        {"DWord", "10", "0", 80, 32},
        {"DInt", "10", "0", 80, 32},
        {"Real", "1496", "0", 1496 * 8, 32},
        {"Real", "1498", "0", 1498 * 8, 16},  // cut at the end of the array
        {"Word ", "3", "2", 3 * 8 + 2, 1},    // the compiler codes an unknown name as Bit
        {"Word", "1500", "0", 0, 0},
        {"Word", "-1", "0", 0, 0},
        {"Word", "x", "0", 0, 0},
        {"Bit", "4", "8", 0, 0},
    };
    for (const Case& c : cases) {
        for (S7_List list : {S7_List::Read, S7_List::Write}) {
            S7_Access_Table s7;
            // Index 0 is row 1 of the list, which the row check below relies on.
            s7.List(list)[0] = S7(c.type, c.pos, c.bit);
            // An empty KNX table keeps KNX uses out of the map, so a refused S7 row leaves `uses`
            // empty.
            const Data_Map m = Build_Data_Map(s7, KNX_Access_Table{});
            const std::vector<Range> r =
                Ranges(m, list == S7_List::Read ? Map_List::S7_Read : Map_List::S7_Write);
            SCOPED_TRACE(std::string(c.type) + " at " + c.pos + "." + c.bit);
            if (c.bit_count == 0) {
                EXPECT_TRUE(m.uses.empty());
                continue;
            }
            ASSERT_EQ(r.size(), 1u);
            EXPECT_EQ(r[0].first_bit, c.first_bit);
            EXPECT_EQ(r[0].bit_count, c.bit_count);
            // The use names the S7 request by its PLC address.
            EXPECT_EQ(m.uses[0].row, 1);
            EXPECT_EQ(m.uses[0].name, "192.168.1.10");
        }
    }
}

// With bit mode "No" (matched in any case), a rule covers Length bytes from Position. With a
// numeric start bit, it covers (Length + bit + 7) / 8 bytes. For example, "10", "1", "8" gives
// (8+1+7)/8 = 2 bytes, 10 and 11, while start bit 0 stays in byte 10. Start bit 8, length 0 and
// position 1500 each leave no use.
TEST(DataMap, KnxBytesInByteAndBitMode) {
    struct Case {
        const char* pos;
        const char* bit_mode;
        const char* length;
        int first_byte;
        int last_byte;  // -1: no place on the map
    } cases[] = {
        {"0", "No", "14", 0, 13},         {"1486", "no", "14", 1486, 1499}, {"1499", "No", "1", 1499, 1499},
        {"1485", "7", "112", 1485, 1499},  // (112 + 7 + 7) / 8 = 15 bytes
        {"1499", "7", "1", 1499, 1499},   {"10", "0", "8", 10, 10},         {"10", "1", "8", 10, 11},
        {"1499", "No", "2", 1499, 1499},  // cut at the end of the array
        {"10", "8", "1", 0, -1},          {"10", "No", "0", 0, -1},         {"1500", "No", "1", 0, -1},
    };
    for (const Case& c : cases) {
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = KNX(c.pos, c.bit_mode, c.length);
        const Data_Map m = Build_Data_Map(S7_Access_Table{}, knx);
        SCOPED_TRACE(std::string(c.pos) + " " + c.bit_mode + " " + c.length);
        if (c.last_byte < 0) {
            EXPECT_TRUE(m.uses.empty());
            continue;
        }
        ASSERT_EQ(m.uses.size(), 1u);
        EXPECT_EQ(m.uses[0].First_Byte(), c.first_byte);
        EXPECT_EQ(m.uses[0].Last_Byte(), c.last_byte);
        EXPECT_EQ(m.uses[0].name, "1/1/1");
        // Every byte inside the rule's range must carry a flag, and every byte outside it none.
        for (int b = 0; b < Data_Map_Bytes; ++b)
            EXPECT_EQ(m.bytes[static_cast<size_t>(b)] != 0, b >= c.first_byte && b <= c.last_byte) << b;
    }
}

// The expected uses are S7 read row 3 and KNX rule 1. Row 2's " Y" is refused because S7 needs
// exactly "Y". The default-empty address of row 4 ends the S7 list, so row 5 is never reached. The
// blank source of KNX row 3 ends that list before row 4. No finding arises because read row 3
// fills byte 3, which is exactly the byte rule 1 uses.
TEST(DataMap, DisabledRowsAndRowsAfterTheEndAreLeftOut) {
    S7_Access_Table s7;
    s7.S7_Protocol_Read[0] = S7("Byte", "1");
    s7.S7_Protocol_Read[0].Enable = "N";
    s7.S7_Protocol_Read[1] = S7("Byte", "2");
    s7.S7_Protocol_Read[1].Enable = " Y";  // the compiler takes exactly "Y"
    s7.S7_Protocol_Read[2] = S7("Byte", "3");
    s7.S7_Protocol_Read[4] = S7("Byte", "5");  // after the empty address of row 4
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = KNX("3", "No", "1");
    knx.KNX_in_Write[0].Enable = " y ";  // the compiler takes any case, trimmed
    knx.KNX_in_Write[1] = KNX("7", "No", "1");
    knx.KNX_in_Write[1].Enable = "N";
    knx.KNX_in_Write[2].Source_Address = "  ";
    knx.KNX_in_Write[3] = KNX("9", "No", "1");
    const Data_Map m = Build_Data_Map(s7, knx);
    // S7 uses come before KNX uses in the map's order.
    ASSERT_EQ(m.uses.size(), 2u);
    EXPECT_EQ(m.uses[0].row, 3);
    EXPECT_EQ(m.uses[1].list, Map_List::KNX);
    EXPECT_EQ(m.uses[1].row, 1);
    EXPECT_TRUE(m.findings.empty());
}

// Overlap is judged bit by bit, not byte by byte. Bits 3 and 4 of byte 10 share a byte without
// overlapping. A Real at 10 (bytes 10..13) meets a Word at 9 (bytes 9..10) first at byte 10. A
// Word at 8 (bytes 8..9) only touches the Real.
TEST(DataMap, OverlappingReadRowsAreFoundAdjacentOnesAreNot) {
    struct Case {
        S7_Access_Row first, second;
        bool overlap;
        int byte;
    } cases[] = {
        {S7("Word", "10"), S7("Word", "12"), false, 0},
        {S7("Word", "10"), S7("Byte", "11"), true, 11},
        {S7("Real", "10"), S7("Word", "9"), true, 10},
        {S7("Real", "10"), S7("Word", "8"), false, 0},
        {S7("Bit", "10", "3"), S7("Bit", "10", "4"), false, 0},
        {S7("Bit", "10", "3"), S7("Bit", "10", "3"), true, 10},
        {S7("Byte", "10"), S7("Bit", "10", "7"), true, 10},
        {S7("Byte", "1499"), S7("Bit", "1499", "7"), true, 1499},
    };
    for (const Case& c : cases) {
        S7_Access_Table s7;
        s7.S7_Protocol_Read[0] = c.first;
        s7.S7_Protocol_Read[1] = c.second;
        // A second PLC address lets the warning text name both requests apart.
        s7.S7_Protocol_Read[1].PLC_Address = "10.0.0.2";
        // The same bits in the write list take nothing from the read list.
        s7.S7_Protocol_Write[0] = c.second;
        const Data_Map m = Build_Data_Map(s7, KNX_Access_Table{});
        std::vector<Map_Finding> overlaps;
        // Write_Not_Fed findings from the write row are filtered out here, leaving only read
        // overlaps.
        for (const Map_Finding& f : m.findings)
            if (f.kind == Finding_Kind::Read_Overlap) overlaps.push_back(f);
        SCOPED_TRACE(c.second.Data_Type + " at " + c.second.Position);
        ASSERT_EQ(overlaps.size(), c.overlap ? 1u : 0u);
        bool any_conflict = false;
        // Write-list bytes never set Conflict, so a conflict flag appears exactly when two read
        // rows overlap.
        for (uint8_t b : m.bytes) any_conflict |= (b & byte_use::Conflict) != 0;
        EXPECT_EQ(any_conflict, c.overlap);
        if (!c.overlap) continue;
        EXPECT_EQ(overlaps[0].list, Map_List::S7_Read);
        // The later row carries the warning and names the earlier one as other_row.
        EXPECT_EQ(overlaps[0].row, 2);
        EXPECT_EQ(overlaps[0].other_row, 1);
        EXPECT_EQ(overlaps[0].byte, c.byte);
        EXPECT_NE(m.bytes[static_cast<size_t>(c.byte)] & byte_use::Conflict, 0);
        Text_List texts;
        texts.Load_Default_Texts();
        EXPECT_EQ(Finding_Text(overlaps[0], texts),
                  "Warning row 2!! [S7comm Read] PLC 10.0.0.2 fills the same bits of the data array as row 1 "
                  "(PLC 192.168.1.10) from position " +
                      std::to_string(c.byte) + ": the later poll overwrites the earlier");
    }
}

TEST(DataMap, KnxRuleFedByAReadOrAWriteRowAndWriteRowsCarried) {
    // KNX rule 1 on 20..21; write row 1 on 20..21: both carried, no finding.
    // KNX rule 2 on 30..33, read row only on 30..31: not fed from byte 32.
    // Write row 2 on 40: no KNX rule uses it.
    S7_Access_Table s7;
    // Expected findings: write row 1 (bytes 20..21) feeds rule 1, so it raises nothing. Write row
    // 2 at byte 40 feeds no rule. The read Int covers bytes 30..31, which leaves rule 2 (30..33)
    // and rule 3 (31..32) unfed from byte 32.
    s7.S7_Protocol_Write[0] = S7("Word", "20");
    s7.S7_Protocol_Write[1] = S7("Byte", "40", "0", "10.0.0.9");
    s7.S7_Protocol_Read[0] = S7("Int", "30");
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = KNX("20", "No", "2");
    knx.KNX_in_Write[1] = KNX("30", "No", "4", "2/2/2");
    knx.KNX_in_Write[2] = KNX("31", "6", "3");  // (3 + 6 + 7) / 8 = 2 bytes: 31 and 32
    const Data_Map m = Build_Data_Map(s7, knx);
    // Rule 2 gets only one finding, naming its first unfed byte 32 and not byte 33. Write findings
    // come before KNX findings.
    ASSERT_EQ(m.findings.size(), 3u);
    EXPECT_EQ(m.findings[0].kind, Finding_Kind::Write_Not_Fed);
    EXPECT_EQ(m.findings[0].row, 2);
    EXPECT_EQ(m.findings[0].byte, 40);
    EXPECT_EQ(m.findings[1].kind, Finding_Kind::KNX_Not_Fed);
    EXPECT_EQ(m.findings[1].row, 2);
    EXPECT_EQ(m.findings[1].byte, 32);
    EXPECT_EQ(m.findings[2].row, 3);
    EXPECT_EQ(m.findings[2].byte, 32);
    Text_List texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(Finding_Text(m.findings[0], texts),
              "Warning row 2!! [S7comm Write] PLC 10.0.0.9 sends position 40 of the data array, which no KNX "
              "rule uses");
    EXPECT_EQ(Finding_Text(m.findings[1], texts),
              "Warning row 2!! [KNX in Write] Destination 2/2/2 uses position 32 of the data array, which no "
              "S7comm request reads or writes");
    // A byte holds exactly the flags of the lists that use it.
    EXPECT_EQ(m.bytes[20], byte_use::S7_Write | byte_use::KNX);
    EXPECT_EQ(m.bytes[31], byte_use::S7_Read | byte_use::KNX);
    EXPECT_EQ(m.bytes[40], byte_use::S7_Write);
    // Byte 31 is used by the read row, rule 2 and rule 3.
    EXPECT_EQ(m.Uses_At(31).size(), 3u);
    EXPECT_EQ(Map_Position_Column(Map_List::S7_Read), 14);
    EXPECT_EQ(Map_Position_Column(Map_List::S7_Write), 16);
    EXPECT_EQ(Map_Position_Column(Map_List::KNX), 14);
}

// A request or rule that repeats an earlier one of its list is named with the
// row it repeats; what differs in any part of the key, a disabled row, a
// row of the other list and a row missing a key part are not.
TEST(DataMap, RepeatedRowsAreNamedWithTheRowTheyRepeat) {
    // Builds a request whose connection (address, port, rack, slot), area, DB number and PLC_Add
    // form the repeat key. Position is set but is not part of the key.
    auto request = [](const std::string& ip, const std::string& area, const std::string& add) {
        S7_Access_Row r = S7("Word", "0", "0", ip);
        r.PLC_Port = "102";
        r.Rack = "0";
        r.Slot = "2";
        r.PLC_Area = area;
        r.DB_Number = "5";
        r.PLC_Add = add;
        return r;
    };
    S7_Access_Table s7;
    auto& read = s7.S7_Protocol_Read;
    read[0] = request("10.0.0.1", "DB", "4");
    // Address and area are compared trimmed and without regard to case.
    read[1] = request(" 10.0.0.1 ", "db", "4");  // the same, spelt otherwise: a repeat of row 1
    read[1].Position = "40";                     // its place in the array plays no part
    read[2] = request("10.0.0.1", "DB", "6");    // another address
    read[3] = request("10.0.0.1", "M", "4");     // another area
    read[4] = request("10.0.0.1", "DB", "4");
    read[4].DB_Number = "6";  // another DB
    read[5] = request("10.0.0.1", "DB", "4");
    read[5].Slot = "3";  // another connection
    read[6] = request("10.0.0.1", "DB", "4");
    read[6].Enable = "N";                     // not compiled
    // Rows 8 and 9 both lack PLC_Add, so neither is reported as a repeat. Leaving such rows to
    // validation keeps this check from doubling its warnings.
    read[7] = request("10.0.0.1", "DB", "");  // incomplete: validation's
    read[8] = request("10.0.0.1", "DB", "");
    read[9] = request("10.0.0.1", "M", "4");                   // a repeat of row 4
    s7.S7_Protocol_Write[0] = request("10.0.0.1", "DB", "4");  // the other direction

    KNX_Access_Table knx;
    auto& rules = knx.KNX_in_Write;
    rules[0] = KNX("0", "No", "2", "1/2/3");
    // A KNX rule's key is its trimmed destination plus its service, matched in any case. The
    // source address plays no part, so rule 3 still repeats rule 1.
    rules[0].APCI = "Write";
    rules[1] = KNX("10", "No", "2", "1/2/3");
    rules[1].APCI = "Read";  // another service
    rules[2] = KNX("20", "No", "2", "1/2/3 ");
    rules[2].APCI = "WRITE";  // a repeat of rule 1
    rules[2].Source_Address = "1.1.9";
    rules[3] = rules[2];
    rules[3].Enable = "n";
    rules[4] = KNX("30", "No", "2", "1/2/4");
    rules[4].APCI = "Write";

    std::vector<std::pair<Map_List, std::pair<int, int>>> found;
    // The findings are kept in map order as list, row and repeated row, so the comparison below
    // also pins the order.
    for (const Map_Finding& f : Build_Data_Map(s7, knx).findings)
        if (f.kind == Finding_Kind::Duplicate_Row) found.push_back({f.list, {f.row, f.other_row}});
    const std::vector<std::pair<Map_List, std::pair<int, int>>> expected = {
        {Map_List::S7_Read, {2, 1}}, {Map_List::S7_Read, {10, 4}}, {Map_List::KNX, {3, 1}}};
    EXPECT_EQ(found, expected);

    Text_List texts;
    texts.Load_Default_Texts();
    const Data_Map m = Build_Data_Map(s7, knx);
    std::vector<std::string> lines;
    for (const Map_Finding& f : m.findings)
        if (f.kind == Finding_Kind::Duplicate_Row)
            lines.push_back(std::string(Finding_Column(f)) + ": " + Finding_Text(f, texts));
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "PLC_Address: Warning row 2!! [S7comm Read] PLC 10.0.0.1 repeats row 1: the same PLC, "
                  "area and position",
                  "PLC_Address: Warning row 10!! [S7comm Read] PLC 10.0.0.1 repeats row 4: the same PLC, "
                  "area and position",
                  "Destination_Address: Warning row 3!! [KNX in Write] Destination 1/2/3 repeats row 1 "
                  "with the same service"}));
    // OK's one question names only the dialog's own repeated rows, then
    // counts every warning of the map.
    const auto question = [&](const std::vector<Map_List>& named) {
        test::ScriptedMessages msg;
        msg.choices = {1};
        EXPECT_EQ(Ask_About_Map_Warnings(msg, texts, m, named), Map_Warnings_Answer::Go_On);
        return msg.questions.empty() ? std::string() : msg.questions.front();
    };
    const std::string count =
        "The data map finds " + std::to_string(m.findings.size()) + " warnings: bytes filled by two requests";
    // Naming only the KNX list puts just the KNX repeat line before the count. The count covers
    // all warnings of the map, not only repeats.
    EXPECT_EQ(question({Map_List::KNX})
                  .rfind("Rows that repeat another row:\n\n" + lines[2].substr(lines[2].find(": ") + 2) +
                             "\n\n" + count,
                         0),
              0u)
        << question({Map_List::KNX});
    // The S7 write list has no repeats, so the question opens directly with the count.
    EXPECT_EQ(question({Map_List::S7_Write}).rfind(count, 0), 0u) << question({Map_List::S7_Write});
}

// A long list of repeats is named in part and counted.
TEST(DataMap, QuestionOnManyRepeatsNamesTenAndCountsTheRest) {
    // Fourteen identical rules make rows 2 to 14 repeat row 1, which is 13 repeats. The question
    // names ten of them, rows 2 to 11, and reports 13 - 10 = 3 more. Choice 2 answers Cancel.
    KNX_Access_Table knx;
    for (int i = 0; i < 14; ++i) {
        knx.KNX_in_Write[static_cast<size_t>(i)] = KNX(std::to_string(i), "No", "1", "1/1/1");
        knx.KNX_in_Write[static_cast<size_t>(i)].APCI = "Write";
    }
    Text_List texts;
    texts.Load_Default_Texts();
    test::ScriptedMessages msg;
    msg.choices = {2};
    EXPECT_EQ(Ask_About_Map_Warnings(msg, texts, Build_Data_Map(S7_Access_Table{}, knx), {Map_List::KNX}),
              Map_Warnings_Answer::Cancel);
    ASSERT_EQ(msg.questions.size(), 1u);
    const std::string& q = msg.questions[0];
    EXPECT_NE(q.find("Warning row 11!!"), std::string::npos) << q;
    EXPECT_EQ(q.find("Warning row 12!!"), std::string::npos) << q;
    EXPECT_NE(q.find("\n... and 3 more\n\nThe data map finds "), std::string::npos) << q;
}

// A warning is the same one when its kind, list, row, other row (and list)
// and reason are; where its bytes are and what the rows are called are not
// part of it.
TEST(DataMap, SameFindingByKindListRowsAndReason) {
    // Every field is set so that each case changes exactly one field from a full finding.
    Map_Finding base;
    base.kind = Finding_Kind::Type_Mismatch;
    base.list = Map_List::KNX;
    base.row = 4;
    base.other_row = 2;
    base.other_list = Map_List::S7_Read;
    base.reason = Mismatch::Range;
    base.byte = 10;
    base.name = "1/1/1";
    base.dpt = "5.001";
    struct Case {
        const char* change;
        void (*apply)(Map_Finding&);
        bool same;
    } cases[] = {
        {"nothing", [](Map_Finding&) {}, true},
        {"byte", [](Map_Finding& f) { f.byte = 12; }, true},
        {"names", [](Map_Finding& f) { f.name = "1/1/2", f.other_name = "DB1"; }, true},
        {"dpt and data type", [](Map_Finding& f) { f.dpt = "5.010", f.data_type = "Int"; }, true},
        {"kind", [](Map_Finding& f) { f.kind = Finding_Kind::KNX_Not_Fed; }, false},
        {"list", [](Map_Finding& f) { f.list = Map_List::S7_Write; }, false},
        {"row", [](Map_Finding& f) { f.row = 5; }, false},
        {"other row", [](Map_Finding& f) { f.other_row = 3; }, false},
        {"other list", [](Map_Finding& f) { f.other_list = Map_List::S7_Write; }, false},
        {"reason", [](Map_Finding& f) { f.reason = Mismatch::Size; }, false},
    };
    for (const Case& c : cases) {
        Map_Finding other = base;
        c.apply(other);
        EXPECT_EQ(Same_Finding(base, other), c.same) << c.change;
        // Both argument orders are checked, so Same_Finding must be symmetric.
        EXPECT_EQ(Same_Finding(other, base), c.same) << c.change;
    }
}

// OK asks only about the warnings an edit added to those the tables had as
// it began: a project being built (rules before their S7 rows) goes on
// without a question until an edit makes something worse.
TEST(DataMap, EditAsksOnlyAboutWarningsItAdded) {
    // Without S7 rows, both rules are unfed, which gives the two findings of `before`.
    KNX_Access_Table rules;  // two rules no S7 request feeds yet
    rules.KNX_in_Write[0] = KNX("10", "No", "2", "1/1/1");
    rules.KNX_in_Write[1] = KNX("20", "No", "2", "1/1/2");
    S7_Access_Table none;
    struct Case {
        const char* edit;
        void (*apply)(S7_Access_Table&, KNX_Access_Table&);
        std::vector<std::pair<Finding_Kind, int>> added;  // kind and row, in the map's order
    } cases[] = {
        {"none", [](S7_Access_Table&, KNX_Access_Table&) {}, {}},
        {"an unfed rule moved and resized",
         [](S7_Access_Table&, KNX_Access_Table& k) {
             // Moving and resizing the rule changes its byte but not its kind, list or row, so the
             // warning counts as the old one.
             k.KNX_in_Write[0].Position = "30";
             k.KNX_in_Write[0].Length = "4";
         },
         {}},
        {"the S7 row of a rule added",
         [](S7_Access_Table& s, KNX_Access_Table&) { s.S7_Protocol_Read[0] = S7("Word", "10"); },
         {}},
        {"a third unfed rule",
         [](S7_Access_Table&, KNX_Access_Table& k) { k.KNX_in_Write[2] = KNX("40", "No", "1", "1/1/3"); },
         {{Finding_Kind::KNX_Not_Fed, 3}}},
        {"a rule repeating the first",
         [](S7_Access_Table&, KNX_Access_Table& k) {
             k.KNX_in_Write[2] = KNX("10", "No", "2", "1/1/1");
             // Setting the first rule's service adds nothing for row 1. Rule 3 adds its own
             // not-fed warning plus the repeat.
             k.KNX_in_Write[0].APCI = k.KNX_in_Write[2].APCI = "Write";
         },
         {{Finding_Kind::KNX_Not_Fed, 3}, {Finding_Kind::Duplicate_Row, 3}}},
        {"two read requests on the same bytes",
         [](S7_Access_Table& s, KNX_Access_Table&) {
             // Both Words feed rule 1's bytes 10..11, so only the overlap is new. The question
             // then reads "adds 1 of the data map's 2 warnings", the second warning being rule 2
             // still unfed.
             s.S7_Protocol_Read[0] = S7("Word", "10");
             s.S7_Protocol_Read[1] = S7("Word", "10", "0", "192.168.1.11");
         },
         {{Finding_Kind::Read_Overlap, 2}}},
    };
    Text_List texts;
    texts.Load_Default_Texts();
    const Data_Map before = Build_Data_Map(none, rules);
    ASSERT_EQ(before.findings.size(), 2u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        S7_Access_Table s7 = none;
        KNX_Access_Table knx = rules;
        c.apply(s7, knx);
        const Data_Map now = Build_Data_Map(s7, knx);
        std::vector<std::pair<Finding_Kind, int>> added;
        for (const Map_Finding& f : Added_Findings(before, now)) added.emplace_back(f.kind, f.row);
        // Both vectors are sorted so the comparison ignores the order of Added_Findings.
        std::sort(added.begin(), added.end());
        std::vector<std::pair<Finding_Kind, int>> expected = c.added;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(added, expected);

        test::ScriptedMessages msg;
        // Choice 2 answers Cancel. A case that adds nothing must return Go_On without asking a
        // question.
        msg.choices = {2};
        EXPECT_EQ(Ask_About_Added_Map_Warnings(msg, texts, before, now, {Map_List::KNX}),
                  expected.empty() ? Map_Warnings_Answer::Go_On : Map_Warnings_Answer::Cancel);
        if (expected.empty()) {
            EXPECT_TRUE(msg.questions.empty());
            continue;
        }
        ASSERT_EQ(msg.questions.size(), 1u);
        EXPECT_NE(
            msg.questions[0].find("This edit adds " + std::to_string(expected.size()) +
                                  " of the data map's " + std::to_string(now.findings.size()) + " warnings"),
            std::string::npos)
            << msg.questions[0];
    }
}

}  // namespace
}  // namespace ks
