#include "tables/conversions.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/text_util.h"

namespace ks {

namespace {

bool In_Range(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Whether a short text holds `c`: a loop here costs less than the call to
// memchr that find makes, for the few characters of an address.
bool Holds(std::string_view text, char c) {
    for (const char t : text)
        if (t == c) return true;
    return false;
}

bool Check_Individual(std::string_view text, bool zero_allowed) {
    if (Holds(text, '/')) return false;
    if (!Holds(text, '.')) return In_Range(Int_Value(text, -1), 1, 65535);
    const Text_Split a = Split_First(text, '.');
    const Text_Split b = Split_First(a.rest, '.');
    // A two-part individual address is refused: its meaning (line.device or
    // area.device) is ambiguous and the image encodes it with the line lost.
    if (!b.found) return false;
    if (Holds(b.rest, '.')) return false;
    const int32_t area = Int_Value(a.head, -1);
    const int32_t line = Int_Value(b.head, -1);
    const int32_t device = Int_Value(b.rest, -1);
    if (!In_Range(area, 0, 15) || !In_Range(line, 0, 15) || !In_Range(device, 0, 255)) return false;
    if (!zero_allowed && area == 0 && line == 0 && device == 0) return false;
    return true;
}

bool Check_Group(std::string_view text) {
    if (Holds(text, '.')) return false;
    if (!Holds(text, '/')) return In_Range(Int_Value(text, -1), 1, 65535);
    const Text_Split a = Split_First(text, '/');
    const int32_t main = Int_Value(a.head, -1);
    const Text_Split b = Split_First(a.rest, '/');
    if (!b.found) {
        const int32_t sub = Int_Value(a.rest, -1);
        return In_Range(main, 0, 31) && In_Range(sub, 0, 2047) && !(main == 0 && sub == 0);
    }
    if (Holds(b.rest, '/')) return false;
    const int32_t middle = Int_Value(b.head, -1);
    const int32_t sub = Int_Value(b.rest, -1);
    return In_Range(main, 0, 31) && In_Range(middle, 0, 7) && In_Range(sub, 0, 255) &&
           !(main == 0 && middle == 0 && sub == 0);
}

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool Check_KNX_Address(std::string_view text, bool group_mode, bool zero_allowed) {
    return group_mode ? Check_Group(text) : Check_Individual(text, zero_allowed);
}

bool Is_KNX_Group_Text(std::string_view text) { return !Holds(text, '.'); }

uint32_t APCI_Code(std::string_view text) {
    if (Upper_Ascii_Equals(text, "WRITE")) return 0x80;
    if (Upper_Ascii_Equals(text, "READ")) return 0;
    return static_cast<uint32_t>(Int_Value(text, 0));
}

int Priority_Code(std::string_view text) {
    if (Upper_Ascii_Equals(text, "SYSTEM")) return 0;
    if (Upper_Ascii_Equals(text, "NORMAL")) return 1;
    if (Upper_Ascii_Equals(text, "URGENT")) return 2;
    if (Upper_Ascii_Equals(text, "LOW")) return 3;
    return 1;
}

uint16_t Format_Code(std::string_view text) {
    for (const KNX_Format& f : KNX_Formats)
        if (Same_Ignoring_Ascii_Case(text, f.name)) return f.code;
    return 0x0000;
}

std::vector<std::string> KNX_Format_Names() {
    std::vector<std::string> v;
    for (const KNX_Format& f : KNX_Formats) v.emplace_back(f.name);
    return v;
}

// Accepted form, independent of the process locale:
//   [blanks] [+|-] digits [mark [digits]] | [blanks] [+|-] mark digits
//   then optionally e|E [+|-] digits, then [blanks]
// where mark is the separator after "," and "." have both been mapped to it.
// No thousands grouping, no hexadecimal, no "inf"/"nan"; the value must be
// finite as a 32-bit real (tiny values round to zero). Since both marks are
// mapped to the one separator, the separator itself does not change the result.
Real_Result Text_To_Real(std::string_view text, char separator) {
    const Real_Result fail{false, 1.0f};
    size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
    std::string s;
    s.reserve(e - b);
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') s += '-';
        ++i;
    }
    size_t digits = 0;
    while (i < e && Is_Digit(text[i])) s += text[i++], ++digits;
    // Both marks count as the decimal mark (the separator argument only says
    // which one the user's system writes; either is read the same way).
    (void)separator;
    if (i < e && (text[i] == '.' || text[i] == ',')) {
        s += '.';
        ++i;
        while (i < e && Is_Digit(text[i])) s += text[i++], ++digits;
    }
    if (digits == 0) return fail;
    if (i < e && (text[i] == 'e' || text[i] == 'E')) {
        s += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) s += text[i++];
        size_t exp_digits = 0;
        while (i < e && Is_Digit(text[i])) s += text[i++], ++exp_digits;
        if (exp_digits == 0) return fail;
    }
    if (i != e) return fail;
    double v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ptr != s.data() + s.size()) return fail;
    if (r.ec != std::errc()) return fail;
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
        return fail;
    return {true, static_cast<float>(v)};
}

