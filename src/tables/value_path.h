#pragma once
// What a value becomes on its way from a PLC to the KNX bus (and back): the
// bytes an S7 row stores in the converter's array, what a KNX rule's Format
// and MultiplicationFactor make of them, and the check that an S7 row and the
// datapoint type (DPT) of the rule that carries its bytes mean the same value.
//
// The converter's firmware is not at hand: how each Format is read is
// Keystrel's reading of its name, kept in one table (value_path.cpp) and told
// in the manual's KNX chapter.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dpt/dpt.h"
#include "tables/data_map.h"
#include "tables/ets_import.h"
#include "tables/s7_table.h"

namespace ks {

struct S7_Access_Table;
struct KNX_Access_Row;
struct KNX_Access_Table;
class Table_Model;
class Text_List;

// What a number is on one side of a Format.
enum class Number_Kind : uint8_t {
    Raw,      // bytes passed as they are
    Int,      // a whole number in two's complement, big-endian
    Float16,  // KNX's 2-byte float (DPT 9)
    Float32,  // IEEE 754 single precision, big-endian
    Float,    // Float16 in two bytes, Float32 in four
};

// How Keystrel reads a Format: what the array holds and what the bus
// carries; a rule that sends turns the one into the other, a rule that
// receives the other way round.
struct Format_Reading {
    std::string_view name;  // as the grid offers it
    // Raw formats: the bytes reversed within each group of this many (2, 4),
    // or all of them (0); 1 leaves them as they are.
    int reverse_group = 1;
    Number_Kind bus = Number_Kind::Raw;
    Number_Kind array = Number_Kind::Raw;
    int array_scale = 1;  // the array's number is the bus's times this

