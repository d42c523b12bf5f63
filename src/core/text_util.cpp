/*
 * Text, number and file helpers that the readers and writers share. Texts are filled, escaped,
 * trimmed, split and compared without regard to case, and integers are read in decimal or hex.
 * UTF-8 names become filesystem paths through To_Path and From_Path. Read_File and
 * Read_File_Checked bound each read by a size limit and retry briefly when an open fails.
 */
#include "core/text_util.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>
#include <thread>

namespace ks {

std::string Fill_Percent_D(std::string text, const std::vector<std::string>& values) {
    size_t from = 0;
    for (const std::string& v : values) {
        // The search starts after the last inserted value, so a value that itself holds "%d" is
        // never filled again. Example: "%d of %d" with {"3", "5", "7"} gives "3 of 57".
        const size_t p = text.find("%d", from);
        if (p == std::string::npos) {
            text += v;
            from = text.size();
            continue;
        }
        text.replace(p, 2, v);
        from = p + v.size();
    }
    return text;
}

std::string Escape_Controls(std::string_view text, const Escape_Form& form) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        if (ch == '\\') {
            out += "\\\\";
        } else if (ch == '"' && form.quote) {
            out += "\\\"";
        } else if (ch == '\n') {
            out += "\\n";
        } else if (ch == '\r') {
            out += "\\r";
        } else if (ch == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b == 0x7F) {
            out += form.control_prefix;
            // The high and low four bits each pick a digit. Example: escape (0x1B) gives the
            // prefix followed by "1B" with the upper-case digits.
            out += form.hex_digits[b >> 4];
            out += form.hex_digits[b & 0x0F];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string Trim(std::string_view s) { return std::string(Trim_View(s)); }

Text_Split Split_First(std::string_view text, char sep) {
    // Found by a loop, not find: the texts are a few characters long, and
    // the call to memchr cost more than the search.
    size_t p = 0;
    while (p < text.size() && text[p] != sep) ++p;
    // With no separator, rest is an empty view and found is false, which tells "a" apart from "a="
    // (found, empty rest).
    if (p == text.size()) return {Trim_View(text), std::string_view(), false};
    return {Trim_View(text.substr(0, p)), Trim_View(text.substr(p + 1)), true};
}

std::string Upper_Ascii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::optional<int32_t> Int_Value_Opt(std::string_view s) {
    // Short plain digit runs take the fast path; everything else, such as blanks, a sign, hex or
    // ten or more digits, falls through to the full parse.
    if (int32_t v; Plain_Decimal(s, v)) return v;
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    int base = 10;
    // Both a one-character hex mark ("$", "x") and a "0x" prefix are accepted after the sign; a
    // text that ends right after the sign or mark has no digits and is rejected.
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return std::nullopt;
        v = v * base + d;
        // Stop early so that a very long digit run cannot overflow.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
    }
    // The magnitude may reach 2147483648 so that "-2147483648" fits after negation; the positive
    // form of that number fails the check below.
    if (neg) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        return std::nullopt;
    return static_cast<int32_t>(v);
}

const std::string& Path_Sep() {
    // Built once and kept, so callers may hold the returned reference.
    static const std::string sep(1, static_cast<char>(std::filesystem::path::preferred_separator));
    return sep;
}

std::string Join_Path(std::string_view dir, std::string_view name) {
    std::string r(dir);
    r += Path_Sep();
    r += name;
    return r;
}

std::optional<std::string> Read_File(const std::string& path) { return Read_File_Checked(path).bytes; }

// Only regular files are read; the size is checked against the limit before opening, then the open
// is retried, the contents read and the size checked again. When it fails, `bytes` stays empty and
// `error` says why.
File_Bytes Read_File_Checked(const std::string& path, uintmax_t limit) {
    File_Bytes r;
    const std::filesystem::path p = To_Path(path);
    std::error_code ec;
    const std::filesystem::file_status st = std::filesystem::status(p, ec);
    if (ec) {
        r.error = ec.message();
        return r;
    }
    // Only regular files: a folder opens as a stream on some systems and
    // reports an absurd size, a pipe or a device may never end.
    if (!std::filesystem::is_regular_file(st)) {
        r.error = std::filesystem::is_directory(st) ? "it is a folder" : "it is not a regular file";
        return r;
    }
    const auto size = std::filesystem::file_size(p, ec);
    // When the size cannot be found, ec is set and reading goes ahead; the limit is then enforced
    // only by the read loop below.
    if (!ec && size > limit) {
        r.too_large = true;
        r.error = "it holds " + std::to_string(size) + " bytes, more than " + std::to_string(limit);
        return r;
    }
    errno = 0;
    std::ifstream in(p, std::ios::binary);
    // A file that another program's save is replacing this instant cannot be
    // opened on Windows (it refuses opens while the rename runs): such a
    // moment passes within milliseconds, so the open is tried again a few
    // times before the file counts as unreadable.
    for (int tries = 0; !in && tries < 8 && std::filesystem::is_regular_file(p, ec); ++tries) {
        // The waits run 5, 5, 10, 10, 20, 20, 40 and 40 ms, about 150 ms in all; retrying stops as
        // soon as the path is no longer a regular file.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 << (tries / 2)));
        errno = 0;
        in.clear();
        in.open(p, std::ios::binary);
    }
    if (!in) {
        r.error = errno != 0 ? std::generic_category().message(errno) : "it cannot be opened";
        return r;
    }
    // What the file holds now is read in one go, straight into the text; a
    // file that grows meanwhile is still read to its end (or past the limit).
    std::string data;
    // The single read is used only for sizes below 2^31 that fit a streamsize on every platform;
    // gcount trims the text if the file shrank meanwhile.
    if (!ec && size > 0 && size < (uintmax_t{1} << 31)) {
        data.resize(static_cast<size_t>(size));
        in.read(data.data(), static_cast<std::streamsize>(size));
        data.resize(static_cast<size_t>(in.gcount()));
    }
    char buf[65536];
    // The read fails at end of file but still reports the partial last chunk through gcount, so
    // that chunk is kept. Reading stops once the text passes the limit.
    while (data.size() <= limit && (in.read(buf, sizeof buf) || in.gcount() > 0))
        data.append(buf, static_cast<size_t>(in.gcount()));
    if (in.bad()) {
        r.error = errno != 0 ? std::generic_category().message(errno) : "a read error";
        return r;
    }
    if (data.size() > limit) {
        r.too_large = true;
        r.error = "it holds more than " + std::to_string(limit) + " bytes";
        return r;
    }
    r.bytes = std::move(data);
    return r;
}

std::filesystem::path To_Path(std::string_view utf8) {
    // The bytes are passed as char8_t so that the path takes them as UTF-8 and not in the system's
    // narrow code page.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string From_Path(const std::filesystem::path& p) {
    const std::u8string u = p.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

bool Is_Directory(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(To_Path(path), ec);
}

bool Is_File(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(To_Path(path), ec);
}

namespace {
char Upper_Char(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool Upper_Ascii_Equals(std::string_view s, std::string_view upper) {
    // Only `s` is upper-cased, so `upper` must already be in upper case: "abc" matches "ABC" but
    // never "abc".
    if (s.size() != upper.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (Upper_Char(s[i]) != upper[i]) return false;
    return true;
}

bool Same_Ignoring_Ascii_Case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper_Char(a[i]) != Upper_Char(b[i])) return false;
    return true;
}

// The parent path of a bare name is empty, so a plain name gives "".
std::string Parent_Folder(const std::string& path) { return From_Path(To_Path(path).parent_path()); }

}  // namespace ks
