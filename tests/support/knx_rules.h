#pragma once
// A KNX rule the KNX dialog accepts, different for each n, for tests that
// fill tables.
#include <string>
#include <vector>

#include "tables/knx_table.h"
#include "tables/table_access.h"

namespace ks::test {

inline KNX_Access_Row Valid_Knx_Rule(int n) {
    KNX_Access_Row r;
    const std::string last = std::to_string(n % 256);
    r.Source_Address = "1.1." + last;
    r.Destination_Address = "1/2/" + last;
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = "None";
    // One-letter cells as characters: GCC 12 at -O3 takes a one-letter
    // string literal for an overlapping copy (its bug 105329).
    r.Extended = 'N';
    r.ReTest = 'N';
    r.On_Command = 'N';
    r.On_Change = 'Y';
    r.On_Timer = 'N';
    r.Position = std::to_string(n % 1400);
    r.Bit_Mode = "No";
    r.Length = '2';
    r.TimeOut = '0';
    const std::string number = std::to_string(n);
    r.Mnemonic = "rule " + number;
    return r;
}

// The KNX grids holding rules 1 to `rules` (Valid_Knx_Rule) and reset rows.
inline std::vector<Table_Model> Valid_Knx_Grids(int rules) {
    KNX_Access_Table t;
    for (int i = 0; i < rules; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = Valid_Knx_Rule(i + 1);
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
    KNX_SetAccess_Table().To_Grids(t, grids);
    return grids;
}

}  // namespace ks::test
