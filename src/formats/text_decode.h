#pragma once
// Text files from elsewhere (language files, spreadsheet and ETS exports) as
// UTF-8: a byte-order mark decides the encoding; without one the caller says
// what unmarked bytes are. And the way back to Windows-1252 for the text
// files the program writes for other tools.
#include <string>
#include <string_view>

namespace ks {

// Appends the code point `c` to `out` as UTF-8.
void Append_Utf8(std::string& out, char32_t c);

enum class Unmarked {
    Windows_1252,            // always Windows-1252 (older programs write no mark)
    Utf8_Else_Windows_1252,  // UTF-8 when the bytes are valid UTF-8, else Windows-1252
};

// A mark selects UTF-8, UTF-16 LE or UTF-16 BE (the mark itself is dropped).
// Malformed input (invalid UTF-8 after a mark, lone surrogates, an odd
// trailing byte, the five bytes Windows-1252 leaves undefined) becomes
// U+FFFD, so the result is always valid UTF-8.
std::string Bytes_To_Utf8(std::string_view bytes, Unmarked unmarked);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF).
bool Is_Valid_Utf8(std::string_view text);
// `text` with each malformed UTF-8 sequence replaced by U+FFFD, as after a
// mark above: always valid UTF-8.
std::string Repaired_Utf8(std::string_view text);

// UTF-8 text as Windows-1252 bytes. A character the code page cannot hold
// (or a byte that is not UTF-8) is never replaced: `ok` is false and the
// first such character is given by its code point and where its bytes lie
// in the input (`code_point` is -1 for a byte that is not UTF-8, `byte`
// then holding it).
struct Cp1252_Text {
    bool ok = true;
    std::string bytes;
    long code_point = 0;
    unsigned char byte = 0;
    size_t offset = 0;
    size_t length = 0;
};
Cp1252_Text Utf8_To_Cp1252(std::string_view utf8);

}  // namespace ks
