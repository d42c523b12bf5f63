/*
 * Tests the DPT codec: type names are parsed into Type values, text or numbers are encoded to
 * telegram bytes, and bytes are decoded back to text and numbers. Each result either carries a
 * Problem whose text is a text-table entry or carries the decoded value with its numbers and
 * resolution. Most tests are tables of cases run through Known, Encode and Decode. The 2-byte
 * float tests walk all 65536 codes, to check that decode and encode agree and that encoding picks
 * the nearest code. The last tests cover the type table itself and the hex helpers the cases are
 * written in.
 */
#include "dpt/dpt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::dpt {
namespace {

namespace text = added_text;
// -1 marks a case that must succeed. Any other value is the text-table entry that the problem must
// carry.
constexpr int kOk = -1;

// Parses a type name the test relies on. When parsing fails, this records a test failure and falls
// back to a Type made of the first entry of All_Formats and a null second member, so that the case
// still runs.
Type Known(const char* id) {
    const std::optional<Type> t = Parse_Type(id);
    EXPECT_TRUE(t) << id;
    return t.value_or(Type{&All_Formats()[0], nullptr});
}

// Malformed hex gives an empty vector, and the empty string also gives no bytes, which serves the
// wrong-size case.
std::vector<uint8_t> Bytes(const char* hex) { return Parse_Hex(hex).value_or(std::vector<uint8_t>{}); }

// A value, the bytes it becomes and the value a device decodes from them;
// or the text-table entry of the reason it cannot be sent.
struct Encode_Case {
    const char* type;
    const char* value;
    const char* bytes;
    // The text a device decodes from the bytes. It can differ from the typed value when the type's
    // step rounds it, as with "50" becoming "50.2".
    const char* arrives;
    int fault = kOk;
};

TEST(DptEncode, EveryTypeAtItsEdges) {
    const Encode_Case cases[] = {
        // 1, 2, 3: the bits a telegram's first byte carries
        {"1.001", "0", "00", "0"},
        {"1.001", "1", "01", "1"},
        {"1.001", " 1 ", "01", "1"},
        {"1.001", "2", "", "", text::Dpt_Field_Out_Of_Range},
        {"1.001", "-1", "", "", text::Dpt_Field_Out_Of_Range},
        {"1.001", "on", "", "", text::Dpt_Not_A_Value},
        {"1.001", "1.0", "", "", text::Dpt_Not_A_Value},
        {"2.001", "1,0", "02", "1,0"},
        {"2.001", "1,1", "03", "1,1"},
        {"2.001", "0,1", "01", "0,1"},
        {"2.001", "2,0", "", "", text::Dpt_Field_Out_Of_Range},
        {"2.001", "1", "", "", text::Dpt_Not_A_Value},
        {"2.001", "1,0,0", "", "", text::Dpt_Not_A_Value},
        {"3.007", "1,3", "0B", "1,3"},
        {"3.007", "0,7", "07", "0,7"},
        {"3.008", "1,0", "08", "1,0"},
        {"3.007", "1,8", "", "", text::Dpt_Field_Out_Of_Range},
        // 5: 5.001 is 0 to 100 % over 0 to 255, 5.003 0 to 360 degrees
        {"5.001", "0", "00", "0"},
        {"5.001", "-0", "00", "0"},
        {"5.001", "100", "FF", "100"},
        {"5.001", "50", "80", "50.2"},  // 127.5 steps: halfway goes up
        {"5.001", "0.19607843", "00", "0"},
        {"5.001", "0.19607844", "01", "0.39"},
        {"5.001", "100.0000001", "", "", text::Dpt_Out_Of_Range},
        {"5.001", "-0.1", "", "", text::Dpt_Out_Of_Range},
        {"5.003", "360", "FF", "360"},
        {"5.003", "180", "80", "180.71"},
        {"5.010", "255", "FF", "255"},
        {"5.010", "256", "", "", text::Dpt_Out_Of_Range},
        {"5.010", "12.5", "0D", "13"},
        {"5.010", "12.49", "0C", "12"},
        {"5", "255", "FF", "255"},
        // 6, 7, 8: whole numbers, some scaled
        {"6.010", "-128", "80", "-128"},
        {"6.010", "127", "7F", "127"},
        {"6.010", "128", "", "", text::Dpt_Out_Of_Range},
        {"6.010", "-129", "", "", text::Dpt_Out_Of_Range},
        {"6.001", "-0.5", "FF", "-1"},  // halfway: away from zero
        {"6.001", "-0.49", "00", "0"},
        {"7.001", "65535", "FF FF", "65535"},
        {"7.001", "65536", "", "", text::Dpt_Out_Of_Range},
        {"7.003", "655350", "FF FF", "655350"},
        {"7.003", "15", "00 02", "20"},
        {"7.003", "655355", "", "", text::Dpt_Out_Of_Range},
        {"8.001", "-32768", "80 00", "-32768"},
        {"8.001", "32767", "7F FF", "32767"},
        {"8.001", "32768", "", "", text::Dpt_Out_Of_Range},
        {"8.010", "-327.68", "80 00", "-327.68"},
        {"8.010", "327.67", "7F FF", "327.67"},
        {"8.010", "0.005", "00 01", "0.01"},
        {"8.010", "-0.005", "FF FF", "-0.01"},
        {"8.010", "327.675", "", "", text::Dpt_Out_Of_Range},
        // 9: 0.01 * M * 2^E, the nearest code
        {"9.001", "21.5", "0C 33", "21.5"},
        {"9.001", "+21.5", "0C 33", "21.5"},
        {"9.001", "2.15e1", "0C 33", "21.5"},
        {"9.001", "41.5", "14 0E", "41.52"},  // halfway between 41.48 and 41.52
        {"9.001", "41.51", "14 0E", "41.52"},
        {"9.001", "41.4999", "14 0D", "41.48"},
        {"9.001", "-5", "86 0C", "-5"},
        {"9.001", "0", "00 00", "0"},
        {"9.001", "-0", "00 00", "0"},
        {"9.001", "0.005", "00 01", "0.01"},
        {"9.001", "0.0049999999999999999999999", "00 00", "0"},
        {"9.001", "-0.005", "87 FF", "-0.01"},
        {"9.001", "20.47", "07 FF", "20.47"},
        {"9.001", "20.475", "0C 00", "20.48"},
        {"9.001", "-20.48", "80 00", "-20.48"},
        {"9.001", "1e3", "36 1B", "1000.32"},
        {"9.001", "-671088.64", "F8 00", "-671088.64"},
        {"9.001", "-671088.65", "", "", text::Dpt_Out_Of_Range},
        {"9.001", "670433.28", "7F FE", "670433.28"},
        {"9.001", "670597.11", "7F FE", "670433.28"},
        {"9.001", "670597.12", "", "", text::Dpt_Float_Invalid_Code},
        {"9.001", "670760.96", "", "", text::Dpt_Float_Invalid_Code},
        {"9.001", "670760.97", "", "", text::Dpt_Out_Of_Range},
        {"9.001", "1e400", "", "", text::Dpt_Out_Of_Range},
        {"9.001", "1e-400", "00 00", "0"},
        {"9.001", "nan", "", "", text::Dpt_Not_Finite},
        {"9.001", "inf", "", "", text::Dpt_Not_Finite},
        {"9.001", "-Infinity", "", "", text::Dpt_Not_Finite},
        {"9.001", "21,5", "", "", text::Dpt_Not_A_Value},
        {"9.001", "", "", "", text::Dpt_Not_A_Value},
        {"9.001", ".", "", "", text::Dpt_Not_A_Value},
        {"9.001", "1e", "", "", text::Dpt_Not_A_Value},
        {"9.001", "0x10", "", "", text::Dpt_Not_A_Value},
        {"9.001", "21.5 °C", "", "", text::Dpt_Not_A_Value},
        // 10, 11: time of day and date
        {"10.001", "08:15:00", "08 0F 00", "08:15:00"},
        {"10.001", "3,08:15:00", "68 0F 00", "3,08:15:00"},
        {"10.001", "7,23:59:59", "F7 3B 3B", "7,23:59:59"},
        {"10.001", "24:00:00", "", "", text::Dpt_Field_Out_Of_Range},
        {"10.001", "00:60:00", "", "", text::Dpt_Field_Out_Of_Range},
        {"10.001", "8,00:00:00", "", "", text::Dpt_Field_Out_Of_Range},
        {"10.001", "08:15", "", "", text::Dpt_Not_A_Value},
        {"11.001", "2026-12-14", "0E 0C 1A", "2026-12-14"},
        {"11.001", "1990-01-01", "01 01 5A", "1990-01-01"},
        {"11.001", "2089-12-31", "1F 0C 59", "2089-12-31"},
        {"11.001", "1989-12-31", "", "", text::Dpt_Field_Out_Of_Range},
        {"11.001", "2090-01-01", "", "", text::Dpt_Field_Out_Of_Range},
        {"11.001", "2026-13-01", "", "", text::Dpt_Field_Out_Of_Range},
        {"11.001", "2026-00-10", "", "", text::Dpt_Field_Out_Of_Range},
        {"11.001", "14.12.2026", "", "", text::Dpt_Not_A_Value},
        // 12, 13: four bytes
        {"12.001", "4294967295", "FF FF FF FF", "4294967295"},
        {"12.001", "4294967296", "", "", text::Dpt_Out_Of_Range},
        {"12.001", "-1", "", "", text::Dpt_Out_Of_Range},
        {"13.001", "-2147483648", "80 00 00 00", "-2147483648"},
        {"13.001", "2147483647", "7F FF FF FF", "2147483647"},
        {"13.001", "2147483648", "", "", text::Dpt_Out_Of_Range},
        {"13.002", "0.0001", "00 00 00 01", "0.0001"},
        {"13.002", "-0.00005", "FF FF FF FF", "-0.0001"},
        // 14: IEEE single precision, the nearest float
        {"14.068", "21.5", "41 AC 00 00", "21.5"},
        {"14.068", "0.1", "3D CC CC CD", "0.1"},
        {"14.068", "-0", "80 00 00 00", "-0"},
        {"14.068", "3.4028235e38", "7F 7F FF FF", "3.4028235e+38"},
        {"14.068", "3.5e38", "", "", text::Dpt_Out_Of_Range},
        {"14.068", "1e-45", "00 00 00 01", "1e-45"},
        {"14.068", "1e-50", "00 00 00 00", "0"},
        {"14.068", "nan", "", "", text::Dpt_Not_Finite},
        {"14.068", "-inf", "", "", text::Dpt_Not_Finite},
        // 16: 14 characters, NUL after them
        {"16.000", "Hello", "48 65 6C 6C 6F 00 00 00 00 00 00 00 00 00", "Hello"},
        {"16.000", "", "00 00 00 00 00 00 00 00 00 00 00 00 00 00", ""},
        {"16.000", "ABCDEFGHIJKLMN", "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E", "ABCDEFGHIJKLMN"},
        {"16.000", "ABCDEFGHIJKLMNO", "", "", text::Dpt_Text_Too_Long},
        {"16.000",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "", "", text::Dpt_Character_Not_Carried},
        {"16.001",
         "Gr\xC3\xBC\xC3\x9F"
         "e",
         "47 72 FC DF 65 00 00 00 00 00 00 00 00 00",
         "Gr\xC3\xBC\xC3\x9F"
         "e"},
        {"16", "\xC3\xBF", "FF 00 00 00 00 00 00 00 00 00 00 00 00 00", "\xC3\xBF"},
        {"16.001",
         "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
         "\xC3\xBC\xC3\xBC\xC3\xBC",
         "FC FC FC FC FC FC FC FC FC FC FC FC FC FC",
         "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
         "\xC3\xBC\xC3\xBC\xC3\xBC"},
        {"16.001", "\xE2\x82\xAC", "", "", text::Dpt_Character_Not_Carried},  // the euro sign
        {"16.001", "\xF0\x9F\x98\x80", "", "", text::Dpt_Character_Not_Carried},
        {"16.001", "\xFF", "", "", text::Dpt_Not_Utf8},
        {"16.001", "\xC3", "", "", text::Dpt_Not_Utf8},
        // 17, 18, 20, 232
        {"17.001", "63", "3F", "63"},
        {"17.001", "64", "", "", text::Dpt_Field_Out_Of_Range},
        {"18.001", "1,63", "BF", "1,63"},
        {"18.001", "0,5", "05", "0,5"},
        {"18.001", "2,0", "", "", text::Dpt_Field_Out_Of_Range},
        {"20.102", "4", "04", "4"},
        {"20.102", "256", "", "", text::Dpt_Field_Out_Of_Range},
        {"232.600", "255,128,0", "FF 80 00", "255,128,0"},
        {"232.600", "256,0,0", "", "", text::Dpt_Field_Out_Of_Range},
        {"232.600", "1,2", "", "", text::Dpt_Not_A_Value},
    };
    for (const Encode_Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.value + "\"");
        const Encoded e = Encode(Known(c.type), c.value);
        // A refused value must leave the bytes empty, so that no partial telegram can be sent.
        if (c.fault != kOk) {
            ASSERT_TRUE(e.problem);
            EXPECT_EQ(e.problem->text, c.fault);
            EXPECT_TRUE(e.bytes.empty());
            continue;
        }
        ASSERT_FALSE(e.problem) << Problem_Text(*e.problem, English_Texts());
        EXPECT_EQ(Hex_Text(e.bytes), c.bytes);
        // The arrival must decode without a problem, so that every accepted value is also
        // readable.
        EXPECT_EQ(e.arrives.text, c.arrives);
        EXPECT_FALSE(e.arrives.problem);
    }
}

