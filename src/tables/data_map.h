#pragma once
// The data map: which bytes and bits of the converter's internal data array
// each enabled S7 request and KNX rule uses, and what the two tables do to
// each other there (findings that are warnings, never refusals).
//
// Rows are taken as the image compiler takes them: each list up to its end
// (the first row with an empty key), enabled as the compiler decides, the
// data type as the compiler codes it. A row whose position or bit mode no
// check would accept (validation refuses it anyway) has no place on the map.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/problem.h"

namespace ks {

struct S7_Access_Table;
struct S7_Access_Row;
struct KNX_Access_Row;
struct KNX_Access_Table;
class Text_List;
class Messages;

inline constexpr int Data_Map_Bytes = 1500;

enum class Map_List : uint8_t { S7_Read, S7_Write, KNX };

// One enabled row's place in the array: bits first_bit to
// first_bit + bit_count - 1 (bit 0 of byte p is bit p * 8).
struct Map_Use {
    Map_List list = Map_List::S7_Read;
    int row = 0;  // data row, from 1
    int first_bit = 0;
    int bit_count = 0;
    std::string name;  // the PLC address of an S7 request, the destination of a KNX rule
    std::string mnemonic;

    int First_Byte() const { return first_bit / 8; }
    int Last_Byte() const { return (first_bit + bit_count - 1) / 8; }
    // The bits (0 to 7) the use takes of `byte`, first and last; {-1, -1}
    // when it takes none.
    std::pair<int, int> Bits_In_Byte(int byte) const;
};

// What uses a byte (bits of Byte_Use).
namespace byte_use {
inline constexpr uint8_t S7_Read = 1;
inline constexpr uint8_t S7_Write = 2;
inline constexpr uint8_t KNX = 4;
inline constexpr uint8_t Conflict = 8;  // two read requests fill the same bits
inline constexpr uint8_t All_Lists = S7_Read | S7_Write | KNX;
// What of `use` shows when only the `lists` (byte_use list bits) are shown:
// a conflict is one of read requests.
uint8_t Shown(uint8_t use, uint8_t lists);
// The list bit of a list.
uint8_t Of_List(Map_List l);
}  // namespace byte_use

// How a byte is drawn: by the one list that uses it, by several, or as a
// conflict. The picture's colours (0xRRGGBB) and legend names, shared by
// the window and the files.
enum class Byte_Kind : uint8_t { Unused, S7_Read, S7_Write, KNX, Several, Conflict };
inline constexpr int Byte_Kind_Count = 6;
Byte_Kind Kind_Of_Byte(uint8_t use);
uint32_t Byte_Kind_Colour(Byte_Kind k);
const char* Byte_Kind_Name(Byte_Kind k);  // English, for the files

enum class Finding_Kind : uint8_t {
    Read_Overlap,   // a read request fills bits an earlier one fills too
    KNX_Not_Fed,    // a KNX rule uses bytes no S7 request reads or writes
    Write_Not_Fed,  // an S7 write request sends bytes no KNX rule uses
    // A row repeats an earlier one of its list: an S7 request the same PLC
    // (address, port, rack, slot), area, DB and PLC position; a KNX rule the
    // same destination and service. Rows missing any of these are left to
    // validation.
    Duplicate_Row,
    // An S7 row and the datapoint type of the KNX rule that carries its
    // bytes cannot mean the same value (tables/value_path.h).
    Type_Mismatch,
};

// Why an S7 row and a KNX rule's DPT cannot mean the same value.
enum class Mismatch : uint8_t {
    Size,                // the row's bytes and the type's differ in size
    Float_To_Int,        // a float into an integer type or back, with no Format that converts
    Signed_To_Unsigned,  // a signed value read as unsigned (or back, receiving)
    Range,               // the row's type holds values the DPT cannot carry
    Scaling_5_001,       // 0..100 % sent as 0..255 unscaled
    String_Header,       // a STRING's two length bytes sent as its first characters
    Byte_Order,          // the bytes reach the bus other than big-endian
    Factor_Swallowed,    // the factor's step is finer than the DPT's resolution
    Factor_Ignored,      // a factor with a Format that passes bytes as they are
};
// The reason's short name for scripts: "size", "float_to_int", ...
const char* Mismatch_Name(Mismatch m);

struct Map_Finding {
    Finding_Kind kind = Finding_Kind::Read_Overlap;
    Map_List list = Map_List::S7_Read;
    int row = 0;             // the row the finding is about, from 1
    int other_row = 0;       // Read_Overlap, Duplicate_Row: the earlier row
    int byte = 0;            // the first byte concerned (0 for Duplicate_Row)
    std::string name;        // of `row`
    std::string other_name;  // of `other_row`
    // Type_Mismatch: the S7 row's list (other_row is its row), why, the
    // rule's DPT as typed and the row's data type.
    Map_List other_list = Map_List::S7_Read;
    Mismatch reason = Mismatch::Size;
    std::string dpt{};
    std::string data_type{};
};

struct Data_Map {
    std::vector<Map_Use> uses;                    // read list, write list, KNX list, each in row order
    std::array<uint8_t, Data_Map_Bytes> bytes{};  // byte_use bits per byte
    std::vector<Map_Finding> findings;

