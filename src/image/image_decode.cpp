/*
 * Decodes a bank pair into named fields for a text listing and for JSON, and supplies the address,
 * priority, format, number and JSON-string texts that other writers share. Decode_Image first
 * checks both sizes, then the bank-1 checksum, the stored rule counts and whether bank 2's records
 * past the counts are still in their reset state. Unless forced, the first damage found ends
 * decoding with an empty dump. Otherwise it fills the bank-1 fields, lists non-zero bytes outside
 * every known field, and decodes each counted KNX and S7comm record. Each Dump_Field keeps both a
 * display text and a ready JSON value, so Dump_Text and Dump_Json render one dump without decoding
 * again.
 */
#include "image/image_decode.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "core/text_util.h"
#include "image/image_layout.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"

namespace ks {

namespace {

// Upper-case hex with a 0x prefix, for example 452 gives "0x1C4".
std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

// Text and JSON are the same decimal digits. Hex_Number shows hex to the reader but keeps decimal
// in the JSON, which has no hex literals. Text quotes its JSON value with Json_String.
Dump_Field Number(std::string name, uint32_t v) {
    return {std::move(name), std::to_string(v), std::to_string(v)};
}
Dump_Field Hex_Number(std::string name, uint32_t v) { return {std::move(name), Hex(v), std::to_string(v)}; }
Dump_Field Text(std::string name, const std::string& v) { return {std::move(name), v, Json_String(v)}; }
// A name, or "unknown (N)" when the code has none.
Dump_Field Code(std::string name, const char* known, uint32_t code) {
    // An unknown code is still a quoted string in the JSON, not a number.
    const std::string t = known ? std::string(known) : "unknown (" + std::to_string(code) + ")";
    return Text(std::move(name), t);
}
// The text joins items with ", " and reads "none" when empty; the JSON is an array of quoted
// strings, "[]" when empty.
Dump_Field List(std::string name, const std::vector<std::string>& items) {
    std::string text, json = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) {
            text += ", ";
            json += ",";
        }
        text += items[i];
        json += Json_String(items[i]);
    }
    json += "]";
    return {std::move(name), items.empty() ? "none" : text, json};
}

// `known` collects every named mask plus `ignore_mask`, and any set bit outside it is reported as
// "bit N". For example, value 0x5 with only mask 0x1 named "A" gives "A" and then "bit 2". A
// multi-bit mask is named when any of its bits is set.
std::vector<std::string> Flag_Names(uint32_t value,
                                    std::initializer_list<std::pair<uint32_t, const char*>> names,
                                    uint32_t ignore_mask = 0) {
    std::vector<std::string> out;
    uint32_t known = ignore_mask;
    for (const auto& [mask, name] : names) {
        known |= mask;
        if (value & mask) out.emplace_back(name);
    }
    for (int b = 0; b < 32; ++b)
        if ((value & ~known) & (1u << b)) out.push_back("bit " + std::to_string(b));
    return out;
}

// Prints four bytes in their stored order, each in decimal.
std::string Dotted(const uint8_t* p) {
    return std::to_string(p[0]) + "." + std::to_string(p[1]) + "." + std::to_string(p[2]) + "." +
           std::to_string(p[3]);
}

// Bank bytes are one character each (the low 8 bits of the name's
// characters); shown as Latin-1 turned into UTF-8.
std::string Latin1_To_Utf8(const uint8_t* p, size_t n) {
    // Stops at the first zero byte or after `n` bytes. A byte of 0x80 or above becomes two UTF-8
    // bytes, for example 0xE9 becomes C3 A9.
    std::string out;
    for (size_t i = 0; i < n && p[i]; ++i) {
        if (p[i] < 0x80) {
            out += static_cast<char>(p[i]);
        } else {
            out += static_cast<char>(0xC0 | (p[i] >> 6));
            out += static_cast<char>(0x80 | (p[i] & 0x3F));
        }
    }
    return out;
}