// Bytes and the value they carry, or the reason they carry none.
struct Decode_Case {
    const char* type;
    const char* bytes;
    const char* value;
    int fault = kOk;
};

TEST(DptDecode, EveryTypeAndItsUnreadableBytes) {
    const Decode_Case cases[] = {
        {"1.001", "00", "0"},
        {"1.001", "01", "1"},
        {"1.001", "02", "", text::Dpt_Unused_Bits},
        {"1.001", "01 00", "", text::Dpt_Wrong_Size},
        {"2.001", "03", "1,1"},
        {"2.001", "04", "", text::Dpt_Unused_Bits},
        {"3.007", "0B", "1,3"},
        {"3.007", "10", "", text::Dpt_Unused_Bits},
        {"5.001", "80", "50.2"},
        {"5.001", "FF", "100"},
        {"5.001", "01", "0.39"},
        {"5.003", "FF", "360"},
        {"5.001", "", "", text::Dpt_Wrong_Size},
        {"6.010", "80", "-128"},
        {"6.010", "FF", "-1"},
        {"7.003", "FF FF", "655350"},
        {"8.010", "80 00", "-327.68"},
        {"9.001", "0C 33", "21.5"},
        {"9.001", "08 01", "0.02"},  // E 1, M 1: not the shortest code, the same value
        {"9.001", "7F FE", "670433.28"},
        {"9.001", "F8 00", "-671088.64"},
        {"9.001", "80 00", "-20.48"},
        {"9.001", "87 FF", "-0.01"},
        {"9.001", "00 00", "0"},
        {"9.001", "7F FF", "", text::Dpt_Float_Invalid},
        {"9.001", "0C 33 00", "", text::Dpt_Wrong_Size},
        {"10.001", "68 0F 00", "3,08:15:00"},
        {"10.001", "08 0F 00", "08:15:00"},
        {"10.001", "18 00 00", "", text::Dpt_Code_Out_Of_Range},
        {"10.001", "00 3C 00", "", text::Dpt_Code_Out_Of_Range},
        {"10.001", "00 40 00", "", text::Dpt_Unused_Bits},
        {"11.001", "0E 0C 1A", "2026-12-14"},
        {"11.001", "01 01 5A", "1990-01-01"},
        {"11.001", "1F 0C 59", "2089-12-31"},
        {"11.001", "00 01 00", "", text::Dpt_Code_Out_Of_Range},
        {"11.001", "01 0D 00", "", text::Dpt_Code_Out_Of_Range},
        {"11.001", "20 01 00", "", text::Dpt_Unused_Bits},
        {"11.001", "01 01 80", "", text::Dpt_Unused_Bits},
        {"12.001", "FF FF FF FF", "4294967295"},
        {"13.001", "80 00 00 00", "-2147483648"},
        {"13.002", "00 00 00 01", "0.0001"},
        {"14.068", "41 AC 00 00", "21.5"},
        {"14.068", "80 00 00 00", "-0"},
        {"14.068", "7F 80 00 00", "", text::Dpt_Not_A_Float},
        {"14.068", "7F C0 00 00", "", text::Dpt_Not_A_Float},
        {"16.000", "48 69 00 00 00 00 00 00 00 00 00 00 00 00", "Hi"},
        {"16.000", "48 00 49 49 49 49 49 49 49 49 49 49 49 49", "H"},  // the text ends at the first NUL
        {"16.000", "48 FC 00 00 00 00 00 00 00 00 00 00 00 00", "", text::Dpt_Code_Out_Of_Range},
        {"16.001", "48 FC 00 00 00 00 00 00 00 00 00 00 00 00", "H\xC3\xBC"},
        {"16.001", "48 69", "", text::Dpt_Wrong_Size},
        {"17.001", "3F", "63"},
        {"17.001", "40", "", text::Dpt_Unused_Bits},
        {"18.001", "BF", "1,63"},
        {"18.001", "40", "", text::Dpt_Unused_Bits},
        {"20.102", "FF", "255"},
        {"232.600", "FF 80 00", "255,128,0"},
    };
    for (const Decode_Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.bytes);
        const Decoded d = Decode(Known(c.type), Bytes(c.bytes));
        if (c.fault != kOk) {
            ASSERT_TRUE(d.problem);
            EXPECT_EQ(d.problem->text, c.fault);
            continue;
        }
        ASSERT_FALSE(d.problem) << Problem_Text(*d.problem, English_Texts());
        EXPECT_EQ(d.text, c.value);
    }
}

