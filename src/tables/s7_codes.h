#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// The S7 record's fixed lists: the names the files and the grid use, in the
// grid's order, with the code the image stores for each. The grid offers the
// names, the compiler reads them one way and the decoder the other.
struct Code_Name {
    uint8_t code;
    const char* name;
};
inline constexpr Code_Name S7_PLC_Types[] = {{1, "Logo0BA8"}, {0, "S7200"},   {10, "S7300"},
                                             {20, "S7400"},   {30, "S71200"}, {40, "S71500"}};
inline constexpr Code_Name S7_Data_Types[] = {{1, "Bit"}, {2, "Byte"},  {3, "Char"}, {4, "Word"},
                                              {5, "Int"}, {6, "DWord"}, {7, "DInt"}, {8, "Real"}};
inline constexpr Code_Name S7_Data_Identifiers[] = {{8, "OB"},   {10, "DB"}, {11, "SDB"}, {12, "FC"},
                                                    {13, "SFC"}, {14, "FB"}, {15, "SFB"}};
inline constexpr Code_Name S7_Areas[] = {{0x80, "Direct peripheral access (P)"},
                                         {0x81, "Inputs (I)"},
                                         {0x82, "Output (Q)"},
                                         {0x83, "Flags (M) (Merker)"}};

// The code of `name` (exact spelling), else `fallback`.
template <size_t N>
constexpr uint8_t Code_Of(const Code_Name (&list)[N], std::string_view name, uint8_t fallback) {
    for (const Code_Name& c : list)
        if (name == c.name) return c.code;
    return fallback;
}
// The name of `code`, nullptr when the list has none.
template <size_t N>
constexpr const char* Name_Of(const Code_Name (&list)[N], uint8_t code) {
    for (const Code_Name& c : list)
        if (c.code == code) return c.name;
    return nullptr;
}

// The names of a list, in its order, as grid items.
template <size_t N>
std::vector<std::string> S7_Names(const Code_Name (&list)[N]) {
    std::vector<std::string> v;
    for (const Code_Name& c : list) v.emplace_back(c.name);
    return v;
}

}  // namespace ks