Dump_Record KNX_Record(int index, const uint8_t* p) {
    const KNX_Rule_Rec r = Parse_KNX_Rule(p);
    Dump_Record d;
    d.Index = index;
    auto& f = d.Fields;
    f.push_back(Number("Poll_Time", r.Poll_Time));
    f.push_back(Number("Time_Out", r.Time_Out));
    f.push_back(Text("Priority", KNX_Priority_Name(r.Priority)));
    f.push_back(Number("Length", r.Length));
    // Format_Mask is ignored here because the format code lives in those flag bits and is shown on
    // its own as Format, not as stray bits.
    f.push_back(List("Flags", Flag_Names(r.Flags,
                                         {{knx_flag::On_Change, "On_Change"},
                                          {knx_flag::ReTest, "ReTest"},
                                          {knx_flag::On_Command, "On_Command"},
                                          {knx_flag::Extended, "Extended"},
                                          {knx_flag::Group, "Group"},
                                          {knx_flag::Bit_Mode, "Bit_Mode"}},
                                         knx_flag::Format_Mask)));
    f.push_back(Text("Format", KNX_Format_Name(r.Flags)));
    // APCI 0x80 is shown as Write and 0 as Read; any other value is shown as a plain number.
    if (r.APCI == 0x80)
        f.push_back(Text("APCI", "Write"));
    else if (r.APCI == 0)
        f.push_back(Text("APCI", "Read"));
    else
        f.push_back(Number("APCI", r.APCI));
    f.push_back(Text("Source_Address", Individual_Address_Text(r.Source_Address)));
    // The destination is read as a group address only when the Group flag is set; the source is
    // always an individual address.
    f.push_back(Text("Destination_Address", (r.Flags & knx_flag::Group)
                                                ? Group_Address_Text(r.Destination_Address)
                                                : Individual_Address_Text(r.Destination_Address)));
    // In bit mode Position holds a bit offset, which is split into a byte and a bit: 83 gives
    // Position 10 and Start_Bit 3.
    if (r.Flags & knx_flag::Bit_Mode) {
        f.push_back(Number("Position", r.Position / 8u));
        f.push_back(Number("Start_Bit", r.Position % 8u));
    } else {
        f.push_back(Number("Position", r.Position));
    }
    const std::string factor = Real_Text(r.Multiplication_Factor);
    // A finite factor is a bare JSON number. NaN or infinity is quoted, because JSON has no
    // literal for either.
    f.push_back({"Multiplication_Factor", factor,
                 std::isfinite(r.Multiplication_Factor) ? factor : Json_String(factor)});
    return d;
}

Dump_Record S7_Record(int index, const uint8_t* p) {
    const S7comm_Rule_Rec r = Parse_S7_Rule(p);
    Dump_Record d;
    d.Index = index;
    auto& f = d.Fields;
    // The address is split high byte first, so 0xC0A8010A is shown as 192.168.1.10.
    const uint8_t ip[4] = {static_cast<uint8_t>(r.PLC_Address >> 24),
                           static_cast<uint8_t>(r.PLC_Address >> 16),
                           static_cast<uint8_t>(r.PLC_Address >> 8), static_cast<uint8_t>(r.PLC_Address)};
    f.push_back(Text("Kind", (r.Flags & s7_flag::Write) ? "Write" : "Read"));
    f.push_back(Text("PLC_Address", Dotted(ip)));
    f.push_back(Number("PLC_Port", r.PLC_Port));
    f.push_back(Code("PLC_Type", Name_Of(S7_PLC_Types, r.PLC_Type), r.PLC_Type));
    // The rack sits above the low five bits and the slot in them: 0x22 gives rack 1 and slot 2.
    f.push_back(Number("Rack", r.Rack_Slot >> 5));
    f.push_back(Number("Slot", r.Rack_Slot & 31u));
    f.push_back(Code("Data_Type", Name_Of(S7_Data_Types, r.Data_Type), r.Data_Type));
    f.push_back(Code("Data_Identifier", Name_Of(S7_Data_Identifiers, r.Data_Identifier), r.Data_Identifier));
    f.push_back(Number("DB_Number", r.DB_Number));
    f.push_back(Code("PLC_Area", Name_Of(S7_Areas, r.PLC_Area), r.PLC_Area));
    f.push_back(Number("PLC_Add", r.PLC_Add));
    f.push_back(Number("PLC_Bit", r.PLC_Bit));
    f.push_back(Number("Poll_Time", r.Poll_Time));
    f.push_back(Number("Position", r.Position));
    f.push_back(Number("Bit", r.Bit));
    // No ignore mask is given, so every unnamed set bit appears as "bit N". The Write bit shows
    // both in Kind and in Flags.
    f.push_back(List("Flags", Flag_Names(r.Flags, {{s7_flag::On_Change, "OnChange"},
                                                   {s7_flag::Swap, "Swap"},
                                                   {s7_flag::Swap_Word, "SwapWord"},
                                                   {s7_flag::On_CMD, "OnCMD"},
                                                   {s7_flag::Write, "Write"}})));
    return d;
}

}  // namespace

