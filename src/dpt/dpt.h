#pragma once
// KNX datapoint types: which ones Keystrel knows, with the name and unit of
// every subtype, and the codec between a value and the bytes a group
// telegram carries. One table (dpt.cpp) drives all of it.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.h"

namespace ks::dpt {

// How a main type lays out its value.
enum class Shape : uint8_t {
    Fields,    // whole-number fields at fixed bits: 1, 2, 3, 10, 11, 17, 18, 20, 232
    Unsigned,  // a big-endian unsigned number, scaled by the subtype: 5, 7, 12
    Signed,    // the same in two's complement: 6, 8, 13
    Float16,   // KNX's 2-byte float: 9
    Float32,   // IEEE 754 single precision: 14
    Text,      // 14 characters, padded with NUL: 16
};

// How the text of a Fields value is written.
enum class Form : uint8_t {
    Number,         // the value alone: "1", "5"
    Commas,         // the fields in order, between commas: "1,3", "255,128,0"
    Time_Of_Day,    // "HH:MM:SS", or "D,HH:MM:SS" with a weekday
    Calendar_Date,  // "YYYY-MM-DD"
};

// One whole-number field of a Fields type: `width` bits from bit `shift`
// of byte `byte`, holding `min` to `max`.
struct Field {
    uint8_t byte;
    uint8_t shift;
    uint8_t width;
    int16_t min;
    int16_t max;
};

// A main type.
struct Format {
    int main;
    std::string_view name;  // as ETS names it: "2-byte float value"
    Shape shape;
    int bits;        // its size: 1, 2 or 4 for the types a telegram's first byte carries, else 8 per byte
    int value_text;  // the text-table entry that tells how a value is written
    Form form = Form::Number;
    std::span<const Field> fields = {};  // a Fields type's, in the order its text writes them

    // The bytes a telegram carries: one for the types of fewer than 8 bits.
    int Size() const { return bits < 8 ? 1 : bits / 8; }
};

// A subtype: its main type's value, named, with a unit and a scale (the
// value is the number on the wire times num / den).
struct Subtype {
    int main;
    int sub;
    std::string_view name;  // as ETS names it: "temperature"
    std::string_view unit;  // "°C", or empty
    int64_t num = 1;
    int64_t den = 1;
};

// A type as written: the main type alone has no subtype (sub < 0).
struct Type_Id {
    int main = 0;
    int sub = -1;
    bool operator==(const Type_Id&) const = default;
};

// A known type: its main type, and its subtype unless the main type alone
// was named.
struct Type {
    const Format* format = nullptr;
    const Subtype* subtype = nullptr;

    Type_Id Id() const { return {format->main, subtype ? subtype->sub : -1}; }
    std::string_view Unit() const { return subtype ? subtype->unit : std::string_view(); }
    std::string_view Name() const { return subtype ? subtype->name : format->name; }
};

// Every main type and every subtype, in number order.
std::span<const Format> All_Formats();
std::span<const Subtype> All_Subtypes();

// A type written as ETS writes it: "9.001", "9" (the main type alone), or
// ETS's own "DPST-9-1" and "DPT-9" (any letter case); blanks around it are
// allowed. Nothing for any other text.
std::optional<Type_Id> Parse_Type_Id(std::string_view text);
// "9.001", or "9" for the main type alone; subtypes of four digits keep
// them ("1.1200").
std::string Type_Id_Text(Type_Id id);
// The type named, when Keystrel knows it.
std::optional<Type> Find_Type(Type_Id id);
// Parse_Type_Id, then Find_Type; the problem says why not.
std::optional<Type> Parse_Type(std::string_view text, Problem* why = nullptr);
// "9.001 temperature (°C)": what a list of types shows.
std::string Type_Label(const Type& type);

// A value a device decodes from bytes.
struct Decoded {
    // As keystrel-cli dpt prints it (without the unit): a number with "." as
    // the decimal point, the fields in the type's form, or the text.
    std::string text;
    // A number's value, or a Fields type's fields in the text's order;
    // empty for a text.
    std::vector<double> numbers;
    // The distance from this value to the next one the type can carry
    // (0.04 for DPT 9 around 41.5; 1 for whole-number fields; 0 for a text).
    double resolution = 0;
    std::optional<Problem> problem;  // set: the bytes carry no value of the type
};

// What encoding a value gives.
struct Encoded {
    std::vector<uint8_t> bytes;  // empty with a problem
    // The value a device decodes from the bytes: where the type cannot carry
    // the value exactly, the nearest one it can (41.5 arrives as 41.52).
    Decoded arrives;
    std::optional<Problem> problem;  // set: the value cannot be sent as the type
};

// Encodes a value written as Decoded::text is; numbers may also have an
// exponent ("1.5e3") and a plus sign, and blanks around them. A number
// between two that the type carries goes to the nearer one, and halfway to
// the one farther from zero.
Encoded Encode(const Type& type, std::string_view value);
// The same for a number, taken as the shortest decimal that reads back as
// it (0.1 is 0.1).
Encoded Encode_Number(const Type& type, double value);
// Decodes the bytes a telegram carries: exactly Format::Size() of them; bits
// the type leaves unused must be 0.
Decoded Decode(const Type& type, std::span<const uint8_t> bytes);

// Bytes as upper-case hex pairs between blanks: "0C 33".
std::string Hex_Text(std::span<const uint8_t> bytes);
// The reverse: hex pairs, with or without blanks between them ("0C 33",
// "0c33"). Nothing for any other text.
std::optional<std::vector<uint8_t>> Parse_Hex(std::string_view text);

}  // namespace ks::dpt
