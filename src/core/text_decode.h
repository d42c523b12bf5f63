#pragma once
// Text files from elsewhere (language files, spreadsheet and ETS exports) as
// UTF-8: a byte-order mark decides the encoding; without one the caller says
// what unmarked bytes are.
#include <string>
#include <string_view>

namespace ks {

enum class Unmarked {
    Windows_1252,            // always Windows-1252 (older programs write no mark)
    Utf8_Else_Windows_1252,  // UTF-8 when the bytes are valid UTF-8, else Windows-1252
};

// A mark selects UTF-8, UTF-16 LE or UTF-16 BE (the mark itself is dropped).
// Malformed input (invalid UTF-8 after a mark, lone surrogates, an odd
// trailing byte, the five bytes Windows-1252 leaves undefined) becomes
// U+FFFD, so the result is always valid UTF-8.
std::string Bytes_To_Utf8(std::string_view bytes, Unmarked unmarked);

} // namespace ks