// Splits the word 4/4/8 bits: 0x1114 (4372) gives 1.1.20.
std::string Individual_Address_Text(uint16_t w) {
    return std::to_string(w >> 12) + "." + std::to_string((w >> 8) & 0x0F) + "." + std::to_string(w & 0xFF);
}

// Splits the word 5/3/8 bits: 0x0A03 gives 1/2/3.
std::string Group_Address_Text(uint16_t w) {
    return std::to_string(w >> 11) + "/" + std::to_string((w >> 8) & 0x07) + "/" + std::to_string(w & 0xFF);
}

std::string KNX_Priority_Name(uint8_t code) {
    static constexpr const char* names[] = {"System", "Normal", "Urgent", "Low"};
    // Only codes 0 to 3 have names.
    return code < 4 ? names[code] : "unknown (" + std::to_string(code) + ")";
}

std::string KNX_Format_Name(uint16_t flags) {
    static constexpr const char* names[] = {"None",
                                            "Swap16",
                                            "Swap32",
                                            "Swap All",
                                            "Int to Float",
                                            "Float to Int",
                                            "Float16 to Float32",
                                            "Float16 to Int",
                                            "Float16 to Int * 10",
                                            "Float16 to Int * 100"};
    // The format code is the top four bits of the flags, so 0x4000 gives "Int to Float". Codes 10
    // to 15 show the masked bits in hex, for example "unknown (0xA000)".
    const unsigned code = flags >> 12;
    return code < 10 ? names[code] : "unknown (" + Hex(code << 12) + ")";
}

std::string Json_String(const std::string& text) {
    std::string s = "\"";
    s += Escape_Controls(text, {"\\u00", "0123456789abcdef", true});
    s += '"';
    return s;
}

