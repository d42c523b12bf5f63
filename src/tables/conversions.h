#pragma once
// KNX and IPv4 conversions shared by validation and the image compiler.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// See the validity table of KNX address forms. The caller trims the text.
bool Check_KNX_Address(std::string_view text, bool group_mode, bool zero_allowed);
bool Is_KNX_Group_Text(std::string_view text);
uint32_t APCI_Code(std::string_view text);
int Priority_Code(std::string_view text);
// The KNX data formats: the names the grid offers and the file holds, with
// the code the image stores in the top four bits of a rule's flags. Names
// compare without regard to case.
struct KNX_Format {
    const char* name;
    uint16_t code;
};
inline constexpr KNX_Format KNX_Formats[] = {
    {"None", 0x0000},
    {"Swap16", 0x1000},
    {"Swap32", 0x2000},
    {"Swap All", 0x3000},
    {"Int to Float", 0x4000},
    {"Float to Int", 0x5000},
    {"Float16 to Float32", 0x6000},
    {"Float16 to Int", 0x7000},
    {"Float16 to Int * 10", 0x8000},
    {"Float16 to Int * 100", 0x9000},
};
uint16_t Format_Code(std::string_view text);
std::vector<std::string> KNX_Format_Names();

struct Real_Result {
    bool ok;
    float value;  // 1.0 on failure
};
Real_Result Text_To_Real(std::string_view text, char separator);
// Whether Text_To_Real reads the text, told at once for the short plain
// numbers that cells hold (no conversion needed to know they fit).
bool Reads_As_Real(std::string_view text);

struct Ip_Bytes {
    std::array<uint8_t, 4> bytes{};
    bool error = false;
};
// Strict reading of a PLC address.
Ip_Bytes IP_Text_To_Bytes(std::string_view text);

struct Ip_Parts {
    bool valid = false;
    std::array<std::string, 4> parts;
};
// Tolerant reading of the remembered device address.
Ip_Parts Check_IP_Text(std::string_view text);

}  // namespace ks
