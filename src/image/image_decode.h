#pragma once
// Reads a compiled configuration image back into named fields, for listing
// and checking what a project's bank files hold.
#include <cstdint>
#include <string>
#include <vector>

#include "core/problem.h"
#include "texts/text_table.h"

namespace ks {

// One decoded field: its display text and the same value as a JSON literal
// (a number, a quoted string or an array of strings).
struct Dump_Field {
    std::string Name;
    std::string Text;
    std::string Json;
};

struct Dump_Record {
    int Index = 0;
    std::vector<Dump_Field> Fields;
};

struct Image_Dump {
    std::vector<Dump_Field> Bank1;
    std::vector<Dump_Record> KNX_Rules;  // the compiled records only (count of bank 1)
    std::vector<Dump_Record> S7_Rules;
    // What is wrong with the image, when it was listed anyway (force).
    std::vector<Problem> Damage;
};

// Decodes both banks. Refuses (returns why) banks of the wrong size.
// A bank 1 whose checksum does not match, or rule counts beyond the tables,
// are refused too, unless `force`: then the image is listed (counts cut to the
// tables) and each fault is named in `out.Damage`.
std::vector<Problem> Decode_Image(const std::vector<uint8_t>& bank1, const std::vector<uint8_t>& bank2,
                                  Image_Dump& out, bool force = false);

// Listing helpers.
std::string Individual_Address_Text(uint16_t word);  // 1.1.20
std::string Group_Address_Text(uint16_t word);       // 1/2/3
std::string KNX_Priority_Name(uint8_t code);
std::string KNX_Format_Name(uint16_t flags);  // from the top four bits
std::string Json_String(const std::string& text);
// Shortest text that reads back as the same 32-bit real.
std::string Real_Text(float v);

// Renders a dump as the indented listing or as JSON.
// The damage found is said with `texts`.
std::string Dump_Text(const Image_Dump& d, const Text_List& texts);
std::string Dump_Json(const Image_Dump& d, const Text_List& texts);

}  // namespace ks