bool Reads_As_Real(std::string_view text) {
    // Sign, digits and one mark, at most 16 characters: a value from 1e-15
    // to below 1e16 (or zero), which the reading always takes.
    const std::string_view t = Trim_View(text);
    if (!t.empty() && t.size() <= 16) {
        size_t digits = 0;
        bool mark = false;
        size_t i = t[0] == '+' || t[0] == '-' ? 1 : 0;
        for (; i < t.size(); ++i) {
            if (Is_Digit(t[i]))
                ++digits;
            else if ((t[i] == '.' || t[i] == ',') && !mark)
                mark = true;
            else
                break;
        }
        if (i == t.size()) return digits > 0;
    }
    return Text_To_Real(text, '.').ok;
}

Ip_Bytes IP_Text_To_Bytes(std::string_view text) {
    // The usual form, four numbers of one to three digits up to 255 between
    // single points, read in one pass; anything else below.
    {
        Ip_Bytes fast;
        int part = 0, digits = 0;
        uint32_t v = 0;
        bool plain = true;
        for (const char c : text) {
            if (c >= '0' && c <= '9' && digits < 3) {
                v = v * 10 + static_cast<uint32_t>(c - '0');
                ++digits;
            } else if (c == '.' && digits > 0 && part < 3 && v <= 255) {
                fast.bytes[part++] = static_cast<uint8_t>(v);
                v = 0;
                digits = 0;
            } else {
                plain = false;
                break;
            }
        }
        if (plain && part == 3 && digits > 0 && v <= 255) {
            fast.bytes[3] = static_cast<uint8_t>(v);
            return fast;
        }
    }
    Ip_Bytes r;
    if (text.empty()) {
        r.error = true;
        return r;
    }
    std::string_view rest = text;
    for (int k = 0; k < 4; ++k) {
        std::string_view part;
        const size_t p = rest.find('.');
        if (k < 3) {
            part = p == std::string_view::npos ? std::string_view() : rest.substr(0, p);
        } else {
            part = rest;
        }
        if (p != std::string_view::npos) rest = rest.substr(p + 1);
        const int32_t v = Int_Value(part, -1);
        if (In_Range(v, 0, 255)) {
            r.bytes[k] = static_cast<uint8_t>(v);
        } else {
            r.bytes[k] = 0;
            r.error = true;
        }
    }
    return r;
}

Ip_Parts Check_IP_Text(std::string_view text) {
    Ip_Parts r;
    const Text_Split a = Split_First(Trim_View(text), '.');
    if (!a.found) return r;
    const Text_Split b = Split_First(a.rest, '.');
    if (!b.found) return r;
    const Text_Split c = Split_First(b.rest, '.');
    if (!c.found) return r;
    const std::array<std::string_view, 4> parts{a.head, b.head, c.head, c.rest};
    for (const auto& p : parts)
        if (!In_Range(Int_Value(p, 1000), 0, 255)) return r;
    r.valid = true;
    for (size_t k = 0; k < parts.size(); ++k) r.parts[k] = parts[k];
    return r;
}

}  // namespace ks
