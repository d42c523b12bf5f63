/*
 * Answers, for each access list, the element name, the row limit and the attribute names the
 * access dialogs work with. The attribute names are taken from the KNX and S7 column tables, so
 * the order follows those tables. Whether a missing attribute is required is decided by a fixed
 * list of names that may be left out.
 */
#include "image/dialog_rules.h"

#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {

// Any value other than the two S7 lists, KNX included, gets the KNX element name.
const char* Access_List_Name(Access_List list) {
    switch (list) {
    case Access_List::S7_Read:
        return "S7_Protocol_Read";
    case Access_List::S7_Write:
        return "S7_Protocol_Write";
    default:
        return "KNX_in_Write";
    }
}

// Both S7 lists share the single S7_Rows limit.
int Dialog_Capacity(Access_List list) { return list == Access_List::KNX ? KNX_Rows : S7_Rows; }

std::vector<std::string_view> Dialog_Attributes(Access_List list) {
    std::vector<std::string_view> names;
    if (list == Access_List::KNX) {
        for (const auto& c : KNX_Columns()) names.emplace_back(c.field);
    } else {
        for (const auto& c : S7_Columns(list == Access_List::S7_Read ? S7_List::Read : S7_List::Write))
            names.emplace_back(c.field);
    }
    return names;
}

bool Dialog_Requires_Attribute(Access_List list, std::string_view a) {
    // The attributes the table readers fill in when older files lack them.
    if (a == "Enable") return false;
    if (list == Access_List::KNX)
        return !(a == "Priority" || a == "Format" || a == "MultiplicationFactor" || a == "On_Command" ||
                 a == "On_Timer" || a == "TimeOut");
    // Any other name, including one that no dialog reads, counts as required.
    return !(a == "Rack" || a == "Slot");
}

} // namespace ks
