/*
 * Checks the SNMP trap table, whose read and write lists share one row type: the save, the
 * attribute fallbacks on load, damage for a missing section, the name character rules, the row
 * rules and the duplicate description rule reported through First_Fault, and how Enable is read.
 * Read_Row builds a row every read rule accepts, and Write_Row clears the trigger and address
 * columns that the write list neither saves nor checks. Cases change one field of row 2, so each
 * expected message comes from that field.
 */
#include "family/snmp_trap_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "tables/table_model.h"
#include "tables/table_ops.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = SNMP_Trap_Row;

// Enable is left at the row's default, which the save test shows written as "Y". Type Int with 16
// bits from bit 0, a lowercase description and a four-part address keep every rule satisfied.
R Read_Row(const std::string& description = "temp1") {
    R r;
    r.Community_Name = "Public";
    r.Type = "Int";
    r.On_Change = "Y";
    r.On_Command = "N";
    r.On_Timer = "N";
    r.Position = "10";
    r.Bit = "0";
    r.NumBits = "16";
    r.Description = description;
    r.IP_Address = "192.168.1.125";
    r.Conversion = "None";
    r.Mnemonic = "m";
    return r;
}

// The write list has no On_Change, On_Command, On_Timer or IP_Address attributes, so a write row
// holds them empty, as a loaded one would.
R Write_Row(const std::string& description = "set1") {
    R r = Read_Row(description);
    r.On_Change = r.On_Command = r.On_Timer = r.IP_Address = "";
    return r;
}

// Read row 2 has a community of one blank, which ends the read list, so row 3 is not written; the
// write row is saved though its Enable is "N", because the community, not Enable, ends a list.
// Time is written only in the read list, with its timer columns.
TEST(SNMPTrapFile, SavesBothSectionsInAttributeOrderUpToTheFirstEmptyCommunity) {
    SNMP_Trap_Table t;
    t.SNMP_Trap_Read[0] = Read_Row();
    t.SNMP_Trap_Read[0].On_Timer = "Y";
    t.SNMP_Trap_Read[0].Time = "500";
    t.SNMP_Trap_Read[1] = Read_Row();
    t.SNMP_Trap_Read[1].Community_Name = " ";
    t.SNMP_Trap_Read[2] = Read_Row("never");
    t.SNMP_Trap_Write[0] = Write_Row();
    t.SNMP_Trap_Write[0].Enable = "N";
    EXPECT_EQ(
        Table_To_Xml(SNMP_Trap_File(), t),
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" "
        "On_Timer=\"Y\" Time=\"500\" Position=\"10\" Bit=\"0\" NumBits=\"16\" Description=\"temp1\" "
        "IP_Address=\"192.168.1.125\" Conversion=\"None\" Mnemonic=\"m\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write>"
        "<row Enable=\"N\" Community_Name=\"Public\" Type=\"Int\" Position=\"10\" Bit=\"0\" NumBits=\"16\" "
        "Description=\"set1\" Conversion=\"None\" Mnemonic=\"m\"/>"
        "</SNMP_Trap_Write></SNMP_Trap><!--SW_VERSION = 1.000-->");
    EXPECT_EQ(Table_To_Xml(SNMP_Trap_File(), SNMP_Trap_Table{}),
              "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write/></SNMP_Trap><!--SW_VERSION = 1.000-->");
}

