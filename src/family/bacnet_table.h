#pragma once
// The BACnet objects a converter of the family serves (BACnet_Slave.xml):
// for each its object type, engineering unit and place in the internal data
// array. The EDE generator reads this table too.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One object of either list. Every field holds the text as typed or chosen.
struct BACnet_Object_Row {
    std::string Data_Type;
    std::string Eng_Unit;
    std::string Position;
    std::string Bit;
    std::string Length;
    std::string Swap;
    std::string Mnemonic;

    bool operator==(const BACnet_Object_Row&) const = default;
};

// Rows of each list, and the most objects both lists may hold together;
// BACnet_Rows_Short when the project limits the description length.
inline constexpr int BACnet_Rows = 2000;
inline constexpr int BACnet_Rows_Short = 1000;
// The internal data array behind Position (both lists).
inline constexpr int BACnet_NByte_IN = 1500;
inline constexpr int BACnet_NByte_OUT = 1500;

struct BACnet_Slave_Table {
    // Both lists of `rows` reset rows.
    explicit BACnet_Slave_Table(int rows = BACnet_Rows);
    std::vector<BACnet_Object_Row> BACnet_in_Read;
    std::vector<BACnet_Object_Row> BACnet_in_Write;
    bool operator==(const BACnet_Slave_Table&) const = default;
};

// The object types each list offers, in list order.
const std::vector<std::string>& BACnet_Read_Types();
const std::vector<std::string>& BACnet_Write_Types();

// Whether the project's ParGen.xml holds BACnet_Desc_Chars_Limit with the
// text "1" directly under its root; any failure to read it counts as no.
bool BACnet_Desc_Chars_Limit(const std::string& project_path);
// BACnet_Rows_Short with that limit, else BACnet_Rows.
int BACnet_Capacity(const std::string& project_path);

// The file: root BACnet_to_Modbus, the lists BACnet_in_Read and
// BACnet_in_Write with Data_Type, Eng_Unit, Position, Bit, Length, Swap,
// Mnemonic. A missing Swap reads as "N"; every other attribute is required.
// An empty Data_Type ends a list.
using BACnet_Slave_Decl = Table_File<BACnet_Slave_Table, BACnet_Object_Row>;
inline constexpr const char* BACnet_Slave_File_Name = Project_File_Name(Project_File_Id::BACnet_Slave);
const BACnet_Slave_Decl& BACnet_Slave_File();
const Declared_Table<BACnet_Slave_Table, BACnet_Object_Row>& BACnet_Slave_Table_Access();

// The usual length of a write-list type ("4", "8" or "1"; upper case
// compared); empty for other texts.
std::string BACnet_Write_Type_Length(std::string_view type);

}  // namespace ks
