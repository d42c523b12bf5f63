// The codec of the datapoint types in dpt_table.cpp. Numbers are rounded
// from their decimal text exactly (no binary floating point in between), so
// a value halfway between two codes goes the way the rule says, always.
#include "dpt/dpt.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/text_util.h"
#include "formats/text_decode.h"
#include "texts/added_texts.h"

namespace ks::dpt {

namespace {

// Wide enough for a 34-digit decimal times a subtype's scale.
__extension__ using U128 = unsigned __int128;

// Significant digits kept in Decimal::digits. Later digits after the point are dropped, which
// truncates toward zero; later digits before the point only raise the exponent.
constexpr int kMaxDigits = 34;
// Digits further right than this decide no rounding: the halfway points of
// every type lie on at most five decimals.
constexpr int kLowestExponent = -24;
// No type carries a number of more integer digits than this.
constexpr int kHighestTop = 15;
// DPT 16 always takes this many bytes; a shorter text is padded with NULs.
constexpr int kTextLength = 14;
// DPT 9's code for "no valid value", and the largest exponent it has.
constexpr uint16_t kFloatInvalid = 0x7FFF;
constexpr int kFloatMaxExponent = 15;

// An error-kind problem. Refused and Unreadable wrap one with no bytes or text; Sent and Value
// build the successful results.
Problem Fault(int text, std::vector<Problem_Arg> args) {
    return Problem{Problem_Kind::Error, text, std::move(args)};
}

Encoded Refused(int text, std::vector<Problem_Arg> args) {
    Encoded e;
    e.problem = Fault(text, std::move(args));
    return e;
}

Encoded Sent(std::vector<uint8_t> bytes) {
    Encoded e;
    e.bytes = std::move(bytes);
    return e;
}

Decoded Unreadable(int text, std::vector<Problem_Arg> args) {
    Decoded d;
    d.problem = Fault(text, std::move(args));
    return d;
}

// `resolution` is what one step of the code is worth at this value: num / den for integers and 2^E
// / 100 for DPT 9.
Decoded Value(std::string text, std::vector<double> numbers, double resolution) {
    Decoded d;
    d.text = std::move(text);
    d.numbers = std::move(numbers);
    d.resolution = resolution;
    return d;
}

// A decimal number as typed: digits * 10^exp, exactly.
struct Decimal {
    bool negative = false;
    // Digits without leading zeros, at most kMaxDigits of them; 0 for a zero value.
    U128 digits = 0;
    int exp = 0;

    // Digits before the decimal point (0 or less for a value under 1).
    int Top() const {
        // 12.5 is digits 125 and exp -1, so Top is 3 - 1 = 2; 0.005 is digits 5 and exp -3, so Top
        // is -2. A zero gives exp, which Parse_Decimal sets to 0.
        int n = 0;
        for (U128 d = digits; d != 0; d /= 10) ++n;
        return n + exp;
    }
};

enum class Number_Fault { None, Syntax, Not_Finite };

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }

// Accepts a sign, digits with at most one point, and an optional exponent, and adds them into `d`,
// so `d` must start default. "-0.0250e2" gives negative, digits 250 and exp -4, then -2 after the
// exponent: 250 * 10^-2 = 2.5.
Number_Fault Parse_Decimal(std::string_view text, Decimal& d) {
    std::string_view s = Trim_View(text);
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        d.negative = s[0] == '-';
        s.remove_prefix(1);
    }
    // These are caught before the digit loop, so they are reported as not finite rather than as
    // bad syntax.
    for (const std::string_view word : {"inf", "infinity", "nan"})
        if (Same_Ignoring_Ascii_Case(s, word)) return Number_Fault::Not_Finite;
    size_t i = 0;
    int kept = 0, mantissa_digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        // A second point is not a digit, so it ends the loop and then fails the exponent check
        // below.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!Is_Digit(c)) break;
        ++mantissa_digits;
        // A leading zero adds no digit, but after the point it still moves the value one place to
        // the right: "0.05" ends with digits 5 and exp -2.
        if (d.digits == 0 && c == '0') {
            if (point) --d.exp;
            continue;
        }
        if (kept < kMaxDigits) {
            d.digits = d.digits * 10 + static_cast<unsigned>(c - '0');
            ++kept;
            if (point) --d.exp;
        } else if (!point) {
            ++d.exp;  // a digit left out before the point still counts
        }
    }
    // An empty text, a lone sign or a lone point has no digit and is bad syntax.
    if (mantissa_digits == 0) return Number_Fault::Syntax;
    if (i < s.size()) {
        // Anything after the mantissa other than an exponent, such as "12a" or "1.2.3", is bad
        // syntax.
        if (s[i] != 'e' && s[i] != 'E') return Number_Fault::Syntax;
        ++i;
        bool minus = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
        if (i == s.size()) return Number_Fault::Syntax;
        int e = 0;
        for (; i < s.size(); ++i) {
            if (!Is_Digit(s[i])) return Number_Fault::Syntax;
            // The clamp stops a long exponent from overflowing int. Such values fail the Top check
            // or become zero in Scaled_Magnitude anyway.
            e = std::min(e * 10 + (s[i] - '0'), 100000);
        }
        d.exp += minus ? -e : e;
    }
    // Zero gets exp 0, so "0e999" still counts as having no integer digits.
    if (d.digits == 0) d.exp = 0;
    return Number_Fault::None;
}

