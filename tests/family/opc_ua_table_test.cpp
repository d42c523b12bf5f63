/*
 * Checks the OPC UA server variable table: the save writes rows until the first blank Type, the
 * load fills missing attributes, the position rule runs through First_Fault, and the grid hooks
 * fill Length and ReadWrite when a type is chosen or a row is pasted. Rows are brace-initialised
 * in column order Enable, Type, Position, Length, Name, ReadWrite, Mnemonic, the same order the
 * saved XML uses.
 */
#include "family/opc_ua_table.h"

#include <string>

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/first_fault.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = OPC_UA_Variable_Row;

// A row the position rule accepts: enabled, Int32 with length 4 at position 10.
R Good_Row(const std::string& type = "Int32") { return {"Y", type, "10", "4", "temp", "Read Only", "m"}; }

// Row 3 has a Type of one blank, so saving stops there and the good row 4 is dropped; Name " n "
// keeps its blanks. An empty table still writes its section, self-closed.
TEST(OPCUAFile, SavesUnderItsSectionUpToTheFirstEmptyType) {
    OPC_UA_Server_Table t;
    t.Variables[0] = Good_Row();
    t.Variables[1] = {"N", "String", "0", "32", " n ", "", ""};
    t.Variables[2] = {"Y", " ", "1", "1", "after", "", ""};
    t.Variables[3] = Good_Row();
    EXPECT_EQ(
        Table_To_Xml(OPC_UA_Server_File(), t),
        "<OPC_UA_Server><OPC_UA_Server_Variables>"
        "<row Enable=\"Y\" Type=\"Int32\" Position=\"10\" Length=\"4\" Name=\"temp\" ReadWrite=\"Read Only\" "
        "Mnemonic=\"m\"/>"
        "<row Enable=\"N\" Type=\"String\" Position=\"0\" Length=\"32\" Name=\" n \" ReadWrite=\"\" "
        "Mnemonic=\"\"/>"
        "</OPC_UA_Server_Variables></OPC_UA_Server><!--SW_VERSION = 1.000-->");
    EXPECT_EQ(Table_To_Xml(OPC_UA_Server_File(), OPC_UA_Server_Table{}),
              "<OPC_UA_Server><OPC_UA_Server_Variables/></OPC_UA_Server><!--SW_VERSION = 1.000-->");
}

