#pragma once
// The SNMP MIB file of the SNMP agent converter: fixed objects, the read and
// write buffers and one object per enabled entry of the project's SNMP table.
#include <string>
#include <vector>

#include "descriptions/descriptions.h"

namespace ks {

// One enabled entry of the SNMP table as the MIB names it.
struct MIB_Entry {
    std::string description;  // empty: named by its section and number
    bool is_int = false;      // Type "INT" (any letter case)
};

struct MIB_Entry_Place {
    const char* section;
    int row;  // in its list, from 1
};

struct MIB_Entries {
    std::vector<MIB_Entry> read, write;
    std::vector<MIB_Entry_Place> read_rows, write_rows;  // where each entry stands
    std::vector<Problem> problems;
};

std::vector<std::string> MIB_File_Lines(const std::vector<MIB_Entry>& read,
                                        const std::vector<MIB_Entry>& write);

// The same objects as an SMIv2 module that strict MIB compilers accept
// (GATEWAY-MIB): every import named, Integer32 for integers, a notification
// per read entry carrying that entry's object under a zero arc, descriptions
// never empty, and an object group, a notification group (when there are
// traps) and a compliance statement.
std::vector<std::string> MIB_Strict_File_Lines(const std::vector<MIB_Entry>& read,
                                               const std::vector<MIB_Entry>& write);

// The enabled entries of SNMP_Trap.xml, each section in document order;
// none when the file is missing.
MIB_Entries Read_SNMP_Entries(const std::string& path);

Description_Lines Write_MIB_File(const Description_Source& src);
// Refuses an entry whose object name SMIv2 does not allow, that is the name
// of a node of the module, or that another entry has (letter case ignored).
Description_Lines Write_MIB_Strict_File(const Description_Source& src);

}  // namespace ks