TEST(DptFloat16, EveryCodeDecodesAndEncodesBackToTheSameValue) {
    const Type t = Known("9.001");
    int invalid = 0;
    // Walks all 65536 codes, high byte first. Each decoded text must encode to a code that reads
    // back as the same text, whether it comes in as text or as the decoded number.
    for (int code = 0; code <= 0xFFFF; ++code) {
        const std::vector<uint8_t> bytes = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
        const Decoded d = Decode(t, bytes);
        if (d.problem) {
            EXPECT_EQ(code, 0x7FFF);
            ++invalid;
            continue;
        }
        const Encoded again = Encode(t, d.text);
        ASSERT_FALSE(again.problem) << Hex_Text(bytes) << " " << d.text;
        ASSERT_EQ(again.arrives.text, d.text) << Hex_Text(bytes);
        // The number too, as later work hands it over.
        const Encoded from_number = Encode_Number(t, d.numbers.at(0));
        ASSERT_FALSE(from_number.problem) << Hex_Text(bytes);
        ASSERT_EQ(from_number.arrives.text, d.text) << Hex_Text(bytes);
    }
    // Only 0x7FFF fails to decode.
    EXPECT_EQ(invalid, 1);
}

TEST(DptFloat16, EncodesToTheNearestCodeOfAll) {
    const Type t = Known("9.001");
    std::vector<double> values;  // every value a code carries, in hundredths
    for (int code = 0; code <= 0xFFFF; ++code) {
        const std::vector<uint8_t> bytes = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
        const Decoded d = Decode(t, bytes);
        // Values are kept in hundredths and rounded, so that comparisons do not suffer from binary
        // fractions. Many codes share a value (such as 00 02 and 08 01), and duplicates do not
        // change lower_bound.
        if (!d.problem) values.push_back(std::round(d.numbers[0] * 100));
    }
    std::sort(values.begin(), values.end());
    // Types each hundredth as an exact decimal such as "2150e-2". The code Encode picks must lie
    // at the smallest distance from the typed value among all code values, found on both sides of
    // the lower bound.
    const auto check = [&](double hundredths) {
        const std::string typed = std::to_string(static_cast<long long>(hundredths)) + "e-2";
        const auto above = std::lower_bound(values.begin(), values.end(), hundredths);
        double best = std::numeric_limits<double>::infinity();
        if (above != values.end()) best = *above - hundredths;
        if (above != values.begin()) best = std::min(best, hundredths - *(above - 1));
        const Encoded e = Encode(t, typed);
        if (e.problem) {
            // Only at the top, where the nearest code is the invalid one.
            EXPECT_EQ(e.problem->text, text::Dpt_Float_Invalid_Code) << typed;
            // 67059712 hundredths is 670597.12, the midpoint below which 7F FE is still the
            // nearest code.
            EXPECT_GE(hundredths, 67059712) << typed;
            return;
        }
        EXPECT_EQ(std::abs(std::round(e.arrives.numbers[0] * 100) - hundredths), best) << typed;
    };
    // Every hundredth in the dense range of plus or minus 1000 is checked, then the whole range in
    // steps of 997 hundredths.
    for (int h = -100000; h <= 100000; ++h) check(h);
    for (double h = -67108864; h <= 67076096; h += 997) check(h);
}

