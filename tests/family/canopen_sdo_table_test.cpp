/*
 * Tests the SDO client and server table files and their row checks. Client builds read rows and,
 * when write is set, write rows that also carry On_Change. Server builds server rows that need one
 * address byte. Tests save tables to XML, reload them, remove attributes to see which rows
 * survive, and feed changed rows to test::First_Fault to pin each rule's message and its order.
 */
#include "family/canopen_sdo_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using CR = SDO_Client_Row;
using SR = SDO_Server_Row;

// Device ID 5 is inside 1..127 and Index 0x6000 inside 0x1000..0xFFFF. NByte 2 needs exactly the
// two addresses filled. Read rows leave On_Change at its default, and the saved read row carries
// no On_Change attribute at all.
CR Client(const std::string& id = "5", bool write = false) {
    CR r;
    r.Device_ID = id;
    r.Index = "0x6000";
    r.SubIndex = "1";
    r.NByte = "2";
    r.Poll_Time = "100";
    if (write) r.On_Change = "N";
    r.Address_B1 = "10";
    r.Address_B2 = "11";
    r.Mnemonic = "m";
    return r;
}

// NByte 1 means only Address_B1 is checked, and 1499 is the top of its allowed range. Mnemonic
// stays at its default.
SR Server(const std::string& index = "0x2000") {
    SR r;
    r.Index = index;
    r.SubIndex = "0";
    r.NByte = "1";
    r.Address_B1 = "1499";
    return r;
}

// Device_ID " " counts as empty and ends the read list, so "lost" is never written. Write rows add
// On_Change, and Address_B3 and B4 are written empty.
TEST(SDOClientFile, SavesBothListsUpToTheirFirstEmptyDeviceIdExactly) {
    SDO_Client_Table t;
    t.SDO_Read[0] = Client();
    t.SDO_Read[1] = Client(" ");
    t.SDO_Read[2] = Client("lost");
    t.SDO_Write[0] = Client("127", true);
    EXPECT_EQ(
        Table_To_Xml(SDO_Client_CANopen_File(), t),
        "<SDO_Client_CANopen><SDO_Read><row Device_ID=\"5\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" "
        "Poll_Time=\"100\" Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"\" Address_B4=\"\" "
        "Mnemonic=\"m\"/>"
        "</SDO_Read><SDO_Write><row Device_ID=\"127\" Index=\"0x6000\" SubIndex=\"1\" NByte=\"2\" "
        "Poll_Time=\"100\" On_Change=\"N\" Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"\" "
        "Address_B4=\"\" Mnemonic=\"m\"/></SDO_Write></SDO_Client_CANopen><!--SW_VERSION = 1.000-->");
}

// An empty Index ends the write list. The unused SDO_Read list is still written self-closed, and
// Mnemonic is written even when empty.
TEST(SDOServerFile, SavesBothListsUpToTheirFirstEmptyIndexExactly) {
    SDO_Server_Table t;
    t.SDO_Write[0] = Server();
    t.SDO_Write[1] = Server("");
    t.SDO_Write[2] = Server("lost");
    EXPECT_EQ(
        Table_To_Xml(SDO_Server_CANopen_File(), t),
        "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" "
        "Address_B1=\"1499\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Write>"
        "</SDO_Server_CANopen><!--SW_VERSION = 1.000-->");
}

