/*
 * Follows a value between the PLC's S7 rows, the shared data array and the KNX bus, and checks
 * each KNX rule's type and Format against the S7 rows that share its bits. Readings gives each
 * Format its byte reversal and the number kinds on the array and bus sides; Read_Number,
 * Write_Number and Convert_Bytes move bytes across with them. Check_Pair judges one rule with one
 * S7 use: Add_Pairing_Findings feeds it every overlapping pair, and Propose_Format tries each
 * Format against it. Bus_Senders and Trace_Value run a value through the same conversions, and
 * Path_Lines turns a traced path into sentences.
 */
#include "tables/value_path.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "core/text_util.h"
#include "dpt/dpt.h"
#include "tables/conversions.h"
#include "tables/knx_table.h"
#include "tables/s7_codes.h"
#include "tables/s7_table.h"
#include "tables/table_ops.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

using K = Number_Kind;

// Keystrel's reading of each Format, in the grid's order; the manual's KNX
// chapter says why each is read so.
constexpr Format_Reading Readings[] = {
    {"None", 1, K::Raw, K::Raw, 1},
    {"Swap16", 2, K::Raw, K::Raw, 1},
    {"Swap32", 4, K::Raw, K::Raw, 1},
    {"Swap All", 0, K::Raw, K::Raw, 1},
    {"Int to Float", 1, K::Float, K::Int, 1},
    {"Float to Int", 1, K::Int, K::Float32, 1},
    {"Float16 to Float32", 1, K::Float16, K::Float32, 1},
    {"Float16 to Int", 1, K::Float16, K::Int, 1},
    {"Float16 to Int * 10", 1, K::Float16, K::Int, 10},
    {"Float16 to Int * 100", 1, K::Float16, K::Int, 100},
};
// This compile-time guard keeps Readings and KNX_Formats the same length.
static_assert(std::size(Readings) == std::size(KNX_Formats));

const dpt::Type& Float16_Type() {
    // The type is looked up once and its result dereferenced unchecked, so Find_Type must find it.
    static const dpt::Type t = *dpt::Find_Type({9, -1});
    return t;
}

// Bytes are read most significant first; for example, {0x12, 0x34} gives 0x1234. Past eight bytes,
// the first ones are shifted out.
uint64_t Big_Endian(std::span<const uint8_t> b) {
    uint64_t x = 0;
    for (const uint8_t c : b) x = (x << 8) | c;
    return x;
}

// The low `size` bytes of x are written, most significant first; for example, 0x1234 at size 3
// gives {0x00, 0x12, 0x34}. Higher bytes of x are dropped.
std::vector<uint8_t> Big_Endian_Bytes(uint64_t x, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size));
    for (int i = size - 1; i >= 0; --i, x >>= 8) out[static_cast<size_t>(i)] = static_cast<uint8_t>(x);
    return out;
}

// Where byte `at` of `count` goes when reversed in groups of `group` (0: all
// of them); a last group that is not whole stays as it is.
int Reordered(int at, int count, int group) {
    if (group == 0) return count - 1 - at;
    // For example, with group 2 and count 5, byte 1 goes to 0. Byte 4 starts a group that would
    // end past 5, so it stays at 4.
    const int start = at / group * group;
    if (group == 1 || start + group > count) return at;
    return start + group - 1 - at % group;
}

// Float by its size.
Number_Kind Sized(Number_Kind k, size_t size) {
    // Only the generic Float depends on size: two bytes are Float16, and any other size is
    // Float32.
    if (k != K::Float) return k;
    return size == 2 ? K::Float16 : K::Float32;
}

std::optional<double> Read_Number(Number_Kind k, std::span<const uint8_t> b) {
    switch (Sized(k, b.size())) {
        case K::Int: {
            // One to four bytes are read as two's complement. For example, {0xFF, 0xFE} is 65534
            // with its top bit set, less 65536, giving -2.
            if (b.empty() || b.size() > 4) return std::nullopt;
            const uint64_t x = Big_Endian(b);
            const int bits = static_cast<int>(b.size()) * 8;
            const bool negative = (x >> (bits - 1)) & 1;
            return static_cast<double>(static_cast<int64_t>(x) - (negative ? int64_t{1} << bits : 0));
        }
        case K::Float16: {
            if (b.size() != 2) return std::nullopt;
            const dpt::Decoded d = dpt::Decode(Float16_Type(), b);
            // A value the type cannot decode gives no number.
            if (d.problem || d.numbers.empty()) return std::nullopt;
            return d.numbers[0];
        }
        case K::Float32: {
            if (b.size() != 4) return std::nullopt;
            const auto x = static_cast<uint32_t>(Big_Endian(b));
            float f = 0;
            std::memcpy(&f, &x, sizeof f);
            // NaN and infinities give no number, so a path never shows them.
            if (!std::isfinite(f)) return std::nullopt;
            return f;
        }
        // Raw carries no number, and Float was already resolved by Sized.
        case K::Raw:
        case K::Float:
            break;
    }
    return std::nullopt;
}

std::vector<uint8_t> Write_Number(Number_Kind k, std::optional<double> v, int size) {
    switch (Sized(k, static_cast<size_t>(size))) {
        case K::Int: {
            // Negative numbers in two's complement, the others up to the
            // largest the bytes hold unsigned: either kind of type reads them.
            const double top = std::ldexp(1.0, size * 8);
            const double r = v ? std::round(*v) : 0;
            // For example, at size 1, 300 becomes 255 and -200 becomes -128, while -1 is written
            // as 0xFF. Without a value, zero is written.
            const double clamped = std::clamp(r, -top / 2, top - 1);
            const auto x = static_cast<int64_t>(clamped);
            return Big_Endian_Bytes(static_cast<uint64_t>(x), size);
        }
        case K::Float16: {
            if (v) {
                dpt::Encoded e = dpt::Encode_Number(Float16_Type(), *v);
                // A number the type cannot encode falls through to the invalid value, as does no
                // value at all.
                if (!e.problem) return std::move(e.bytes);
            }
            return {0x7F, 0xFF};  // DPT 9's invalid value
        }
        case K::Float32: {
            // Without a value, 0.0 is written. A double beyond float's range turns into infinity
            // in the cast.
            const float f = v ? static_cast<float>(*v) : 0.0F;
            uint32_t x = 0;
            std::memcpy(&x, &f, sizeof x);
            return Big_Endian_Bytes(x, 4);
        }
        case K::Raw:
        case K::Float:
            break;
    }
    // Raw writes no bytes. Convert_Bytes only comes here for a Format that converts.
    return {};
}

