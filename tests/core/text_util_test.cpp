/*
 * Covers the text helpers: Int_Value parsing decimal or hex text into int32, with a fallback
 * value, plus Trim, Upper_Ascii and Escape_Controls.
 */
#include "core/text_util.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(IntValue, Table) {
    struct Case {
        const char* text;
        int32_t value;  // -7 stands for "the default"
    };
    // Leading spaces are accepted but trailing ones are not. Hex needs a $, x, X, 0x or 0X prefix,
    // and bare "1F" is refused. The sign comes before the prefix, as in "-$10" giving -16. Values
    // outside int32 fall back to the default rather than wrapping: "$80000000" gives -7.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"   42", 42},
        {"42 ", -7},
        {"+5", 5},
        {"-5", -5},
        {"- 5", -7},
        {"$1F", 31},
        {"x1F", 31},
        {"X1f", 31},
        {"0X1f", 31},
        {"0x1F", 31},
        {"-$10", -16},
        {"0x", -7},
        {"$", -7},
        {"", -7},
        {"   ", -7},
        {"+", -7},
        {"1F", -7},
        {"2147483647", 2147483647},
        {"2147483648", -7},
        {"-2147483648", INT32_MIN},
        {"-2147483649", -7},
        {"99999999999999999999", -7},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -7},
        {"1.5", -7},
        {"999999999", 999999999},
        {"1000000000", 1000000000},
        {"000000042", 42},
        {"12a", -7},
    };
    for (const auto& c : cases) EXPECT_EQ(Int_Value(c.text, -7), c.value) << '"' << c.text << '"';
}

TEST(TextUtil, TrimAndUpper) {
    // Trim strips control bytes such as \x01 as well as whitespace.
    EXPECT_EQ(Trim("\t\r\n a b \x01"), "a b");
    EXPECT_EQ(Trim("   "), "");
    // Only ASCII letters change case; the UTF-8 bytes of "ä" pass through unchanged.
    EXPECT_EQ(Upper_Ascii("abz\xc3\xa4Z1"), "ABZ\xc3\xa4Z1");
}

// The two escapings in use: a message on one line, and a JSON string.
TEST(TextUtil, EscapeControls) {
    // Only the json form, whose last field is true, escapes the double quote; both forms escape
    // the backslash, keep UTF-8 as is, and write DEL as a hex escape.
    const Escape_Form line{"\\x", "0123456789ABCDEF", false};
    const Escape_Form json{"\\u00", "0123456789abcdef", true};
    const std::string text = std::string("a\\b\"c\n\r\t") + '\x1b' + '\x7f' + "\xc3\xa4";
    EXPECT_EQ(Escape_Controls(text, line), "a\\\\b\"c\\n\\r\\t\\x1B\\x7F\xc3\xa4");
    EXPECT_EQ(Escape_Controls(text, json), "a\\\\b\\\"c\\n\\r\\t\\u001b\\u007f\xc3\xa4");
    EXPECT_EQ(Escape_Controls("", json), "");
}

}  // namespace
}  // namespace ks
