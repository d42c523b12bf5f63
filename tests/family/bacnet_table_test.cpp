/*
 * Tests the BACnet slave table: how its two lists are written to and read from XML, how the
 * capacity comes from ParGen.xml, which checks run on each row and in what order, and how choosing
 * a write type fills in its length. Each case builds a BACnet_Slave_Table in memory. It then goes
 * through Table_To_Xml, Load_Table_From_String or test::First_Fault. Row 2 in a message always
 * means index 1, because index 0 of both lists holds a valid Analog Value row.
 */
#include "family/bacnet_table.h"

#include <string>

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using R = BACnet_Object_Row;

// Takes its arguments in the order type, position, length, bit, but the row's fields run
// Data_Type, Eng_Unit, Position, Bit, Length, Swap, Mnemonic. That is why the arguments are
// reordered in the braces below. Eng_Unit 95, Swap N and Mnemonic m are fixed, so each case only
// varies what it is about.
R Row(const std::string& type, const std::string& position, const std::string& length,
      const std::string& bit = "") {
    return {type, "95", position, bit, length, "N", "m"};
}

TEST(BACnetFile, SavesBothSectionsUpToTheFirstEmptyTypeHiddenSwapIncluded) {
    BACnet_Slave_Table t;
    t.BACnet_in_Read[0] = Row("Analog Input", "0", "4");
    t.BACnet_in_Read[0].Swap = "Y";
    // A type of a single blank counts as empty, so saving stops here and the Analog Input row at
    // index 2 never reaches the XML.
    t.BACnet_in_Read[1] = Row(" ", "1", "1");
    t.BACnet_in_Read[2] = Row("Analog Input", "9", "4");
    // The empty Length is still written, as Length="", and the Bit goes between Position and
    // Length in the saved attribute order.
    t.BACnet_in_Write[0] = Row("Binary Out", "7", "", "3");
    EXPECT_EQ(
        Table_To_Xml(BACnet_Slave_File(), t),
        "<BACnet_to_Modbus><BACnet_in_Read>"
        "<row Data_Type=\"Analog Input\" Eng_Unit=\"95\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
        "Mnemonic=\"m\"/>"
        "</BACnet_in_Read><BACnet_in_Write>"
        "<row Data_Type=\"Binary Out\" Eng_Unit=\"95\" Position=\"7\" Bit=\"3\" Length=\"\" Swap=\"N\" "
        "Mnemonic=\"m\"/>"
        "</BACnet_in_Write></BACnet_to_Modbus><!--SW_VERSION = 1.000-->");
}