// Both tables must round-trip unchanged before any attribute is removed.
TEST(SDOFiles, EveryAttributeAndBothListsAreRequired) {
    SDO_Client_Table c;
    c.SDO_Read[0] = Client();
    c.SDO_Write[0] = Client("6", true);
    const std::string client = Table_To_Xml(SDO_Client_CANopen_File(), c);
    SDO_Server_Table s;
    s.SDO_Read[0] = Server();
    s.SDO_Write[0] = Server("0x5FFF");
    const std::string server = Table_To_Xml(SDO_Server_CANopen_File(), s);
    EXPECT_EQ(Load_Table_From_String(SDO_Client_CANopen_File(), client).table, c);
    EXPECT_EQ(Load_Table_From_String(SDO_Server_CANopen_File(), server).table, s);

    // Takes the XML by value and erases the first ` attr="value"` after the first match of from,
    // through its closing quote.
    auto cut = [](std::string x, const std::string& from, const std::string& attr) {
        const size_t at = x.find(" " + attr + "=\"", x.find(from));
        x.erase(at, x.find('"', at + attr.size() + 3) + 1 - at);
        return x;
    };
    // The read row stays, the load stops at the write row.
    const auto no_change =
        Load_Table_From_String(SDO_Client_CANopen_File(), cut(client, "<SDO_Write>", "On_Change"));
    EXPECT_NE(English_Damage_Text(no_change.problems).find("row 1 of SDO_Write has no attribute On_Change"),
              std::string::npos);
    EXPECT_EQ(no_change.table.SDO_Read[0], c.SDO_Read[0]);
    // The write row that lost On_Change is left default-constructed, not partly filled.
    EXPECT_EQ(no_change.table.SDO_Write[0], CR{});
    // Server rows never set Mnemonic, yet the empty attribute is still required on load.
    const auto no_mnemonic =
        Load_Table_From_String(SDO_Server_CANopen_File(), cut(server, "<SDO_Read>", "Mnemonic"));
    EXPECT_NE(English_Damage_Text(no_mnemonic.problems).find("row 1 of SDO_Read has no attribute Mnemonic"),
              std::string::npos);
    // A file lacking a list element reports that element by name.
    const auto no_write = Load_Table_From_String(SDO_Server_CANopen_File(),
                                                 "<SDO_Server_CANopen><SDO_Read/></SDO_Server_CANopen>");
    EXPECT_NE(English_Damage_Text(no_write.problems).find("no element SDO_Write"), std::string::npos);
    // Address_B4 is required on load even though the checks ignore it when NByte is 2.
    const auto no_address =
        Load_Table_From_String(SDO_Client_CANopen_File(), cut(client, "<SDO_Read>", "Address_B4"));
    EXPECT_NE(English_Damage_Text(no_address.problems).find("row 1 of SDO_Read has no attribute Address_B4"),
              std::string::npos);
}