TEST(DptEncode, ResolutionIsTheStepAtTheValue) {
    // The resolution is the step of the code that was chosen: exponent 2 gives 0.04 and exponent 1
    // gives 0.02. For 14.068 near 1 it is 2^-23.
    EXPECT_DOUBLE_EQ(Encode(Known("9.001"), "41.5").arrives.resolution, 0.04);
    EXPECT_DOUBLE_EQ(Encode(Known("9.001"), "21.5").arrives.resolution, 0.02);
    EXPECT_DOUBLE_EQ(Encode(Known("5.001"), "50").arrives.resolution, 100.0 / 255);
    EXPECT_DOUBLE_EQ(Encode(Known("7.004"), "500").arrives.resolution, 100);
    EXPECT_DOUBLE_EQ(Encode(Known("14.068"), "1").arrives.resolution, std::ldexp(1.0, -23));
    EXPECT_DOUBLE_EQ(Encode(Known("10.001"), "08:15:00").arrives.resolution, 1);
    // Time and date values arrive as one number per field, in the order they are typed.
    EXPECT_EQ(Encode(Known("10.001"), "3,08:15:00").arrives.numbers, (std::vector<double>{3, 8, 15, 0}));
    EXPECT_EQ(Encode(Known("11.001"), "2026-12-14").arrives.numbers, (std::vector<double>{2026, 12, 14}));
}