TEST(BACnetFile, OnlySwapMayBeMissing) {
    const std::string row =
        "<row Data_Type=\"Analog Value\" Eng_Unit=\"0\" Position=\"1\" Bit=\"\" Length=\"2\" "
        "Mnemonic=\"x\"/>";
    // A row with no Swap attribute loads without any problem, and its Swap reads as N.
    auto r = Load_Table_From_String(BACnet_Slave_File(),
                                    "<BACnet_to_Modbus><BACnet_in_Read>" + row +
                                        "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    ASSERT_EQ(English_Damage_Text(r.problems), "");
    EXPECT_EQ(r.table.BACnet_in_Read[0], (R{"Analog Value", "0", "1", "", "2", "N", "x"}));
    for (const char* attr : {"Data_Type", "Eng_Unit", "Position", "Bit", "Length", "Mnemonic"}) {
        SCOPED_TRACE(attr);
        std::string broken = row;
        const std::string a = std::string(" ") + attr + "=\"";
        const size_t at = broken.find(a);
        // Erases from the blank before the attribute through its closing quote. For Bit this
        // removes ` Bit=""` whole, so the next attribute still follows a single blank.
        broken.erase(at, broken.find('"', at + a.size()) + 1 - at);
        // The intact row comes first, so the broken one is row 2 of BACnet_in_Write. The message
        // names that row, while row 1 still loads.
        r = Load_Table_From_String(BACnet_Slave_File(),
                                   "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write>" + row + broken +
                                       "</BACnet_in_Write></BACnet_to_Modbus>");
        EXPECT_NE(English_Damage_Text(r.problems)
                      .find(std::string("row 2 of BACnet_in_Write has no attribute ") + attr),
                  std::string::npos)
            << English_Damage_Text(r.problems);
        EXPECT_EQ(r.table.BACnet_in_Write[0].Data_Type, "Analog Value");
        // A row missing any attribute except Swap is not loaded at all and stays a default row.
        EXPECT_EQ(r.table.BACnet_in_Write[1], R{});
    }
}

TEST(BACnetCapacity, DecidedByTheProjectsSettingsFile) {
    struct Case {
        const char* what;
        const char* par_gen;  // nullptr: no file
        int capacity;
    };
    // Only a ParGen.xml whose direct child BACnet_Desc_Chars_Limit holds exactly 1 halves the
    // capacity to 1000. A missing file, a missing element, 0, a padded " 1 ", a nested element and
    // unparsable XML all give 2000.
    const Case cases[] = {
        {"no ParGen.xml", nullptr, 2000},
        {"no element", "<ParGen><DHCP>1</DHCP></ParGen>", 2000},
        {"limit 1", "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>", 1000},
        {"limit 0", "<ParGen><BACnet_Desc_Chars_Limit>0</BACnet_Desc_Chars_Limit></ParGen>", 2000},
        {"limit with blanks", "<ParGen><BACnet_Desc_Chars_Limit> 1 </BACnet_Desc_Chars_Limit></ParGen>",
         2000},
        {"element deeper down",
         "<ParGen><x><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></x></ParGen>", 2000},
        {"not XML", "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        if (c.par_gen) dir.Write("ParGen.xml", c.par_gen);
        EXPECT_EQ(BACnet_Capacity(dir.Path()), c.capacity);
        // Both lists report the same capacity as BACnet_Capacity, because the limit is shared
        // rather than per list.
        EXPECT_EQ(BACnet_Slave_Table_Access().List(0).Capacity(dir.Path()), c.capacity);
        EXPECT_EQ(BACnet_Slave_Table_Access().List(1).Capacity(dir.Path()), c.capacity);
    }
}

TEST(BACnetCheck, ComposedMessagesInRuleOrder) {
    struct Case {
        const char* what;
        bool write;
        R row;
        const char* message;
    };
    // The expected messages give the ranges: Eng. Unit 0 to 65535, with empty failing; Position 0
    // to 1499; Bit 0 to 7 for binary types. Position plus Length may reach at most 1500, so 1492
    // plus 8 passes and 1493 plus 8 fails. Binary Out at 1499 with length 9 passes, so the length
    // is not counted for it. Integer Value read takes any length unless the sum overflows the
    // bound, as 1499 plus 2147483647 shows. Type names match case-sensitively, so "analog input"
    // meets no length rule.
    const Case cases[] = {
        {"analog input", false, Row("Analog Input", "0", "4"), ""},
        {"unit above 65535",
         false,
         {"Analog Input", "65536", "0", "", "4", "N", ""},
         "Error row 2!! [BACnet in Read] Eng. Unit must be between 0 and 65535"},
        {"unit empty, write",
         true,
         {"Analog Out", "", "0", "", "4", "N", ""},
         "Error row 2!! [BACnet in Write] Eng. Unit must be between 0 and 65535"},
        {"position 1500", false, Row("Analog Input", "1500", "1"),
         "Error row 2!! [BACnet in Read] Position must be between 0 and 1499"},
        {"position -1, write", true, Row("Analog Out", "-1", "1"),
         "Error row 2!! [BACnet in Write] Position must be between 0 and 1499"},
        {"binary input without bit, no length", false, Row("Binary Input", "3", "", ""),
         "Error row 2!! [BACnet in Read] Bit must be between 0 and 7"},
        {"binary value with a blank bit", false, Row("Binary Value", "3", "", " "), ""},
        {"binary out without bit", true, Row("Binary Out", "1499", "9", ""),
         "Error row 2!! [BACnet in Write] Bit must be between 0 and 7"},
        {"binary out at the last byte", true, Row("Binary Out", "1499", "9", "7"), ""},
        {"large analog value at 1492", false, Row("Large Analog Value", "1492", "8"), ""},
        {"large analog value at 1493", false, Row("Large Analog Value", "1493", "8"),
         "Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {"large analog value at 1493, write", true, Row("Large Analog Value", "1493", "8"),
         "Error row 2!! [BACnet in Write] Too many bytes to save starting from the Position indicate"},
        {"large analog value of 9", false, Row("Large Analog Value", "0", "9"),
         "Error row 2!! [BACnet in Read] Length with variable \"Large Analog Value\" must be between 1 and "
         "8"},
        {"integer value read, any length", false, Row("Integer Value", "0", "77"), ""},
        {"integer value read, empty length", false, Row("Integer Value", "1499", ""), ""},
        {"integer value read, huge length", false, Row("Integer Value", "1499", "2147483647"),
         "Error row 2!! [BACnet in Read] Too many bytes to save starting from the Position indicate"},
        {"integer value write of 5", true, Row("Integer Value", "0", "5"),
         "Error row 2!! [BACnet in Write] Length with variable \"Integer Value\" must be between 1 and 4"},
        {"access door of 2", false, Row("Access Door", "0", "2"),
         "Error row 2!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
        {"access door of 2, write", true, Row("Access Door", "0", "2"),
         "Error row 2!! [BACnet in Write] Length with variable \"Access Door\" must be equal to 1"},
        {"life safety zone of 3", false, Row("Life Safety Zone", "0", "3"),
         "Error row 2!! [BACnet in Read] Length with variable \"Life Safety Zone\" must be 1 or 2"},
        {"multi state output of 0, write", true, Row("Multi State Output", "0", "0"),
         "Error row 2!! [BACnet in Write] Length with variable \"Multi State Output\" must be between 1 and "
         "4"},
        {"type names compare exactly", false, Row("analog input", "0", "99"), ""},
        {"accumulator of 4", false, Row("Accumulator", "1496", "4"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BACnet_Slave_Table t;
        t.BACnet_in_Read[0] = Row("Analog Value", "0", "4");
        t.BACnet_in_Write[0] = Row("Analog Value", "0", "4");
        (c.write ? t.BACnet_in_Write : t.BACnet_in_Read)[1] = c.row;
        EXPECT_EQ(test::First_Fault(BACnet_Slave_File(), t, test::English_Texts()), c.message);
    }
}

TEST(BACnetCheck, BothListsTogetherHoldAtMostOneListsCapacity) {
    struct Case {
        int capacity, read, write;
        const char* message;
    };
    // Read and write rows are counted together against one capacity. For example, 600 plus 500
    // exceeds 1000, and 2000 plus 1 exceeds 2000, while exactly filling the capacity passes.
    const Case cases[] = {
        {1000, 600, 500, "Error!! Too many Requests. Max requests 1000"},
        {1000, 500, 500, ""},
        {2000, 1000, 1000, ""},
        {2000, 2000, 1, "Error!! Too many Requests. Max requests 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.capacity) + " " + std::to_string(c.read) + "+" +
                     std::to_string(c.write));
        // The constructor argument sets the capacity the check compares against.
        BACnet_Slave_Table t(c.capacity);
        for (int i = 0; i < c.read; ++i)
            t.BACnet_in_Read[static_cast<size_t>(i)] = Row("Analog Input", "0", "1");
        for (int i = 0; i < c.write; ++i)
            t.BACnet_in_Write[static_cast<size_t>(i)] = Row("Analog Out", "0", "1");
        EXPECT_EQ(test::First_Fault(BACnet_Slave_File(), t, test::English_Texts()), c.message);
    }
}

TEST(BACnetRows, ChoosingAWriteTypeSetsItsUsualLength) {
    struct Case {
        const char* type;
        const char* length;
    };
    const Case cases[] = {
        {"Analog Out", "4"},    {"Analog Value", "4"},           {"Binary Out", "1"},
        {"Binary Value", "1"},  {"Positive Integer Value", "4"}, {"Large Analog Value", "8"},
        {"Integer Value", "4"}, {"Multi State Output", "4"},     {"Multi State Value", "4"},
        {"Access Door", "1"},   {"large analog VALUE", "8"},     {"Analog Input", "keep"},
    };
    const List_Info& write = BACnet_Slave_File().lists[1].info;
    const List_Info& read = BACnet_Slave_File().lists[0].info;
    // Only the write list has a cell_set hook, so edits in the read list never change the length.
    EXPECT_EQ(read.cell_set, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Table_Model g = Make_Grid(write, 2);
        const int type = write.Column_Of("Data_Type"), length = write.Column_Of("Length");
        // A product of zero means either column index came back as 0, and one check covers both
        // lookups.
        ASSERT_NE(type * length, 0);
        // Length is preset to "keep", so a type with no usual length can be seen to leave the cell
        // untouched.
        g.Set_Cell(length, 2, "keep");
        g.Set_Cell(type, 2, c.type);
        // The hook is called by hand with the Data_Type column and row. The test shows it matches
        // type names without regard to case, as "large analog VALUE" gets 8, and that Analog Input
        // leaves "keep".
        write.cell_set(g, type, 2);
        EXPECT_EQ(g.Cell(length, 2), c.length);
    }
    EXPECT_EQ(BACnet_Write_Types().size(), 10u);
    // Each of the ten write types must have a non-empty usual length, so the hook has a value for
    // each of them.
    for (const std::string& t : BACnet_Write_Types()) EXPECT_FALSE(BACnet_Write_Type_Length(t).empty()) << t;
}

}  // namespace
}  // namespace ks