// What an S7 data type holds, as the image compiler codes its name.
enum class S7_Kind : uint8_t { Bit, Unsigned, Signed, Char, Real };
struct S7_Type {
    S7_Kind kind;
    int bytes;  // 0 for a bit
};
// Bytes come from S7_Data_Bytes, and the kind from the name's code in S7_Data_Types. Any code not
// listed is taken as a bit of zero bytes.
S7_Type S7_Type_Of(const std::string& data_type) {
    const int bytes = S7_Data_Bytes(data_type);
    switch (Code_Of(S7_Data_Types, data_type, 1)) {
        case 3:
            return {S7_Kind::Char, bytes};
        case 5:
        case 7:
            return {S7_Kind::Signed, bytes};
        case 8:
            return {S7_Kind::Real, bytes};
        case 2:
        case 4:
        case 6:
            return {S7_Kind::Unsigned, bytes};
        default:
            return {S7_Kind::Bit, 0};
    }
}

// The lowest and highest whole number of `bytes` bytes.
std::pair<double, double> Int_Range(bool is_signed, int bytes) {
    // For example, 2 bytes give -32768 to 32767 signed and 0 to 65535 unsigned.
    const double top = std::ldexp(1.0, bytes * 8);
    return is_signed ? std::pair{-top / 2, top / 2 - 1} : std::pair{0.0, top - 1};
}

std::pair<double, double> S7_Range(const S7_Type& t) {
    if (t.kind == S7_Kind::Bit) return {0, 1};
    return Int_Range(t.kind == S7_Kind::Signed, t.bytes);
}

// Pair holds references to one KNX rule and one S7 use that overlaps it, with each side's row and
// type. Whatever it refers to must outlive it.
struct Pair {
    const Map_Use& rule;
    const KNX_Access_Row& knx;
    const Format_Reading& format;  // the rule's
    const dpt::Type& type;
    const Map_Use& s7_use;
    const S7_Access_Row& s7;
    S7_Type s7_type;  // the row's
};

bool Factor_Set(const KNX_Access_Row& r) {
    // A blank factor and one that reads as exactly 1 both count as unset.
    return !Trim_View(r.MultiplicationFactor).empty() && Factor_Of(r.MultiplicationFactor) != 1.0;
}

// Whether the row's bytes reach the bus (or come from it) most significant
// first: the PLC's order, moved by Swap and SwapWord into the array, then by
// the Format's reversal onto the bus. A Format that converts reads the
// array's number in the PLC's order.
bool Big_Endian_On_Bus(const Pair& p, const Format_Reading& f, int bytes) {
    // For example, 4 bytes with Swap give {1,0,3,2}, and adding SwapWord gives {3,2,1,0}.
    std::array<int, 4> plc_at{0, 1, 2, 3};  // array place (from the row's first byte) of each PLC byte
    if (p.s7.Swap == "Y")
        for (int i = 0; i + 1 < bytes; i += 2)
            std::swap(plc_at[static_cast<size_t>(i)], plc_at[static_cast<size_t>(i) + 1]);
    if (p.s7.SwapWord == "Y" && bytes == 4) {
        std::swap(plc_at[0], plc_at[2]);
        std::swap(plc_at[1], plc_at[3]);
    }
    const int count = p.rule.Last_Byte() - p.rule.First_Byte() + 1;
    int last = -1;
    for (int i = 0; i < bytes; ++i) {
        int at = plc_at[static_cast<size_t>(i)];
        if (!f.Converts()) {
            // Without a conversion, each PLC byte's place is taken within the rule's bytes and
            // moved by the Format's reversal. With a conversion, its place in the S7 row is
            // checked as it is.
            const int in_rule = p.s7_use.First_Byte() + at - p.rule.First_Byte();
            if (in_rule < 0 || in_rule >= count) continue;  // outside the rule: a matter of size
            at = Reordered(in_rule, count, f.reverse_group);
        }
        // Each byte must land right after the one before it, so {3,2,1,0} fails at the second
        // byte.
        if (last >= 0 && at != last + 1) return false;
        last = at;
    }
    return true;
}

