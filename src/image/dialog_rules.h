#pragma once
// What the access dialogs accept when they load a table file, so that the
// compiler (which has fallbacks of its own for every attribute and no row
// limit per list) can say when it compiled something the dialogs would refuse.
#include <string_view>
#include <vector>

namespace ks {

enum class Access_List { S7_Read, S7_Write, KNX };

// The element name of the list in its file.
const char* Access_List_Name(Access_List list);

// How many rows the list's dialog loads; a file with more is refused.
int Dialog_Capacity(Access_List list);

// The attributes the dialog reads from every row of the list.
std::vector<std::string_view> Dialog_Attributes(Access_List list);

// True when the dialog refuses a row lacking `attribute` (it has no
// fallback for it).
bool Dialog_Requires_Attribute(Access_List list, std::string_view attribute);

} // namespace ks