    // Indices into `uses` of the rows that use the byte, in `uses` order.
    std::vector<int> Uses_At(int byte) const;
};

Data_Map Build_Data_Map(const S7_Access_Table& s7, const KNX_Access_Table& knx);
// The uses alone (each bit of `bytes` marked, no findings): for those that
// follow rows through the array and need no warnings.
Data_Map Build_Map_Uses(const S7_Access_Table& s7, const KNX_Access_Table& knx);

// Whether the image compiler takes the row (its Enable as the compiler reads
// it: exactly "Y" for a request, "Y" in any case and trimmed for a rule).
bool Compiled_Row(const S7_Access_Row& r);
bool Compiled_Row(const KNX_Access_Row& r);

// The map of the two table files (a missing file is an empty table). No
// `damage` on success, else why a file could not be read whole; the map then
// holds what was read.
struct Data_Map_Load {
    Data_Map map;
    std::vector<Problem> damage;
};
Data_Map_Load Load_Data_Map(const std::string& s7_path, const std::string& knx_path);

// Bytes an S7 data type fills: "Bit" 0 (one bit), "Byte" and "Char" 1,
// "Word" and "Int" 2, "DWord", "DInt" and "Real" 4. An unknown name is coded
// as "Bit" by the compiler, and so is it here.
int S7_Data_Bytes(const std::string& data_type);

// The list's name in files and on the command line.
const char* Map_List_Name(Map_List l);
// The file that holds the list.
const char* Map_List_File(Map_List l);
// Grid column of a list's position, the cell every finding names.
int Map_Position_Column(Map_List l);
// The column a finding names (its attribute): the position, or for a
// repeated row its PLC address or destination.
const char* Finding_Column(const Map_Finding& f);
// The text naming a list ("S7comm Read"), as the map's legend says it.
int Map_List_Caption(Map_List l);
// The warning as the dialogs and `validate --warnings` show it.
std::string Finding_Text(const Map_Finding& f, const Text_List& texts);
// The question before OK, a compile or an update goes on past the map's
// warnings, with their number: show them (and stop), go on, or stop. The
// rows of `named` lists that repeat others are named first (OK names its
// own dialog's lists), then the KNX rules whose values do not mean the same
// as their S7 rows' (Type_Mismatch). No warnings: nothing is asked, and it goes on.
enum class Map_Warnings_Answer : uint8_t { Go_On, Show, Cancel };
Map_Warnings_Answer Ask_About_Map_Warnings(Messages& msg, const Text_List& texts, const Data_Map& m,
                                           const std::vector<Map_List>& named = {});
// Whether two findings are the same warning: the same kind, list and row,
// the same other row (and its list) and the same reason. Bytes and names
// are left out, so a warning stays the one it was while its row's other
// cells are edited.
bool Same_Finding(const Map_Finding& a, const Map_Finding& b);
// The findings of `now` that `before` does not have, in `now`'s order.
std::vector<Map_Finding> Added_Findings(const Data_Map& before, const Data_Map& now);
// Ask_About_Map_Warnings for an edit of the tables: asks only when `now`
// has warnings `before` (the tables as the edit began) did not, names only
// those, and says how many of all they are.
Map_Warnings_Answer Ask_About_Added_Map_Warnings(Messages& msg, const Text_List& texts,
                                                 const Data_Map& before, const Data_Map& now,
                                                 const std::vector<Map_List>& named = {});
// The warnings as one text: a heading, then one line each ("knx: ..."), at
// most `max`, then how many more there are.
std::string Map_Warnings_Text(const Data_Map& m, const Text_List& texts, size_t max = 25);

}  // namespace ks