std::optional<Mismatch> Check_Pair(const Pair& p) {
    const Format_Reading& f = p.format;
    const S7_Type& st = p.s7_type;
    const dpt::Format& df = *p.type.format;
    // send is true for a read row, whose value goes from the PLC to the bus. The checks run in a
    // fixed order, and the first mismatch found is returned.
    const bool send = p.s7_use.list == Map_List::S7_Read;
    if (df.shape == dpt::Shape::Text) {
        // A text's rows are its characters; a number at its start is a
        // STRING's maximum and actual length.
        if (st.kind != S7_Kind::Char && p.s7_use.First_Byte() < p.rule.First_Byte() + 2)
            return Mismatch::String_Header;
        return std::nullopt;
    }
    // An S7 bit fits only a type of fewer than 8 bits.
    if (st.kind == S7_Kind::Bit) return df.bits < 8 ? std::nullopt : std::optional(Mismatch::Size);
    if (df.shape == dpt::Shape::Fields) {
        // Several rows may fill a type of several fields.
        if (st.bytes > df.Size()) return Mismatch::Size;
        return std::nullopt;
    }
    const bool type_float = df.shape == dpt::Shape::Float16 || df.shape == dpt::Shape::Float32;
    const bool row_float = st.kind == S7_Kind::Real;
    if (f.Converts()) {
        // The array side must be Float32 exactly when the row is a REAL, and the bus side a float
        // exactly when the type is one. For example, a Float32 array side on an integer row gives
        // Float_To_Int.
        if ((f.array == K::Float32) != row_float || (f.bus != K::Int) != type_float)
            return Mismatch::Float_To_Int;
        // A Float16 bus needs a Float16 type, and a Float32 bus a Float32 type.
        if ((f.bus == K::Float16 && df.shape != dpt::Shape::Float16) ||
            (f.bus == K::Float32 && df.shape != dpt::Shape::Float32))
            return Mismatch::Size;
    } else {
        if (row_float != type_float) return Mismatch::Float_To_Int;
        if (!row_float) {
            const bool row_signed = st.kind == S7_Kind::Signed;
            const bool type_signed = df.shape == dpt::Shape::Signed;
            // The same bytes read without their sign; a smaller type is a
            // matter of range.
            if ((send ? row_signed && !type_signed : type_signed && !row_signed) && st.bytes == df.Size())
                return Mismatch::Signed_To_Unsigned;
            const auto [lo, hi] = S7_Range(st);
            const auto [dlo, dhi] = Int_Range(type_signed, df.Size());
            // When sending, the PLC's range must lie inside the type's; when receiving, the type's
            // range inside the PLC's. For example, sending an unsigned 2-byte row into a 1-byte
            // type fails, since 65535 > 255.
            if (send ? lo < dlo || hi > dhi : dlo < lo || dhi > hi) return Mismatch::Range;
        }
        if (st.bytes != df.Size()) return Mismatch::Size;
    }
    // Type 5.001 passes only when the Format converts and a factor is set.
    if (p.type.Id() == dpt::Type_Id{5, 1} && !(f.Converts() && Factor_Set(p.knx)))
        return Mismatch::Scaling_5_001;
    // A single byte has no order, so only rows of two or more bytes are checked.
    if (st.bytes >= 2 && !Big_Endian_On_Bus(p, f, st.bytes)) return Mismatch::Byte_Order;
    if (Factor_Set(p.knx)) {
        if (!f.Converts()) return Mismatch::Factor_Ignored;
        if (f.bus == K::Float16 && !row_float) {
            // One step of the PLC's whole number on the bus.
            const double step = std::abs(Factor_Of(p.knx.MultiplicationFactor)) / f.array_scale;
            const dpt::Encoded e = dpt::Encode_Number(Float16_Type(), step);
            if (!e.problem && step < e.arrives.resolution) return Mismatch::Factor_Swallowed;
        }
    }
    return std::nullopt;
}

bool Overlap(const Map_Use& a, const Map_Use& b) {
    // Bit ranges are half-open. For example, bits 0 to 7 and 8 to 15 do not overlap, while 0 to 8
    // and 8 to 15 do.
    return a.first_bit < b.first_bit + b.bit_count && b.first_bit < a.first_bit + a.bit_count;
}

const S7_Access_Row& S7_Row_Of(const S7_Access_Table& s7, const Map_Use& u) {
    // u.row counts from 1, and the list is chosen by whether the use is on the read list.
    return s7.List(u.list == Map_List::S7_Read ? S7_List::Read
                                               : S7_List::Write)[static_cast<size_t>(u.row) - 1];
}

// The S7 uses of the map that share bits with `rule`, in the map's order
// (read list first).
std::vector<const Map_Use*> Rows_Of_Rule(const Data_Map& map, const Map_Use& rule) {
    std::vector<const Map_Use*> out;
    for (const Map_Use& u : map.uses)
        if (u.list != Map_List::KNX && Overlap(u, rule)) out.push_back(&u);
    return out;
}

