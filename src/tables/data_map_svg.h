#pragma once
// The data map as an SVG picture: the command line's and the report's file,
// and the data map window's "Save picture...".
#include <cstdint>
#include <string>

#include "tables/data_map.h"

namespace ks {

class Text_List;

// Positions 0 to 1499, 50 to a line, each cell coloured by what of the
// `lists` shown (byte_use list bits) uses it, with a legend; a standalone SVG
// document (without an XML declaration, so it can stand inside an HTML page
// as well). The legend and the cells' titles are in `texts`' language, or
// under the English names of the files without texts.
std::string Data_Map_Svg(const Data_Map& m, const Text_List* texts = nullptr,
                         uint8_t lists = byte_use::All_Lists);

}  // namespace ks
