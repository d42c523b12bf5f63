#pragma once
// KNX group addresses from an ETS group-address export (CSV) as rules of the
// KNX access table: the address, its name and, where the datapoint type
// says it plainly, the length (and bit mode) of the data. Everything else
// keeps the table's reset value, so validation then shows the engineer what
// is left to fill in.
#include <cstdint>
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
    uint16_t value = 0;          // the address as the bus carries it
};

// The value of a group address in any of its forms: 3-level "main/middle/
// sub" (0-31/0-7/0-255), 2-level "main/sub" (0-31/0-2047) or free "n"
// (0-65535), leading zeros allowed. So "01/2/3", "1/515" and "2563" are one
// address. Nothing for any other text.
std::optional<uint16_t> Group_Address_Value(std::string_view address);

// A main group, or a middle group of a main group, of the 3-level view
// (main = value bits 15-11, middle = bits 10-8), as "--only 1" or "1/2"
// names it; or one group address, as "--only 1/2/3" names it.
struct Group_Choice {
    int main = 0;
    int middle = -1;   // -1: the whole main group
    int address = -1;  // >= 0: this one address's value only
    bool Holds(uint16_t value) const {
        if (address >= 0) return value == address;
        return (value >> 11) == main && (middle < 0 || ((value >> 8) & 7) == middle);
    }
    bool operator==(const Group_Choice&) const = default;
};
// "1" or "1/2" (main 0-31, middle 0-7), or a 3-level address "1/2/3";
// nothing for another text.
std::optional<Group_Choice> Parse_Group_Choice(std::string_view text);
// A list of them separated by commas ("1/2,3"); nothing when any is none.
std::optional<std::vector<Group_Choice>> Parse_Group_Choices(std::string_view text);
// The choice as Parse_Group_Choice reads it.
std::string Group_Choice_Text(const Group_Choice& c);

// A row whose address is no group address in any form ("1/2/3x", "-1/2/3",
// "1.2.3"): skipped, and listed with its line.
struct Ets_Malformed {
    int number = 0;
    std::string address;
};

// A main group (middle -1) or middle group the export names.
struct Ets_Range {
    int main = 0;
    int middle = -1;
    std::string name;
};

// An export as ETS writes it, as CSV or XML (told apart by the text's first
// character). CSV in the layouts ETS writes: one name column ("Group name",
// "Address", ..., "DatapointType", ...), three ("Main", "Middle", "Sub",
// "Address", ...; the name is the deepest one filled) or the older four
// fields ("Main", "Middle", "Sub", "Address"), each with or without its
// header line (without one, told apart by the number of fields: 7, 9 or 4,
// and by an address in the address field); and a layout whose "Main",
// "Middle" and "Sub" columns hold the address's numbers, alone or after
// three name columns of the same names ("Main";"Middle";"Sub";"Main";
// "Middle";"Sub", with or without the five fields Central ... Security
// after them; without a header told apart by their 6 or 11 fields). XML: the
// GroupAddress elements of a GroupAddress-Export in any namespace (ETS 4, 5
// and 6), at any depth of its GroupRange elements, read as a stream (the
// document is never held as a tree).
// Main and middle groups (the CSV rows "1/-/-", "1/2/-", the XML ranges)
// and rows without an address are skipped and counted; blank lines
// are left out silently. Complete addresses are "1/2/3", "1/2" and the free
// level's "4660"; one that no KNX group can have ("32/8/256") is refused
// with its row, and any other text in the address field is skipped and
// listed (malformed). Where a field names several datapoint types, the last one
// (the address's own) counts. Reading stops after `max_groups` + 1 groups
// (0: the KNX table's capacity), which is enough to tell that they do not
// fit.
struct Ets_Export {
    std::vector<Ets_Group> groups;
    int skipped = 0;                       // main and middle groups, rows without an address
    std::vector<Ets_Malformed> malformed;  // skipped too, listed
    std::vector<Ets_Range> ranges;         // the skipped main and middle groups' names, first of each
    int left_out = 0;                      // outside the groups chosen (Keep_Only)
    bool no_address_column = false;        // not an ETS group-address export
    bool xml = false;                      // the XML form: groups numbered by their line
    // Whether the export holds names and datapoint types at all: without
    // them the rules' mnemonics, or their lengths, stay empty.
    bool has_names = true;
    bool has_datapoint_types = true;
    // The file's encoding or size, an impossible address, too many groups.
    std::vector<Problem> faults;
};
Ets_Export Read_Ets_Export(std::string_view bytes, int max_groups = 0);
// The same, freeing `bytes` as soon as they are decoded.
Ets_Export Read_Owned_Ets_Export(std::string&& bytes, int max_groups = 0);