std::string Number_Text(double v, bool single) {
    char b[32];
    // to_chars writes the shortest text that reads back. Through float, 0.1F prints as 0.1 rather
    // than 0.10000000149011612.
    const auto r =
        single ? std::to_chars(b, b + sizeof b, static_cast<float>(v)) : std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string With_Unit(std::string text, std::string_view unit) {
    if (!unit.empty()) {
        text += ' ';
        text += unit;
    }
    return text;
}

// The PLC's number in the bytes of an S7 row, for the path's sentence.
std::optional<double> S7_Number(const S7_Type& t, std::span<const uint8_t> plc) {
    if (t.kind == S7_Kind::Char) return std::nullopt;
    if (t.kind == S7_Kind::Real) return Read_Number(K::Float32, plc);
    // A bit is 1 for any nonzero first byte, and 0 when there are no bytes.
    if (t.kind == S7_Kind::Bit) return plc.empty() || plc[0] == 0 ? 0.0 : 1.0;
    const uint64_t x = Big_Endian(plc);
    // Signed values go through Read_Number, which gives no number beyond four bytes. Unsigned
    // values are the plain big-endian value.
    if (t.kind == S7_Kind::Signed) return Read_Number(K::Int, plc);
    return static_cast<double>(x);
}

// The PLC's value in its bytes, as the S7 check shows it.
std::string S7_Value_Text(const S7_Type& t, std::span<const uint8_t> plc) {
    // A character shows as its one byte. Without bytes it shows as NUL.
    if (t.kind == S7_Kind::Char) return std::string(1, plc.empty() ? '\0' : static_cast<char>(plc[0]));
    const std::optional<double> v = S7_Number(t, plc);
    // A REAL prints at float precision, and a kind with no number prints nothing.
    return v ? Number_Text(*v, t.kind == S7_Kind::Real) : std::string();
}

void Add_Pairing_Warnings(Value_Path& p, const Data_Map& map, const S7_Access_Table& s7,
                          const KNX_Access_Table& knx, const std::string& dpt, const Text_List& texts) {
    // The rule as it would be with this type, and no other rule.
    KNX_Access_Table one;
    // The one-rule table keeps the rule at its own row, with the traced DPT in place of its own.
    // The warnings are therefore about the type being traced, and only findings on this row are
    // kept.
    one.KNX_in_Write[static_cast<size_t>(p.row) - 1] = knx.KNX_in_Write[static_cast<size_t>(p.row) - 1];
    one.KNX_in_Write[static_cast<size_t>(p.row) - 1].DPT = dpt;
    for (const Map_Finding& m : Pairing_Findings(map, s7, one))
        if (m.row == p.row) p.warnings.push_back(Finding_Text(m, texts));
}

// The rule's bytes in the array (a float the Format reads takes four) and
// the bytes it sends from them: its bits in bit mode, the first one
// lowest, as a telegram carries them; else its bytes through the Format.
struct Sent {
    std::vector<uint8_t> array;
    std::vector<uint8_t> bus;
};
Sent Send_From_Array(const Map_Use& rule, const Format_Reading& f, double factor, bool bit_mode,
                     const dpt::Type& type, const std::array<uint8_t, Data_Map_Bytes>& array) {
    Sent out;
    const int first = rule.First_Byte();
    int count = rule.Last_Byte() - first + 1;
    // A Float32 array side reads four bytes, so a 2-byte rule at byte 10 takes bytes 10 to 13. The
    // slice is cut at the array's end.
    if (f.array == K::Float32) count = std::max(count, 4);
    count = std::min(count, Data_Map_Bytes - first);
    out.array.assign(array.begin() + first, array.begin() + first + count);
    if (bit_mode) {
        uint64_t bits = 0;
        // At most 56 bits are packed, the rule's first bit as bit 0 of the value. For example, 3
        // bits from bit 13 are array bits 13, 14 and 15, sent as bits 0 to 2 of one byte.
        const int n = std::min(rule.bit_count, 56);
        for (int i = 0; i < n; ++i) {
            const int b = rule.first_bit + i;
            bits |= uint64_t{(array[static_cast<size_t>(b / 8)] >> (b % 8)) & 1U} << i;
        }
        out.bus = Big_Endian_Bytes(bits, (n + 7) / 8);
    } else {
        // Other rules convert through the Format to the type's size.
        out.bus = Convert_Bytes(f, factor, Knx_Direction::Send, out.array, type.format->Size());
    }
    return out;
}

// The way of a telegram a rule receives: the device's value (or, without
// one, what the way out would send), its bytes on the bus, in the array
// after the Format, and in the PLC after Swap and SwapWord. False when the
// value is not one of the type (`why` says why).
bool Trace_Received(Value_Path& p, const dpt::Type& type, const Format_Reading& f, double factor,
                    const Map_Use& rule, bool bit_mode, const S7_Access_Row& r, const Map_Use& u,
                    const std::optional<std::string>& value, const Text_List& texts, Problem* why) {
    std::vector<uint8_t> bus = p.bus;
    // The sent bytes are kept only when no value is asked for and they decode. Otherwise the bus
    // carries the type's encoding of the value, or of "1".
    if (value || dpt::Decode(type, bus).problem) {
        dpt::Encoded e = dpt::Encode(type, value ? *value : "1");
        if (e.problem) {
            if (why) *why = *e.problem;
            return false;
        }
        bus = std::move(e.bytes);
    }
    const dpt::Decoded sent = dpt::Decode(type, bus);
    std::array<uint8_t, Data_Map_Bytes> array{};
    const int first = rule.First_Byte();
    if (bit_mode) {
        const uint64_t bits = Big_Endian(bus);
        for (int i = 0; i < std::min(rule.bit_count, 56); ++i) {
            const int b = rule.first_bit + i;
            if ((bits >> i) & 1U) array[static_cast<size_t>(b / 8)] |= static_cast<uint8_t>(1U << (b % 8));
        }
    } else {
        // The bytes are converted to p.array's size, the slice Send_From_Array gave, and written
        // back at the rule's first byte.
        const std::vector<uint8_t> a =
            Convert_Bytes(f, factor, Knx_Direction::Receive, bus, static_cast<int>(p.array.size()));
        for (size_t i = 0; i < a.size() && first + i < array.size(); ++i) array[first + i] = a[i];
    }
    p.array.assign(array.begin() + first,
                   array.begin() + first + static_cast<std::ptrdiff_t>(p.array.size()));
    const S7_Type st = S7_Type_Of(r.Data_Type);
    // The S7 row's bytes start at its own first byte, at least one of them, and are cut at the
    // array's end.
    const auto stored = std::span(array).subspan(
        static_cast<size_t>(u.First_Byte()),
        static_cast<size_t>(std::min(std::max(st.bytes, 1), Data_Map_Bytes - u.First_Byte())));
    if (st.kind == S7_Kind::Bit)
        p.plc = {static_cast<uint8_t>((stored[0] >> (u.first_bit % 8)) & 1U)};
    else
        p.plc = S7_Array_Bytes(r.Data_Type, stored, r.Swap == "Y", r.SwapWord == "Y",
                               0);  // the swaps undo themselves
    p.plc_value = S7_Value_Text(st, p.plc);
    p.bus = std::move(bus);
    p.device_value = sent.text;
    p.lost = 0;
    // lost is the PLC's number less what the value should become after the Format. For example,
    // 21.5 with factor 10 and array_scale 1 should be 2.15; an integer row stores 2, so lost is
    // -0.15.
    if (const std::optional<double> got = S7_Number(st, p.plc); got && !sent.numbers.empty()) {
        const double meant =
            f.Converts() ? (factor == 0 ? 0 : sent.numbers[0] / factor * f.array_scale) : sent.numbers[0];
        p.lost = *got - meant;
    }
    p.warnings.push_back(Fill_Percent_D(texts[added_text::Path_Sent_And_Read],
                                        {With_Unit(sent.text, p.unit), dpt::Hex_Text(p.bus), p.plc_value}));
    return true;
}

}  // namespace

const Format_Reading& Read_Format(std::string_view format) {
    // The name matches without regard to ASCII case. Any other name reads as Readings[0].
    for (const Format_Reading& r : Readings)
        if (Same_Ignoring_Ascii_Case(format, r.name)) return r;
    return Readings[0];
}

Number_Kind Bus_Kind(const Format_Reading& format, size_t size) {
    const Number_Kind k = Sized(format.bus, size);
    // For example, Float on 3 bytes becomes Float32, which does not fit, so the kind is Raw. Int
    // fits 1 to 4 bytes.
    const bool fits = k == K::Int ? size >= 1 && size <= 4 : k == K::Float16 ? size == 2 : size == 4;
    return k != K::Raw && fits ? k : K::Raw;
}

std::optional<double> Read_Kind_Number(Number_Kind kind, std::span<const uint8_t> bytes) {
    return Read_Number(kind, bytes);
}

double Factor_Of(std::string_view text) {
    // A blank factor means 1. Other text is read as a real number with "." as the decimal point.
    if (Trim_View(text).empty()) return 1.0;
    return Text_To_Real(text, '.').value;
}