// In the read list missing triggers load as "N" and a missing Conversion as "None"; the untouched
// second read row equals a default row.
TEST(SNMPTrapFile, MissingAttributesReadAsTheirFallbacks) {
    const auto r = Load_Table_From_String(
        SNMP_Trap_File(),
        "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"Public\"/></SNMP_Trap_Read>"
        "<SNMP_Trap_Write><row Enable=\"N\" Community_Name=\"w\"/></SNMP_Trap_Write></SNMP_Trap>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    R read;
    read.Community_Name = "Public";
    read.On_Change = read.On_Command = read.On_Timer = "N";
    read.Conversion = "None";
    EXPECT_EQ(r.table.SNMP_Trap_Read[0], read);
    EXPECT_EQ(r.table.SNMP_Trap_Read[1], R{});
    // The write list has no trigger columns: they stay empty.
    R write;
    write.Enable = "N";
    write.Community_Name = "w";
    write.Conversion = "None";
    EXPECT_EQ(r.table.SNMP_Trap_Write[0], write);
}

// Losing the write section is reported as damage naming it, yet the read rows already present are
// still loaded.
TEST(SNMPTrapFile, ARootWithoutTheWriteSectionIsDamageWithTheReadRowsKept) {
    const auto r = Load_Table_From_String(
        SNMP_Trap_File(),
        "<SNMP_Trap><SNMP_Trap_Read><row Community_Name=\"Public\"/></SNMP_Trap_Read></SNMP_Trap>");
    EXPECT_NE(English_Damage_Text(r.problems).find("SNMP_Trap_Write"), std::string::npos);
    EXPECT_EQ(r.table.SNMP_Trap_Read[0].Community_Name, "Public");
}

// Second argument 0 is the community check and 1 the description check. Both refuse anything but
// ASCII letters and digits, blanks and hyphens included, and pass the empty text; the description
// also needs a lowercase letter first, so "Public" and "9lives" fail only there.
TEST(SNMPTrapNames, CommunityAndDescriptionCharacters) {
    struct Case {
        const char* text;
        bool community_bad, description_bad;
    };
    const Case cases[] = {
        {"", false, false},        {"Public", false, true},
        {"public2", false, false}, {"9lives", false, true},
        {"a b", true, true},       {"a-b", true, true},
        {"x", false, false},       {"\xc3\xa9t\xc3\xa9", true, true},
        {"aB9", false, false},     {" a", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Check_Error_CommName_Desc(c.text, 0), c.community_bad);
        EXPECT_EQ(Check_Error_CommName_Desc(c.text, 1), c.description_bad);
    }
}

// Row 1 of each list is good, read "temp1" and write "set1", and row 2 of the chosen list takes
// the change; Enable "N" skips a row's rules. Start Bit must be 0 for String, and NumBits counts
// bytes for String (1 to 16) and bits otherwise (1 to 64). The address rule runs only on read
// rows.
TEST(SNMPTrapCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        bool write;  // the row changed is row 2 of the write list, else of the read list
        void (*change)(R&);
        const char* message;
    };
    const Case cases[] = {
        {"good rows", false, [](R&) {}, ""},
        {"community with a blank", false, [](R& r) { r.Community_Name = "Pub lic"; },
         "Error row 2!! [SNMP Read] Community Name is not correct (allowed characters are \"a\"..\"z\", "
         "\"A\"..\"Z\" "
         "and \"0\"..\"9\")"},
        {"community with a hyphen, write", true, [](R& r) { r.Community_Name = "a-b"; },
         "Error row 2!! [SNMP Write] Community Name is not correct (allowed characters are \"a\"..\"z\", "
         "\"A\"..\"Z\" "
         "and \"0\"..\"9\")"},
        {"no type", false, [](R& r) { r.Type = " "; }, "Error row 2!! [SNMP Read] Type must be selected"},
        {"no type, write", true, [](R& r) { r.Type = ""; },
         "Error row 2!! [SNMP Write] Type must be selected"},
        {"timer with time 0", false,
         [](R& r) {
             r.On_Timer = "Y";
             r.Time = "0";
         },
         "Error row 2!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {"timer in lower case with time 0", false,
         [](R& r) {
             // Lower-case "y" turns the timer on too, so the Time rule applies.
             r.On_Timer = "y";
             r.Time = "0";
         },
         "Error row 2!! [SNMP Read] Time must be between 1 and 1000000000 ms"},
        {"timer with the largest time", false,
         [](R& r) {
             r.On_Timer = "Y";
             r.Time = "1000000000";
         },
         ""},
        {"no timer, no time", false,
         [](R& r) {
             r.On_Timer = "N";
             r.Time = "";
         },
         ""},
        {"no position", false, [](R& r) { r.Position = ""; },
         "Error row 2!! [SNMP Read] Position must be selected"},
        {"no position, write", true, [](R& r) { r.Position = ""; },
         "Error row 2!! [SNMP Write] Position must be selected"},
        {"no start bit", false, [](R& r) { r.Bit = " "; },
         "Error row 2!! [SNMP Read] Start Bit must be selected"},
        {"string from bit 1", false,
         [](R& r) {
             r.Type = "String";
             r.Bit = "1";
         },
         "Error row 2!! [SNMP Read] Start Bit must be 0 if Type is String"},
        {"string from bit 1, write", true,
         [](R& r) {
             r.Type = "String";
             r.Bit = "1";
         },
         "Error row 2!! [SNMP Write] Start Bit must be 0 if Type is String"},
        {"string of 17 bytes", false,
         [](R& r) {
             r.Type = "String";
             r.NumBits = "17";
         },
         "Error row 2!! [SNMP Read] Num Bits/Bytes must be between 1 and 16 bytes"},
        {"string of 16 bytes", false,
         [](R& r) {
             r.Type = "String";
             r.NumBits = "16";
         },
         ""},
        {"int of 64 bits", false, [](R& r) { r.NumBits = "64"; }, ""},
        {"int of 65 bits, write", true, [](R& r) { r.NumBits = "65"; },
         "Error row 2!! [SNMP Write] Num Bits/Bytes must be between 1 and 64 bits"},
        {"int of 0 bits", false, [](R& r) { r.NumBits = "0"; },
         "Error row 2!! [SNMP Read] Num Bits/Bytes must be between 1 and 64 bits"},
        {"description starting with a digit", false, [](R& r) { r.Description = "1abc"; },
         "Error row 2!! [SNMP Read] Description is not correct (allowed characters are \"a\"..\"z\", "
         "\"A\"..\"Z\" and "
         "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
        {"description starting upper case, write", true, [](R& r) { r.Description = "Abc"; },
         "Error row 2!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", "
         "\"A\"..\"Z\" "
         "and \"0\"..\"9\"). First character must be a letter and must be lowercase"},
        {"bad address", false, [](R& r) { r.IP_Address = "192.168.1"; },
         "Error row 2!! [SNMP Read] IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
        {"write rows have no address", true, [](R& r) { r.IP_Address = "x"; }, ""},
        {"no conversion", false, [](R& r) { r.Conversion = ""; },
         "Error row 2!! [SNMP Read] Conversion must be selected"},
        {"no conversion, write", true, [](R& r) { r.Conversion = " "; },
         "Error row 2!! [SNMP Write] Conversion must be selected"},
        {"disabled row", false,
         [](R& r) {
             r.Enable = "N";
             r.Type = "";
         },
         ""},
        {"first fault of the row wins", false,
         [](R& r) {
             // Both Type and Position are empty and the message names Type, so a row reports only
             // its first fault.
             r.Type = "";
             r.Position = "";
         },
         "Error row 2!! [SNMP Read] Type must be selected"},
        // A description that a node of the MIB files already has would make
        // both files unusable.
        {"description of a fixed node", false, [](R& r) { r.Description = "data"; },
         "Error row 2!! [SNMP Read] Description must not be the name of a node of the MIB file: data"},
        {"fixed node in another case, write", true, [](R& r) { r.Description = "bufferIn"; },
         "Error row 2!! [SNMP Write] Description must not be the name of a node of the MIB file: bufferIn"},
        {"name of a trap", false, [](R& r) { r.Description = "trapval12"; },
         "Error row 2!! [SNMP Read] Description must not be the name of a node of the MIB file: trapval12"},
        {"name of an entry without description", true, [](R& r) { r.Description = "bufferoutval1"; },
         "Error row 2!! [SNMP Write] Description must not be the name of a node of the MIB file: "
         "bufferoutval1"},
        {"a conformance node of the strict MIB", false, [](R& r) { r.Description = "gatewayCompliance"; },
         "Error row 2!! [SNMP Read] Description must not be the name of a node of the MIB file: "
         "gatewayCompliance"},
        {"a stem without its number is a name of its own", false, [](R& r) { r.Description = "trapval"; },
         ""},
        {"a name that only begins like a node", false, [](R& r) { r.Description = "database"; }, ""},
        {"same description as another list's row", false, [](R& r) { r.Description = "set1"; },
         "Error!! The Descriptions must be all differents"},
        {"same description in one list", true, [](R& r) { r.Description = "set1"; },
         "Error!! The Descriptions must be all differents"},
        {"a disabled row's description does not count", false,
         [](R& r) {
             // A disabled row is left out of the duplicate check too, so sharing "set1" with the
             // write row passes.
             r.Enable = "N";
             r.Description = "set1";
         },
         ""},
    };
    // Descriptions are compared with MIB node names as whole names: "trapval12" and "data" fail
    // while "trapval" and "database" pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SNMP_Trap_Table t;
        t.SNMP_Trap_Read[0] = Read_Row("temp1");
        t.SNMP_Trap_Write[0] = Write_Row("set1");
        // Row 2 gets its own description, "set2" or "temp2", so good rows pass the duplicate rule,
        // which compares descriptions across both lists and names no row.
        R changed = c.write ? Write_Row("set2") : Read_Row("temp2");
        c.change(changed);
        (c.write ? t.SNMP_Trap_Write : t.SNMP_Trap_Read)[1] = changed;
        EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()), c.message);
    }
}