// Each case changes only row 2 of one list. Index 4095 fails and 4096 (0x1000) passes. NByte must
// be 1, 2 or 4. Poll Time starts at 1 for read rows but at 0 for write rows, with the same
// 100000000 maximum. Addresses are checked only up to NByte.
TEST(SDOClientCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        bool write;
        void (*change)(CR&);
        const char* message;
    };
    const Case cases[] = {
        {"good rows", false, [](CR&) {}, ""},
        {"Device ID 0", false, [](CR& r) { r.Device_ID = "0"; },
         "Error row 2!! [SDO Read] Device ID must be between 1 and 127"},
        {"Device ID 128", true, [](CR& r) { r.Device_ID = "128"; },
         "Error row 2!! [SDO Write] Device ID must be between 1 and 127"},
        {"Index 4095", false, [](CR& r) { r.Index = "4095"; },
         "Error row 2!! [SDO Read] Index must be between 0x1000 and 0xFFFF"},
        {"Index 4096", false, [](CR& r) { r.Index = "4096"; }, ""},
        {"Index 65536", true, [](CR& r) { r.Index = "0x10000"; },
         "Error row 2!! [SDO Write] Index must be between 0x1000 and 0xFFFF"},
        {"SubIndex 256", false, [](CR& r) { r.SubIndex = "256"; },
         "Error row 2!! [SDO Read] SubIndex must be between 0x00 and 0xFF"},
        {"NByte 3 read", false, [](CR& r) { r.NByte = "3"; },
         "Error row 2!! [SDO Read] N Byte must be 1 or 2 or 4"},
        {"NByte 3 write", true, [](CR& r) { r.NByte = "3"; },
         "Error row 2!! [SDO Write] N Byte must be 1 or 2 or 4"},
        {"read Poll Time 0", false, [](CR& r) { r.Poll_Time = "0"; },
         "Error row 2!! [SDO Read] Poll Time must be between 1 and 100000000"},
        {"write Poll Time 0", true, [](CR& r) { r.Poll_Time = "0"; }, ""},
        {"write Poll Time 100000001", true, [](CR& r) { r.Poll_Time = "100000001"; },
         "Error row 2!! [SDO Write] Poll Time must be between 0 and 100000000"},
        {"Poll Time before addresses", false,
         [](CR& r) {
             // Both fields are empty, and the message names Poll Time, so Poll Time is checked
             // before the addresses.
             r.Poll_Time = "";
             r.Address_B1 = "";
         },
         "Error row 2!! [SDO Read] Poll Time must be between 1 and 100000000"},
        {"Address_B1 1500", false, [](CR& r) { r.Address_B1 = "1500"; },
         "Error row 2!! [SDO Read] Address Byte1 must be between 0 and 1499"},
        {"NByte 1, Address_B2 letters", false,
         [](CR& r) {
             // With NByte 1 only Address_B1 is checked, so letters in B2 pass.
             r.NByte = "1";
             r.Address_B2 = "x";
         },
         ""},
        {"NByte 2, Address_B2 letters", true, [](CR& r) { r.Address_B2 = "x"; },
         "Error row 2!! [SDO Write] Address Byte2 must be between 0 and 1499"},
        {"NByte 2, Address_B3 letters", false, [](CR& r) { r.Address_B3 = "x"; }, ""},
        {"NByte 4, Address_B3 letters, read", false,
         [](CR& r) {
             // B4 is made valid so that the message can only be about B3, which is checked first.
             r.NByte = "4";
             r.Address_B3 = "x";
             r.Address_B4 = "1";
         },
         "Error row 2!! [SDO Read] Address Byte3 must be between 0 and 1499"},
        {"NByte 4, Address_B3 letters, write", true,
         [](CR& r) {
             r.NByte = "4";
             r.Address_B3 = "x";
             r.Address_B4 = "1";
         },
         "Error row 2!! [SDO Write] Address Byte3 must be between 0 and 1499"},
        {"NByte 4, Address_B4 empty", true,
         [](CR& r) {
             // B3 is made valid and B4 keeps the empty value Client leaves it, so NByte 4 reaches
             // B4 and fails there.
             r.NByte = "4";
             r.Address_B3 = "1";
         },
         "Error row 2!! [SDO Write] Address Byte4 must be between 0 and 1499"},
        {"On_Change and Mnemonic not checked", true,
         [](CR& r) {
             // Neither field has a check: "?" and an empty Mnemonic both pass.
             r.On_Change = "?";
             r.Mnemonic = "";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDO_Client_Table t;
        // Both rows of each list start identical and valid. Write rows use Device ID 7.
        t.SDO_Read[0] = t.SDO_Read[1] = Client();
        t.SDO_Write[0] = t.SDO_Write[1] = Client("7", true);
        c.change(c.write ? t.SDO_Write[1] : t.SDO_Read[1]);
        EXPECT_EQ(test::First_Fault(SDO_Client_CANopen_File(), t, test::English_Texts()), c.message);
    }
}

// Server messages say "SDO in Read" or "SDO in Write". Index must lie in 0x2000..0x5FFF: 8191
// (0x1FFF) fails, 24575 (0x5FFF) passes and 24576 fails. A negative SubIndex fails. NByte decides
// how many addresses must be filled.
TEST(SDOServerCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        bool write;
        void (*change)(SR&);
        const char* message;
    };
    const Case cases[] = {
        {"good rows", false, [](SR&) {}, ""},
        {"Index 8191", false, [](SR& r) { r.Index = "8191"; },
         "Error row 2!! [SDO in Read] Index must be between 0x2000 and 0x5FFF"},
        {"Index 24575", false, [](SR& r) { r.Index = "24575"; }, ""},
        {"Index 24576", true, [](SR& r) { r.Index = "24576"; },
         "Error row 2!! [SDO in Write] Index must be between 0x2000 and 0x5FFF"},
        {"SubIndex -1", true, [](SR& r) { r.SubIndex = "-1"; },
         "Error row 2!! [SDO in Write] SubIndex must be between 0x00 and 0xFF"},
        {"NByte 3 read", false, [](SR& r) { r.NByte = "3"; },
         "Error row 2!! [SDO in Read] N Byte must be 1 or 2 or 4"},
        {"NByte 3 write", true, [](SR& r) { r.NByte = "3"; },
         "Error row 2!! [SDO in Write] N Byte must be 1 or 2 or 4"},
        {"Address_B1 empty", true, [](SR& r) { r.Address_B1 = ""; },
         "Error row 2!! [SDO in Write] Address Byte1 must be between 0 and 1499"},
        {"NByte 2, Address_B2 missing", false, [](SR& r) { r.NByte = "2"; },
         "Error row 2!! [SDO in Read] Address Byte2 must be between 0 and 1499"},
        {"NByte 4, Address_B4 missing", true,
         [](SR& r) {
             // B2 and B3 are filled and B4 keeps its default, so the NByte 4 check fails at B4.
             r.NByte = "4";
             r.Address_B2 = r.Address_B3 = "0";
         },
         "Error row 2!! [SDO in Write] Address Byte4 must be between 0 and 1499"},
        {"NByte 4 complete", true,
         [](SR& r) {
             r.NByte = "4";
             r.Address_B2 = r.Address_B3 = r.Address_B4 = "0";
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDO_Server_Table t;
        t.SDO_Read[0] = t.SDO_Read[1] = Server();
        t.SDO_Write[0] = t.SDO_Write[1] = Server();
        // Only the second row of the chosen list is changed, so row 1 always passes.
        c.change(c.write ? t.SDO_Write[1] : t.SDO_Read[1]);
        EXPECT_EQ(test::First_Fault(SDO_Server_CANopen_File(), t, test::English_Texts()), c.message);
    }
}

}  // namespace
}  // namespace ks
