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

struct MIB_Entries {
    std::vector<MIB_Entry> read, write;
    std::string error;
};

std::vector<std::string> MIB_File_Lines(const std::vector<MIB_Entry>& read, const std::vector<MIB_Entry>& write);

// The enabled entries of SNMP_Trap.xml, each section in document order;
// none when the file is missing.
MIB_Entries Read_SNMP_Entries(const std::string& path);

Description_Lines Write_MIB_File(const Description_Source& src);

} // namespace ks