std::vector<uint8_t> Convert_Bytes(const Format_Reading& format, double factor, Knx_Direction direction,
                                   std::span<const uint8_t> from, int to_size) {
    const int count = static_cast<int>(from.size());
    // A Format that does not convert only reorders the bytes. It keeps from's size and ignores
    // to_size and factor.
    if (!format.Converts()) {
        std::vector<uint8_t> out(from.size());
        for (int i = 0; i < count; ++i)
            out[static_cast<size_t>(Reordered(i, count, format.reverse_group))] =
                from[static_cast<size_t>(i)];
        return out;
    }
    const bool send = direction == Knx_Direction::Send;
    // The number is read on the source side and scaled, then written on the other side. For
    // example, sending an array integer of 215 with array_scale 10 and factor 1 gives 21.5 on the
    // bus. Receiving with a zero factor gives 0.
    std::optional<double> v = Read_Number(send ? format.array : format.bus, from);
    if (v) {
        if (send)
            *v = *v / format.array_scale * factor;
        else
            *v = factor == 0 ? 0 : *v / factor * format.array_scale;
    }
    return Write_Number(send ? format.bus : format.array, v, to_size);
}

std::optional<std::vector<uint8_t>> S7_Value_Bytes(const std::string& data_type, std::string_view value) {
    const S7_Type t = S7_Type_Of(data_type);
    const std::string_view text = Trim_View(value);
    if (t.kind == S7_Kind::Char) {
        // The text must be exactly one character for a char, a finite float for a REAL, and
        // otherwise a whole integer within the kind's range.
        if (text.size() != 1) return std::nullopt;
        return std::vector<uint8_t>{static_cast<uint8_t>(text[0])};
    }
    if (t.kind == S7_Kind::Real) {
        float f = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), f);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(f))
            return std::nullopt;
        uint32_t x = 0;
        std::memcpy(&x, &f, sizeof x);
        return Big_Endian_Bytes(x, 4);
    }
    int64_t n = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), n);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    const auto [lo, hi] = S7_Range(t);
    // For example, "300" fails for a 1-byte unsigned type, and "-1" for a 2-byte signed one gives
    // {0xFF, 0xFF}. A bit takes 0 or 1 in one byte.
    if (static_cast<double>(n) < lo || static_cast<double>(n) > hi) return std::nullopt;
    return Big_Endian_Bytes(static_cast<uint64_t>(n), std::max(t.bytes, 1));
}

std::string S7_Example_Value(const std::string& data_type) {
    switch (S7_Type_Of(data_type).kind) {
        case S7_Kind::Bit:
            return "1";
        case S7_Kind::Char:
            return "A";
        case S7_Kind::Real:
            return "21.5";
        case S7_Kind::Signed:
            return "-215";
        case S7_Kind::Unsigned:
            break;
    }
    return "200";
}

std::vector<uint8_t> S7_Array_Bytes(const std::string& data_type, std::span<const uint8_t> plc, bool swap,
                                    bool swap_word, int start_bit) {
    if (S7_Type_Of(data_type).kind == S7_Kind::Bit) {
        // A bit becomes one byte with only start_bit's place within the byte set.
        const bool set = !plc.empty() && plc[0] != 0;
        return {static_cast<uint8_t>(set ? 1U << (start_bit & 7) : 0U)};
    }
    // At most four bytes are kept. With both swaps, {1,2,3,4} becomes {2,1,4,3} and then
    // {4,3,2,1}.
    std::vector<uint8_t> s(plc.begin(),
                           plc.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(plc.size(), 4)));
    if (swap)
        for (size_t i = 0; i + 1 < s.size(); i += 2) std::swap(s[i], s[i + 1]);
    if (swap_word && s.size() == 4) {
        std::swap(s[0], s[2]);
        std::swap(s[1], s[3]);
    }
    return s;
}

