#pragma once
// The IEC 61850 variables of a converter of the family (IEC61850_Variables.xml):
// for each variable its name, type, size, place in the internal data array,
// conversion and scaling.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One variable. Every field holds the text exactly as typed or chosen.
struct IEC61850_Variable_Row {
    std::string Enable = "Y";
    std::string Name;
    std::string Type;
    std::string Length;
    std::string ReadOnly;
    std::string Position;
    std::string StartBit;
    std::string Conversion;
    std::string MultiplicationFactor;
    std::string Swap;
    std::string SwapWord;
    std::string Mnemonic;

    bool operator==(const IEC61850_Variable_Row&) const = default;
};

inline constexpr int IEC61850_Rows = 50;
// The internal data array behind Position.
inline constexpr int IEC61850_NByte_IN = 1438;

struct IEC61850_Variables_Table {
    IEC61850_Variables_Table();
    std::vector<IEC61850_Variable_Row> Variables;
    bool operator==(const IEC61850_Variables_Table&) const = default;
};

// The file: root IEC61850_Variables, the rows directly under it, twelve
// attributes in column order. A missing Enable reads as "Y", a missing
// ReadOnly, Swap or SwapWord as "N", any other as empty; an empty Name ends
// the list.
using IEC61850_Variables_Decl = Table_File<IEC61850_Variables_Table, IEC61850_Variable_Row>;
inline constexpr const char* IEC61850_Variables_File_Name =
    Project_File_Name(Project_File_Id::IEC61850_Variables);
const IEC61850_Variables_Decl& IEC61850_Variables_File();
const Declared_Table<IEC61850_Variables_Table, IEC61850_Variable_Row>& IEC61850_Variables_Table_Access();

}  // namespace ks
