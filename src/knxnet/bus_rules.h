#pragma once
// The KNX rules of a project as the bus sees them: which rule a group
// address belongs to, the value a telegram carries read the way the rule's
// Bit_Mode, Length and Format describe it (the Format as value_path reads
// it) and as a device reads it by the rule's DPT, and, for the online check,
// whether the converter itself will answer reads of the address.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dpt/dpt.h"
#include "knxnet/knxnet_frame.h"
#include "tables/knx_table.h"
#include "tables/value_path.h"

namespace ks::knxnet {

// What of a rule the bus side needs.
struct Bus_Rule {
    int row = 0;  // 1 for the first row of the list
    uint16_t destination = 0;
    std::string destination_text;  // as the table holds it, trimmed
    std::string mnemonic;
    bool bit_mode = false;
    int start_bit = 0;
    int length = 0;  // bytes, or bits in bit mode
    const Format_Reading* format = &Read_Format("None");
    std::optional<dpt::Type> type;  // the rule's DPT, when it names one Keystrel knows
    uint16_t apci = 0;              // APCI_Code
    uint16_t source = 0;            // the rule's Source_Address, which the converter sends from
    // The converter holds this address's value (it writes or answers it)
    // and so answers GroupValueRead of it itself.
    bool converter_answers = false;
};

// The enabled rules with a valid group address as destination, in row
// order, up to the row that ends the list; rules with other destinations
// are not on the group side of the bus.
std::vector<Bus_Rule> Bus_Rules(const KNX_Access_Table& table);

// The first rule of each destination.
class Rule_Index {
public:
    Rule_Index() = default;
    explicit Rule_Index(std::vector<Bus_Rule> rules);
    const Bus_Rule* Find(uint16_t destination) const;
    const std::vector<Bus_Rule>& Rules() const { return rules_; }
    bool Empty() const { return rules_.empty(); }

private:
    std::vector<Bus_Rule> rules_;
    std::unordered_map<uint16_t, size_t> first_;
};

// A value read by a rule: its text ("21.5", "1", "0C 1A") and, when it is a
// number, the number (for JSON).
struct Rule_Value {
    std::string text;
    bool number = false;
};
// Nothing when the telegram carries no data (a read) or data the rule's
// length does not describe.
std::optional<Rule_Value> Decode_Rule_Value(const Bus_Rule& rule, const Telegram& t);

// A telegram's value as a device reads it with the rule's DPT: the type
// and its unit (empty: none), and the value (text and, for a number, the
// number) when the telegram carries one of the type.
struct Typed_Value {
    std::string dpt;  // "9.001"
    std::string unit;
    std::optional<Rule_Value> value;
};
// The rule's type without a value; nothing when the rule has no DPT
// Keystrel knows.
std::optional<Typed_Value> Rule_Type(const Bus_Rule& rule);
// Its type and the telegram's value: no value for a read or bytes the type
// does not decode.
std::optional<Typed_Value> Decode_Typed_Value(const Bus_Rule& rule, const Telegram& t);
// What people see of a telegram's value: by the DPT with its unit ("21.5
// °C") when it decodes, else as the rule reads it, else nothing.
std::string Shown_Value(const std::optional<Rule_Value>& value, const std::optional<Typed_Value>& typed);
// The JSON fields "dpt", "unit" and "decoded" (no braces): null for a rule
// without a DPT; the unit null for a type without one; the value null when
// the telegram carries none of the type, else a number or, for fields and
// texts ("1,3", "12:30:00"), a string.
std::string Typed_Json(const std::optional<Typed_Value>& typed);

}  // namespace ks::knxnet