// Every row rule in both lists runs before the duplicate check: the two read rows share "same",
// yet the write row's missing Type is reported first.
TEST(SNMPTrapCheck, RowFaultsComeBeforeTheDescriptionCheckAndTheListEndsAtAnEmptyCommunity) {
    SNMP_Trap_Table t;
    t.SNMP_Trap_Read[0] = Read_Row("same");
    t.SNMP_Trap_Read[1] = Read_Row("same");
    t.SNMP_Trap_Write[0] = Write_Row("w");
    t.SNMP_Trap_Write[0].Type = "";
    EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()),
              "Error row 1!! [SNMP Write] Type must be selected");
    // A blank community ends the write list at its first row, so the bad row is no longer checked
    // and the duplicate surfaces.
    t.SNMP_Trap_Write[0].Community_Name = "  ";
    EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()),
              "Error!! The Descriptions must be all differents");
    // An empty description passes its own check, so two of them are alike.
    t.SNMP_Trap_Read[0].Description = t.SNMP_Trap_Read[1].Description = "";
    EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()),
              "Error!! The Descriptions must be all differents");
    // With the write list empty only the read rows' clash remained, and one differing description
    // clears it.
    t.SNMP_Trap_Read[1].Description = "other";
    EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()), "");
}

// The MIB writes every row whose Enable, upper-cased, is "Y": the dialog
// validates, numbers and ticks the same rows, so none reaches the MIB unchecked.
TEST(SNMPTrapCheck, EnableCountsInAnyCaseAsTheMibReadsIt) {
    // Enable "y" counts as enabled, so this row's rules run and its empty Type is reported.
    SNMP_Trap_Table t;
    t.SNMP_Trap_Read[0] = Read_Row();
    t.SNMP_Trap_Read[0].Enable = "y";
    t.SNMP_Trap_Read[0].Type = "";
    EXPECT_EQ(test::First_Fault(SNMP_Trap_File(), t, test::English_Texts()),
              "Error row 1!! [SNMP Read] Type must be selected");

    const List_Info& list = SNMP_Trap_File().lists[0].info;
    Table_Model g = Make_Grid(list, 3);
    // Is_Yes reads the enable cell trimmed and in any case, so " y" is yes; Index_Row_Build then
    // numbers only yes rows in column 0, so row 1, set to "N", is skipped and rows 2 and 3 get 1
    // and 2.
    g.Set_Cell(list.enable_col, 1, "N");
    g.Set_Cell(list.enable_col, 2, " y");
    g.Set_Cell(list.enable_col, 3, "Y");
    EXPECT_FALSE(g.Is_Yes(list.enable_col, 1));
    EXPECT_TRUE(g.Is_Yes(list.enable_col, 2));
    Index_Row_Build(g, list.enable_col);
    EXPECT_EQ(g.Cell(0, 2), "1");
    EXPECT_EQ(g.Cell(0, 3), "2");
}

}  // namespace
}  // namespace ks
