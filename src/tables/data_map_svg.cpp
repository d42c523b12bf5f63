/*
 * Draws the data map as one SVG document string: a cell for each of the 1500 array bytes, 50 to a
 * line, then a two-row legend of all six byte kinds. Each cell's colour comes from its Byte_Kind,
 * taken after the byte's use bits are narrowed to the shown lists. Labels come from the text list
 * when one is given, else from the English kind names.
 */
#include "tables/data_map_svg.h"

#include "formats/xml_util.h"
#include "texts/added_texts.h"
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
    // Six hex digits, highest first: 0x1A2B3C gives "#1a2b3c"; bits above the 24th are dropped.
    for (int shift = 20; shift >= 0; shift -= 4) s += hex[(rgb >> shift) & 0xF];
    return s;
}

// Text as XML character data or attribute value.
std::string Xml_Escape(const std::string& t) {
    std::string s;
    Append_Attribute_Value(s, t.c_str());
    return s;
}

}  // namespace

std::string Data_Map_Svg(const Data_Map& m, const Text_List* texts, uint8_t lists) {
    const auto kind_name = [texts](Byte_Kind k) {
        // The legend texts must follow Map_Legend_Unused in Byte_Kind order, because the index
        // adds the kind's value.
        return texts ? (*texts)[added_text::Map_Legend_Unused + static_cast<int>(k)]
                     : std::string(Byte_Kind_Name(k));
    };
    // 1500 bytes at 50 to a line give 30 lines, so legend_top is 8 + 360 + 12 = 380, width is 652
    // and height is 380 + 36 + 4 = 420.
    const int lines = (Data_Map_Bytes + kPerLine - 1) / kPerLine;
    const int legend_top = kTop + lines * kCell + 12;
    const int width = kLeft + kPerLine * kCell + 8;
    const int height = legend_top + 2 * 18 + 4;
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
                    " " + std::to_string(height) + "\" font-family=\"sans-serif\" font-size=\"10\">\n";
    s += "<title>Data array positions 0 to " + std::to_string(Data_Map_Bytes - 1) + "</title>\n";
    // Each line's first position is right-aligned just left of its cells; y + 9 puts the baseline
    // near the 10-pixel cell's bottom.
    for (int line = 0; line < lines; ++line)
        s += "<text x=\"" + std::to_string(kLeft - 4) + "\" y=\"" + std::to_string(kTop + line * kCell + 9) +
             "\" text-anchor=\"end\">" + std::to_string(line * kPerLine) + "</text>\n";
    for (int b = 0; b < Data_Map_Bytes; ++b) {
        const Byte_Kind k = Kind_Of_Byte(byte_use::Shown(m.bytes[static_cast<size_t>(b)], lists));
        s += "<rect x=\"" + std::to_string(kLeft + (b % kPerLine) * kCell) + "\" y=\"" +
             std::to_string(kTop + (b / kPerLine) * kCell) + "\" width=\"10\" height=\"10\" fill=\"" +
             Hex_Colour(Byte_Kind_Colour(k)) + "\"><title>" + std::to_string(b) + ": " +
             Xml_Escape(kind_name(k)) + "</title></rect>\n";
    }
    for (int k = 0; k < Byte_Kind_Count; ++k) {
        // Three entries to a legend row, 180 pixels apart: kind 4 lands in column 1 of row 1.
        const int x = kLeft + (k % 3) * 180;
        const int y = legend_top + (k / 3) * 18;
        s += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
             "\" width=\"10\" height=\"10\" fill=\"" +
             Hex_Colour(Byte_Kind_Colour(static_cast<Byte_Kind>(k))) + "\"/><text x=\"" +
             std::to_string(x + 16) + "\" y=\"" + std::to_string(y + 9) + "\">" +
             Xml_Escape(kind_name(static_cast<Byte_Kind>(k))) + "</text>\n";
    }
    return s + "</svg>\n";
}

}  // namespace ks