U128 Power_Of_Ten(int n) {
    U128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// |value| * den / num as a fraction n / m.
struct Fraction {
    U128 n = 0;
    U128 m = 1;
};

// Nothing when the value has more integer digits than any type carries.
std::optional<Fraction> Scaled_Magnitude(Decimal d, int64_t num, int64_t den) {
    // Zero returns before any exponent arithmetic, whatever its exponent.
    if (d.digits == 0) return Fraction{0, 1};
    // With at most 15 integer digits, digits * 10^exp stays far inside U128 before the scale is
    // applied.
    if (d.Top() > kHighestTop) return std::nullopt;
    if (d.exp < kLowestExponent) {
        // Toward zero: it cannot cross a halfway point (see kLowestExponent).
        const int drop = kLowestExponent - d.exp;
        d.digits = drop > kMaxDigits ? 0 : d.digits / Power_Of_Ten(drop);
        d.exp = kLowestExponent;
    }
    // The value is p / q; the fraction is (p * den) / (q * num). With num 1 and den 10, "2.5"
    // gives p 25 and q 10, so the fraction is 250 / 10, that is 25.
    const U128 p = d.exp >= 0 ? d.digits * Power_Of_Ten(d.exp) : d.digits;
    const U128 q = d.exp >= 0 ? 1 : Power_Of_Ten(-d.exp);
    return Fraction{p * static_cast<U128>(den), q * static_cast<U128>(num)};
}

// n / m rounded to the nearest whole number, halfway away from zero.
U128 Round_Half_Away(U128 n, U128 m) {
    // `n` is a magnitude, so rounding it up moves away from zero. For 5 / 2, q is 2 and r is 1; 2
    // * 1 >= 2, so the result is 3.
    const U128 q = n / m, r = n % m;
    return 2 * r >= m ? q + 1 : q;
}

// Whether n / m, with its sign, lies within lo to hi.
bool Within(const Fraction& f, bool negative, int64_t lo, int64_t hi) {
    // The test uses the exact fraction, not its rounding. With hi 255, a fraction of exactly 255
    // is in range, but 255.4 is not, even though it would round to 255.
    const U128 q = f.n / f.m;
    const bool exact = f.n % f.m == 0;
    if (!negative || f.n == 0)
        return hi >= 0 && (q < static_cast<U128>(hi) || (q == static_cast<U128>(hi) && exact));
    // A negative nonzero value can only fit a range that reaches below zero.
    if (lo >= 0) return false;
    // Computes -lo without overflow, even for the lowest int64. For lo -128: -(-127) + 1 = 128.
    const U128 limit = static_cast<U128>(-(lo + 1)) + 1;
    return q < limit || (q == limit && exact);
}

// The number's text: `value` / 10^decimals without trailing zeros.
std::string Fixed_Text(int64_t value, int decimals) {
    const bool negative = value < 0;
    // Negating through uint64 keeps the lowest int64 from overflowing.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (decimals > 0) {
        // Pads with zeros so there is a digit before the point. Value -5 with 2 decimals: "5"
        // becomes "005", then "0.05", and the sign makes it "-0.05". Value 1200 gives "12.00",
        // which is trimmed to "12".
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
        digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    if (negative && magnitude != 0) digits.insert(0, "-");
    return digits;
}

bool Is_Power_Of_Ten(int64_t n, int& exponent) {
    exponent = 0;
    // 100 gives exponent 2 and returns true, and 1 gives 0 and returns true. 30, and any n of 0 or
    // less, returns false.
    for (; n > 1 && n % 10 == 0; n /= 10) ++exponent;
    return n == 1;
}

// A scaled subtype's value of a code: exact where the scale is a power of
// ten, else to two decimals (5.001's 128 is 50.2).
std::string Scaled_Text(int64_t raw, int64_t num, int64_t den) {
    int decimals = 0;
    // When den is 10^k, raw * num / den is exactly raw * num written with k decimals.
    if (Is_Power_Of_Ten(den, decimals)) return Fixed_Text(raw * num, decimals);
    const bool negative = raw < 0;
    // Otherwise the text is the rounded number of hundredths of |raw| * num / den, with the sign
    // put back afterward.
    const U128 n = static_cast<U128>(negative ? -raw : raw) * static_cast<U128>(num) * 100;
    const auto hundredths = static_cast<int64_t>(Round_Half_Away(n, static_cast<U128>(den)));
    return Fixed_Text(negative ? -hundredths : hundredths, 2);
}

std::string Float_Text(float f) {
    char buffer[64];
    // With no format given, to_chars writes the shortest text that reads back as the same float.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return std::string(buffer, r.ptr);
}

// A main type without a subtype is unscaled: 1 / 1.
int64_t Scale_Num(const Type& t) { return t.subtype ? t.subtype->num : 1; }
int64_t Scale_Den(const Type& t) { return t.subtype ? t.subtype->den : 1; }

std::string Id_Text(const Type& t) { return Type_Id_Text(t.Id()); }

uint64_t Read_Big_Endian(std::span<const uint8_t> bytes) {
    uint64_t v = 0;
    // The first byte is the most significant. Only up to 8 bytes fit in the result.
    for (const uint8_t b : bytes) v = v << 8 | b;
    return v;
}

std::vector<uint8_t> Big_Endian(uint64_t v, int size) {
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // Fills the buffer from its last byte and drops the bits of `v` above `size` bytes. A raw
    // value of -1 cast to uint64 with size 1 gives 0xFF, its two's complement in one byte.
    for (int i = size - 1; i >= 0; --i, v >>= 8) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(v);
    return bytes;
}

// ---- Integers, scaled by the subtype ----

struct Raw_Range {
    int64_t lo;
    int64_t hi;
};

Raw_Range Integer_Range(const Format& f) {
    // With 8 bits, unsigned is 0 to 255 and signed is -128 to 127.
    if (f.shape == Shape::Unsigned) return {0, static_cast<int64_t>((uint64_t{1} << f.bits) - 1)};
    return {-(int64_t{1} << (f.bits - 1)), (int64_t{1} << (f.bits - 1)) - 1};
}

Encoded Encode_Integer(const Type& t, const Decimal& d, const std::string& typed) {
    // The code sent is the raw value whose raw * num / den lies nearest the typed number. The
    // fraction is |value| * den / num, so rounding it gives that raw magnitude.
    const int64_t num = Scale_Num(t), den = Scale_Den(t);
    const Raw_Range range = Integer_Range(*t.format);
    const std::optional<Fraction> f = Scaled_Magnitude(d, num, den);
    // The bounds in the message are given as values, in the same scaled form as Decode_Integer's
    // text.
    if (!f || !Within(*f, d.negative, range.lo, range.hi))
        return Refused(added_text::Dpt_Out_Of_Range,
                       {typed, Id_Text(t), Scaled_Text(range.lo, num, den), Scaled_Text(range.hi, num, den)});
    // The bound itself is in range, so its nearest code is too.
    const auto magnitude = static_cast<int64_t>(Round_Half_Away(f->n, f->m));
    const int64_t raw = d.negative ? -magnitude : magnitude;
    // Cutting to Size() bytes gives a negative raw value in two's complement of the field's width.
    return Sent(Big_Endian(static_cast<uint64_t>(raw), t.format->Size()));
}

Decoded Decode_Integer(const Type& t, std::span<const uint8_t> bytes) {
    const uint64_t u = Read_Big_Endian(bytes);
    int64_t raw = static_cast<int64_t>(u);
    // Sign extension: 1 byte 0xFF with 8 bits gives u = 255; its top bit is set, so raw = 255 -
    // 256 = -1.
    if (t.format->shape == Shape::Signed && (u >> (t.format->bits - 1) & 1) != 0)
        raw -= int64_t{1} << t.format->bits;
    const int64_t num = Scale_Num(t), den = Scale_Den(t);
    return Value(Scaled_Text(raw, num, den),
                 {static_cast<double>(raw) * static_cast<double>(num) / static_cast<double>(den)},
                 static_cast<double>(num) / static_cast<double>(den));
}

// ---- DPT 9: 0.01 * M * 2^E, M of 12 bits in two's complement, E of 4 ----

constexpr int64_t kFloatMantissaMax = 2047;
constexpr int64_t kFloatLowest = -2048LL << kFloatMaxExponent;             // -671088.64
constexpr int64_t kFloatHighest = kFloatMantissaMax << kFloatMaxExponent;  // 670760.96

Encoded Encode_Float16(const Type& t, const Decimal& d, const std::string& typed) {
    // With num 1 and den 100, the fraction counts hundredths: "21.5" gives 2150 / 1.
    const std::optional<Fraction> f = Scaled_Magnitude(d, 1, 100);  // in hundredths
    if (!f || !Within(*f, d.negative, kFloatLowest, kFloatHighest))
        return Refused(added_text::Dpt_Out_Of_Range,
                       {typed, Id_Text(t), Fixed_Text(kFloatLowest, 2), Fixed_Text(kFloatHighest, 2)});
    // The smallest exponent whose nearest mantissa fits is the nearest code
    // of all: larger exponents only have coarser steps.
    const int64_t limit = d.negative ? kFloatMantissaMax + 1 : kFloatMantissaMax;
    for (int e = 0; e <= kFloatMaxExponent; ++e) {
        // The mantissa at exponent e is the hundredths divided by 2^e and rounded. For 21.5, e 0
        // gives 2150, which is too large. e 1 gives 1075, which fits.
        const auto magnitude = static_cast<int64_t>(Round_Half_Away(f->n, f->m << e));
        if (magnitude > limit) continue;
        const int64_t m = d.negative ? -magnitude : magnitude;
        // Bit 11 of the 12-bit mantissa moves to bit 15, e goes in bits 11 to 14, and the low 11
        // bits stay in place. 1075 at e 1 gives 0x0C33; -1 at e 0 gives 0x87FF.
        const auto code = static_cast<uint16_t>((m & 0x800) << 4 | e << 11 | (m & 0x7FF));
        // 0x7FFF is also mantissa 2047 at exponent 15, that is kFloatHighest. A value whose
        // nearest code is that one is refused rather than sent as "no valid value".
        if (code == kFloatInvalid) return Refused(added_text::Dpt_Float_Invalid_Code, {typed});
        return Sent(Big_Endian(code, 2));
    }
    return Refused(added_text::Dpt_Out_Of_Range,
                   {typed, Id_Text(t), Fixed_Text(kFloatLowest, 2), Fixed_Text(kFloatHighest, 2)});
}

Decoded Decode_Float16(std::span<const uint8_t> bytes) {
    const auto code = static_cast<uint16_t>(Read_Big_Endian(bytes));
    if (code == kFloatInvalid) return Unreadable(added_text::Dpt_Float_Invalid, {});
    // Decodes the layout Encode_Float16 packs: 0x87FF gives e 0 and m 2047 - 2048 = -1, that is
    // -0.01. 0x0C33 gives 1075 * 2 = 2150 hundredths, that is 21.5.
    const int e = code >> 11 & 0xF;
    int64_t m = code & 0x7FF;
    if ((code & 0x8000) != 0) m -= 2048;
    const int64_t hundredths = m * (int64_t{1} << e);
    return Value(Fixed_Text(hundredths, 2), {static_cast<double>(hundredths) / 100},
                 static_cast<double>(int64_t{1} << e) / 100);
}

// ---- DPT 14: IEEE 754 single precision, big-endian ----

Encoded Encode_Float32(const Type& t, std::string_view text, const Decimal& d, const std::string& typed) {
    // The float is parsed from the text itself, already checked by Parse_Decimal. `d` only tells
    // whether an out-of-range text is too large or too small.
    std::string_view s = Trim_View(text);
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);  // from_chars takes no plus sign
    float f = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), f);
    if (r.ec == std::errc::result_out_of_range) {
        const float max = std::numeric_limits<float>::max();
        // At least one integer digit means the magnitude is too large for a float, not too small.
        if (d.Top() > 0)
            return Refused(added_text::Dpt_Out_Of_Range,
                           {typed, Id_Text(t), Float_Text(-max), Float_Text(max)});
        // Under the smallest number a float holds: its nearest is zero or that one.
        double tiny = 0;
        std::from_chars(s.data(), s.data() + s.size(), tiny);
        f = static_cast<float>(tiny);
    }
    // bit_cast gives the IEEE bits, which are sent most significant byte first.
    return Sent(Big_Endian(std::bit_cast<uint32_t>(f), 4));
}