    bool Converts() const { return bus != Number_Kind::Raw; }
};
// The reading of a Format cell, compared without regard to case; an unknown
// name reads as "None", as the image compiler codes it.
const Format_Reading& Read_Format(std::string_view format);
// What a telegram of `size` bytes carries by the Format: a number of this
// kind (Int, Float16 or Float32, Float sized), or Raw (bytes as they are)
// where the Format passes bytes or its number does not have that size.
Number_Kind Bus_Kind(const Format_Reading& format, size_t size);
// The number of a kind in big-endian bytes (Float sized by them); nothing
// for Raw, a size the kind does not have, DPT 9's invalid value 7F FF or a
// float that is no number.
std::optional<double> Read_Kind_Number(Number_Kind kind, std::span<const uint8_t> bytes);
// The factor of a MultiplicationFactor cell as the image compiler stores it:
// 1 when empty or not a number.
double Factor_Of(std::string_view text);

// The bytes a rule puts on the bus from its bytes in the array (Send), or
// puts in the array from a telegram's bytes (Receive). `to_size` is the
// size of the result: the DPT's size on the bus, the rule's bytes in the
// array. The factor multiplies the bus's number (only where the Format makes
// a number). A number the target cannot hold gives DPT 9's invalid value
// 7F FF, or the largest integer of its sign.
enum class Knx_Direction : uint8_t { Send, Receive };
std::vector<uint8_t> Convert_Bytes(const Format_Reading& format, double factor, Knx_Direction direction,
                                   std::span<const uint8_t> from, int to_size);

// The bytes of an S7 value as the PLC holds them (big-endian; a Bit is one
// byte, 0 or 1), from its text ("21.5", "-3", "A"); nothing for a text the
// type cannot hold.
std::optional<std::vector<uint8_t>> S7_Value_Bytes(const std::string& data_type, std::string_view value);
// A value of the type to show the way of when the PLC gives none.
std::string S7_Example_Value(const std::string& data_type);
// The bytes the converter stores in its array from the PLC's bytes: the
// halves of each word exchanged for Swap, the words of a double word for
// SwapWord; a Bit row's bit at its start bit (a set bit at start bit 3 is
// 08).
std::vector<uint8_t> S7_Array_Bytes(const std::string& data_type, std::span<const uint8_t> plc, bool swap,
                                    bool swap_word, int start_bit);

// Every S7 row whose bytes an enabled KNX rule with a known DPT sends or
// receives, and which cannot mean the same value (Build_Data_Map adds them
// to the map's findings): Type_Mismatch findings in the rules' row order
// (list KNX, row the rule's; other_list and other_row the S7 row's). A
// rule's DPT is its own cell (KNX_Access_Row::DPT; empty for none).
std::vector<Map_Finding> Pairing_Findings(const Data_Map& map, const S7_Access_Table& s7,
                                          const KNX_Access_Table& knx);
// The same appended to `out` (which may be the map's own findings).
void Add_Pairing_Findings(const Data_Map& map, const S7_Access_Table& s7, const KNX_Access_Table& knx,
                          std::vector<Map_Finding>& out);
std::vector<Map_Finding> Pairing_Findings(const S7_Access_Table& s7, const KNX_Access_Table& knx);

// The Format and MultiplicationFactor that let the values of the S7 rows
// sharing the bytes of KNX rule `row` arrive as its DPT expects: the first
// Format of the grid's list (and the rule's own factor, the factor the type
// itself asks for, or none) with which the pairing check finds nothing.
// Nothing when the rule's cells already fit, when no Format can (a signed
// row into an unsigned type), or when the rule is not enabled, has no known
// DPT or no S7 row feeds it. A factor is proposed only where the type
// leaves no doubt (DPT 5.001 from a REAL: 0..100 % is 0..255); a number in
// tenths is the engineer's to say.
struct Format_Proposal {
    std::string format;  // a name as the grid offers it
    std::string factor;  // the MultiplicationFactor cell; empty for none
    // The first S7 row it is for, for the question.
    Map_List s7_list = Map_List::S7_Read;
    int s7_row = 0;
    std::string data_type;
};
std::optional<Format_Proposal> Propose_Format(const S7_Access_Table& s7, const KNX_Access_Table& knx,
                                              int row);

// What a datapoint type typed into row `row` of the KNX grid asks of the
// row's other cells: Length and Bit_Mode (Dpt_Proposals), then Format and
// MultiplicationFactor for the rule as those make it (Propose_Format),
// each only where it differs from the cell.
struct Type_Proposal {
    std::vector<Cell_Proposal> cells;
    std::optional<Format_Proposal> format;  // when cells holds Format or MultiplicationFactor
};
Type_Proposal Propose_From_Type(const Table_Model& grid, int row, const S7_Access_Table& s7);

// What the bus carries of an S7 read row's value: the bytes that the KNX
// rule which sends them puts on the bus, and what a device decodes with the
// rule's DPT.
struct Bus_Value {
    int knx_row = 0;
    std::string dpt;                   // "9.001"
    std::string unit;                  // "°C", or empty
    std::vector<uint8_t> bus;          // the telegram's bytes
    std::optional<std::string> value;  // without the unit; none: the bytes are no value of the type
    bool number = false;               // the value is one number (else fields, a time, a text)
};
// "21.5 °C"; for bytes the type does not decode, the bytes and that.
std::string Bus_Value_Text(const Bus_Value& v, const Text_List& texts);

// For each S7 read row, the first enabled KNX rule (in row order) with a
// known DPT whose bytes the row fills, found once for a whole check.
class Bus_Senders {
public:
    Bus_Senders() = default;
    Bus_Senders(const S7_Access_Table& s7, const KNX_Access_Table& knx);
    // The value a device reads when read row `row` (1 on) holds `plc` (its
    // bytes as the PLC holds them, big-endian): PLC bytes, the array after
    // Swap, SwapWord and the start bit, the rule's Format and factor (or
    // its bits), the DPT. The rule's bytes that other rows fill count as 0.
    // Nothing for a write row (its value comes from the bus) or a read row
    // that no such rule sends.
    std::optional<Bus_Value> Value(S7_List list, int row, std::span<const uint8_t> plc) const;

private:
    struct Sender {
        Map_Use s7;    // the read row's bits in the array
        Map_Use rule;  // the rule's
        std::string data_type;
        bool swap = false;
        bool swap_word = false;
        int start_bit = 0;
        const Format_Reading* format = nullptr;
        double factor = 1;
        bool bit_mode = false;
        dpt::Type type;
    };
    std::vector<Sender> senders_;
    std::vector<int> of_row_;  // index into senders_ of each read row, -1: none
};

// A value's way from the PLC to a device on the bus, for one KNX rule.
struct Value_Path {
    int row = 0;       // the KNX rule's row
    std::string dpt;   // "9.001"
    std::string unit;  // "°C", or empty
    Map_List s7_list = Map_List::S7_Read;
    int s7_row = 0;                           // the S7 row whose value is followed; 0: none feeds the rule
    std::string plc_value;                    // the PLC's typed value
    std::vector<uint8_t> plc;                 // its bytes in the PLC
    int array_first = 0;                      // the array's position of the rule's first byte
    std::vector<uint8_t> array;               // the rule's bytes in the converter's array
    std::vector<uint8_t> bus;                 // the telegram's bytes
    std::optional<std::string> device_value;  // what a device decodes, without the unit
    double lost = 0;                          // the device's value minus the value meant
    // In the texts' language: the sentence of the way ("21.5 °C is sent as
    // 0C 33 and read as 21.5 °C") first, then the pairing check's warnings.
    std::vector<std::string> warnings;
};

// The way as lines a person reads: a heading naming the rule and its DPT,
// then the steps in the order the value travels (from the PLC to a device,
// or from a device to the PLC for a rule that receives) and the
// resolution lost. `s7` is the row the way follows. The sentences and
// warnings (Value_Path::warnings) are the caller's to add.
struct Value_Path_Text {
    std::string heading;
    std::vector<std::string> steps;
};
Value_Path_Text Path_Lines(const Value_Path& p, const KNX_Access_Row& rule, const S7_Access_Row& s7,
                           const Text_List& texts);

// A difference of the way as a person reads it: a float's digits, not a
// double's (41.48 - 41.5 is -0.02, not -0.019999999999999574).
std::string Lost_Text(double lost);

// The way of a value through KNX row `row`, read with DPT `dpt` (the
// row's own, or one the engineer tries), and the
// first S7 row that shares its bytes. A rule fed by a read request sends:
// `value` is the PLC's value of that row (without it, an example value of
// its type). A rule fed by write requests only receives: `value` is the
// device's value (without it, what the way out would send), and the way
// runs from the bus to the PLC. Nothing when the row holds no enabled
// rule, the DPT is empty or unknown, no S7 row shares its bytes or the
// value is not one of its type; `why`, when given, then says which.
std::optional<Value_Path> Trace_Value(const S7_Access_Table& s7, const KNX_Access_Table& knx, int row,
                                      const std::string& dpt, const std::optional<std::string>& value,
                                      const Text_List& texts, Problem* why = nullptr);

}  // namespace ks
