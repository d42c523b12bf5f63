#pragma once
// The BACnet engineering units the unit dialog offers, grouped by type, and
// the description of a unit number.
#include <string>
#include <vector>

namespace ks {

struct BACnet_Unit {
    const char* name;  // display name in the unit list
    int number;        // the engineering-units enumeration value
};

struct BACnet_Unit_Type {
    const char* name;
    std::vector<BACnet_Unit> units;  // in display order
};

// The 23 types in list order, each with its units.
const std::vector<BACnet_Unit_Type>& BACnet_Unit_Types();

// The unit number of unit `unit` of type `type` (list indices); 0 when
// either is not a valid index (no unit selected).
int Eng_Unit_Number(int type, int unit);

// The description of a unit number: its display name, with the few
// descriptions that differ from it; "unknown" for numbers without a unit.
std::string Desc_Unit(int Num_Unit);

} // namespace ks