// NaN and infinities are spelled out, since to_chars output is not wanted for them. Other values
// take to_chars' shortest form that reads back to the same float, so 1.0f gives "1" and 0.1f gives
// "0.1".
std::string Real_Text(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {

// A compile resets every record past its counts (KNX: zero with factor 1.0,
// S7comm: zero), so a record there that is not reset comes from a bank 2 of
// another compile than bank 1's: the pair was mixed.
std::optional<Problem> Pair_Mismatch(uint32_t knx_count, uint32_t s7_count,
                                     const std::vector<uint8_t>& bank2) {
    // The record number in the text is one-based. KNX records are checked before S7comm records,
    // and only the first record found out of its reset state is reported.
    const auto mismatch = [](int text, uint32_t count, uint32_t record) {
        return Problem{Problem_Kind::Damage, text, {std::to_string(count), std::to_string(record + 1)}};
    };
    for (uint32_t i = knx_count; i < Rule_Table_Capacity; ++i)
        if (!(Parse_KNX_Rule(bank2.data() + KNX_Rule_Size * i) == KNX_Rule_Rec{}))
            return mismatch(added_text::Bank_Pair_Knx_Record, knx_count, i);
    for (uint32_t i = s7_count; i < Rule_Table_Capacity; ++i)
        if (!(Parse_S7_Rule(bank2.data() + Bank2_S7_Offset + S7_Rule_Size * i) == S7comm_Rule_Rec{}))
            return mismatch(added_text::Bank_Pair_S7_Record, s7_count, i);
    return std::nullopt;
}

}  // namespace

std::vector<Problem> Decode_Image(const std::vector<uint8_t>& bank1, const std::vector<uint8_t>& bank2,
                                  Image_Dump& out, bool force) {
    // The dump is cleared first, so a call that fails never leaves an earlier dump behind.
    out = Image_Dump{};
    const auto wrong_size = [](const char* file, size_t size, size_t wanted) {
        return std::vector<Problem>{Problem{Problem_Kind::Damage,
                                            added_text::Bank_Size_Wrong,
                                            {file, std::to_string(size), std::to_string(wanted)}}};
    };
    // A wrong size returns at once, even with `force`, because every later read assumes the full
    // bank lengths.
    if (bank1.size() != Bank1_Size) return wrong_size("bank1.bin", bank1.size(), Bank1_Size);
    if (bank2.size() != Bank2_Size) return wrong_size("bank2.bin", bank2.size(), Bank2_Size);
    const uint8_t* b = bank1.data();
    const uint32_t stored = Get_U32(b + bank1::Checksum), computed = Bank1_Checksum(b);
    // A checksum mismatch is recorded, but on its own it does not stop decoding.
    if (stored != computed)
        out.Damage.push_back(Problem{Problem_Kind::Damage,
                                     added_text::Bank1_Checksum_Wrong,
                                     {std::to_string(stored), std::to_string(computed)}});
    const uint32_t knx_count = Get_U32(b + bank1::KNX_Count), s7_count = Get_U32(b + bank1::S7_Count);
    if (knx_count > Rule_Table_Capacity || s7_count > Rule_Table_Capacity)
        out.Damage.push_back(Problem{
            Problem_Kind::Damage,
            added_text::Bank1_Counts_Too_Large,
            {std::to_string(knx_count), std::to_string(s7_count), std::to_string(Rule_Table_Capacity)}});
    // The pair check only runs when both counts fit the tables; otherwise the counts cannot say
    // where the reset records begin.
    if (knx_count <= Rule_Table_Capacity && s7_count <= Rule_Table_Capacity)
        if (std::optional<Problem> mixed = Pair_Mismatch(knx_count, s7_count, bank2))
            out.Damage.push_back(std::move(*mixed));
    // Without `force`, only the first damage is returned and the dump is emptied. With `force`,
    // the damages stay in out.Damage, decoding goes on, and the call returns an empty list.
    if (!out.Damage.empty() && !force) {
        std::vector<Problem> first{out.Damage.front()};
        out = Image_Dump{};
        return first;
    }

    auto& f = out.Bank1;
    f.push_back(Number("Fixed_Word_000", Get_U32(b + bank1::Fixed_Word_0)));
    f.push_back(Number("Fixed_Word_004", Get_U32(b + bank1::Fixed_Word_1)));
    f.push_back(Number("Fixed_Word_008", Get_U32(b + bank1::Fixed_Word_2)));
    f.push_back(Number("Fixed_Word_00C", Get_U32(b + bank1::Fixed_Word_3)));
    f.push_back(Text("IP_Address", Dotted(b + bank1::IP_Address)));
    f.push_back(Text("Subnet_Mask", Dotted(b + bank1::Subnet_Mask)));
    f.push_back(Text("Gateway", Dotted(b + bank1::Gateway)));
    f.push_back(Number("Fixed_Word_034", Get_U16(b + bank1::Fixed_Port_0)));
    f.push_back(Number("Fixed_Word_036", Get_U16(b + bank1::Fixed_Port_1)));
    f.push_back(Number("Fixed_Word_038", Get_U16(b + bank1::Fixed_Port_2)));
    {
        // The eight fixed bytes are shown space-separated in the text and as a JSON array of
        // numbers.
        std::string text, json = "[";
        for (int i = 0; i < 8; ++i) {
            text += (i ? " " : "") + std::to_string(b[bank1::Fixed_Bytes + i]);
            json += (i ? "," : "") + std::to_string(b[bank1::Fixed_Bytes + i]);
        }
        f.push_back({"Fixed_Bytes_1B4", text, json + "]"});
    }
    f.push_back(Hex_Number("KNX_Table_Address", Get_U32(b + bank1::KNX_Table)));
    f.push_back(Hex_Number("KNX_Table_Address_Copy", Get_U32(b + bank1::KNX_Table_Copy)));
    // The second count is shown as stored and is not compared with KNX_Count.
    f.push_back(Number("KNX_Count_2", Get_U32(b + bank1::KNX_Count_2)));
    f.push_back(Number("KNX_Count", knx_count));
    f.push_back(Text("KNX_Device_Address", Individual_Address_Text(Get_U16(b + bank1::KNX_Device_Address))));
    f.push_back(List("DHCP_Flags", Flag_Names(Get_U16(b + bank1::DHCP_Flags),
                                              {{bank1::DHCP_Cable, "Cable"}, {bank1::DHCP_WiFi, "WiFi"}})));
    f.push_back(Text("Device_Name", Latin1_To_Utf8(b + bank1::Device_Name, bank1::Device_Name_Size)));
    f.push_back(Text("Secondary_DNS", Dotted(b + bank1::Secondary_DNS)));
    f.push_back(Text("Primary_DNS", Dotted(b + bank1::Primary_DNS)));
    f.push_back(Hex_Number("S7_Table_Address", Get_U32(b + bank1::S7_Table)));
    f.push_back(Number("S7_Count", s7_count));
    f.push_back(Text("Version", Latin1_To_Utf8(b + bank1::Version, bank1::Version_Size)));
    f.push_back(Number("Checksum", stored));

    // Bytes that no field covers should be zero; list any that are not.
    static constexpr std::pair<size_t, size_t> fields[] = {
        {bank1::Fixed_Word_0, 16}, {bank1::IP_Address, 12},  {bank1::Fixed_Port_0, 6},
        {bank1::Fixed_Bytes, 8},   {bank1::KNX_Table, 16},   {bank1::KNX_Device_Address, 2},
        {bank1::DHCP_Flags, 2},    {bank1::Device_Name, 32}, {bank1::Secondary_DNS, 4},
        {bank1::Primary_DNS, 4},   {bank1::S7_Table, 8},     {bank1::Version, 8},
        {bank1::Checksum, 4}};
    std::vector<std::string> stray;
    for (size_t i = 0; i < Bank1_Size; ++i) {
        bool covered = false;
        for (const auto& [off, len] : fields) covered = covered || (i >= off && i < off + len);
        if (!covered && b[i] != 0) stray.push_back(Hex(static_cast<uint32_t>(i)));
    }
    f.push_back(List("Unlisted_Nonzero_Offsets", stray));

    // A damaged count lists no more records than the table holds.
    const uint32_t knx_listed = std::min<uint32_t>(knx_count, Rule_Table_Capacity);
    // With `force`, a count above capacity lists exactly Rule_Table_Capacity records.
    const uint32_t s7_listed = std::min<uint32_t>(s7_count, Rule_Table_Capacity);
    for (uint32_t i = 0; i < knx_listed; ++i)
        out.KNX_Rules.push_back(KNX_Record(static_cast<int>(i), bank2.data() + KNX_Rule_Size * i));
    for (uint32_t i = 0; i < s7_listed; ++i)
        out.S7_Rules.push_back(
            S7_Record(static_cast<int>(i), bank2.data() + Bank2_S7_Offset + S7_Rule_Size * i));
    return {};
}

std::string Dump_Text(const Image_Dump& d, const Text_List& texts) {
    // A device name may hold control characters: keep every field on one line.
    auto one_line = [](const std::string& t) {
        std::string r;
        for (const char ch : t) {
            const auto b = static_cast<unsigned char>(ch);
            if (b < 0x20 || b == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", b);
                r += buf;
            } else {
                r += ch;
            }
        }
        return r;
    };
    // Values line up two spaces past the longest name: with "IP" and "Gateway", the width is 7 and
    // "IP" is followed by seven spaces.
    auto fields = [&](std::string& out, const std::vector<Dump_Field>& fs, const char* indent) {
        size_t w = 0;
        for (const auto& f : fs) w = std::max(w, f.Name.size());
        for (const auto& f : fs)
            out += indent + f.Name + std::string(w - f.Name.size() + 2, ' ') + one_line(f.Text) + "\n";
    };
    std::string out;
    // Damage lines come first, then a blank line; a clean dump starts straight at bank 1.
    for (const Problem& damage : d.Damage) out += "DAMAGED: " + one_line(Problem_Text(damage, texts)) + "\n";
    if (!d.Damage.empty()) out += "\n";
    out += "Bank 1 (settings)\n";
    fields(out, d.Bank1, "  ");
    out += "\nKNX rules: " + std::to_string(d.KNX_Rules.size()) + "\n";
    for (const auto& r : d.KNX_Rules) {
        out += "  KNX rule " + std::to_string(r.Index) + "\n";
        fields(out, r.Fields, "    ");
    }
    out += "\nS7comm requests: " + std::to_string(d.S7_Rules.size()) + "\n";
    for (const auto& r : d.S7_Rules) {
        out += "  S7comm request " + std::to_string(r.Index) + "\n";
        fields(out, r.Fields, "    ");
    }
    return out;
}

std::string Dump_Json(const Image_Dump& d, const Text_List& texts) {
    // Each field's Json is inserted raw, because it is already valid JSON; every pair but the last
    // is followed by a comma.
    auto object = [](std::string& out, const std::vector<Dump_Field>& fs, const std::string& indent) {
        out += "{\n";
        for (size_t i = 0; i < fs.size(); ++i)
            out += indent + "  " + Json_String(fs[i].Name) + ": " + fs[i].Json +
                   (i + 1 < fs.size() ? ",\n" : "\n");
        out += indent + "}";
    };
    // Each record object starts with an Index field ahead of its decoded fields; an empty record
    // list is written "[]".
    auto records = [&](std::string& out, const std::vector<Dump_Record>& rs) {
        out += "[";
        for (size_t i = 0; i < rs.size(); ++i) {
            std::vector<Dump_Field> fs;
            fs.push_back(Number("Index", static_cast<uint32_t>(rs[i].Index)));
            fs.insert(fs.end(), rs[i].Fields.begin(), rs[i].Fields.end());
            out += (i ? ", " : "\n    ");
            object(out, fs, "    ");
        }
        out += rs.empty() ? "]" : "\n  ]";
    };
    std::string out = "{\n";
    // The damage key appears only when damages were kept, which happens only after a forced
    // decode; each entry is the problem's text as a JSON string.
    if (!d.Damage.empty()) {
        out += "  \"damage\": [";
        for (size_t i = 0; i < d.Damage.size(); ++i)
            out += (i ? ", " : "") + Json_String(Problem_Text(d.Damage[i], texts));
        out += "],\n";
    }
    out += "  \"bank1\": ";
    object(out, d.Bank1, "  ");
    out += ",\n  \"knx_rules\": ";
    records(out, d.KNX_Rules);
    out += ",\n  \"s7_rules\": ";
    records(out, d.S7_Rules);
    out += "\n}\n";
    return out;
}

}  // namespace ks
