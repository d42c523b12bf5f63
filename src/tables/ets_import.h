#pragma once
// KNX group addresses from an ETS group-address export (CSV) as rules of the
// KNX access table: the address, its name and, where the datapoint type
// says it plainly, the length (and bit mode) of the data. Everything else
// keeps the table's reset value, so validation then shows the engineer what
// is left to fill in.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/table_csv.h"

namespace ks {

struct Ets_Group {
    std::string address;  // "1/2/3", "1/2" or "4660", as written
    std::string name;
    std::string datapoint_type;  // "DPST-1-1", "DPT-9", ... or empty
    int number = 0;              // the export's line, its first being 1
};

// An export as ETS writes it, as CSV or XML (told apart by the text's first
// character). CSV in the layouts ETS writes: one name column ("Group name",
// "Address", ..., "DatapointType", ...), three ("Main", "Middle", "Sub",
// "Address", ...; the name is the deepest one filled) or the older four
// fields ("Main", "Middle", "Sub", "Address"), each with or without its
// header line (without one, told apart by the number of fields: 7, 9 or 4,
// and by an address in the address field); and a layout whose "Main",
// "Middle" and "Sub" columns hold the address's numbers. XML: the
// GroupAddress elements of a GroupAddress-Export in any namespace (ETS 4, 5
// and 6), at any depth of its GroupRange elements.
// Main and middle groups (the CSV rows "1/-/-", "1/2/-", the XML ranges)
// and rows without a complete address are skipped and counted; blank lines
// are left out silently. Complete addresses are "1/2/3", "1/2" and the free
// level's "4660"; one that no KNX group can have ("32/8/256") is refused
// with its row. Where a field names several datapoint types, the last one
// (the address's own) counts. Reading stops after `max_groups` + 1 groups
// (0: the KNX table's capacity), which is enough to tell that they do not
// fit.
struct Ets_Export {
    std::vector<Ets_Group> groups;
    int skipped = 0;
    bool no_address_column = false;  // not an ETS group-address export
    bool xml = false;                // the XML form: groups numbered by their line
    // Whether the export holds names and datapoint types at all: without
    // them the rules' mnemonics, or their lengths, stay empty.
    bool has_names = true;
    bool has_datapoint_types = true;
    // The file's encoding or size, an impossible address, too many groups.
    std::vector<Source_Fault> faults;
};
Ets_Export Read_Ets_Export(std::string_view bytes, int max_groups = 0);

// What a datapoint type says of the data: bit mode ("No" for whole bytes,
// "0" for bits from the first bit) and length in bytes or bits. Empty when
// the text is not a "DPT-n" or "DPST-n-m" form or its size is not one the
// table's fields express.
struct Datapoint_Size {
    const char* bit_mode;
    int length;
};
std::optional<Datapoint_Size> Size_Of_Datapoint_Type(std::string_view dpt);

// One KNX rule per group (KNX list cells, in column order): the destination
// address, the name as mnemonic (cut to the column's length), length and bit
// mode from the datapoint type, `source` as source address, `enable` in
// the Enable column and the priority "Normal"; the rest the table's reset
// value. A group address that
// `grid` (the KNX list's grid, when given) already holds as a destination
// address, or that an earlier row of the export gave, makes no rule:
// importing an export twice adds nothing the second time.
struct Ets_Rules {
    Incoming_Rows rows;
    int cut = 0;      // names cut to the mnemonic column's length
    int doubles = 0;  // group addresses skipped as already in the table
};
Ets_Rules KNX_Rules_From_Ets(const Ets_Export& ets, const std::string& source, const std::string& enable,
                             const Table_Model* grid = nullptr);

// "Rules added from group addresses: N, rows skipped ...: S, names cut ...: C"
// and, when some were, ", group addresses already in the table ...: D";
// then what the export lacked and so was left empty.
std::string Ets_Summary(int added, const Ets_Export& ets, int cut, const Text_List& texts, int doubles = 0);

}  // namespace ks
