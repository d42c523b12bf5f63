#include "image/data_map_out.h"

#include "formats/xml_util.h"
#include "image/image_decode.h"
#include "texts/text_table.h"

namespace ks {

namespace {

constexpr int kPerLine = 50;
constexpr int kCell = 12;  // pixels, a cell and its gap
constexpr int kLeft = 44;  // room for the line's first position
constexpr int kTop = 8;

std::string Hex_Colour(uint32_t rgb) {
    static const char hex[] = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4) s += hex[(rgb >> shift) & 0xF];
    return s;
}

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
    }
    return "";
}

// Text as XML character data or attribute value.
std::string Xml_Escape(const std::string& t) {
    std::string s;
    Append_Attribute_Value(s, t.c_str());
    return s;
}

}  // namespace

std::string Map_Use_Range(const Map_Use& u) {
    const int last = u.first_bit + u.bit_count - 1;
    if (u.first_bit % 8 == 0 && last % 8 == 7) {
        if (u.First_Byte() == u.Last_Byte()) return "byte " + std::to_string(u.First_Byte());
        return "bytes " + std::to_string(u.First_Byte()) + "-" + std::to_string(u.Last_Byte());
    }
    return "bits " + std::to_string(u.first_bit / 8) + "." + std::to_string(u.first_bit % 8) + "-" +
           std::to_string(last / 8) + "." + std::to_string(last % 8);
}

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
    s += m.uses.empty() ? "],\n  \"findings\": [" : "\n  ],\n  \"findings\": [";
    for (size_t i = 0; i < m.findings.size(); ++i) {
        const Map_Finding& f = m.findings[i];
        s += std::string(i ? "," : "") + "\n    {\"kind\": " + Json_String(Finding_Kind_Name(f.kind)) +
             ", \"file\": " + Json_String(Map_List_File(f.list)) +
             ", \"list\": " + Json_String(Map_List_Name(f.list)) + ", \"row\": " + std::to_string(f.row) +
             ", \"column\": " + Json_String(Finding_Column(f)) + ", \"byte\": " + std::to_string(f.byte);
        if (f.kind == Finding_Kind::Read_Overlap || f.kind == Finding_Kind::Duplicate_Row)
            s += ", \"other_row\": " + std::to_string(f.other_row);
        s += ", \"message\": " + Json_String(Finding_Text(f, texts)) + "}";
    }
    s += m.findings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return s;
}

std::string Data_Map_Svg(const Data_Map& m) {
    const int lines = (Data_Map_Bytes + kPerLine - 1) / kPerLine;
    const int legend_top = kTop + lines * kCell + 12;
    const int width = kLeft + kPerLine * kCell + 8;
    const int height = legend_top + 2 * 18 + 4;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
                    " " + std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"10\">\n";
    s += "<title>Data array positions 0 to " + std::to_string(Data_Map_Bytes - 1) + "</title>\n";
    for (int line = 0; line < lines; ++line)
        s += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + std::to_string(kTop + line * kCell + 9) +
             "\" text-anchor=\"end\">" + std::to_string(line * kPerLine) + "</text>\n";
    for (int b = 0; b < Data_Map_Bytes; ++b) {
        const Byte_Kind k = Kind_Of_Byte(m.bytes[static_cast<size_t>(b)]);
        s += "<rect x=\"" + std::to_string(kLeft + (b % kPerLine) * kCell) + "\" y=\"" +
             std::to_string(kTop + (b / kPerLine) * kCell) + "\" width=\"10\" height=\"10\" fill=\"" +
             Hex_Colour(Byte_Kind_Colour(k)) + "\"><title>" + std::to_string(b) + ": " + Byte_Kind_Name(k) +
             "</title></rect>\n";
    }
    for (int k = 0; k < Byte_Kind_Count; ++k) {
        const int x = kLeft + (k % 3) * 180;
        const int y = legend_top + (k / 3) * 18;
        s += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"10\" height=\"10\" fill=\"" +
             Hex_Colour(Byte_Kind_Colour(static_cast<Byte_Kind>(k))) + "\"/><text x=\"" +
             std::to_string(x + 16) + "\" y=\"" + std::to_string(y + 9) + "\">" +
             Xml_Escape(Byte_Kind_Name(static_cast<Byte_Kind>(k))) + "</text>\n";
    }
    return s + "</svg>\n";
}

}  // namespace ks