TEST(DptEncode, NumbersAreTheirShortestDecimal) {
    // The number is turned into its shortest decimal before encoding, so 0.1 becomes mantissa 10
    // (00 0A) and 41.5 rounds as the typed "41.5" does.
    EXPECT_EQ(Hex_Text(Encode_Number(Known("9.001"), 0.1).bytes), "00 0A");
    EXPECT_EQ(Hex_Text(Encode_Number(Known("9.001"), 41.5).bytes), "14 0E");
    EXPECT_EQ(Hex_Text(Encode_Number(Known("5.001"), 100).bytes), "FF");
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity()}) {
        const Encoded e = Encode_Number(Known("14.068"), bad);
        ASSERT_TRUE(e.problem);
        EXPECT_EQ(e.problem->text, text::Dpt_Not_Finite);
    }
}

TEST(DptEncode, MessagesNameTheValueTheTypeAndTheRange) {
    const auto message = [](const char* type, const char* value) {
        const Encoded e = Encode(Known(type), value);
        return e.problem ? Problem_Text(*e.problem, English_Texts()) : std::string();
    };
    // The upper bound in the message is 670760.96, the largest value before the range check,
    // although codes near it are refused as invalid.
    EXPECT_EQ(message("9.001", "670760.97"),
              "\"670760.97\" is outside the range of DPT 9.001, -671088.64 to 670760.96");
    EXPECT_EQ(message("5.001", "101"), "\"101\" is outside the range of DPT 5.001, 0 to 100");
    EXPECT_EQ(message("9.001", "warm"),
              "\"warm\" is no value of DPT 9.001: write a number such as 21.5, with . as the decimal point");
    EXPECT_EQ(message("10.001", "25:00:00"), "25 in \"25:00:00\" is outside its range, 0 to 23");
    EXPECT_EQ(message("11.001", "2090-01-01"), "2090 in \"2090-01-01\" is outside its range, 1990 to 2089");
    EXPECT_EQ(message("16.000", "\xC3\xBC"),
              "\"\xC3\xBC\" holds the character \xC3\xBC, which DPT 16.000 cannot carry");
    const Decoded d = Decode(Known("10.001"), Bytes("18 00 00"));
    ASSERT_TRUE(d.problem);
    // A decode problem shows the bytes, the field value read (24) and the field's allowed range.
    EXPECT_EQ(Problem_Text(*d.problem, English_Texts()), "18 00 00 holds 24 where DPT 10.001 allows 0 to 23");
}

