#pragma once
// The BACnet EDE file of the BACnet server converter: the project's BACnet
// objects as a ";"-separated table for BACnet engineering tools.
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "descriptions/descriptions.h"

namespace ks {

// What the file takes of one row of the BACnet access table.
struct EDE_Row {
    std::string data_type;
    std::string mnemonic;
    std::string eng_unit;
    // Where the row stands, for a refusal: its list and number from 1.
    std::string list;
    int row = 0;
};

struct TBACnet_EDE_Obj {
    std::string Keyname, DevObjInstance, ObjectName, ObjectType, ObjectInstance, Description, UnitCode;
};

// The BACnet object type number of a Data_Type text (trimmed, any letter
// case); 0 for a text that names no type.
int BACnet_Object_Type_Code(std::string_view data_type);

// One object per row, in order, numbered from 0 within each object type.
// Names are cut to 32 characters with long names, else to 16.
std::vector<TBACnet_EDE_Obj> EDE_Objects(const std::vector<EDE_Row>& rows, const std::string& device_instance,
                                         bool long_names);

// Why the objects may not be written: BACnet wants every object name once in
// a device, and names cut to 16 (or 32) characters may meet. Names each
// shared name with the rows that give it, and the way out; none when every
// name stands once. `objects` are EDE_Objects of `rows`.
std::optional<Problem> EDE_Name_Clash(const std::vector<EDE_Row>& rows,
                                      const std::vector<TBACnet_EDE_Obj>& objects, bool long_names);

// "hh:mm:ss dd/mm/yyyy".
std::string EDE_Time_Stamp(const Local_Time& t);

std::vector<std::string> EDE_File_Lines(const std::string& project_name, const Local_Time& time,
                                        const std::vector<TBACnet_EDE_Obj>& objects);

struct EDE_Rows {
    std::vector<EDE_Row> rows;
    std::vector<Problem> problems;
};
// The rows of BACnet_Slave.xml, read list then write list; none when the
// file is missing. A row without Data_Type, Eng_Unit or Mnemonic is refused,
// and so is a Mnemonic or Eng_Unit that holds the field separator ";" (it
// would shift every later field of its line) or that a spreadsheet would
// take for a formula.
EDE_Rows Read_EDE_Rows(const std::string& path);

Description_Lines Write_EDE_File(const Description_Source& src);

}  // namespace ks
