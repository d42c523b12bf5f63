/*
 * Tests how the PDO table is saved to XML, loaded back, checked row by row, and edited in its
 * grid. Receive and Transmit build valid rows that each test then varies. Table_To_Xml and
 * Load_Table_From_String round-trip a table through XML text. test::First_Fault returns the first
 * composed check message, or an empty string when every row passes. The grid test edits a
 * Table_Model built from the first list's info.
 */
#include "family/canopen_pdo_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "tables/table_model.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = PDO_Row;

// Builds a receive row with Dimension 2, so only Address_B1 and Address_B2 are filled. Both sit
// inside 0..1499, with B2 at the top of that range, and TimeOut 100 is inside 0..65535.
R Receive(const std::string& cob = "0x181") {
    R r;
    r.COB_ID = cob;
    r.Dimension = "2";
    r.Address_B1 = "0";
    r.Address_B2 = "1499";
    r.TimeOut = "100";
    r.Mnemonic = "m";
    return r;
}

// A transmit row is a receive row with TimeOut cleared and Send_Time and On_Change set. The saved
// XML shows that receive rows carry TimeOut and transmit rows carry Send_Time and On_Change
// instead.
R Transmit(const std::string& cob = "0x201") {
    R r = Receive(cob);
    r.TimeOut.clear();
    r.Send_Time = "50";
    r.On_Change = "Y";
    return r;
}

// The expected text shows that unused addresses B3..B8 are still written as empty attributes, and
// that each list ends at its first row whose COB-ID is empty.
TEST(PDOFile, SavesBothListsUpToTheirFirstEmptyCobIdExactly) {
    PDO_Table t;
    t.Receive_PDO[0] = Receive();
    // A blank COB-ID counts as empty, so row index 2 ("lost") is never written even though it is
    // filled.
    t.Receive_PDO[1] = Receive(" ");
    t.Receive_PDO[2] = Receive("lost");
    t.Transmit_PDO[0] = Transmit();
    EXPECT_EQ(
        Table_To_Xml(PDO_CANopen_File(), t),
        "<PDO_CANopen><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" "
        "Address_B2=\"1499\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
        "TimeOut=\"100\" Mnemonic=\"m\"/></Receive_PDO>"
        "<Transmit_PDO><row COB-ID=\"0x201\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1499\" "
        "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
        "Send_Time=\"50\" On_Change=\"Y\" Mnemonic=\"m\"/></Transmit_PDO></PDO_CANopen>"
        "<!--SW_VERSION = 1.000-->");
    // An empty table still writes both list elements, each self-closed.
    EXPECT_EQ(Table_To_Xml(PDO_CANopen_File(), PDO_Table{}),
              "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen><!--SW_VERSION = 1.000-->");
}