struct Type_Case {
    const char* text;
    std::optional<Type_Id> id;
};

TEST(DptType, ReadsTheFormsEtsWrites) {
    const Type_Case cases[] = {
        {"9.001", Type_Id{9, 1}},     {" 9.001 ", Type_Id{9, 1}},    {"9", Type_Id{9, -1}},
        {"1.1200", Type_Id{1, 1200}}, {"DPST-9-1", Type_Id{9, 1}},   {"dpst-14-68", Type_Id{14, 68}},
        {"DPT-9", Type_Id{9, -1}},    {"DPT-232", Type_Id{232, -1}}, {"9.1", std::nullopt},
        {"9.", std::nullopt},         {".001", std::nullopt},        {"9. 001", std::nullopt},
        {"9.00a", std::nullopt},      {"-9", std::nullopt},          {"DPST-9", std::nullopt},
        {"DPT-9-1", std::nullopt},    {"DPT 9", std::nullopt},       {"", std::nullopt},
    };
    for (const Type_Case& c : cases) EXPECT_EQ(Parse_Type_Id(c.text), c.id) << c.text;

    // Type_Id_Text pads the subtype to three digits and leaves out the subtype when it is -1.
    EXPECT_EQ(Type_Id_Text({9, 1}), "9.001");
    EXPECT_EQ(Type_Id_Text({1, 1200}), "1.1200");
    EXPECT_EQ(Type_Id_Text({9, -1}), "9");

    Problem why;
    // A well-formed id that the table does not hold is refused with Dpt_Unknown_Type in the
    // Problem passed in. Unknown main types 15 and 4 are refused too.
    EXPECT_FALSE(Parse_Type("9.099", &why));
    EXPECT_EQ(why.text, text::Dpt_Unknown_Type);
    EXPECT_FALSE(Parse_Type("15.000"));
    EXPECT_FALSE(Parse_Type("4"));
}

