#include "knxnet/bus_rules.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/text_util.h"
#include "image/config_image.h"
#include "image/image_decode.h"
#include "tables/conversions.h"

namespace ks::knxnet {

namespace {

constexpr uint16_t Float16_To_Float32 = 0x6000;
constexpr uint16_t Int_To_Float = 0x4000;
constexpr uint16_t Float_To_Int = 0x5000;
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
        b.format = Format_Code(r.Format);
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

std::optional<double> Knx_Float16(uint16_t raw) {
    if (raw == 0x7FFF) return std::nullopt;
    int mantissa = raw & 0x07FF;
    if (raw & 0x8000) mantissa -= 2048;
    const int exponent = raw >> 11 & 0x0F;
    return 0.01 * mantissa * std::ldexp(1.0, exponent);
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
    const uint16_t format = rule.format & 0xF000;
    // The Float16 conversions read a KNX 2-byte float from the bus.
    if (format >= Float16_To_Float32 && n == 2) {
        const std::optional<double> f = Knx_Float16(static_cast<uint16_t>(Big_Endian(t.data, 2)));
        if (!f) return Rule_Value{Hex_Text(t.data), false};
        return Rule_Value{Number_Text(*f, 2), true};
    }
    // "Int to Float": the bus side is the float (2 bytes: KNX float, 4: IEEE).
    if (format == Int_To_Float && n == 2) {
        const std::optional<double> f = Knx_Float16(static_cast<uint16_t>(Big_Endian(t.data, 2)));
        if (!f) return Rule_Value{Hex_Text(t.data), false};
        return Rule_Value{Number_Text(*f, 2), true};
    }
    if (format == Int_To_Float && n == 4) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(Big_Endian(t.data, 4)));
        if (!std::isfinite(f)) return Rule_Value{Hex_Text(t.data), false};
        return Rule_Value{Real_Text(f), true};
    }
    // "Float to Int": the bus side is a signed integer.
    if (format == Float_To_Int && (n == 1 || n == 2 || n == 4)) {
        const uint64_t raw = Big_Endian(t.data, n);
        const int64_t v = static_cast<int64_t>(raw << (64 - 8 * n)) >> (64 - 8 * n);
        return Rule_Value{std::to_string(v), true};
    }
    // Plain and swapped data: the bus carries an unsigned number, most
    // significant byte first; longer data are shown as bytes.
    if (n <= 4) return Rule_Value{std::to_string(Big_Endian(t.data, n)), true};
    return Rule_Value{Hex_Text(t.data), false};
}

}  // namespace ks::knxnet