Decoded Decode_Float32(std::span<const uint8_t> bytes) {
    const auto f = std::bit_cast<float>(static_cast<uint32_t>(Read_Big_Endian(bytes)));
    // NaN and the infinities are refused, as Encode never produces them.
    if (!std::isfinite(f)) return Unreadable(added_text::Dpt_Not_A_Float, {Hex_Text(bytes)});
    const float a = std::fabs(f);
    // The resolution is the gap from |f| to the next larger float.
    return Value(Float_Text(f), {f}, std::nextafter(a, std::numeric_limits<float>::infinity()) - a);
}

// ---- Whole-number fields ----

std::optional<int64_t> Whole_Number(std::string_view text) {
    std::string_view s = Trim_View(text);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.remove_prefix(1);
    // An optional minus and 1 to 9 digits, so `v` cannot overflow. A plus sign, or a minus with no
    // digits, is no number.
    if (s.empty() || s.size() > 9) return std::nullopt;
    int64_t v = 0;
    for (const char c : s) {
        if (!Is_Digit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

// The years a date's 0 to 99 stand for: 90 to 99 are 1990 to 1999.
constexpr int kFirstYear = 1990;
// 95 gives 1995 and 5 gives 2005.
int64_t Year_Of(int64_t code) { return code >= 90 ? 1900 + code : 2000 + code; }

// The field texts of a value, in the fields' order; nothing when the text
// has another form.
std::optional<std::vector<std::string_view>> Split_Form(Form form, std::string_view text, size_t fields) {
    std::vector<std::string_view> parts;
    // Every separator starts a new part and empty parts are kept: "1,,2" gives "1", "", "2". The
    // empty part then fails Whole_Number.
    const auto split = [&](std::string_view s, char sep) {
        for (;;) {
            const size_t at = s.find(sep);
            parts.push_back(s.substr(0, at));
            if (at == std::string_view::npos) return;
            s.remove_prefix(at + 1);
        }
    };
    const std::string_view s = Trim_View(text);
    switch (form) {
        case Form::Number:
        case Form::Commas:
            split(s, ',');
            break;
        case Form::Time_Of_Day: {
            const size_t comma = s.find(',');
            // Without a comma the day is "0": "12:30:00" gives "0", "12", "30", "00", and
            // "3,12:30:00" gives "3", "12", "30", "00".
            parts.push_back(comma == std::string_view::npos ? std::string_view("0") : s.substr(0, comma));
            const std::string_view clock = comma == std::string_view::npos ? s : s.substr(comma + 1);
            split(clock, ':');
            break;
        }
        case Form::Calendar_Date:
            split(s, '-');
            break;
    }
    // The part count must equal the field count, so a date with only two parts is no value.
    if (parts.size() != fields) return std::nullopt;
    return parts;
}

Encoded Encode_Fields(const Type& t, std::string_view text, const std::string& typed) {
    const Format& f = *t.format;
    const std::optional<std::vector<std::string_view>> parts = Split_Form(f.form, text, f.fields.size());
    const auto not_a_value = [&] {
        return Refused(added_text::Dpt_Not_A_Value, {typed, Id_Text(t), Problem_Arg::Text(f.value_text)});
    };
    if (!parts) return not_a_value();
    uint64_t packed = 0;
    for (size_t i = 0; i < f.fields.size(); ++i) {
        const std::optional<int64_t> v = Whole_Number((*parts)[i]);
        if (!v) return not_a_value();
        const Field& field = f.fields[i];
        int64_t code = *v, lo = field.min, hi = field.max;
        // The year is typed in full and limited to kFirstYear through kFirstYear plus the field's
        // max. Its code is the two-digit year: 2024 gives 24 and 1995 gives 95.
        if (f.form == Form::Calendar_Date && i == 0) {
            lo = kFirstYear;
            hi = kFirstYear + field.max;
            code = *v >= 2000 ? *v - 2000 : *v - 1900;
        }
        // The range is checked on the number as typed, so for a date the message shows the full
        // year and its full-year bounds.
        if (*v < lo || *v > hi)
            return Refused(added_text::Dpt_Field_Out_Of_Range,
                           {std::to_string(*v), typed, std::to_string(lo), std::to_string(hi)});
        // field.byte counts from the first byte sent and shift from that byte's lowest bit. With
        // Size 3, byte 0 and shift 5, the field starts at bit (3 - 1 - 0) * 8 + 5 = 21.
        const int at = (f.Size() - 1 - field.byte) * 8 + field.shift;
        packed |= static_cast<uint64_t>(code) << at;
    }
    return Sent(Big_Endian(packed, f.Size()));
}

Decoded Decode_Fields(const Type& t, std::span<const uint8_t> bytes) {
    const Format& f = *t.format;
    const uint64_t packed = Read_Big_Endian(bytes);
    uint64_t used = 0;
    std::vector<int64_t> values;
    for (const Field& field : f.fields) {
        const int at = (f.Size() - 1 - field.byte) * 8 + field.shift;
        // The mask covers the field's width at its position; `used` gathers the bits of all
        // fields.
        const uint64_t mask = ((uint64_t{1} << field.width) - 1) << at;
        used |= mask;
        values.push_back(static_cast<int64_t>((packed & mask) >> at));
    }
    // A set bit that belongs to no field makes the whole value unreadable.
    if ((packed & ~used) != 0) return Unreadable(added_text::Dpt_Unused_Bits, {Hex_Text(bytes), Id_Text(t)});
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] < f.fields[i].min || values[i] > f.fields[i].max)
            return Unreadable(added_text::Dpt_Code_Out_Of_Range,
                              {Hex_Text(bytes), std::to_string(values[i]), Id_Text(t),
                               std::to_string(f.fields[i].min), std::to_string(f.fields[i].max)});
    Decoded d = Value({}, {}, 1);
    // Pads to two digits: 7 becomes "07".
    const auto two = [](int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    switch (f.form) {
        case Form::Number:
        case Form::Commas:
            for (size_t i = 0; i < values.size(); ++i) d.text += (i ? "," : "") + std::to_string(values[i]);
            break;
        case Form::Time_Of_Day:
            // The day is shown only when nonzero, matching Split_Form's missing day of 0: values
            // 0, 9, 5, 0 give "09:05:00".
            d.text = (values[0] != 0 ? std::to_string(values[0]) + "," : "") + two(values[1]) + ":" +
                     two(values[2]) + ":" + two(values[3]);
            break;
        case Form::Calendar_Date:
            // The year is turned back into a full year, so `numbers` carries the full year as
            // well.
            values[0] = Year_Of(values[0]);
            d.text = std::to_string(values[0]) + "-" + two(values[1]) + "-" + two(values[2]);
            break;
    }
    for (const int64_t v : values) d.numbers.push_back(static_cast<double>(v));
    return d;
}

// ---- DPT 16: 14 characters, NUL after the last ----

// 16.000 carries ASCII; 16.001 (and the main type alone) ISO 8859-1.
int Highest_Character(const Type& t) { return t.subtype && t.subtype->sub == 0 ? 0x7F : 0xFF; }

// The code points of valid UTF-8 text.
std::vector<char32_t> Code_Points(std::string_view s) {
    std::vector<char32_t> out;
    // The text must already be valid UTF-8, as Encode_Text checks first. The lead byte gives the
    // length, and 0xFF >> (n + 1) keeps its payload bits. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = lead & (n == 1 ? 0x7F : 0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k) c = c << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

std::string Utf8(char32_t c) {
    std::string s;
    Append_Utf8(s, c);
    return s;
}

Encoded Encode_Text(const Type& t, std::string_view text) {
    const std::string typed(text);
    if (!Is_Valid_Utf8(text))
        return Refused(added_text::Dpt_Not_Utf8, {Escape_Controls(text, {"\\x", "0123456789ABCDEF", false})});
    const std::vector<char32_t> chars = Code_Points(text);
    // The length counts characters, not bytes: "é" counts as one.
    if (chars.size() > kTextLength)
        return Refused(added_text::Dpt_Text_Too_Long, {typed, std::to_string(chars.size())});
    // Bytes after the text stay NUL.
    std::vector<uint8_t> bytes(kTextLength, 0);
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        // A NUL would end the text early.
        if (c == 0 || c > static_cast<char32_t>(Highest_Character(t)))
            return Refused(added_text::Dpt_Character_Not_Carried, {typed, Utf8(c), Id_Text(t)});
        // A code point up to 0xFF is stored as its own value, which is its ISO 8859-1 byte.
        bytes[i] = static_cast<uint8_t>(c);
    }
    return Sent(std::move(bytes));
}

Decoded Decode_Text(const Type& t, std::span<const uint8_t> bytes) {
    Decoded d;
    for (const uint8_t b : bytes) {
        if (b == 0) break;  // the text ends at the first NUL
        // A byte above the subtype's highest character is refused rather than shown.
        if (b > Highest_Character(t))
            return Unreadable(
                added_text::Dpt_Code_Out_Of_Range,
                {Hex_Text(bytes), std::to_string(b), Id_Text(t), "0", std::to_string(Highest_Character(t))});
        d.text += Utf8(b);
    }
    return d;
}

bool Ascii_Prefix(std::string_view s, std::string_view upper_prefix) {
    return s.size() >= upper_prefix.size() &&
           Upper_Ascii_Equals(s.substr(0, upper_prefix.size()), upper_prefix);
}

// 1 to 5 decimal digits.
std::optional<int> Small_Number(std::string_view s) {
    // At most 5 digits, so `v` cannot overflow int; a sign is no number.
    if (s.empty() || s.size() > 5) return std::nullopt;
    int v = 0;
    for (const char c : s) {
        if (!Is_Digit(c)) return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

// Accepts "DPST-9-1" and "9.001" as {9, 1}, and "DPT-9" and "9" as {9, -1}, where a sub of -1
// means the main type alone. The prefixes are matched ignoring letter case.
std::optional<Type_Id> Parse_Type_Id(std::string_view text) {
    const std::string_view s = Trim_View(text);
    std::string_view main_text, sub_text;
    bool has_sub = false;
    if (Ascii_Prefix(s, "DPST-")) {
        const Text_Split split = Split_First(s.substr(5), '-');
        // "DPST-9", with no second dash, is no type.
        if (!split.found) return std::nullopt;
        main_text = split.head;
        sub_text = split.rest;
        has_sub = true;
    } else if (Ascii_Prefix(s, "DPT-")) {
        main_text = s.substr(4);
    } else {
        const size_t dot = s.find('.');
        main_text = s.substr(0, dot);
        if (dot != std::string_view::npos) {
            sub_text = s.substr(dot + 1);
            has_sub = true;
            // ETS writes three digits at least: "9.1" is no type.
            if (sub_text.size() < 3) return std::nullopt;
        }
    }
    // Blanks inside ("9. 001") are no type either.
    if (Trim_View(main_text).size() != main_text.size() || Trim_View(sub_text).size() != sub_text.size())
        return std::nullopt;
    const std::optional<int> main = Small_Number(main_text);
    if (!main) return std::nullopt;
    if (!has_sub) return Type_Id{*main, -1};
    const std::optional<int> sub = Small_Number(sub_text);
    if (!sub) return std::nullopt;
    return Type_Id{*main, *sub};
}

// The sub is padded to three digits: {9, 1} gives "9.001" and {9, -1} gives "9", so Parse_Type_Id
// reads back what this writes.
std::string Type_Id_Text(Type_Id id) {
    std::string s = std::to_string(id.main);
    if (id.sub < 0) return s;
    std::string sub = std::to_string(id.sub);
    if (sub.size() < 3) sub.insert(0, 3 - sub.size(), '0');
    return s + "." + sub;
}

// Only the first format with the main number is looked at. A sub given there must also be in the
// subtype list, or there is no type, even though the main type exists.
std::optional<Type> Find_Type(Type_Id id) {
    for (const Format& f : All_Formats()) {
        if (f.main != id.main) continue;
        if (id.sub < 0) return Type{&f, nullptr};
        for (const Subtype& s : All_Subtypes())
            if (s.main == id.main && s.sub == id.sub) return Type{&f, &s};
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Type> Parse_Type(std::string_view text, Problem* why) {
    const std::optional<Type_Id> id = Parse_Type_Id(text);
    std::optional<Type> t = id ? Find_Type(*id) : std::nullopt;
    // `why` is optional and is set only when no type is found.
    if (!t && why) *why = Fault(added_text::Dpt_Unknown_Type, {std::string(Trim_View(text))});
    return t;
}

std::string Type_Label(const Type& type) {
    std::string label = Type_Id_Text(type.Id()) + " " + std::string(type.Name());
    // ETS's names of most subtypes say their unit or range already.
    const std::string_view unit = type.Unit();
    // The unit is added only when the name has no parenthesis and is not the unit itself.
    if (!unit.empty() && type.Name().find('(') == std::string_view::npos && type.Name() != unit)
        label += " (" + std::string(unit) + ")";
    return label;
}

Encoded Encode(const Type& type, std::string_view value) {
    Encoded e;
    if (type.format->shape == Shape::Text) {
        // Text is encoded untrimmed, since blanks are characters of the value. Fields and numbers
        // are trimmed, and the trimmed text is what messages quote.
        e = Encode_Text(type, value);
    } else if (type.format->shape == Shape::Fields) {
        e = Encode_Fields(type, value, std::string(Trim_View(value)));
    } else {
        const std::string typed(Trim_View(value));
        Decimal d;
        switch (Parse_Decimal(value, d)) {
            case Number_Fault::Syntax:
                return Refused(added_text::Dpt_Not_A_Value,
                               {typed, Id_Text(type), Problem_Arg::Text(type.format->value_text)});
            case Number_Fault::Not_Finite:
                return Refused(added_text::Dpt_Not_Finite, {typed});
            case Number_Fault::None:
                break;
        }
        switch (type.format->shape) {
            case Shape::Float16:
                e = Encode_Float16(type, d, typed);
                break;
            case Shape::Float32:
                // Float32 gets the original text, because it parses the float itself.
                e = Encode_Float32(type, value, d, typed);
                break;
            default:
                e = Encode_Integer(type, d, typed);
                break;
        }
    }
    // `arrives` is the decode of the bytes just made, so it shows the value after rounding, as a
    // receiver would read it.
    if (!e.problem) e.arrives = Decode(type, e.bytes);
    return e;
}

Encoded Encode_Number(const Type& type, double value) {
    char buffer[64];
    // to_chars writes the shortest text that reads back as the same double, so a number goes
    // through the same decimal rules as typed text. Infinity and NaN come out as words that
    // Parse_Decimal refuses as not finite.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Encode(type, std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
}

Decoded Decode(const Type& type, std::span<const uint8_t> bytes) {
    const Format& f = *type.format;
    // The size is checked here, so each shape's decoder can rely on getting exactly Size() bytes.
    if (static_cast<int>(bytes.size()) != f.Size())
        return Unreadable(
            added_text::Dpt_Wrong_Size,
            {Hex_Text(bytes), Id_Text(type), std::to_string(bytes.size()), std::to_string(f.Size())});
    switch (f.shape) {
        case Shape::Fields:
            return Decode_Fields(type, bytes);
        case Shape::Unsigned:
        case Shape::Signed:
            return Decode_Integer(type, bytes);
        case Shape::Float16:
            return Decode_Float16(bytes);
        case Shape::Float32:
            return Decode_Float32(bytes);
        case Shape::Text:
            return Decode_Text(type, bytes);
    }
    // A shape outside those listed gives an empty Decoded.
    return {};
}

std::string Hex_Text(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string s;
    // Upper-case pairs separated by single spaces: {0x0C, 0x33} gives "0C 33", and no bytes give
    // "".
    for (const uint8_t b : bytes) {
        if (!s.empty()) s += ' ';
        s += kDigits[b >> 4];
        s += kDigits[b & 0xF];
    }
    return s;
}

std::optional<std::vector<uint8_t>> Parse_Hex(std::string_view text) {
    std::vector<uint8_t> bytes;
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    const std::string_view s = Trim_View(text);
    // Blanks between bytes are optional, so "0C33" and "0C 33" both give {0x0C, 0x33}. A byte's
    // two digits must be adjacent, so an odd digit or a split pair fails.
    for (size_t i = 0; i < s.size();) {
        if (s[i] == ' ' || s[i] == '\t') {
            ++i;
            continue;
        }
        if (i + 1 >= s.size()) return std::nullopt;
        const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi << 4 | lo));
        i += 2;
    }
    // A text without any byte is no hex.
    if (bytes.empty()) return std::nullopt;
    return bytes;
}

}  // namespace ks::dpt
