#pragma once
// The text files written for other tools (device description files): lines
// in the Windows-1252 code page, each one, the last too, ended by carriage
// return and line feed, on every platform.
#include <cstdint>
#include <string>
#include <vector>

#include "core/problem.h"
#include "texts/text_table.h"

namespace ks {

// `v` in upper-case hexadecimal with at least `digits` digits.
std::string Hex_Upper(uint32_t v, int digits);

struct Text_Bytes {
    std::string bytes;
    std::vector<Problem> problems;  // any: nothing may be written
};

// The file's bytes. A character the code page cannot hold, or a line break
// inside a line (a value that would split its line), refuses the whole text
// with a message that names it and its line; nothing is ever replaced.
Text_Bytes Encode_Text_Lines(const std::vector<std::string>& lines);

// Encodes and writes the file through the safe save, replacing an earlier
// one. None, or why not; on any problem the file on disk is unchanged.
std::vector<Problem> Write_Text_Lines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace ks
