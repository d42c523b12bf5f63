#include "knxnet/bus_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/text_util.h"
#include "image/config_image.h"
#include "image/image_decode.h"
#include "tables/conversions.h"
#include "tables/value_path.h"

namespace ks::knxnet {

namespace {

constexpr uint16_t Apci_Write = 0x080;
constexpr uint16_t Apci_Response = 0x040;

bool Yes(const std::string& s) { return Upper_Ascii(std::string(Trim_View(s))) == "Y"; }

// Shortest text that reads back as the same double, without an exponent
// for the values a bus carries.
std::string Number_Text(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

uint64_t Big_Endian(const Bytes& b, size_t n) {
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | b[i];
    return v;
}

}  // namespace

std::vector<Bus_Rule> Bus_Rules(const KNX_Access_Table& table) {
    std::vector<Bus_Rule> out;
    int row = 0;
    for (const KNX_Access_Row& r : table.KNX_in_Write) {
        ++row;
        if (KNX_Ends_List(r)) break;
        if (!Yes(r.Enable)) continue;
        const std::string dest(Trim_View(r.Destination_Address));
        if (!Is_KNX_Group_Text(dest) || !Check_KNX_Address(dest, true, false)) continue;
        Bus_Rule b;
        b.row = row;
        b.destination = KNX_Address_To_Word(dest, true);
        b.destination_text = dest;
        b.mnemonic = r.Mnemonic;
        const std::string bit = Upper_Ascii(r.Bit_Mode);
        b.bit_mode = bit != "NO";
        b.start_bit = b.bit_mode ? std::max(0, Int_Value(r.Bit_Mode, 0)) : 0;
        b.length = Int_Value(r.Length, 0);
        b.format = &Read_Format(r.Format);
        if (!Trim_View(r.DPT).empty()) b.type = dpt::Parse_Type(r.DPT);
        b.apci = static_cast<uint16_t>(APCI_Code(r.APCI) & 0x3FF);
        b.source = KNX_Address_To_Word(r.Source_Address, false);
        // A rule that writes the address (or answers it, as a raw response
        // code) sends the value from the converter's data array: the
        // converter owns it and answers reads of it. A "Read" rule asks
        // another device for the value.
        const uint16_t service = b.apci & 0x3C0;
        b.converter_answers = service == Apci_Write || service == Apci_Response;
        out.push_back(std::move(b));
    }
    return out;
}

Rule_Index::Rule_Index(std::vector<Bus_Rule> rules) : rules_(std::move(rules)) {
    for (size_t i = 0; i < rules_.size(); ++i) first_.emplace(rules_[i].destination, i);
}

const Bus_Rule* Rule_Index::Find(uint16_t destination) const {
    const auto it = first_.find(destination);
    return it == first_.end() ? nullptr : &rules_[it->second];
}

std::optional<Rule_Value> Decode_Rule_Value(const Bus_Rule& rule, const Telegram& t) {
    const Group_Service service = t.Service();
    if (service != Group_Service::Write && service != Group_Service::Response) return std::nullopt;
    if (rule.length <= 0) return std::nullopt;
    if (rule.bit_mode) {
        // Up to six bits ride in the service octet; more fill whole bytes.
        uint64_t v = 0;
        if (t.short_data) {
            if (rule.length > 6) return std::nullopt;
            v = t.data.empty() ? 0 : t.data[0];
        } else {
            const size_t bytes = static_cast<size_t>((rule.length + 7) / 8);
            if (t.data.size() != bytes) return std::nullopt;
            if (bytes > 8) return Rule_Value{Hex_Text(t.data), false};
            v = Big_Endian(t.data, bytes);
        }
        if (rule.length < 64) v &= (uint64_t{1} << rule.length) - 1;
        return Rule_Value{std::to_string(v), true};
    }
    // Byte mode: the telegram carries `Length` bytes (a single byte may
    // come in the short form).
    const size_t n = static_cast<size_t>(rule.length);
    if (t.short_data) {
        if (n != 1) return std::nullopt;
        return Rule_Value{std::to_string(t.data.empty() ? 0 : t.data[0]), true};
    }
    if (t.data.size() != n) return std::nullopt;
    // A Format that converts carries a number on the bus (value_path reads
    // each Format); its invalid values are shown as bytes.
    const Number_Kind kind = Bus_Kind(*rule.format, n);
    if (kind != Number_Kind::Raw) {
        const std::optional<double> v = Read_Kind_Number(kind, t.data);
        if (!v) return Rule_Value{Hex_Text(t.data), false};
        if (kind == Number_Kind::Float32) return Rule_Value{Real_Text(static_cast<float>(*v)), true};
        return Rule_Value{Number_Text(*v, kind == Number_Kind::Float16 ? 2 : 0), true};
    }
    // Plain and swapped data: the bus carries an unsigned number, most
    // significant byte first; longer data are shown as bytes.
    if (n <= 4) return Rule_Value{std::to_string(Big_Endian(t.data, n)), true};
    return Rule_Value{Hex_Text(t.data), false};
}

std::optional<Typed_Value> Rule_Type(const Bus_Rule& rule) {
    if (!rule.type) return std::nullopt;
    return Typed_Value{dpt::Type_Id_Text(rule.type->Id()), std::string(rule.type->Unit()), std::nullopt};
}

std::optional<Typed_Value> Decode_Typed_Value(const Bus_Rule& rule, const Telegram& t) {
    std::optional<Typed_Value> typed = Rule_Type(rule);
    if (!typed) return typed;
    Typed_Value& v = *typed;
    const Group_Service service = t.Service();
    if (service != Group_Service::Write && service != Group_Service::Response) return typed;
    // A type of one byte may come in the short form.
    if (t.short_data && rule.type->format->Size() != 1) return typed;
    const dpt::Decoded d = dpt::Decode(*rule.type, t.data);
    if (!d.problem)
        v.value = Rule_Value{d.text, d.numbers.size() == 1 && rule.type->format->form == dpt::Form::Number};
    return typed;
}

std::string Shown_Value(const std::optional<Rule_Value>& value, const std::optional<Typed_Value>& typed) {
    if (typed && typed->value) {
        std::string s = typed->value->text;
        if (!typed->unit.empty()) s += " " + typed->unit;
        return s;
    }
    return value ? value->text : std::string();
}

std::string Typed_Json(const std::optional<Typed_Value>& typed) {
    const auto or_null = [](const std::string& s) {
        return s.empty() ? std::string("null") : Json_String(s);
    };
    if (!typed) return "\"dpt\":null,\"unit\":null,\"decoded\":null";
    std::string s =
        "\"dpt\":" + Json_String(typed->dpt) + ",\"unit\":" + or_null(typed->unit) + ",\"decoded\":";
    s += !typed->value ? "null" : typed->value->number ? typed->value->text : Json_String(typed->value->text);
    return s;
}

}  // namespace ks::knxnet