// The full XML must first load with no problems and compare equal to the table. Each case then
// removes one attribute or one list from that XML.
TEST(PDOFile, EveryAttributeAndBothListsAreRequired) {
    PDO_Table t;
    t.Receive_PDO[0] = Receive("1");
    t.Receive_PDO[1] = Receive("2");
    t.Transmit_PDO[0] = Transmit("3");
    const std::string all = Table_To_Xml(PDO_CANopen_File(), t);
    const auto whole = Load_Table_From_String(PDO_CANopen_File(), all);
    ASSERT_EQ(English_Damage_Text(whole.problems), "");
    EXPECT_EQ(whole.table, t);

    struct Case {
        const char* what;
        std::string xml;
        const char* error_part;
        int receive_rows_kept;
    };
    // Erases the first ` attr="value"` after the first match of from, from its leading blank
    // through its closing quote. For TimeOut, ` TimeOut="` is 10 characters (7 + 3), so the quote
    // search starts at the value's first character.
    auto cut = [&](const std::string& from, const std::string& attr) {
        std::string x = all;
        const size_t at = x.find(" " + attr + "=\"", x.find(from));
        x.erase(at, x.find('"', at + attr.size() + 3) + 1 - at);
        return x;
    };
    // receive_rows_kept counts the leading receive rows that survive the load. Damage in receive
    // row 2 keeps 1 row, damage in row 1 keeps 0, and damage in the transmit row keeps both
    // receive rows.
    const Case cases[] = {
        {"second receive row without TimeOut", cut("COB-ID=\"2\"", "TimeOut"),
         "row 2 of Receive_PDO has no attribute TimeOut", 1},
        {"first receive row without COB-ID", cut("<Receive_PDO>", "COB-ID"),
         "row 1 of Receive_PDO has no attribute COB-ID", 0},
        {"transmit row without On_Change", cut("<Transmit_PDO>", "On_Change"),
         "row 1 of Transmit_PDO has no attribute On_Change", 2},
        {"no Transmit_PDO", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>", "no element Transmit_PDO", 0},
        {"no Receive_PDO", "<PDO_CANopen><Transmit_PDO/></PDO_CANopen>", "no element Receive_PDO", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Load_Table_From_String(PDO_CANopen_File(), c.xml);
        EXPECT_NE(English_Damage_Text(r.problems).find(c.error_part), std::string::npos)
            << English_Damage_Text(r.problems);
        // Rows at or beyond receive_rows_kept must be default-constructed, not partly filled.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(r.table.Receive_PDO[i], i < c.receive_rows_kept ? t.Receive_PDO[i] : R{})
                << "row " << i + 1;
        // No case expects the transmit row to load: each damaged load stops at or before it, and
        // both list-missing cases have an empty Transmit_PDO.
        EXPECT_EQ(r.table.Transmit_PDO[0], R{});
    }
}

// Each case changes only row 2 of one list, so every message names row 2 and the list in brackets.
// COB-ID accepts hex and decimal up to 0x7FF (2047). Only addresses up to Dimension are checked.
// TimeOut is checked only on receive rows, and Send_Time only on transmit rows, up to 100000000.
TEST(PDOCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        bool transmit;
        void (*change)(R&);
        const char* message;
    };
    const Case cases[] = {
        {"good rows", false, [](R&) {}, ""},
        {"receive COB-ID 2047", false, [](R& r) { r.COB_ID = "0x7FF"; }, ""},
        {"receive COB-ID 2048", false, [](R& r) { r.COB_ID = "2048"; },
         "Error row 2!! [Receive PDO] COB-ID must be between 0x000 and 0x7FF"},
        {"transmit COB-ID 2048", true, [](R& r) { r.COB_ID = "2048"; },
         "Error row 2!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"},
        {"receive Dimension 9", false, [](R& r) { r.Dimension = "9"; },
         "Error row 2!! [Receive PDO] Dimension must be between 1 and 8"},
        {"transmit Dimension 0", true, [](R& r) { r.Dimension = "0"; },
         "Error row 2!! [Transmit PDO] Dimension must be between 1 and 8"},
        {"address beyond the dimension", false, [](R& r) { r.Address_B3 = "letters"; }, ""},
        {"receive address 1500", false, [](R& r) { r.Address_B2 = "1500"; },
         "Error row 2!! [Receive PDO] Address Byte2 must be between 0 and 1499"},
        {"receive address empty", false, [](R& r) { r.Address_B1 = ""; },
         "Error row 2!! [Receive PDO] Address Byte1 must be between 0 and 1499"},
        {"transmit address 8 of 8", true,
         [](R& r) {
             // Dimension 8 makes all eight addresses required, so B3..B7 get valid values and only
             // B8 fails.
             r.Dimension = "8";
             r.Address_B3 = r.Address_B4 = r.Address_B5 = r.Address_B6 = r.Address_B7 = "1";
             r.Address_B8 = "None";
         },
         "Error row 2!! [Transmit PDO] Address Byte8 must be between 0 and 1499"},
        {"address before TimeOut", false,
         [](R& r) {
             // Both fields are bad, and the message names the address, so addresses are checked
             // before TimeOut.
             r.Address_B1 = "x";
             r.TimeOut = "x";
         },
         "Error row 2!! [Receive PDO] Address Byte1 must be between 0 and 1499"},
        {"receive TimeOut 65535", false, [](R& r) { r.TimeOut = "65535"; }, ""},
        {"receive TimeOut 65536", false, [](R& r) { r.TimeOut = "65536"; },
         "Error row 2!! [Receive PDO] TimeOut must be between 0 and 65535"},
        {"transmit Send_Time 65536", true, [](R& r) { r.Send_Time = "65536"; }, ""},
        {"transmit Send_Time 100000001", true, [](R& r) { r.Send_Time = "100000001"; },
         "Error row 2!! [Transmit PDO] Send Time must be between 0 and 100000000"},
        {"On_Change and Mnemonic not checked", true,
         [](R& r) {
             r.On_Change = "?";
             r.Mnemonic = "";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PDO_Table t;
        t.Receive_PDO[0] = Receive();
        t.Receive_PDO[1] = Receive();
        t.Transmit_PDO[0] = Transmit();
        t.Transmit_PDO[1] = Transmit();
        c.change(c.transmit ? t.Transmit_PDO[1] : t.Receive_PDO[1]);
        EXPECT_EQ(test::First_Fault(PDO_CANopen_File(), t, test::English_Texts()), c.message);
    }
    // The receive list comes first.
    PDO_Table t;
    // Receive row 5 has TimeOut 70000 (> 65535), and transmit row 1 has COB-ID 9999 (> 2047). Only
    // the receive fault is reported, so the whole receive list is checked before the transmit
    // list.
    t.Receive_PDO[4] = t.Receive_PDO[3] = t.Receive_PDO[2] = t.Receive_PDO[1] = t.Receive_PDO[0] = Receive();
    t.Receive_PDO[4].TimeOut = "70000";
    t.Transmit_PDO[0] = Transmit("9999");
    EXPECT_EQ(test::First_Fault(PDO_CANopen_File(), t, test::English_Texts()),
              "Error row 5!! [Receive PDO] TimeOut must be between 0 and 65535");
}

// Rows are addressed 1-based, so PDO_Rows is the last row. Column 0 is never written by the test.
TEST(PDOGrid, DeletingTheLastRowOnlyClearsIt) {
    const List_Info& l = PDO_CANopen_Table_Access().List(0);
    Table_Model g = Make_Grid(l, PDO_Rows);
    // Every data column gets "29" in the next-to-last row and "30" in the last row.
    for (int c = 1; c < g.Col_Count(); ++c) {
        g.Set_Cell(c, PDO_Rows - 1, "29");
        g.Set_Cell(c, PDO_Rows, "30");
    }
    // Deleting the last row clears its data cells and leaves the row above alone. Column 0 of that
    // row keeps "30".
    Grid_Delete_Row(g, PDO_Rows);
    for (int c = 1; c < g.Col_Count(); ++c) {
        EXPECT_EQ(g.Cell(c, PDO_Rows), "");
        EXPECT_EQ(g.Cell(c, PDO_Rows - 1), "29");
    }
    EXPECT_EQ(g.Cell(0, PDO_Rows), "30");
    // An inserted row starts empty: no Enable to set.
    Grid_Insert_Row(g, 1, l.insert_sets_enable);
    for (int c = 1; c < g.Col_Count(); ++c) EXPECT_EQ(g.Cell(c, 1), "");
}

}  // namespace
}  // namespace ks
