#pragma once
// What a compile made, as the update dialog shows it before an update: the
// records compiled, the data map's warnings, each bank's size and SHA-256
// (the digests the commissioning report and `dump` name too).
#include <array>
#include <cstddef>
#include <string>

namespace ks {

struct Compile_Result;
class Text_List;

struct Compile_Facts {
    int s7_records = 0;
    int knx_records = 0;
    size_t map_warnings = 0;
    std::array<size_t, 2> bank_sizes{};
    std::array<std::string, 2> digests;  // lower-case hexadecimal
};
Compile_Facts Facts_Of(const Compile_Result& compiled, size_t map_warnings);

// "Compiled: 3 S7 records, 40 KNX records, 0 data map warnings", then
// "bank1.bin: 2048 bytes, SHA-256 ..." for each bank, one line each; a digest
// longer than `digest_chars` is cut there and ends in "...".
std::string Compile_Facts_Text(const Compile_Facts& f, const Text_List& texts, size_t digest_chars = 64);

}  // namespace ks
