#include "texts/text_table.h"

#include <cstdint>
#include <optional>

#include "core/text_util.h"
#include "formats/text_decode.h"

namespace ks {

namespace {

constexpr std::string_view kPilcrow = "\xC2\xB6";  // U+00B6 in UTF-8
// A decimal integer with an optional sign and nothing else; empty when the
// text is not one or does not fit in 32 bits.
std::optional<int32_t> Decimal_Value(std::string_view s) {
    size_t i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    if (i >= s.size()) return std::nullopt;
    int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        v = v * 10 + (s[i] - '0');
        if (v > int64_t{INT32_MAX} + 1) return std::nullopt;  // a long digit run cannot overflow
    }
    if (neg) v = -v;
    if (v > INT32_MAX || v < INT32_MIN) return std::nullopt;
    return static_cast<int32_t>(v);
}

// Start of the last character (code point) of a UTF-8 text.
size_t Last_Char_Start(std::string_view s) {
    size_t k = s.size();
    while (k > 0) {
        --k;
        if ((static_cast<unsigned char>(s[k]) & 0xC0) != 0x80) break;
    }
    return k;
}

// The name may not lead out of the language folder.
bool Is_Plain_Language_Name(const std::string& name) {
    if (Trim(name).empty()) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

}  // namespace

std::string Language_Bytes_To_Utf8(std::string_view bytes) {
    return Bytes_To_Utf8(bytes, Unmarked::Windows_1252);
}

void Text_List::Load_Default_Texts() {
    made_.clear();
    size_ = Default_Size;
}

const std::string& Text_List::operator[](int i) const {
    static const std::string empty;
    if (i < 0 || i >= size_) return empty;
    auto it = made_.find(i);
    if (it == made_.end()) it = made_.emplace(i, Default_Text(i)).first;
    return it->second;
}

void Text_List::Set(int i, std::string text) {
    if (i < 0 || i >= size_) return;
    made_[i] = std::move(text);
}

const Text_List& English_Texts() {
    // One per thread: a Text_List makes an entry when it is first read, and
    // making all 2800 up front would cost every command's start.
    thread_local const Text_List texts = [] {
        Text_List t;
        t.Load_Default_Texts();
        return t;
    }();
    return texts;
}

std::vector<std::string> Text_List::Entries() const {
    std::vector<std::string> all;
    all.reserve(static_cast<size_t>(size_));
    for (int i = 0; i < size_; ++i) all.push_back((*this)[i]);
    return all;
}

void Text_List::Load_Language_File(const std::string& path) { Apply_Language_File(path); }

bool Text_List::Apply_Language_File(const std::string& path) {
    if (!Is_File(path)) return false;
    const auto bytes = Read_File(path);
    if (!bytes) return false;
    Apply_Language_Text(*bytes);
    return true;
}

void Text_List::Apply_Language_Text(std::string_view bytes) {
    const std::string text = Language_Bytes_To_Utf8(bytes);
    const std::string_view all(text);
    size_t pos = 0;
    while (pos < all.size()) {
        // Lines end at CR LF, LF or CR.
        size_t end = all.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view raw = all.substr(pos, end - pos);
        pos = end;
        if (pos < all.size())
            pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;

        const std::string_view line = Trim_View(raw);
        if (line.substr(0, 3) != "STR") continue;
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // The one character just before "=" is a separator and is dropped
        // unread, whatever it is: "STR12=x" names entry 1.
        const std::string_view head = line.substr(3, eq - 3);
        const size_t sep = Last_Char_Start(head);
        // A character outside the 16-bit range counts as two, so dropping
        // one would leave half a character in the index: not a number.
        if (head.size() - sep == 4) continue;
        const auto index = Decimal_Value(Trim_View(head.substr(0, sep)));
        if (!index || *index < 0 || *index >= size_) continue;

        std::string_view value = Trim_View(line.substr(eq + 1));
        if (value.empty()) continue;
        const size_t comment = value.find("/#/");
        if (comment != std::string_view::npos) {
            value = Trim_View(value.substr(0, comment));
            if (value.empty()) continue;
        }
        if (value.substr(0, kPilcrow.size()) == kPilcrow) value.remove_prefix(kPilcrow.size());
        const size_t close = value.find(kPilcrow);
        if (close != std::string_view::npos) value = value.substr(0, close);
        Set(*index, std::string(value));
    }
}

void Load_Texts(Text_List& table, const std::string& language_dir, std::string& language_name) {
    table.Load_Default_Texts();
    if (Is_Plain_Language_Name(language_name) &&
        table.Apply_Language_File(Join_Path(language_dir, language_name + ".lng")))
        return;
    const bool was_english = language_name == "English";
    language_name = "English";
    if (!was_english) table.Apply_Language_File(Join_Path(language_dir, "English.lng"));
}

}  // namespace ks
