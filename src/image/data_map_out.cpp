/*
 * Turns a Data_Map into a plain listing or into JSON, and a Value_Path into JSON, building each
 * text by string concatenation. Both Data_Map writers walk the uses first and then the findings,
 * in their stored order. Each finding's message comes from Finding_Text with the given Text_List,
 * so the listing and the JSON carry the same wording. Every string value in the JSON passes
 * through Json_String, while numbers are written bare.
 */
#include "image/data_map_out.h"

#include "dpt/dpt.h"
#include "image/image_decode.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// Gives the "kind" names used in the JSON; a value that matches none of the listed cases falls
// through the switch and gets an empty name.
const char* Finding_Kind_Name(Finding_Kind k) {
    switch (k) {
        case Finding_Kind::Read_Overlap:
            return "read_overlap";
        case Finding_Kind::KNX_Not_Fed:
            return "knx_not_fed";
        case Finding_Kind::Write_Not_Fed:
            return "write_not_fed";
        case Finding_Kind::Duplicate_Row:
            return "duplicate_row";
        case Finding_Kind::Type_Mismatch:
            return "type_mismatch";
    }
    return "";
}

}  // namespace

std::string Map_Use_Range(const Map_Use& u) {
    // A range counts as whole bytes only when it starts on bit 0 of a byte and ends on bit 7. For
    // example, first_bit 16 with bit_count 16 gives last 31 and takes the byte branch. First_bit
    // 83 with bit_count 1 gives last 83, which is printed as "bits 10.3-10.3".
    const int last = u.first_bit + u.bit_count - 1;
    if (u.first_bit % 8 == 0 && last % 8 == 7) {
        if (u.First_Byte() == u.Last_Byte()) return "byte " + std::to_string(u.First_Byte());
        return "bytes " + std::to_string(u.First_Byte()) + "-" + std::to_string(u.Last_Byte());
    }
    return "bits " + std::to_string(u.first_bit / 8) + "." + std::to_string(u.first_bit % 8) + "-" +
           std::to_string(last / 8) + "." + std::to_string(last % 8);
}

// Each use and each finding ends with a newline, so an empty map gives an empty string.
std::string Data_Map_Text(const Data_Map& m, const Text_List& texts) {
    std::string s;
    for (const Map_Use& u : m.uses)
        s += std::string(Map_List_Name(u.list)) + " row " + std::to_string(u.row) + " (" + u.name +
             "): " + Map_Use_Range(u) + "\n";
    for (const Map_Finding& f : m.findings)
        s += "warning: " + std::string(Map_List_Name(f.list)) + " row " + std::to_string(f.row) + ": " +
             Finding_Text(f, texts) + "\n";
    return s;
}

std::string Data_Map_Json(const Data_Map& m, const Text_List& texts) {
    // Size is the constant Data_Map_Bytes and not anything counted from `m`. Every element after
    // the first is preceded by a comma, so no trailing comma is written.
    std::string s = "{\n  \"size\": " + std::to_string(Data_Map_Bytes) + ",\n  \"uses\": [";
    for (size_t i = 0; i < m.uses.size(); ++i) {
        const Map_Use& u = m.uses[i];
        s += std::string(i ? "," : "") + "\n    {\"list\": " + Json_String(Map_List_Name(u.list)) +
             ", \"row\": " + std::to_string(u.row) + ", \"name\": " + Json_String(u.name) +
             ", \"first_byte\": " + std::to_string(u.First_Byte()) +
             ", \"last_byte\": " + std::to_string(u.Last_Byte()) +
             ", \"first_bit\": " + std::to_string(u.first_bit) +
             ", \"bit_count\": " + std::to_string(u.bit_count) + "}";
    }
    // An empty array stays "[]" on one line; otherwise the closing bracket goes on its own
    // indented line under the elements.
    s += m.uses.empty() ? "],\n  \"findings\": [" : "\n  ],\n  \"findings\": [";
    for (size_t i = 0; i < m.findings.size(); ++i) {
        const Map_Finding& f = m.findings[i];
        s += std::string(i ? "," : "") + "\n    {\"kind\": " + Json_String(Finding_Kind_Name(f.kind)) +
             ", \"file\": " + Json_String(Map_List_File(f.list)) +
             ", \"list\": " + Json_String(Map_List_Name(f.list)) + ", \"row\": " + std::to_string(f.row) +
             ", \"column\": " + Json_String(Finding_Column(f)) + ", \"byte\": " + std::to_string(f.byte);
        // Only overlaps and duplicates name a second row of the same kind of list.
        if (f.kind == Finding_Kind::Read_Overlap || f.kind == Finding_Kind::Duplicate_Row)
            s += ", \"other_row\": " + std::to_string(f.other_row);
        // A type mismatch writes other_list and other_row as the S7 list and row it conflicts
        // with, followed by the DPT, the data type and the reason's name.
        if (f.kind == Finding_Kind::Type_Mismatch)
            s += ", \"dpt\": " + Json_String(f.dpt) +
                 ", \"s7_list\": " + Json_String(Map_List_Name(f.other_list)) +
                 ", \"s7_row\": " + std::to_string(f.other_row) +
                 ", \"data_type\": " + Json_String(f.data_type) +
                 ", \"reason\": " + Json_String(Mismatch_Name(f.reason));
        // The message is always the last key, so every finding object ends the same way whatever
        // its kind.
        s += ", \"message\": " + Json_String(Finding_Text(f, texts)) + "}";
    }
    s += m.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return s;
}

// The array and bus stages are objects holding only their hex bytes. The device value is the
// literal null when the optional is empty. Lost_Text's result is inserted as it is, without
// quoting, and the warnings are joined with ", " into the array.
std::string Value_Path_Json(const Value_Path& p) {
    const auto bytes = [](const std::vector<uint8_t>& b) {
        return "{\"bytes\": " + Json_String(dpt::Hex_Text(b)) + "}";
    };
    std::string warnings;
    for (const std::string& w : p.warnings) {
        if (!warnings.empty()) warnings += ", ";
        warnings += Json_String(w);
    }
    return "{\"row\": " + std::to_string(p.row) + ", \"dpt\": " + Json_String(p.dpt) +
           ", \"unit\": " + Json_String(p.unit) + ", \"plc\": {\"value\": " + Json_String(p.plc_value) +
           ", \"bytes\": " + Json_String(dpt::Hex_Text(p.plc)) + "}, \"array\": " + bytes(p.array) +
           ", \"bus\": " + bytes(p.bus) + ", \"device\": {\"value\": " +
           (p.device_value ? Json_String(*p.device_value) : std::string("null")) +
           "}, \"lost\": " + Lost_Text(p.lost) + ", \"warnings\": [" + warnings + "]}";
}

}  // namespace ks
