#pragma once
// UTF-8 test texts in the encodings other programs write them in.
#include <string>
#include <string_view>

namespace ks::test {

enum class Text_Encoding { Utf8, Utf8_Mark, Utf16_Le, Utf16_Be, Windows_1252 };

// Code points of a UTF-8 text (valid input assumed: the tests write it).
inline std::u32string Code_Points(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<size_t>(len);
    }
    return out;
}

// `utf8` in `e`; Windows-1252 only for texts within Latin-1 outside 0x80..0x9F,
// UTF-16 only for the basic plane: enough for accents.
inline std::string Encode_Text(std::string_view utf8, Text_Encoding e) {
    switch (e) {
        case Text_Encoding::Utf8:
            return std::string(utf8);
        case Text_Encoding::Utf8_Mark:
            return "\xEF\xBB\xBF" + std::string(utf8);
        case Text_Encoding::Windows_1252: {
            std::string out;
            for (const char32_t c : Code_Points(utf8)) out += static_cast<char>(c);
            return out;
        }
        case Text_Encoding::Utf16_Le:
        case Text_Encoding::Utf16_Be: {
            const bool le = e == Text_Encoding::Utf16_Le;
            std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
            for (const char32_t c : Code_Points(utf8)) {
                const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
                out += le ? lo : hi;
                out += le ? hi : lo;
            }
            return out;
        }
    }
    return {};
}

}  // namespace ks::test
