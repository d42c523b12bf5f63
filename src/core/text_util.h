#pragma once
// Small text and path helpers shared by every reader, writer and check.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// The text with each "%d" in turn replaced by the next value; values left
// over are appended.
std::string Fill_Percent_D(std::string text, const std::vector<std::string>& values);

// How Escape_Controls writes what a line or a quoted string cannot hold.
struct Escape_Form {
    const char* control_prefix;  // before the two hex digits of another control character
    const char* hex_digits;      // "0123456789ABCDEF" or its lower case
    bool quote;                  // '"' too, for a quoted string
};
// The text with backslash, line feed, carriage return, tab and every other
// control character (DEL too) written as escapes.
std::string Escape_Controls(std::string_view text, const Escape_Form& form);

// Removes every character whose code is 32 or less from both ends.
std::string Trim(std::string_view s);
// The same without a copy: a view into `s`.
inline std::string_view Trim_View(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 32) --e;
    return s.substr(b, e - b);
}

// A text split at the first `sep`, both sides trimmed. Without `sep` the
// head is the whole (trimmed) text and found is false.
struct Text_Split {
    std::string_view head;
    std::string_view rest;
    bool found = false;
};
Text_Split Split_First(std::string_view text, char sep);
// Where `text` holds a control character (a code below 32: NUL, tab, line
// ends, escape, ...), which neither a table's XML file nor a spreadsheet
// cell holds faithfully; npos when it holds none.
inline size_t First_Control_Character(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) < 0x20) return i;
    return std::string_view::npos;
}
// Upper-cases only the letters a to z.
std::string Upper_Ascii(std::string_view s);
// Whether `s`, upper-cased (a to z only), equals `upper`; allocates nothing.
bool Upper_Ascii_Equals(std::string_view s, std::string_view upper);
// Whether `a` and `b` are equal after upper-casing both (a to z only).
bool Same_Ignoring_Ascii_Case(std::string_view a, std::string_view b);

// Integer value of a text: leading blanks, optional sign, decimal digits or
// hexadecimal digits after "$", "x", "X", "0x", "0X"; nothing may follow the
// digits; the value must fit a signed 32-bit integer. Empty otherwise.
std::optional<int32_t> Int_Value_Opt(std::string_view s);
// A short plain decimal number, what most cells hold, read at once.
inline bool Plain_Decimal(std::string_view s, int32_t& v) {
    if (s.empty() || s.size() > 9) return false;
    v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    return true;
}
// The same, with `def` for a text that is not a number.
inline int32_t Int_Value(std::string_view s, int32_t def) {
    if (int32_t v; Plain_Decimal(s, v)) return v;
    const std::optional<int32_t> v = Int_Value_Opt(s);
    return v ? *v : def;
}

// Joins a folder and a name with the platform's separator.
std::string Join_Path(std::string_view dir, std::string_view name);
// The platform's path separator as a one-character string.
const std::string& Path_Sep();

// Reads a whole regular file; empty optional when it is not one or cannot be
// opened or read.
std::optional<std::string> Read_File(const std::string& path);
// The same, saying why not: the system's reason, "it is not a regular file"
// (a folder, a pipe, a device), or, for a file of more than `limit` bytes
// (`too_large`), its size, found before anything is read.
struct File_Bytes {
    std::optional<std::string> bytes;
    std::string error;
    bool too_large = false;
};
File_Bytes Read_File_Checked(const std::string& path, uintmax_t limit = UINTMAX_MAX);

// UTF-8 text <-> filesystem path, correct on Windows too.
std::filesystem::path To_Path(std::string_view utf8);
std::string From_Path(const std::filesystem::path& p);

// The folder a path lies in ("" for a plain name).
std::string Parent_Folder(const std::string& path);

bool Is_Directory(const std::string& path);
bool Is_File(const std::string& path);

}  // namespace ks