// Keeps the groups inside any of `choices` (all when there are none) and
// counts the others as left out.
void Keep_Only(Ets_Export& ets, const std::vector<Group_Choice>& choices);

// What each group of an export does on import, in the order of `groups`,
// as KNX_Rules_From_Ets decides: a new rule, or none because `grid` (the
// KNX list's grid, when given) already holds the address as a destination
// or an earlier group of the export gave it.
enum class Ets_Group_State : uint8_t { New, In_Table, Repeated };
std::vector<Ets_Group_State> Ets_Group_States(const Ets_Export& ets, const Table_Model* grid);

// The groups of an export in the 3-level view, to choose among them: main
// groups, their middle groups and their addresses (indices into `groups`),
// each in value order (addresses of one value in the export's order), with
// the names the export gives the main and middle groups.
struct Ets_Middle_Group {
    int middle = 0;
    std::string name;
    std::vector<size_t> groups;
};
struct Ets_Main_Group {
    int main = 0;
    std::string name;
    std::vector<Ets_Middle_Group> middles;
};
std::vector<Ets_Main_Group> Ets_Group_Tree(const Ets_Export& ets);

// The fewest choices that take exactly the chosen groups (`chosen` by index
// into `groups`): a main or middle group whose groups are all chosen, else
// the chosen addresses one by one. Keep_Only with them keeps exactly the
// chosen groups (with any other group of the same address).
std::vector<Group_Choice> Choices_For(const Ets_Export& ets, const std::vector<Ets_Main_Group>& tree,
                                      const std::vector<bool>& chosen);

// The malformed addresses as lines "line 7: ...: "1/2/3x"", at most `max`,
// then one line saying how many more there are.
std::vector<std::string> Malformed_Lines(const Ets_Export& ets, const Text_List& texts, size_t max = 20);

// What a datapoint type says of the data: bit mode ("No" for whole bytes,
// "0" for bits from the first bit) and length in bytes or bits. Empty when
// the text is not a "DPT-n" or "DPST-n-m" form or its size is not one the
// table's fields express.
struct Datapoint_Size {
    const char* bit_mode;
    int length;
};
std::optional<Datapoint_Size> Size_Of_Datapoint_Type(std::string_view dpt);

// What a rule's datapoint type decides of its cells, derived as the ETS
// import derives it (Size_Of_Datapoint_Type): the bit mode and the length.
// Each cell (grid column, its text, the text proposed) of row `row` of the
// KNX grid that holds something else; none for a type Keystrel does not
// know or whose size the table's fields cannot express. A bit type keeps
// the start bit a rule in bit mode has.
struct Cell_Proposal {
    int col = 0;
    std::string now;
    std::string proposed;
    bool operator==(const Cell_Proposal&) const = default;
};
std::vector<Cell_Proposal> Dpt_Proposals(const Table_Model& grid, int row);

// One KNX rule per group (KNX list cells, in column order): the destination
// address, the name as mnemonic (cut to the column's length), length and bit
// mode from the datapoint type, the type itself ("9.001") when Keystrel
// knows it, `source` as source address, `enable` in
// the Enable column and the priority "Normal"; the rest the table's reset
// value. A group address that
// `grid` (the KNX list's grid, when given) already holds as a destination
// address, or that an earlier row of the export gave, makes no rule:
// importing an export twice adds nothing the second time.
// Rows are made for the first `max_rows` new addresses only; `new_groups`
// counts them all, so a file far larger than the table costs no more.
struct Ets_Rules {
    Incoming_Rows rows;
    int cut = 0;         // names cut to the mnemonic column's length
    int doubles = 0;     // group addresses skipped as already in the table
    int new_groups = 0;  // addresses not yet in the table, rows made or not
};
Ets_Rules KNX_Rules_From_Ets(const Ets_Export& ets, const std::string& source, const std::string& enable,
                             const Table_Model* grid = nullptr, int max_rows = -1);

// "Rules added from group addresses: N, rows skipped ...: S, names cut ...: C"
// and, when some were, ", group addresses already in the table ...: D";
// then what the export lacked and so was left empty.
std::string Ets_Summary(int added, const Ets_Export& ets, int cut, const Text_List& texts, int doubles = 0);

}  // namespace ks
