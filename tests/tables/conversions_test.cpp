/*
 * Tests of the readers that turn cell texts into values: KNX individual and group addresses, APCI,
 * priority and format names, real numbers with either decimal mark, and IPv4 addresses in a strict
 * and a tolerant form. Each test walks a table of texts with the expected result and prints the
 * failing text, so a changed rule shows up as the exact case it broke.
 */
#include "tables/conversions.h"
#include "platform/decimal_separator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ks {
namespace {

struct KnxCase {
    const char* text;
    bool group;
    bool zero_allowed;
    bool valid;
};

// Individual addresses take three parts up to 15.15.255 or a raw number 1..65535; zero_allowed
// only lets 0.0.0 through, while a raw 0 is refused even then. Group addresses take 31/7/255,
// 31/2047 or a raw number, and 0/0 and 0/0/0 are refused even with zero_allowed.
TEST(CheckKnxAddress, Forms) {
    const KnxCase cases[] = {
        // individual, three parts
        {"1.1.20", false, false, true},
        {"15.15.255", false, false, true},
        {"15.16.0", false, true, false},
        {"16.1.1", false, true, false},
        {"1.1.256", false, true, false},
        {"0.0.0", false, false, false},
        {"0.0.0", false, true, true},
        {"0.0.1", false, false, true},
        {"1.1.2.3", false, true, false},
        {" 1 . 1 . 20 ", false, false, true},  // parts are trimmed
        {"1..20", false, true, false},         // empty line part
        {"a.1.1", false, true, false},
        {"-1.1.1", false, true, false},
        {"$F.$F.$FF", false, false, true},  // integer value reads hexadecimal
        // individual, two parts: refused whatever the ranges
        {"1.20", false, true, false},
        {"0.1", false, false, false},
        {"15.255", false, true, false},
        // individual, raw number
        {"65535", false, false, true},
        {"1", false, false, true},
        {"0", false, true, false},
        {"65536", false, true, false},
        {"", false, true, false},
        {"1.1/2", false, true, false},
        {"1/2/3", false, true, false},
        // group
        {"1/2/3", true, true, true},
        {"31/7/255", true, true, true},
        {"31/2047", true, true, true},
        {"32/0", true, true, false},
        {"0/2048", true, true, false},
        {"0/0", true, true, false},
        {"0/1", true, true, true},
        {"0/0/0", true, true, false},
        {"1/8/0", true, true, false},
        {"1/2/3/4", true, true, false},
        {"1234", true, true, true},
        {"65535", true, true, true},
        {"0", true, true, false},
        {"65536", true, true, false},
        {"1.1/2", true, true, false},
        {"1/2.3", true, true, false},
        {"1//3", true, true, false},
        {"", true, true, false},
    };
    // The message names the text and both flags, since the same text appears with different flags.
    for (const auto& c : cases)
        EXPECT_EQ(Check_KNX_Address(c.text, c.group, c.zero_allowed), c.valid)
            << '"' << c.text << "\" group=" << c.group << " zero=" << c.zero_allowed;
}

TEST(KnxCodes, GroupTextAndNames) {
    EXPECT_TRUE(Is_KNX_Group_Text("1/2/3"));
    EXPECT_TRUE(Is_KNX_Group_Text("4660"));
    EXPECT_FALSE(Is_KNX_Group_Text("1.1.20"));

    // Names are read without regard to case, numbers as decimal or with $ as hexadecimal, and
    // anything unknown or empty gives 0.
    EXPECT_EQ(APCI_Code("write"), 128u);
    EXPECT_EQ(APCI_Code("WRITE"), 128u);
    EXPECT_EQ(APCI_Code("Read"), 0u);
    EXPECT_EQ(APCI_Code("200"), 200u);
    EXPECT_EQ(APCI_Code("$40"), 64u);
    EXPECT_EQ(APCI_Code("abc"), 0u);
    EXPECT_EQ(APCI_Code(""), 0u);

    // Case is ignored, but an unknown name, an empty text or one with a leading blank falls back
    // to 1, the code of Normal.
    const std::pair<const char*, int> prio[] = {{"system", 0}, {"Normal", 1}, {"urgent", 2}, {"LOW", 3},
                                                {"", 1},       {"high", 1},   {" low", 1}};
    for (const auto& [t, code] : prio) EXPECT_EQ(Priority_Code(t), code) << t;

    // Codes sit in the top four bits; the words must match exactly apart from case, so "Swap 16"
    // or "*100" without its blank give 0 like an empty text.
    const std::pair<const char*, uint16_t> fmt[] = {
        {"None", 0x0000},
        {"Swap16", 0x1000},
        {"SWAP32", 0x2000},
        {"swap all", 0x3000},
        {"Int to Float", 0x4000},
        {"Float to Int", 0x5000},
        {"Float16 to Float32", 0x6000},
        {"Float16 to Int", 0x7000},
        {"Float16 to Int * 10", 0x8000},
        {"Float16 to Int * 100", 0x9000},
        {"Swap 16", 0x0000},
        {"", 0x0000},
        {"Float16 to Int *100", 0x0000},
    };
    for (const auto& [t, code] : fmt) EXPECT_EQ(Format_Code(t), code) << t;
}

TEST(TextToReal, AcceptedForms) {
    struct Case {
        const char* text;
        char sep;
        bool ok;
        float value;
    };
    // Either mark is read as the decimal mark whatever `sep` is, but a text holding both, or the
    // same mark twice, fails; every failure leaves the value at 1.0.
    const Case cases[] = {
        {"1,5", '.', true, 1.5f},
        {"1.5", '.', true, 1.5f},
        {"1,5", ',', true, 1.5f},
        {"1.5", ',', true, 1.5f},
        {"-2.25", '.', true, -2.25f},
        {"+3", '.', true, 3.0f},
        {"10", ',', true, 10.0f},
        {".5", '.', true, 0.5f},
        {"5.", '.', true, 5.0f},
        {"1e3", '.', true, 1000.0f},
        {"2,5E-1", ',', true, 0.25f},
        {" 1.5 ", '.', true, 1.5f},  // surrounding blanks are allowed
        {"0", '.', true, 0.0f},
        {"1e-50", '.', true, 0.0f},  // rounds to zero as a 32-bit real
        // failures give 1.0
        {"1.000,5", '.', false, 1.0f},
        {"1.000.5", ',', false, 1.0f},
        {"abc", '.', false, 1.0f},
        {"", '.', false, 1.0f},
        {"   ", '.', false, 1.0f},
        {".", '.', false, 1.0f},
        {"-", '.', false, 1.0f},
        {"1e", '.', false, 1.0f},
        {"1e+", '.', false, 1.0f},
        {"e5", '.', false, 1.0f},
        {"1.5x", '.', false, 1.0f},
        {"1 5", '.', false, 1.0f},
        {"--1", '.', false, 1.0f},
        {"0x10", '.', false, 1.0f},
        {"inf", '.', false, 1.0f},
        {"nan", '.', false, 1.0f},
        {"1e39", '.', false, 1.0f},  // beyond a 32-bit real
        {"1e400", '.', false, 1.0f},
    };
    // EXPECT_FLOAT_EQ rather than exact equality: 0.25 and 1000 come from an exponent and may
    // differ in the last bit.
    for (const auto& c : cases) {
        const Real_Result r = Text_To_Real(c.text, c.sep);
        EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(r.value, c.value) << '"' << c.text << '"';
    }
}

// The quick answer for plain numbers agrees with the full reading on every
// text of up to five characters made of digits, marks, signs, blanks, an
// exponent and a stray letter, and on plain numbers at and past its length.
TEST(ReadsAsReal, AgreesWithTheReading) {
    // Digits, both marks, both signs, a blank, an exponent letter and a stray letter; the fixed
    // texts probe very long and very small numbers.
    const std::string alphabet = "09.,-+ ex";
    std::vector<std::string> texts = {"",
                                      "0.00000000000001",
                                      "9999999999999999",
                                      "-999999999999999",
                                      "0.000000000000001",
                                      "99999999999999999",
                                      "0." + std::string(400, '0') + "1",
                                      std::string(39, '9'),
                                      "1" + std::string(60, '0') + ",5"};
    // Every text of each length: 9 + 81 + 729 + 6561 + 59049 = 66429 texts, on top of the fixed
    // ones.
    for (size_t len = 1; len <= 5; ++len) {
        std::vector<size_t> at(len, 0);
        while (true) {
            std::string t;
            for (const size_t i : at) t += alphabet[i];
            texts.push_back(t);
            // `at` counts in base 9 with at[0] lowest: from {8,0}, at[0] overflows to 0 and
            // carries, giving {0,1}; a carry past the last place means all texts of this length
            // are done.
            size_t k = 0;
            while (k < len && ++at[k] == alphabet.size()) at[k++] = 0;
            if (k == len) break;
        }
    }
    for (const std::string& t : texts)
        EXPECT_EQ(Reads_As_Real(t), Text_To_Real(t, '.').ok) << '"' << t << '"';
}

// Only checks the platform's mark is one the readers understand, not which one it is.
TEST(DecimalSeparator, IsCommaOrPoint) {
    const char c = Decimal_Separator();
    EXPECT_TRUE(c == ',' || c == '.');
}

TEST(IpTextToBytes, StrictReading) {
    struct Case {
        const char* text;
        std::array<uint8_t, 4> bytes;
        bool error;
    };
    // A leading blank is skipped but a trailing one is an error; parts read before an error keep
    // their bytes and a bad part gives 0, and leading zeros read as decimal ("010" is 10).
    const Case cases[] = {
        {"192.168.1.125", {192, 168, 1, 125}, false},
        {"0.0.0.0", {0, 0, 0, 0}, false},
        {" 10.0.0.1", {10, 0, 0, 1}, false},
        {"10.0.0.1 ", {10, 0, 0, 0}, true},
        {"192.168.1.256", {192, 168, 1, 0}, true},
        {"192.168.1", {192, 168, 0, 1}, true},  // third part empty, fourth is what remains
        {"1.2.3.4.5", {1, 2, 3, 0}, true},
        {"1..3.4", {1, 0, 3, 4}, true},
        {"-1.2.3.4", {0, 2, 3, 4}, true},
        {"a.b.c.d", {0, 0, 0, 0}, true},
        {"$C0.$A8.1.1", {192, 168, 1, 1}, false},
        {"010.0.0.1", {10, 0, 0, 1}, false},
        {"0001.2.3.4", {1, 2, 3, 4}, false},
        {"255.255.255.255", {255, 255, 255, 255}, false},
        {"1.2.3.256", {1, 2, 3, 0}, true},
    };
    // Both the flag and the bytes are checked, so the partial bytes left on an error are part of
    // the contract.
    for (const auto& c : cases) {
        const Ip_Bytes r = IP_Text_To_Bytes(c.text);
        EXPECT_EQ(r.error, c.error) << '"' << c.text << '"';
        EXPECT_EQ(r.bytes, c.bytes) << '"' << c.text << '"';
    }
    EXPECT_TRUE(IP_Text_To_Bytes("").error);
}

TEST(CheckIpText, TolerantReading) {
    // Blanks around each part are allowed and the parts come back trimmed.
    const Ip_Parts ok = Check_IP_Text("  192 . 168 .2 . 205  ");
    ASSERT_TRUE(ok.valid);
    EXPECT_EQ(ok.parts, (std::array<std::string, 4>{"192", "168", "2", "205"}));

    // Commas instead of points, a trailing point, a fifth part or a part over 255 are all refused.
    const char* bad[] = {"192.168.2", "192.168.2.256", "192.168.2.205.1", "", "a.b.c.d", "1..2.3",
                         "-1.0.0.0",  "1.2.3.",        "192,168,2,205"};
    for (const char* t : bad) EXPECT_FALSE(Check_IP_Text(t).valid) << '"' << t << '"';
    EXPECT_TRUE(Check_IP_Text("0.0.0.0").valid);
}

}  // namespace
}  // namespace ks
