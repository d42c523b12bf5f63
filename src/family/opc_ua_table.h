#pragma once
// The variables a converter of the family offers as an OPC UA server
// (OPC_UA_Server.xml): for each its type, place and size in the internal
// data array, name and access.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One variable. Enable is the check box's state, "Y" or "N".
struct OPC_UA_Variable_Row {
    std::string Enable = "Y";
    std::string Type;
    std::string Position;
    std::string Length;
    std::string Name;
    std::string ReadWrite;
    std::string Mnemonic;

    bool operator==(const OPC_UA_Variable_Row&) const = default;
};

inline constexpr int OPC_UA_Rows = 250;
// Position takes 0 to OPC_UA_Position_Limit - 1.
inline constexpr int OPC_UA_Position_Limit = 1500;

struct OPC_UA_Server_Table {
    OPC_UA_Server_Table();
    std::vector<OPC_UA_Variable_Row> Variables;
    bool operator==(const OPC_UA_Server_Table&) const = default;
};

// The variable types in list order, and the access choices.
const std::vector<std::string>& OPC_UA_Types();
const std::vector<std::string>& OPC_UA_Access_Choices();

// The file: root OPC_UA_Server, the rows under OPC_UA_Server_Variables with
// Enable, Type, Position, Length, Name, ReadWrite, Mnemonic. The check box
// is unchecked only for an Enable of exactly "N"; every other attribute
// reads as empty when missing; an empty Type ends the saved list, but the
// validation checks every enabled row that has a type.
using OPC_UA_Server_Decl = Table_File<OPC_UA_Server_Table, OPC_UA_Variable_Row>;
inline constexpr const char* OPC_UA_Server_File_Name = Project_File_Name(Project_File_Id::OPC_UA_Server);
const OPC_UA_Server_Decl& OPC_UA_Server_File();
const Declared_Table<OPC_UA_Server_Table, OPC_UA_Variable_Row>& OPC_UA_Server_Table_Access();

// The grid's columns.
inline constexpr int OPC_UA_Col_Type = 2, OPC_UA_Col_Length = 4, OPC_UA_Col_ReadWrite = 6;

// The type's length ("1" to "10"); empty for a text that is no type.
std::string OPC_UA_Type_Length(std::string_view type);
// Whether the type fixes the length (every type but "String", "ByteString"
// and texts that are no type).
bool OPC_UA_Length_Fixed(std::string_view type);
// Sets the row's Length to its type's (other texts leave it) and fills an
// empty R/W with "Read/Write".
void VarSetLength(Table_Model& grid, int row);
// After a row paste: the type's rules apply, the pasted Length stays.
void OPC_UA_After_Paste(Table_Model& grid, int row);

}  // namespace ks
