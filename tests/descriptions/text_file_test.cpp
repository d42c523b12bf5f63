// The text files written for other tools: Windows-1252 on every platform,
// CR LF after every line, and a refusal instead of a wrong byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "descriptions/text_file.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using test::English_Texts;

TEST(TextFile, EveryLineEndsInCrLfTheLastToo) {
    EXPECT_EQ(Encode_Text_Lines({"a", "", "b"}).bytes, "a\r\n\r\nb\r\n");
    EXPECT_EQ(Encode_Text_Lines({""}).bytes, "\r\n");
    EXPECT_EQ(Encode_Text_Lines({}).bytes, "");
}

// Each character the code page holds becomes its one byte, the characters
// between 0x80 and 0x9F included; the rest is refused, never replaced.
TEST(TextFile, WindowsCodePageBytes) {
    struct Case {
        const char* utf8;
        const char* bytes;  // nullptr: refused
    };
    const Case cases[] = {
        {"plain ASCII ~", "plain ASCII ~"},
        {"\xC2\xA0\xC3\xA9\xC3\xBF", "\xA0\xE9\xFF"},                            // U+00A0, é, ÿ
        {"\xE2\x82\xAC \xC5\xA0 \xC5\xB8 \xE2\x84\xA2", "\x80 \x8A \x9F \x99"},  // €, Š, Ÿ, ™
        {"\xC2\x81", nullptr},                                                   // U+0081: undefined there
        {"\xCE\xA9", nullptr},                                                   // Ω
        {"\xEF\xBF\xBD", nullptr},                                               // U+FFFD
        {"\xF0\x9F\x98\x80", nullptr},                                           // outside the BMP
    };
    for (const Case& c : cases) {
        const Text_Bytes t = Encode_Text_Lines({c.utf8});
        if (c.bytes) {
            EXPECT_TRUE(t.problems.empty()) << c.utf8;
            EXPECT_EQ(t.bytes, std::string(c.bytes) + "\r\n") << c.utf8;
        } else {
            EXPECT_FALSE(t.problems.empty()) << c.utf8;
            EXPECT_EQ(t.bytes, "") << c.utf8;
        }
    }
}

TEST(TextFile, RefusalNamesTheCharacterAndItsLine) {
    const Text_Bytes omega = Encode_Text_Lines({"ok", "T\xCE\xA9 x"});
    EXPECT_EQ(
        English_Damage_Text(omega.problems),
        "Nothing was written: the Windows-1252 code page of the file has no character \"\xCE\xA9\" (U+03A9), "
        "in line 2: T\xCE\xA9 x");
    const Text_Bytes brk = Encode_Text_Lines({"a;b\nc;d"});
    EXPECT_EQ(English_Damage_Text(brk.problems),
              "Nothing was written: a value holds a line break, in line 1: a;b");
    const Text_Bytes raw = Encode_Text_Lines({"x\xFFy"});
    EXPECT_EQ(English_Damage_Text(raw.problems),
              "Nothing was written: a name holds a byte that is not a character: 0xFF, in line 1: x\xFFy");
}

TEST(TextFile, RefusedTextLeavesTheFileAsItWas) {
    test::TempDir tmp;
    const std::string path = tmp.Write("out.txt", "old");
    EXPECT_FALSE(Write_Text_Lines(path, {"new", "\xCE\xA9"}).empty());
    EXPECT_EQ(Read_File(path), "old");
    EXPECT_TRUE(Write_Text_Lines(path, {"new", "\xC3\xA9"}).empty());
    EXPECT_EQ(Read_File(path), "new\r\n\xE9\r\n");
}

}  // namespace
}  // namespace ks