TEST(DptType, ListLabelsShowNameAndUnit) {
    // A label is the id and the name, with the unit in parentheses when there is one. A bare main
    // type has no unit.
    EXPECT_EQ(Type_Label(Known("9.001")), "9.001 temperature (°C)");
    EXPECT_EQ(Type_Label(Known("5.001")), "5.001 percentage (0..100%)");
    EXPECT_EQ(Type_Label(Known("14.037")), "14.037 heat quantity (J)");
    EXPECT_EQ(Type_Label(Known("1.001")), "1.001 switch");
    EXPECT_EQ(Type_Label(Known("9")), "9 2-byte float value");
    EXPECT_EQ(Known("9.001").Unit(), "°C");
    EXPECT_EQ(Known("9").Unit(), "");
}

TEST(DptType, TheTableHoldsEachSubtypeOnceUnderAKnownMainType) {
    std::set<std::pair<int, int>> seen;
    for (const Subtype& s : All_Subtypes()) {
        SCOPED_TRACE(Type_Id_Text({s.main, s.sub}));
        // Each main and subtype pair appears once, its main type exists as a bare type, and num
        // and den are positive.
        EXPECT_TRUE(seen.insert({s.main, s.sub}).second);
        EXPECT_TRUE(Find_Type({s.main, -1}));
        EXPECT_FALSE(s.name.empty());
        EXPECT_GT(s.num, 0);
        EXPECT_GT(s.den, 0);
    }
    // Each field lies inside its type's bytes, and no two share a bit.
    for (const Format& f : All_Formats()) {
        SCOPED_TRACE(f.main);
        uint64_t used = 0;
        for (const Field& field : f.fields) {
            ASSERT_LT(field.byte, f.Size());
            ASSERT_LE(field.shift + field.width, 8);
            // Each field becomes a mask over the whole value with byte 0 as the most significant:
            // a field at byte b sits (Size - 1 - b) * 8 + shift bits up. No two masks may overlap,
            // and each field's max must fit in its width.
            const uint64_t mask = ((uint64_t{1} << field.width) - 1)
                                  << ((f.Size() - 1 - field.byte) * 8 + field.shift);
            EXPECT_EQ(used & mask, 0u);
            used |= mask;
            EXPECT_LT(field.max, 1 << field.width);
        }
    }
}

TEST(DptHex, ReadsPairsWithOrWithoutBlanks) {
    EXPECT_EQ(Parse_Hex("0C 33"), (std::vector<uint8_t>{0x0C, 0x33}));
    EXPECT_EQ(Parse_Hex(" 0c33 "), (std::vector<uint8_t>{0x0C, 0x33}));
    EXPECT_EQ(Parse_Hex("0C\t33"), (std::vector<uint8_t>{0x0C, 0x33}));
    // Blanks may only stand between pairs. An odd digit count, a blank inside a pair, a prefix, a
    // non-hex letter or another separator is refused.
    for (const char* bad : {"", "C", "0C3", "0 C", "0x0C", "GG", "0C,33"})
        EXPECT_FALSE(Parse_Hex(bad)) << bad;
    // Hex_Text writes upper-case pairs separated by single blanks, the form the case tables use.
    EXPECT_EQ(Hex_Text(std::vector<uint8_t>{0x0C, 0x33, 0xAB}), "0C 33 AB");
}

}  // namespace
}  // namespace ks::dpt