void Add_Pairing_Findings(const Data_Map& map, const S7_Access_Table& s7, const KNX_Access_Table& knx,
                          std::vector<Map_Finding>& out) {
    // The S7 uses by the bytes they touch, so each rule looks only at its
    // own: for byte b, at[first[b]] to at[first[b + 1] - 1], in the map's
    // order. Each use's row and type are looked up once.
    struct S7_Use {
        const Map_Use* use;
        const S7_Access_Row* row;
        S7_Type type;
    };
    std::vector<S7_Use> s7_uses;
    std::vector<int> first(Data_Map_Bytes + 1, 0);
    for (const Map_Use& u : map.uses) {
        if (u.list == Map_List::KNX) continue;
        const S7_Access_Row& r = S7_Row_Of(s7, u);
        s7_uses.push_back({&u, &r, S7_Type_Of(r.Data_Type)});
        // Each use's bytes are counted one place up. For example, uses on bytes 0 to 1 and 1 to 2
        // give counts {0,1,2,1,...}.
        for (int b = u.First_Byte(); b <= u.Last_Byte(); ++b) ++first[static_cast<size_t>(b) + 1];
    }
    // Running sums turn those counts into starts: {0,1,3,4,...}. Byte 1's uses are then at[1] and
    // at[2].
    for (size_t b = 0; b < Data_Map_Bytes; ++b) first[b + 1] += first[b];
    std::vector<int> at(static_cast<size_t>(first[Data_Map_Bytes]));
    {
        // next is each byte's fill cursor, beginning at its start.
        std::vector<int> next(first.begin(), first.end() - 1);
        for (size_t i = 0; i < s7_uses.size(); ++i)
            for (int b = s7_uses[i].use->First_Byte(); b <= s7_uses[i].use->Last_Byte(); ++b)
                at[static_cast<size_t>(next[static_cast<size_t>(b)]++)] = static_cast<int>(i);
    }
    // A project names few types, each for many rules.
    std::unordered_map<std::string, std::optional<dpt::Type>> types;
    std::vector<int> seen;
    for (const Map_Use& rule : map.uses) {
        if (rule.list != Map_List::KNX) continue;
        const KNX_Access_Row& k = knx.KNX_in_Write[static_cast<size_t>(rule.row) - 1];
        const std::string& dpt_text = k.DPT;
        if (Trim_View(dpt_text).empty()) continue;
        auto known = types.find(dpt_text);
        // Unknown types are cached too, so each text is parsed only once.
        if (known == types.end()) known = types.emplace(dpt_text, dpt::Parse_Type(dpt_text)).first;
        if (!known->second) continue;  // an unknown type is the type column's own problem
        const dpt::Type& type = *known->second;
        const Format_Reading& format = Read_Format(k.Format);
        // seen stops a use that spans several of the rule's bytes from being checked twice.
        // Overlap is still tested, because sharing a byte need not mean sharing bits.
        seen.clear();
        for (int b = rule.First_Byte(); b <= rule.Last_Byte(); ++b) {
            for (int i = first[static_cast<size_t>(b)]; i < first[static_cast<size_t>(b) + 1]; ++i) {
                const int n = at[static_cast<size_t>(i)];
                const S7_Use& u = s7_uses[static_cast<size_t>(n)];
                if (!Overlap(*u.use, rule) || std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
                seen.push_back(n);
                const std::optional<Mismatch> why =
                    Check_Pair({rule, k, format, type, *u.use, *u.row, u.type});
                if (!why) continue;
                out.push_back({Finding_Kind::Type_Mismatch, Map_List::KNX, rule.row, u.use->row,
                               rule.First_Byte(), rule.name, u.use->name, u.use->list, *why, Trim(dpt_text),
                               u.row->Data_Type});
            }
        }
    }
}

std::vector<Map_Finding> Pairing_Findings(const Data_Map& map, const S7_Access_Table& s7,
                                          const KNX_Access_Table& knx) {
    std::vector<Map_Finding> out;
    Add_Pairing_Findings(map, s7, knx, out);
    return out;
}

// This overload builds the full data map and keeps only its type mismatches.
std::vector<Map_Finding> Pairing_Findings(const S7_Access_Table& s7, const KNX_Access_Table& knx) {
    std::vector<Map_Finding> f = Build_Data_Map(s7, knx).findings;
    std::erase_if(f, [](const Map_Finding& m) { return m.kind != Finding_Kind::Type_Mismatch; });
    return f;
}

std::string Lost_Text(double lost) {
    // Beyond a float's range its digits would be "inf".
    return Number_Text(lost, std::abs(lost) <= std::numeric_limits<float>::max());
}

std::optional<Format_Proposal> Propose_Format(const S7_Access_Table& s7, const KNX_Access_Table& knx,
                                              int row) {
    // There is no proposal when the row is out of range, its type does not parse, or no S7 use
    // shares its bits.
    if (row < 1 || row > static_cast<int>(knx.KNX_in_Write.size())) return std::nullopt;
    const KNX_Access_Row& k = knx.KNX_in_Write[static_cast<size_t>(row) - 1];
    const std::optional<dpt::Type> type = dpt::Parse_Type(k.DPT);
    if (!type) return std::nullopt;
    const Data_Map map = Build_Map_Uses(s7, knx);
    const auto rule = std::find_if(map.uses.begin(), map.uses.end(),
                                   [&](const Map_Use& u) { return u.list == Map_List::KNX && u.row == row; });
    if (rule == map.uses.end()) return std::nullopt;
    const std::vector<const Map_Use*> rows = Rows_Of_Rule(map, *rule);
    if (rows.empty()) return std::nullopt;
    // The pairing check is the judge: a Format fits when it finds nothing
    // between the rule and any of its rows.
    KNX_Access_Row tried = k;
    const auto fits = [&](std::string_view format, const std::string& factor) {
        tried.Format = format;
        tried.MultiplicationFactor = factor;
        return std::none_of(rows.begin(), rows.end(), [&](const Map_Use* u) {
            const S7_Access_Row& r = S7_Row_Of(s7, *u);
            return Check_Pair(
                       {*rule, tried, Read_Format(tried.Format), *type, *u, r, S7_Type_Of(r.Data_Type)})
                .has_value();
        });
    };
    // A rule that already fits needs no proposal.
    if (fits(k.Format, k.MultiplicationFactor)) return std::nullopt;
    // The rule's own factor first (the engineer may have meant it), then the
    // one the type asks for, then none.
    std::vector<std::string> factors{k.MultiplicationFactor};
    // Only the first overlapping row decides whether the source is a REAL.
    const bool from_real = S7_Type_Of(S7_Row_Of(s7, *rows.front()).Data_Type).kind == S7_Kind::Real;
    if (type->Id() == dpt::Type_Id{5, 1} && from_real) factors.emplace_back("2.55");
    factors.emplace_back();
    // Formats are tried in Readings order, each with every candidate factor. The first pair that
    // fits wins, and an empty factor means unset.
    for (const Format_Reading& f : Readings)
        for (const std::string& factor : factors)
            if (fits(f.name, factor))
                return Format_Proposal{std::string(f.name), factor, rows.front()->list, rows.front()->row,
                                       S7_Row_Of(s7, *rows.front()).Data_Type};
    return std::nullopt;
}

Type_Proposal Propose_From_Type(const Table_Model& grid, int row, const S7_Access_Table& s7) {
    using R = KNX_Access_Row;
    const auto& list = KNX_SetAccess_File().lists.front();
    Type_Proposal p;
    p.cells = Dpt_Proposals(grid, row);
    // The rule as it is once Length and Bit_Mode are set: its bytes decide
    // which rows feed it.
    KNX_Access_Table knx;
    // The grid's rows are read into a table so that the proposed cells can be applied to the rule.
    knx.KNX_in_Write = Rows_From_Grid(list, grid);
    if (row < 1 || row > static_cast<int>(knx.KNX_in_Write.size())) return p;
    R& rule = knx.KNX_in_Write[static_cast<size_t>(row) - 1];
    // proposed cells go into a copy of the rule through the list's members, where column c maps to
    // member c-1. That way, changed Length and Bit_Mode decide which S7 rows are checked.
    for (const Cell_Proposal& c : p.cells) rule.*list.members[static_cast<size_t>(c.col) - 1] = c.proposed;
    p.format = Propose_Format(s7, knx, row);
    if (!p.format) return p;
    // Only cells that differ from the rule are offered.
    const auto offer = [&](std::string R::*m, const std::string& proposed) {
        if (rule.*m != proposed) p.cells.push_back({list.Column_Of(m), rule.*m, proposed});
    };
    offer(&R::Format, p.format->format);
    offer(&R::MultiplicationFactor, p.format->factor);
    return p;
}

std::string Bus_Value_Text(const Bus_Value& v, const Text_List& texts) {
    if (v.value) return With_Unit(*v.value, v.unit);
    return Fill_Percent_D(texts[added_text::Bus_Not_Decoded], {dpt::Hex_Text(v.bus), v.dpt});
}

// of_row_ maps each read row, at index row-1, to one sender, or to -1 for none. Rules are taken in
// map order, and a read row keeps the first rule that overlaps it.
Bus_Senders::Bus_Senders(const S7_Access_Table& s7, const KNX_Access_Table& knx) : of_row_(S7_Rows, -1) {
    const Data_Map map = Build_Map_Uses(s7, knx);
    std::vector<const Map_Use*> reads;
    for (const Map_Use& u : map.uses)
        if (u.list == Map_List::S7_Read) reads.push_back(&u);
    for (const Map_Use& rule : map.uses) {
        if (rule.list != Map_List::KNX) continue;
        const KNX_Access_Row& k = knx.KNX_in_Write[static_cast<size_t>(rule.row) - 1];
        if (Trim_View(k.DPT).empty()) continue;
        const std::optional<dpt::Type> type = dpt::Parse_Type(k.DPT);
        if (!type) continue;
        for (const Map_Use* u : reads) {
            int& at = of_row_[static_cast<size_t>(u->row) - 1];
            if (at >= 0 || !Overlap(*u, rule)) continue;
            const S7_Access_Row& r = S7_Row_Of(s7, *u);
            at = static_cast<int>(senders_.size());
            senders_.push_back({*u, rule, r.Data_Type, r.Swap == "Y", r.SwapWord == "Y", Int_Value(r.Bit, 0),
                                &Read_Format(k.Format), Factor_Of(k.MultiplicationFactor),
                                !Upper_Ascii_Equals(k.Bit_Mode, "NO"), *type});
        }
    }
}

std::optional<Bus_Value> Bus_Senders::Value(S7_List list, int row, std::span<const uint8_t> plc) const {
    // Only the read list has senders.
    if (list != S7_List::Read || row < 1 || row > static_cast<int>(of_row_.size())) return std::nullopt;
    const int at = of_row_[static_cast<size_t>(row) - 1];
    if (at < 0) return std::nullopt;
    const Sender& s = senders_[static_cast<size_t>(at)];
    std::array<uint8_t, Data_Map_Bytes> array{};
    // The PLC bytes are placed in an otherwise zero array at the row's first byte. Other rows
    // feeding the same rule therefore count as zero.
    const std::vector<uint8_t> stored = S7_Array_Bytes(s.data_type, plc, s.swap, s.swap_word, s.start_bit);
    for (size_t i = 0; i < stored.size() && s.s7.First_Byte() + i < array.size(); ++i)
        array[s.s7.First_Byte() + i] = stored[i];
    Bus_Value v;
    v.knx_row = s.rule.row;
    v.dpt = dpt::Type_Id_Text(s.type.Id());
    v.unit = std::string(s.type.Unit());
    v.bus = Send_From_Array(s.rule, *s.format, s.factor, s.bit_mode, s.type, array).bus;
    const dpt::Decoded d = dpt::Decode(s.type, v.bus);
    if (!d.problem) {
        v.value = d.text;
        // number is set only for a type of Number form that decodes to exactly one number.
        v.number = d.numbers.size() == 1 && s.type.format->form == dpt::Form::Number;
    }
    return v;
}

Value_Path_Text Path_Lines(const Value_Path& p, const KNX_Access_Row& rule, const S7_Access_Row& s7,
                           const Text_List& t) {
    namespace at = added_text;
    // A write row means the rule receives. The steps then run from the device to the PLC;
    // otherwise from the PLC to the device, and the lost line comes last.
    const bool receive = p.s7_list == Map_List::S7_Write;
    const auto unit = [](const std::string& text, const std::string& u) {
        return u.empty() ? text : text + " " + u;
    };
    const std::optional<dpt::Type> type = dpt::Parse_Type(p.dpt);
    Value_Path_Text out;
    out.heading = Fill_Percent_D(t[at::Path_Heading], {std::to_string(p.row), Trim(rule.Destination_Address),
                                                       type ? dpt::Type_Label(*type) : p.dpt});
    const std::string plc =
        Fill_Percent_D(t[at::Path_Plc_Line], {t[Map_List_Caption(p.s7_list)], std::to_string(p.s7_row),
                                              s7.Data_Type, p.plc_value, dpt::Hex_Text(p.plc)});
    const std::string array =
        Fill_Percent_D(t[at::Path_Array_Line], {std::to_string(p.array_first), dpt::Hex_Text(p.array)});
    const std::string bus = Fill_Percent_D(t[at::Path_Bus_Line], {dpt::Hex_Text(p.bus)});
    // Without a device value, the line for none is shown.
    const std::string device =
        !p.device_value ? t[at::Path_Device_Reads_None]
                        : Fill_Percent_D(t[receive ? at::Path_Device_Sends : at::Path_Device_Reads],
                                         {unit(*p.device_value, p.unit)});
    out.steps = receive ? std::vector{device, bus, array, plc} : std::vector{plc, array, bus, device};
    // Sent, the difference is the device's, in the type's unit; received, the
    // PLC's, in its own.
    out.steps.push_back(
        Fill_Percent_D(t[at::Path_Lost_Line], {unit(Lost_Text(p.lost), receive ? "" : p.unit)}));
    return out;
}

std::optional<Value_Path> Trace_Value(const S7_Access_Table& s7, const KNX_Access_Table& knx, int row,
                                      const std::string& dpt, const std::optional<std::string>& value,
                                      const Text_List& texts, Problem* why) {
    namespace at = added_text;
    const auto refuse = [why](int text, std::vector<Problem_Arg> args) -> std::optional<Value_Path> {
        if (why) *why = Problem{Problem_Kind::Error, text, std::move(args)};
        return std::nullopt;
    };
    // A row out of range, a rule missing from the map, a blank DPT and an unknown DPT each refuse
    // with their own text.
    if (row < 1 || row > KNX_Rows) return refuse(at::Path_No_Rule, {std::to_string(row)});
    const Data_Map map = Build_Map_Uses(s7, knx);
    const auto rule = std::find_if(map.uses.begin(), map.uses.end(),
                                   [&](const Map_Use& u) { return u.list == Map_List::KNX && u.row == row; });
    if (rule == map.uses.end()) return refuse(at::Path_No_Rule, {std::to_string(row)});
    const KNX_Access_Row& k = knx.KNX_in_Write[static_cast<size_t>(row) - 1];
    if (Trim_View(dpt).empty()) return refuse(at::Path_No_Dpt, {std::to_string(row), rule->name});
    const std::optional<dpt::Type> type = dpt::Parse_Type(dpt);
    if (!type) return refuse(at::Path_Unknown_Dpt, {std::to_string(row), rule->name, Trim(dpt)});
    const Format_Reading& f = Read_Format(k.Format);
    const double factor = Factor_Of(k.MultiplicationFactor);

    Value_Path p;
    p.row = row;
    p.dpt = dpt::Type_Id_Text(type->Id());
    p.unit = std::string(type->Unit());

    // The array as the rows that feed the rule fill it: the followed row
    // with the value asked for, the others with example values.
    const std::vector<const Map_Use*> rows = Rows_Of_Rule(map, *rule);
    if (rows.empty()) return refuse(at::Path_No_S7_Row, {std::to_string(row), rule->name});
    // Fed by a write request only, the rule receives: the value is the
    // device's, and the way runs from the bus to the PLC.
    const bool receive = rows.front()->list == Map_List::S7_Write;
    std::array<uint8_t, Data_Map_Bytes> array{};
    std::optional<double> meant;
    bool single = false;
    // Only rows from the first row's list fill the array. They are OR-ed in, so bit rows that
    // share a byte add up.
    for (const Map_Use* u : rows) {
        if (u->list != rows.front()->list) continue;
        const S7_Access_Row& r = S7_Row_Of(s7, *u);
        const bool followed = u == rows.front();
        // When sending, the followed row takes the value asked for, and every other row an example
        // value. When receiving, the followed row also takes an example, and the asked value is
        // used by Trace_Received.
        const std::string v = followed && value && !receive ? *value : S7_Example_Value(r.Data_Type);
        const std::optional<std::vector<uint8_t>> plc = S7_Value_Bytes(r.Data_Type, v);
        // An unreadable value refuses only for the followed row. Other rows are left out.
        if (!plc) {
            if (followed)
                return refuse(at::Path_Not_S7_Value,
                              {Trim(v), r.Data_Type,
                               Problem_Arg::Text(at::Map_Legend_Unused + 1 + static_cast<int>(u->list)),
                               std::to_string(u->row)});
            continue;
        }
        const std::vector<uint8_t> stored =
            S7_Array_Bytes(r.Data_Type, *plc, r.Swap == "Y", r.SwapWord == "Y", Int_Value(r.Bit, 0));
        for (size_t i = 0; i < stored.size() && u->First_Byte() + i < array.size(); ++i)
            array[u->First_Byte() + i] |= stored[i];
        if (!followed) continue;
        p.s7_list = u->list;
        p.s7_row = u->row;
        p.plc_value = Trim(v);
        p.plc = *plc;
        const S7_Type st = S7_Type_Of(r.Data_Type);
        // Digits are printed at float precision for a REAL, or when a converting Format has a
        // factor.
        single = st.kind == S7_Kind::Real || (f.Converts() && factor != 1.0);
        meant = S7_Number(st, *plc);
        // For example, a PLC value of 215 with array_scale 10 and factor 1 means 21.5 on the bus.
        if (meant && f.Converts()) *meant = *meant / f.array_scale * factor;
    }

    p.array_first = rule->First_Byte();
    const bool bit_mode = !Upper_Ascii_Equals(k.Bit_Mode, "NO");
    Sent sent = Send_From_Array(*rule, f, factor, bit_mode, *type, array);
    p.array = std::move(sent.array);
    p.bus = std::move(sent.bus);
    if (receive) {
        if (!Trace_Received(p, *type, f, factor, *rule, bit_mode, S7_Row_Of(s7, *rows.front()), *rows.front(),
                            value, texts, why))
            return std::nullopt;
        Add_Pairing_Warnings(p, map, s7, knx, dpt, texts);
        return p;
    }

    const dpt::Decoded d = dpt::Decode(*type, p.bus);
    const std::string bus_text = dpt::Hex_Text(p.bus);
    const std::string meant_text =
        meant ? With_Unit(Number_Text(*meant, single), p.unit) : With_Unit(p.plc_value, {});
    if (d.problem) {
        p.warnings.push_back(Fill_Percent_D(texts[at::Path_Not_Decoded], {meant_text, bus_text, p.dpt}));
    } else {
        p.device_value = d.text;
        const std::string read_text = With_Unit(d.text, p.unit);
        const dpt::Encoded e = meant ? dpt::Encode_Number(*type, *meant) : dpt::Encoded{};
        if (meant && !d.numbers.empty()) p.lost = d.numbers[0] - *meant;
        // The meant value encodes to exactly these bytes yet reads back differently, so the type
        // rounded it. For example, if 21.505 reads 21.5 with resolution 0.01, the warning names
        // 21.5 and 21.51.
        if (meant && !e.problem && e.bytes == p.bus && !d.numbers.empty() && p.lost != 0) {
            // Rounded to the nearest value the type carries: name both
            // neighbours.
            const double other =
                d.numbers[0] > *meant ? d.numbers[0] - d.resolution : d.numbers[0] + d.resolution;
            const dpt::Encoded o = dpt::Encode_Number(*type, other);
            // The neighbour shows as the type would show it, and as a plain number if it cannot be
            // encoded.
            std::string low = o.problem ? Number_Text(other, false) : o.arrives.text, high = d.text;
            if (other > d.numbers[0]) std::swap(low, high);
            p.warnings.push_back(Fill_Percent_D(
                texts[at::Path_Not_Exact], {meant_text, With_Unit(low, p.unit), With_Unit(high, p.unit)}));
        } else {
            p.warnings.push_back(
                Fill_Percent_D(texts[at::Path_Sent_And_Read], {meant_text, bus_text, read_text}));
        }
    }
    Add_Pairing_Warnings(p, map, s7, knx, dpt, texts);
    return p;
}

}  // namespace ks
