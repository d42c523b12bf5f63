#pragma once
// The SNMP table of a converter of the family (SNMP_Trap.xml): the traps it
// sends from the internal data array (read list) and the values SNMP writes
// into it (write list). The description of each row names its SNMP object,
// so the MIB generator reads this table too.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One row of either list; the write list has no On_Change, On_Command,
// On_Timer, Time or IP_Address. Every field holds the text as typed or
// chosen.
struct SNMP_Trap_Row {
    std::string Enable = "Y";
    std::string Community_Name;
    std::string Type;
    std::string On_Change;
    std::string On_Command;
    std::string On_Timer;
    std::string Time;
    std::string Position;
    std::string Bit;
    std::string NumBits;
    std::string Description;
    std::string IP_Address;
    std::string Conversion;
    std::string Mnemonic;

    bool operator==(const SNMP_Trap_Row&) const = default;
};

inline constexpr int SNMP_Trap_Rows = 256;  // each list
// The internal data array behind Position (both lists).
inline constexpr int SNMP_NByte_IN = 1440;
inline constexpr int SNMP_NByte_OUT = 1440;

struct SNMP_Trap_Table {
    SNMP_Trap_Table();
    std::vector<SNMP_Trap_Row> SNMP_Trap_Read;
    std::vector<SNMP_Trap_Row> SNMP_Trap_Write;
    bool operator==(const SNMP_Trap_Table&) const = default;
};

// The file: root SNMP_Trap, the lists SNMP_Trap_Read (14 attributes) and
// SNMP_Trap_Write (9) in that order. A missing Enable reads as "Y", a
// missing On_Change, On_Command or On_Timer as "N", a missing Conversion as
// "None", any other as empty; an empty Community_Name ends a list.
using SNMP_Trap_Decl = Table_File<SNMP_Trap_Table, SNMP_Trap_Row>;
inline constexpr const char* SNMP_Trap_File_Name = Project_File_Name(Project_File_Id::SNMP_Trap);
const SNMP_Trap_Decl& SNMP_Trap_File();
const Declared_Table<SNMP_Trap_Table, SNMP_Trap_Row>& SNMP_Trap_Table_Access();

// Whether a community name (check_type 0: ASCII letters and digits) or a
// description (1: a lower-case ASCII letter, then letters and digits) is
// NOT allowed. The empty text is allowed in both modes.
bool Check_Error_CommName_Desc(std::string_view str, int check_type);

// Whether a description would name the same object as a node that the MIB
// files name themselves (data, bufferin, traps, ..., and the names of
// entries without a description and of the traps: bufferinval7, trapval3),
// compared without letter case, as MIB compilers warn of names that differ
// only in case. Such a description makes both MIB files unusable.
bool Is_MIB_Node_Name(std::string_view description);

}  // namespace ks