// Enable "n" and a missing Enable both load as "Y", only "N" staying "N"; other missing attributes
// load empty, and the stored Length 7 of a Float row is kept rather than reset from the type.
TEST(OPCUAFile, MissingAttributesReadEmptyAndAStoredLengthIsKept) {
    const auto r = Load_Table_From_String(OPC_UA_Server_File(),
                                          "<OPC_UA_Server><OPC_UA_Server_Variables>"
                                          "<row Enable=\"n\" Type=\"Int32\" Position=\"3\"/>"
                                          "<row Enable=\"N\" Type=\"Float\" Length=\"7\"/>"
                                          "<row/>"
                                          "</OPC_UA_Server_Variables></OPC_UA_Server>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    EXPECT_EQ(r.table.Variables[0], (R{"Y", "Int32", "3", "", "", "", ""}));
    EXPECT_EQ(r.table.Variables[1], (R{"N", "Float", "", "7", "", "", ""}));
    EXPECT_EQ(r.table.Variables[2], (R{"Y", "", "", "", "", "", ""}));
}

// The rule passes 0 to 1499 and fails 1500, negative or empty positions; rows not enabled or with
// a blank Type are skipped. In the last case rows 2 to 249 have no type, yet the check still
// reaches row 250, while the save stops at the first blank Type.
TEST(OPCUACheck, PositionRuleWalksEveryCheckedRowWithAType) {
    struct Case {
        const char* what;
        int row;  // 1-based row changed
        R value;
        const char* message;
    };
    const Case cases[] = {
        {"position 1499", 1, {"Y", "Byte", "1499", "1", "", "", ""}, ""},
        {"position 1500",
         1,
         {"Y", "Byte", "1500", "1", "", "", ""},
         "Error row 1!! Position Must be Between 0 and 1500"},
        {"position empty",
         2,
         {"Y", "Byte", "", "1", "", "", ""},
         "Error row 2!! Position Must be Between 0 and 1500"},
        {"unchecked row", 2, {"N", "Byte", "x", "1", "", "", ""}, ""},
        {"row without type", 2, {"Y", " ", "x", "1", "", "", ""}, ""},
        {"after a row without type",
         250,
         {"Y", "Double", "-1", "8", "", "", ""},
         "Error row 250!! Position Must be Between 0 and 1500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OPC_UA_Server_Table t;
        t.Variables[0] = Good_Row();
        // Rows are 1-based in the cases, so a row 1 case overwrites the good row itself.
        t.Variables[static_cast<size_t>(c.row - 1)] = c.value;
        EXPECT_EQ(test::First_Fault(OPC_UA_Server_File(), t, test::English_Texts()), c.message);
    }
}

// Each type is written over a Length of 77: fixed-size types set 1, 2, 4 or 8 and lock the cell,
// String and ByteString set 10 and leave it editable, and every type fills an empty ReadWrite with
// "Read/Write".
TEST(OPCUARows, ChoosingATypeSetsAndLocksTheLength) {
    struct Case {
        const char* type;
        const char* length;
        bool fixed;
    };
    const Case cases[] = {
        {"Boolean", "1", true},      {"Signed Byte", "1", true}, {"Byte", "1", true},
        {"Int16", "2", true},        {"UInt16", "2", true},      {"Int32", "4", true},
        {"UInt32", "4", true},       {"Float", "4", true},       {"Int64", "8", true},
        {"UInt64", "8", true},       {"Double", "8", true},      {"String", "10", false},
        {"ByteString", "10", false},
    };
    // Keeps the case table and OPC_UA_Types the same length, so every type is checked and found at
    // the same index.
    ASSERT_EQ(OPC_UA_Types().size(), std::size(cases));
    const auto& list = OPC_UA_Server_File().lists[0].info;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        EXPECT_EQ(OPC_UA_Types()[i], c.type);
        Table_Model g = Make_Grid(list, 3);
        g.Set_Cell(OPC_UA_Col_Length, 2, "77");
        g.Set_Cell(OPC_UA_Col_Type, 2, c.type);
        list.cell_set(g, OPC_UA_Col_Type, 2);
        EXPECT_EQ(g.Cell(OPC_UA_Col_Length, 2), c.length);
        EXPECT_EQ(g.Cell(OPC_UA_Col_ReadWrite, 2), "Read/Write");
        EXPECT_EQ(list.cell_locked(g, OPC_UA_Col_Length, 2), c.fixed);
        EXPECT_FALSE(list.cell_locked(g, OPC_UA_Col_Type, 2));
    }
}

TEST(OPCUARows, OtherTypeTextsLeaveLengthAndAChosenAccessStays) {
    const auto& list = OPC_UA_Server_File().lists[0].info;
    Table_Model g = Make_Grid(list, 2);
    g.Set_Cell(OPC_UA_Col_Length, 1, "5");
    g.Set_Cell(OPC_UA_Col_ReadWrite, 1, "Read Only");
    // Lower-case float is not one of the type names, so VarSetLength leaves Length 5 unlocked and
    // the chosen ReadWrite stays.
    g.Set_Cell(OPC_UA_Col_Type, 1, "float");
    VarSetLength(g, 1);
    EXPECT_EQ(g.Cell(OPC_UA_Col_Length, 1), "5");
    EXPECT_EQ(g.Cell(OPC_UA_Col_ReadWrite, 1), "Read Only");
    EXPECT_FALSE(list.cell_locked(g, OPC_UA_Col_Length, 1));
    // Another column set by the user changes nothing else.
    list.cell_set(g, OPC_UA_Col_ReadWrite, 1);
    g.Set_Cell(OPC_UA_Col_ReadWrite, 1, "");
    list.cell_set(g, OPC_UA_Col_ReadWrite, 1);
    EXPECT_EQ(g.Cell(OPC_UA_Col_ReadWrite, 1), "");
}

TEST(OPCUARows, APastedRowKeepsItsLengthAndGetsAnAccess) {
    const auto& list = OPC_UA_Server_File().lists[0].info;
    Table_Model g = Make_Grid(list, 2);
    g.Set_Cell(OPC_UA_Col_Type, 1, "Int32");
    g.Set_Cell(OPC_UA_Col_Length, 1, "3");
    // After a paste the stored Length 3 is kept though choosing Int32 would set 4, ReadWrite is
    // filled, and the cell is locked because Int32 has a fixed size.
    OPC_UA_After_Paste(g, 1);
    EXPECT_EQ(g.Cell(OPC_UA_Col_Length, 1), "3");
    EXPECT_EQ(g.Cell(OPC_UA_Col_ReadWrite, 1), "Read/Write");
    EXPECT_TRUE(list.cell_locked(g, OPC_UA_Col_Length, 1));
}

}  // namespace
}  // namespace ks
