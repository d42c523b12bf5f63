/*
 * Turns the bytes of a text file into UTF-8, and turns UTF-8 back into single-byte Windows-1252.
 * Bytes_To_Utf8 picks a path from a leading byte-order mark, or else from the caller's Unmarked
 * choice. It then hands the rest to Sanitize_Utf8, Utf16_To_Utf8 or Cp1252_To_Utf8, each writing
 * through Append_Utf8 with U+FFFD where input is malformed. Utf8_At is the one UTF-8 decoder the
 * sanitizer, the validity check and the Windows-1252 encoder all step with, so they agree on what
 * counts as one sequence. kCp1252High serves both directions: decoding indexes it by byte,
 * encoding searches it by code point.
 */
#include "formats/text_decode.h"

namespace ks {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The UTF-8 sequence at `i`: its code point and length when valid; else
// `ok` is false and `len` is the length of its valid prefix (at least 1),
// which counts as one fault.
struct Utf8_Seq {
    char32_t c = 0;
    size_t len = 1;
    bool ok = false;
};
// The second-byte bounds lo and hi keep out overlong forms, surrogates and code points past
// U+10FFFF in a single test. Example: E2 82 41 reads E2 as a 3-byte lead, accepts 82 and stops at
// 41, returning not ok with len 2, so the caller replaces E2 82 with one U+FFFD and resumes at 41.
// A lead byte in no range (80–C1, F5–FF) returns the default: len 1, not ok.
Utf8_Seq Utf8_At(std::string_view in, size_t i) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) return {b, 1, true};
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    char32_t c = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        c = b & 0x0F;
        if (b == 0xE0) lo = 0xA0;  // no overlong form
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        c = b & 0x07;
        if (b == 0xF0) lo = 0x90;  // no overlong form
        if (b == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    }
    if (len == 0) return {};
    for (size_t k = 1; k < len; ++k) {
        // A sequence cut off by the end of the input reports the k bytes it had, so a lone C3 at
        // the very end is one fault of length 1.
        if (i + k >= in.size()) return {0, k, false};
        const auto n = static_cast<unsigned char>(in[i + k]);
        if (n < (k == 1 ? lo : 0x80) || n > (k == 1 ? hi : 0xBF)) return {0, k, false};
        c = (c << 6) | (n & 0x3F);
    }
    return {c, len, true};
}

// Copies UTF-8, replacing each maximal invalid subsequence with U+FFFD;
// `clean` tells whether nothing had to be replaced.
std::string Sanitize_Utf8(std::string_view in, bool* clean = nullptr) {
    if (clean) *clean = true;
    std::string out;
    out.reserve(in.size());
    size_t i = 0;
    const size_t n = in.size();
    while (i < n) {
        if (static_cast<unsigned char>(in[i]) < 0x80) {
            // A run of ASCII in one append: most files are nearly all ASCII.
            size_t j = i + 1;
            while (j < n && static_cast<unsigned char>(in[j]) < 0x80) ++j;
            out.append(in.substr(i, j - i));
            i = j;
            continue;
        }
        const Utf8_Seq seq = Utf8_At(in, i);
        if (seq.ok) {
            out.append(in.substr(i, seq.len));
        } else {
            if (clean) *clean = false;
            Append_Utf8(out, kReplacement);
        }
        i += seq.len;  // the valid prefix of a broken sequence is one fault
    }
    return out;
}

}  // namespace

// Picks the byte count from the code point's range and puts 6 payload bits in each continuation
// byte; U+FFFD takes the 3-byte branch and comes out as EF BF BD. Callers keep c at or below
// U+10FFFF, since the last branch takes every larger value as well.
void Append_Utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Repaired_Utf8(std::string_view text) { return Sanitize_Utf8(text); }

// Stops at the first sequence Utf8_At rejects; empty text counts as valid.
bool Is_Valid_Utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const Utf8_Seq seq = Utf8_At(text, i);
        if (!seq.ok) return false;
        i += seq.len;
    }
    return true;
}

namespace {

// Reads the input as 16-bit units in the given byte order. A high surrogate followed by a low one
// becomes one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600. A surrogate
// without its partner becomes U+FFFD, and the unit after it is still read on its own.
std::string Utf16_To_Utf8(std::string_view in, bool big_endian) {
    std::string out;
    out.reserve(in.size());
    const size_t units = in.size() / 2;
    auto unit = [&](size_t k) -> char32_t {
        const auto a = static_cast<unsigned char>(in[2 * k]);
        const auto b = static_cast<unsigned char>(in[2 * k + 1]);
        return big_endian ? static_cast<char32_t>((a << 8) | b) : static_cast<char32_t>((b << 8) | a);
    };
    for (size_t k = 0; k < units; ++k) {
        const char32_t u = unit(k);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (k + 1 < units) {
                const char32_t v = unit(k + 1);
                if (v >= 0xDC00 && v <= 0xDFFF) {
                    Append_Utf8(out, 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
                    // Steps past the low surrogate just combined with the high one.
                    ++k;
                    continue;
                }
            }
            Append_Utf8(out, kReplacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            Append_Utf8(out, kReplacement);
        } else {
            Append_Utf8(out, u);
        }
    }
    if (in.size() % 2 != 0) Append_Utf8(out, kReplacement);  // a torn last unit
    return out;
}

// Windows-1252 between 0x80 and 0x9F; 0 marks the five undefined bytes.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::string Cp1252_To_Utf8(std::string_view in) {
    std::string out;
    // Bytes at 0x80 and above grow to two or three UTF-8 bytes, so an eighth more room is reserved
    // up front: 800 input bytes reserve 900.
    out.reserve(in.size() + in.size() / 8);
    for (const char ch : in) {
        const auto b = static_cast<unsigned char>(ch);
        // Bytes below 0x80 are copied; 0x80–0x9F go through kCp1252High at index b - 0x80, a zero
        // entry giving U+FFFD; 0xA0–0xFF equal their code point, so 0xE9 becomes C3 A9.
        if (b < 0x80) {
            out += ch;
        } else if (b < 0xA0) {
            const char16_t c = kCp1252High[b - 0x80];
            Append_Utf8(out, c ? static_cast<char32_t>(c) : kReplacement);
        } else {
            Append_Utf8(out, b);
        }
    }
    return out;
}

}  // namespace

// Stops at the first character that cannot be written and reports it in r, keeping the bytes
// converted so far. A malformed sequence is reported by its first byte only, with length 1 and
// code_point -1.
Cp1252_Text Utf8_To_Cp1252(std::string_view in) {
    Cp1252_Text r;
    r.bytes.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const Utf8_Seq seq = Utf8_At(in, i);
        const char32_t c = seq.c;
        if (!seq.ok) {
            r.ok = false;
            r.code_point = -1;
            r.byte = static_cast<unsigned char>(in[i]);
            r.offset = i;
            r.length = 1;
            return r;
        }
        int byte = -1;
        // ASCII and U+00A0–U+00FF map to the byte of the same value; anything else needs a nonzero
        // kCp1252High entry equal to c, found by scanning all 32 entries.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = static_cast<int>(c);
        } else {
            for (int k = 0; k < 32; ++k)
                if (kCp1252High[k] != 0 && kCp1252High[k] == c) byte = 0x80 + k;
        }
        if (byte < 0) {
            r.ok = false;
            r.code_point = static_cast<long>(c);
            r.offset = i;
            r.length = seq.len;
            return r;
        }
        r.bytes += static_cast<char>(byte);
        i += seq.len;
    }
    return r;
}

// A byte-order mark wins over the Unmarked choice and is dropped. Example: with
// Utf8_Else_Windows_1252, the bytes 63 61 66 C3 A9 are valid UTF-8 and come back as they are. The
// bytes 63 61 66 E9 fail that check and are decoded again as Windows-1252.
std::string Bytes_To_Utf8(std::string_view bytes, Unmarked unmarked) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return Sanitize_Utf8(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return Utf16_To_Utf8(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return Utf16_To_Utf8(bytes.substr(2), true);
    if (unmarked == Unmarked::Utf8_Else_Windows_1252) {
        bool clean = false;
        // The sanitized text is discarded if anything was replaced, so a single bad sequence makes
        // the whole input Windows-1252.
        std::string text = Sanitize_Utf8(bytes, &clean);
        if (clean) return text;
    }
    return Cp1252_To_Utf8(bytes);
}

}  // namespace ks
